#pragma once
// "Localizar Invoice", the advanced search of the export order list: the
// orders, invoices or containers of the list's company and shipping status
// (never filtered by contract category), searched by any of their columns
// as the user types. The grid shows the first rows of the result as a list
// does (the rows read by key, batch by batch, as the user scrolls, the
// columns as wide as the rows shown need), and the search finds a row in
// the database, read or not, the grid then standing on it. Confirming closes with Yes on a
// row from which the screen chosen in "Abrir Tela" can be opened (its key
// column is in the result); the list then reads that choice and the current
// row of Q_Pesquisa. An empty result closes with No; leaving, with Cancel.
//
// The origin and the screen start from the user's preference
// "localizadorPrincipal" ("INVOICE" when none is stored); closing stores the
// screen chosen.
//
//   TF_OrdemVendaLocalizaInvoice localiza(lista);
//   if (localiza.ShowModal() == ui::mrYes) ... localiza.cbAcao->currentText(), localiza.Q_Pesquisa ...
#include <QString>

#include "forms/base/C_Form5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "ui_U_OrdemVendaLocalizaInvoice.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacao;

class TF_OrdemVendaLocalizaInvoice : public forms::TF_Single_Form5, public Ui::OrdemVendaLocalizaInvoice {
 public:
  explicit TF_OrdemVendaLocalizaInvoice(TF_OrdemVendaExportacao& lista);
  ~TF_OrdemVendaLocalizaInvoice() override;

  void FormCreate();
  void FormShow();
  void FormClose(ui::CloseAction& Action);
  void cbOrigemEnter();
  void cbOrigemExit();
  void edtConteudoChange();
  void B_LocalizaClick();
  void B_ConfirmaClick();
  void DbtvPesquisaDblClick();

  // The statements of the three origins, copied into Q_Pesquisa; never opened.
  dataset::Query Q_OrdemVenda;
  dataset::Query Q_Invoice;
  dataset::Query Q_Container;
  dataset::Query Q_Pesquisa;
  ui::DataSource DS_Pesquisa{&Q_Pesquisa};
  ui::SpeedButton* B_Confirma;
  ui::SpeedButton* B_Localiza;

 private:
  void MontaPesquisa();
  // Whether the origin, the column or the text is empty.
  bool FaltaInformar() const;

  TF_OrdemVendaExportacao& lista_;
  // The origin's text when the user entered the box, and when he left it.
  QString vOrigemAnterior;
  QString vOrigemNova;
  // "Conteúdo" as its last change left it, and whether the warning that
  // origin, column or text is missing was shown in the action under way
  // there (the word being typed).
  QString conteudoAnterior_;
  bool avisouNaPalavra_ = false;
};

// The search while the list shows it.
extern TF_OrdemVendaLocalizaInvoice* F_OrdemVendaLocalizaInvoice;

}  // namespace duvka::exportorder
