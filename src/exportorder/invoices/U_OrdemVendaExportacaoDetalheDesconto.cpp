/*
 * Shows the discount current in the order editor as a form of single fields. It keeps no data of
 * its own: the controls are bound to the editor's data sources, so typing here changes the same
 * record as the discount grid. The search buttons and F3 hand over to the grid's own searches, and
 * leaving the value or the rate recalculates the amount in national currency.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDesconto.h"

#include <QApplication>

#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Field.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoDetalheDesconto::TF_OrdemVendaExportacaoDetalheDesconto(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor), editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheDesconto");
  setWindowTitle("Detalhes Desconto");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(500, 320);

  ui::DataSource* desconto = &editor_.DS_Desconto;
  DBEdit1->Bind(desconto, "NUMERO_INVOICE");
  DBEdit2->Bind(desconto, "NUMERO_TITULO");
  DBEdit3->Bind(desconto, "VALOR");
  DBEdit4->SetDecimals(5);
  DBEdit4->Bind(desconto, "VALOR_TAXA_CAMBIO");
  cxDBDateEdit1->Bind(desconto, "DATA_TAXA_CAMBIO");
  DBText1->Bind(desconto, "VALOR_MOEDA_NACIONAL");
  DBMemo1->Bind(desconto, "MOTIVO");
  DBTextCifraMoeda->Bind(&editor_.DS_MainTable, "CIFRA_MOEDA");
  DBTextCifraMoedaNacional->Bind(&editor_.DS_MainTable, "CIFRA_MOEDA_NACIONAL");

  b_invoice->OnClick([this] { b_invoiceClick(); });
  b_titulo->OnClick([this] { b_tituloClick(); });
  DBEdit3->OnExit = [this] { DBEdit3Exit(); };
  DBEdit4->OnExit = [this] { DBEdit4Exit(); };
  // One key handler serves the whole form, so the focused control decides which search a key may
  // start.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (QApplication::focusWidget() == DBEdit1) DBEdit1KeyDown(key);
    if (QApplication::focusWidget() == DBEdit2) DBEdit2KeyDown(key);
  };
  SetActiveControl(DBEdit1);
  RecordProtocol::FormCreate();
}

// The searches are the discount grid's: the invoices of the discount's
// order, and the titles of its typed invoice.
void TF_OrdemVendaExportacaoDetalheDesconto::b_invoiceClick() {
  DBEdit1->setFocus();
  editor_.DTV_DescontoNUMERO_INVOICEPropertiesButtonClick();
}

void TF_OrdemVendaExportacaoDetalheDesconto::b_tituloClick() {
  DBEdit2->setFocus();
  editor_.DTV_DescontoNUMERO_TITULOPropertiesButtonClick();
}

// Goes through the button, so F3 does nothing while the button is disabled.
void TF_OrdemVendaExportacaoDetalheDesconto::DBEdit1KeyDown(int& Key) {
  if (Key == Qt::Key_F3 && b_invoice->isEnabled()) b_invoice->Click();
}

void TF_OrdemVendaExportacaoDetalheDesconto::DBEdit2KeyDown(int& Key) {
  if (Key == Qt::Key_F3 && b_titulo->isEnabled()) b_titulo->Click();
}

void TF_OrdemVendaExportacaoDetalheDesconto::DBEdit3Exit() { ValorMoedaNacional(); }
void TF_OrdemVendaExportacaoDetalheDesconto::DBEdit4Exit() { ValorMoedaNacional(); }

// Runs on leaving either factor, since a change in one is enough to alter the product. A record
// not being edited is left alone, so merely tabbing through the fields changes nothing. A value of
// 1000 at a rate of 5.25 gives 5250; no rounding is done here.
void TF_OrdemVendaExportacaoDetalheDesconto::ValorMoedaNacional() {
  dataset::Query& desconto = editor_.Q_Desconto;
  if (!Editing(desconto)) return;
  desconto.FieldByName("VALOR_MOEDA_NACIONAL")
      .SetAsFloat(desconto.FieldByName("VALOR").AsFloat() * desconto.FieldByName("VALOR_TAXA_CAMBIO").AsFloat());
}

}  // namespace duvka::exportorder
