#pragma once
// The export sales order list "Ordem Venda de Exportação": the export orders
// of one company, filtered by shipping status (open, closed, both) and
// contract category, highest order first. It owns the order header dataset
// MainTable that the order editor edits, the company list Q_Empresa, the
// week list cdsSemanas and the grid style sheets the editor's grids use.
//
// Its controls below the tool bar are laid out in U_OrdemVendaExportacao.ui
// (object names as the screen's, the project's data-aware controls and grid
// promoted); captions go through the translation component; the handlers
// are here.
//
// It creates the order editor TF_OrdemVendaExportacaoDetalhe once, when it is
// created, and releases it when it is destroyed; "Novo" and "Altera" hand
// the editor a new or the current row of MainTable (shown modally) and list
// the orders again, a list a column title ordered keeping that order without
// sorting it again (Query::ReopenAfterSaving); "Exclui" has the editor
// delete the current row.
//
//   F_OrdemVendaExportacao = ui::Application::Instance().CreateForm<TF_OrdemVendaExportacao>();
//   F_OrdemVendaExportacao->show();     // FormShow: weeks, rights, companies, the list
#include <QFrame>
#include <memory>
#include <optional>
#include <string>

#include "exportorder/list/EstiloGrade.h"
#include "exportorder/list/RegrasCabecalho.h"
#include "forms/base/C_EntryGrid5.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "ui_U_OrdemVendaExportacao.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacao : public forms::TF_EntryGrid5, public Ui::TF_OrdemVendaExportacao {
 public:
  explicit TF_OrdemVendaExportacao(QWidget* owner = nullptr);
  ~TF_OrdemVendaExportacao() override;

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void B_LocalizaClick();
  void DBLookupComboBox1CloseUp();
  void RdBtnAbertasClick();
  void RdBtnFechadasClick();
  void RdBtnAmbasClick();
  void grdOVDblClick();
  void B_NovoClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void MainTableAfterInsert(dataset::DataSet& DataSet);
  void MainTableAfterOpen(dataset::DataSet& DataSet);
  // The header rules (ListRegras.cpp): every post of an
  // order checks it, derives its stored keys and keeps its production
  // distribution; a post that changed the proforma number replaces the
  // order's items by the new proforma's when the user agrees.
  void MainTableBeforePost(dataset::DataSet& DataSet);
  void MainTableAfterPost(dataset::DataSet& DataSet);
  // "Pesquisa Avançada": the locator shown modally; its chosen order,
  // invoice or container opened in its editor
  // (ListPesquisaAvancada.cpp).
  void B_LocalizaInvoiceClick();

  dataset::Query Q_Empresa;
  ui::DataSource DS_Empresa;
  dataset::MemDataSet cdsSemanas;
  ui::DataSource dsSemanas;
  EstiloGrade Default;
  EstiloGrade Default2;
  // Statements of the header rules.
  dataset::Query Q_AtualizaDistribuicao;
  dataset::Query Q_VerificaDistribuicao;
  dataset::Query Q_InseriProdutosProforma;
  // The proforma number before the change being saved.
  std::string vNumeroProformaOld;

  ui::SpeedButton* B_LocalizaInvoice;
  QFrame* SeparadorInvoice;
  std::unique_ptr<ui::Translator> siLang_F_OrdemVendaExportacao;

 private:
  void PreencheSemanas();
  // Binds MainTable's parameters to the filters shown.
  void VinculaFiltros();
  // Lists the orders again after the editor saved.
  void AtualizaAposEdicao();
  void MontaGrade();
  // The statements of the header rules.
  void PreparaRegras();
  // The production companies of the order and the distribution of its items
  // among them (ListSincronizacao.cpp): a refusal when there is none.
  std::optional<RecusaCabecalho> VerificaDistribuicaoProducao(dataset::DataSet& DataSet);
  // The proforma number `anterior` gave way to the posted one: asks, and on
  // Yes writes the header and puts the new proforma's products in the order.
  void TrocaProdutosProforma(dataset::DataSet& DataSet);
  // The order `ordem` made the current row, the list read again when it is
  // not there; false when it is still not there.
  bool LocalizaOrdem(const dataset::Variant& ordem);
  bool PreparaEditorLocalizado(dataset::Query& escolhido, const dataset::Variant& invoice);
  void AbreInvoiceLocalizada(dataset::Query& escolhido);
  void AbreContainerLocalizado(dataset::Query& escolhido);
};

// The list while it exists; the order screens reach it through here.
extern TF_OrdemVendaExportacao* F_OrdemVendaExportacao;

}  // namespace duvka::exportorder
