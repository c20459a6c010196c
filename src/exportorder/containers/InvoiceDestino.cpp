/*
 * Builds the shared part of the dialogs that need a target invoice, an edit with a search button,
 * and turns the number in the edit into the invoice's id. The order's ID_ORDEM_VENDA, read from
 * the editor's MainTable, narrows both the search list and the final lookup. A choice in the
 * search only fills the edit, so typed and chosen numbers pass through the same check in Destino.
 */
#include "exportorder/containers/InvoiceDestino.h"

#include <QApplication>
#include <QHBoxLayout>

#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// Left open after the equals sign: b_invoiceClick appends the order's id.
constexpr const char* kPesquisaInvoice =
    "SELECT numero_invoice \"Invoice\", numero_reserva \"Reserva\", nome_navio \"Navio\", numero_bl \"No. BL\" FROM "
    "duvka_ven.invoice WHERE id_ordem_venda = ";

// Only the invoices of the order being edited are destinations.
constexpr const char* kInvoice =
    "select id_invoice from duvka_ven.invoice\n"
    " where numero_invoice = :numero_invoice\n"
    "   and id_ordem_venda = :id_ordem_venda";

}  // namespace

InvoiceDestino::InvoiceDestino(TF_OrdemVendaExportacaoDetalhe& editor, const char* nome, const char* titulo)
    : forms::TFilter5(&editor), editor_(editor) {
  setObjectName(nome);
  setWindowTitle(titulo);
  auto* invoice = new QWidget(this);
  auto* linha = new QHBoxLayout(invoice);
  lblInvoice = new QLabel("Invoice Destino", invoice);
  lblInvoice->setObjectName("lblInvoice");
  edInvoice = new QLineEdit(invoice);
  edInvoice->setObjectName("edInvoice");
  edInvoice->setMaximumWidth(160);
  lblInvoice->setBuddy(edInvoice);
  b_invoice = new ui::SpeedButton(invoice, "b_invoice", "...", "Pesquisar invoice (F3)");
  b_invoice->OnClick([this] { b_invoiceClick(); });
  linha->addWidget(lblInvoice);
  linha->addWidget(edInvoice);
  linha->addWidget(b_invoice);
  linha->addStretch();
  Body->addWidget(invoice);
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (QApplication::focusWidget() == edInvoice) edInvoiceKeyDown(key);
  };
  SetActiveControl(edInvoice);
}

void InvoiceDestino::b_invoiceClick() {
  edInvoice->setFocus();
  const std::string sql = kPesquisaInvoice + NumeroSql(editor_.MainTable->FieldByName("ID_ORDEM_VENDA"));
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  edInvoice->setText(QString::fromStdString(escolhido.AsText()));
}

void InvoiceDestino::edInvoiceKeyDown(int& Key) {
  if (Key != Qt::Key_F3 || !b_invoice->isEnabled()) return;
  // Zeroed before the click to mark the key as used up.
  Key = 0;
  b_invoice->Click();
}

Variant InvoiceDestino::Destino() {
  const std::string numero = edInvoice->text().toStdString();
  // An empty edit is bound as null, and in SQL a comparison with null is never true, so it finds
  // no row and ends in the same error as an unknown number.
  const auto invoice =
      Consulta(kInvoice, {{"numero_invoice", numero.empty() ? Variant() : Variant::Text(numero)},
                          {"id_ordem_venda", editor_.MainTable->FieldByName("ID_ORDEM_VENDA").Value()}});
  if (!invoice) {
    ui::MessageDlg("Invoice inválida !", ui::mtError, {ui::mbOK});
    // Abort leaves by exception, so the dereference of invoice below is reached only with a row
    // found.
    dataset::Abort();
  }
  return invoice->FieldByName("id_invoice").Value();
}

}  // namespace duvka::exportorder
