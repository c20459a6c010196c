#pragma once
// The container form of order 3201's containers (931 local; 932 warehouse
// with its remittance note; 933 both kinds, released, its shipping order
// loading; 934 warehouse, billed; 935 both kinds; 936 negotiated exchange,
// released, its shipping order open), opened from the "Invoices" tab, as
// a user opens it.
#include <QApplication>
#include <QLineEdit>

#include "OrderEditorFixture.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainerProduto.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {

class ContainerTest : public OrderEditorTest {
 protected:
  TF_OrdemVendaExportacaoDetalheContainer& Form() {
    return *static_cast<TF_OrdemVendaExportacaoDetalheContainer*>(
        editor->F_OrdemVendaExportacaoDetalheContainer);
  }
  void NaOrdem(std::function<void()> steps) {
    OpenOrders(4, 3201);
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->TabInvoices);
      steps();
    });
  }
  // Focuses the container's row, as a click on it does, and runs `steps`
  // in the form that "Modifica" opens; what they leave unsaved is dropped.
  void Modifica(int id, std::function<void()> steps) {
    ASSERT_TRUE(editor->Q_Container.Locate("ID_CONTAINER", {dataset::Variant::Integer(id)})) << id;
    ui::GridRecord invoice =
        editor->DTVInvoice->FindRecordByKey(editor->Q_Container.FieldByName("ID_INVOICE").Value());
    invoice.Expand(false);
    const ui::GridRecord record = editor->DTVContainer->FindRecordByKey(dataset::Variant::Integer(id));
    ASSERT_TRUE(record.IsValid());
    editor->cxGrid1->SetFocusedView(editor->DTVContainer);
    editor->DTVContainer->FocusRecord(record.Bookmark(), {invoice});
    ui::test::WhenShown(&Form(), [this, steps] {
      steps();
      if (!Form().isVisible()) return;
      if (editor->Q_Container.State() != dataset::DataSetState::Browse) editor->Q_Container.Cancel();
      if (editor->Q_Container.UpdatesPending()) editor->Q_Container.CancelUpdates();
      Form().Close();
    });
    editor->b_modifica->Click();
  }
  // Types `text` into `edit` and moves on to "No. Container".
  void DigitaESai(QWidget* edit, const QString& text) {
    edit->setFocus();
    qobject_cast<QLineEdit*>(edit)->selectAll();
    ui::test::TypeText(edit, text);
    Form().DBEdit1->setFocus();
  }
  // The indirect-export tab as it stands.
  static void PageControlShot(TF_OrdemVendaExportacaoDetalheContainer& form) {
    form.PageControl1->SetActivePage(form.TabSheet4);
    QApplication::processEvents();
    ui::test::SaveScreenshot(form, "exportorder",
                             "F_OrdemVendaExportacaoDetalheContainer_ExportacaoIndireta");
  }
  bool Fechando() { return !Form().isVisible() || Form().GetModalResult() != ui::mrNone; }

  // The container's lines and their dialog.
  dataset::Query& Linhas() { return Form().Q_ContainerProduto; }
  dataset::Field& Linha(const char* campo) { return Linhas().FieldByName(campo); }
  TF_OrdemVendaExportacaoDetalheContainerProduto& Dialogo() {
    return *Form().F_OrdemVendaExportacaoDetalheContainerProduto;
  }
  // Runs `steps` in the line dialog that `botao` opens; the dialog is closed
  // after them, dropping what they left unsaved.
  void NaLinha(ui::SpeedButton* botao, std::function<void()> steps) {
    ui::test::WhenShown(&Dialogo(), [this, steps] {
      steps();
      if (!Dialogo().isVisible()) return;
      if (Linhas().State() != dataset::DataSetState::Browse) Linhas().Cancel();
      Dialogo().Close();
    });
    botao->Click();
  }
  // Types `text` into the dialog's `edit` and moves on to the customer's
  // description.
  void DigitaNaLinha(QWidget* edit, const QString& text) {
    edit->setFocus();
    qobject_cast<QLineEdit*>(edit)->selectAll();
    if (text.isEmpty())
      ui::test::PressKey(Qt::Key_Delete);
    else
      ui::test::TypeText(edit, text);
    Dialogo().DBEdit2->setFocus();
  }
};

}  // namespace duvka::exportorder::test
