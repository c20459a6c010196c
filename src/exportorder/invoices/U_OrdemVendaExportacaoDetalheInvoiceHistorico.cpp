/*
 * Edits one history row held by the invoice form, with its controls bound to the form's
 * DS_OrdemVendaHistorico. The situation is stored by its code, and DESCRICAO_SITUACAO is filled
 * from it when the box is left. F3 and the search button lead to the same search, whose result
 * passes through dbSituacaoExit like a typed code.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceHistorico.h"

#include <QApplication>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "forms/base/C_PesquisaGlobal5.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

constexpr const char* kPesquisaSituacao =
    "SELECT /*PRG #8120*/ s.id_situacao_invoice \"Código\", s.descricao \"Descrição\" FROM "
    "duvka_ven.situacao_invoice s ";

}  // namespace

TF_OrdemVendaExportacaoDetalheInvoiceHistorico::TF_OrdemVendaExportacaoDetalheInvoiceHistorico(
    TF_OrdemVendaExportacaoDetalheInvoice& invoice)
    : forms::TF_DetailGrid5(&invoice), invoice_(invoice) {
  setObjectName("F_OrdemVendaExportacaoDetalheInvoiceHistorico");
  setWindowTitle("Histórico");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(560, 280);

  ui::DataSource* historico = &invoice_.DS_OrdemVendaHistorico;
  dbData->Bind(historico, "DATA");
  dbSituacao->Bind(historico, "ID_SITUACAO_INVOICE");
  dbtSituacao->Bind(historico, "DESCRICAO_SITUACAO");
  dbDescricao->Bind(historico, "DESCRICAO");
  dbDescricao->MaxLength = kTamanhoDescricao;
  dbSituacao->OnExit = [this] { dbSituacaoExit(); };
  btnSituacao->OnClick([this] { btnSituacaoClick(); });
  // F3 belongs to the situation box alone; with the focus elsewhere the key is left untouched for
  // others.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (QApplication::focusWidget() == dbSituacao) dbSituacaoKeyDown(key);
  };
  SetActiveControl(dbData);
  FormCreate();
}

// A code that names no situation leaves the description empty.
void TF_OrdemVendaExportacaoDetalheInvoiceHistorico::dbSituacaoExit() {
  dataset::Query& historico = invoice_.Q_OrdemVendaHistorico;
  const dataset::Field& situacao = historico.FieldByName("ID_SITUACAO_INVOICE");
  // An empty code skips the database and gives an empty name, so clearing the code clears the old
  // name as well.
  const Variant nome =
      situacao.IsNull()
          ? Variant()
          : data::U_DUVKA::BuscaValor("duvka_ven.situacao_invoice", "descricao", "id_situacao_invoice", "",
                                      Variant::Float(situacao.AsFloat()));
  // The name is looked up in either case but written only while the row is being edited, so
  // leaving the box in a consultation changes nothing.
  if (Editing(historico)) historico.FieldByName("DESCRICAO_SITUACAO").SetValue(nome);
}

void TF_OrdemVendaExportacaoDetalheInvoiceHistorico::dbSituacaoKeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  Key = 0;
  if (btnSituacao->isVisible() && btnSituacao->isEnabled()) btnSituacao->Click();
}

void TF_OrdemVendaExportacaoDetalheInvoiceHistorico::btnSituacaoClick() {
  SetActiveControl(dbSituacao);
  const Variant situacao = forms::F_PesquisaGlobal5->Open(kPesquisaSituacao, 1, 2, 3, forms::pgWordSearch, "");
  // A search closed without a choice returns before the row is put into edit state, and the entry
  // stays as it was.
  if (situacao.IsNull()) return;
  dataset::Query& historico = invoice_.Q_OrdemVendaHistorico;
  // dbSituacaoExit writes the name only to a row in edit state, so Edit comes before the code and
  // the code before the call.
  if (!Editing(historico)) historico.Edit();
  historico.FieldByName("ID_SITUACAO_INVOICE").SetValue(situacao);
  dbSituacaoExit();
}

void TF_OrdemVendaExportacaoDetalheInvoiceHistorico::SomenteConsulta() {
  for (QWidget* control :
       std::initializer_list<QWidget*>{dbData, dbSituacao, btnSituacao, dbDescricao, B_Novo, B_Grava})
    control->setEnabled(false);
  // The actions and popup menus are disabled along with the buttons, so that they don't remain a
  // second way to the same commands.
  for (QAction* item : {Novo1, Grava1}) item->setEnabled(false);
  for (ui::PopupMenu* menu : {PopupMenu1, PopupMenu2}) menu->setEnabled(false);
}

}  // namespace duvka::exportorder
