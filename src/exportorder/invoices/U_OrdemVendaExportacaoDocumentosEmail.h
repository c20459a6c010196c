#pragma once
// "Detalhes  do E-Mail": sends one produced document as the attachment of an
// e-mail through the mail server of the company chosen in the export order
// list, from the user's own address. The password is asked for when the
// server wants authentication and, when the user asks, kept encrypted on the
// user's party record after a successful sending.
//
//   TF_OrdemVendaExportacaoDocumentosEmail email(this, DS_Empresa);  // the list's company
//   email.arquivo = NomeArquivo;
//   email.ShowModal();
//   if (email.enviado) GravaLogImpressao("E", idInvoice);
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms/base/C_Filter5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDocumentosEmail : public forms::TFilter5 {
 public:
  // `DS_Empresa`: the company list of the export orders; its current
  // CODIGO_EMPRESA names the company whose mail server is used.
  TF_OrdemVendaExportacaoDocumentosEmail(QWidget* owner, ui::DataSource& DS_Empresa);

  void FormShow();
  void SpeedButton2Click();

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QPlainTextEdit* Memo1;
  dataset::Query Q_Dados_Empresa;

  QString arquivo;
  QString assunto;
  QString Corpo;
  // Whether the server took the message during this showing.
  bool enviado = false;

 private:
  // Asks for the password when the company's server wants it; false when
  // the user cancelled.
  bool PedeSenha();
  void GravaSenhaEntidade();
  void Falha();
  QString LinhaSenha() const;

  ui::DataSource& DS_Empresa_;
  QString Senha;
  bool GravaSenha = false;
};

}  // namespace duvka::exportorder
