#pragma once
// The invoice form opened from the "Invoices" tab of the export order editor
// on the demo plant, as a user opens it: "Altera Item" on an invoice of an
// order ("Inclui Item" for a new one), the steps run inside the form, which
// is then left without saving unless they closed it.
#include <QRadioButton>
#include <QTest>

#include "OrderEditorFixture.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "ui/Modal.h"

namespace duvka::exportorder::test {

using Form = TF_OrdemVendaExportacaoDetalheInvoice;

class InvoiceFormTest : public OrderEditorTest {
 protected:
  Form& Invoice() { return *static_cast<Form*>(editor->F_OrdemVendaExportacaoDetalheInvoice); }
  dataset::Field& InvoiceField(const char* name) { return editor->Q_Invoice.FieldByName(name); }
  void Parametros(int company, const std::string& set) {
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET " + set +
            " WHERE CODIGO_EMPRESA = " + std::to_string(company));
  }
  // "Altera Item" on invoice `invoice` of order `order` ("Inclui Item" for
  // invoice 0); `steps` run in the invoice form, which is then left without
  // saving unless they closed it.
  void AlterInvoice(int company, int order, int invoice, std::function<void(Form&)> steps) {
    OpenOrders(company, order);
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->TabInvoices);
      if (invoice != 0) {
        ASSERT_TRUE(editor->Q_Invoice.Locate("ID_INVOICE", {dataset::Variant::Integer(invoice)}));
      }
      editor->cxGrid1->SetFocusedView(editor->DTVInvoice);
      bool ran = false;
      ui::test::WhenShown(&Invoice(), [&] {
        steps(Invoice());
        ran = true;
        if (!Invoice().isVisible()) return;
        if (editor->Q_Invoice.State() != dataset::DataSetState::Browse) editor->Q_Invoice.Cancel();
        Invoice().Close();
      });
      (invoice != 0 ? editor->b_modifica : editor->b_adiciona)->Click();
      EXPECT_TRUE(ran);
    });
  }
  static void Choose(ui::DBRadioGroup* group, const QString& caption) {
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
      if (button->text() == caption)  // on its indicator: the rest of a wide cell is no part of the button
        return QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    ADD_FAILURE() << caption.toStdString() << " is not an item";
  }
  static double Total(Form& form, const char* field) { return form.Q_Total.FieldByName(field).AsFloat(); }
  std::int64_t Envios(int invoice) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.INVOICE_ENVIO_BANCO WHERE ID_INVOICE = " + std::to_string(invoice))
        .AsInteger();
  }
  std::int64_t Movimentos(int invoice) {
    return Read("SELECT COUNT(*) FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO WHERE ID_INVOICE = " +
                std::to_string(invoice))
        .AsInteger();
  }
};

}  // namespace duvka::exportorder::test
