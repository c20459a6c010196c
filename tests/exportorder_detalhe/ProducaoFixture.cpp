/*
 * Drives the production tab and the transfer dialog by clicks and keystrokes, and counts the
 * outcome by SQL. NaProducao opens the editor, and the other helpers that touch the screen work
 * within its steps; NaTransferencia puts the dialog on top, and Transfere needs that dialog open.
 */
#include "ProducaoFixture.h"

#include <QTest>

#include "platform/ui/windows/SpeedButton.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {

void ProducaoTest::NaProducao(std::function<void()> steps) {
  OpenOrders(4, 3201);
  Alter([this, steps] {
    editor->PageControl1->SetActivePage(editor->TabLinhaProducao);
    steps();
  });
}

void ProducaoTest::NaTransferencia(std::function<void(TF_OrdemVendaExportacaoTransferenciaEtq&)> steps) {
  // Registered before the click, since the steps must already be waiting when the click shows the
  // dialog modally.
  ui::test::WhenFound([] { return static_cast<QWidget*>(F_OrdemVendaExportacaoTransferenciaEtq); },
                      [steps] {
                        TF_OrdemVendaExportacaoTransferenciaEtq& dialogo = *F_OrdemVendaExportacaoTransferenciaEtq;
                        steps(dialogo);
                        // A finished or failed transfer closes the dialog by itself. The global is
                        // tested first because dialogo refers to the object it pointed to.
                        if (F_OrdemVendaExportacaoTransferenciaEtq && dialogo.isVisible()) dialogo.Close();
                      });
  editor->btnTransfEtqOV->Click();
}

void ProducaoTest::Transfere(TF_OrdemVendaExportacaoTransferenciaEtq& dialogo, const QString& destino,
                             const QString& produto, int criterio, const QString& quantidade, const QString& peso) {
  for (auto [edit, text] : {std::pair{dialogo.edtOrdemVenda, destino}, std::pair{dialogo.edtProduto, produto}}) {
    edit->setFocus();
    edit->selectAll();
    // Emptied first, so an empty text leaves the edit blank instead of keeping the previous value.
    ui::test::PressKey(Qt::Key_Delete);
    ui::test::TypeText(edit, text);
  }
  dialogo.rgCriterioItems->button(criterio)->click();
  for (auto [edit, text] : {std::pair{dialogo.edtQtdEtq, quantidade}, std::pair{dialogo.edtPesoEtq, peso}}) {
    // Unlike the two edits above, an empty text here leaves the edit untouched.
    if (text.isEmpty()) continue;
    edit->setFocus();
    edit->selectAll();
    ui::test::PressKey(Qt::Key_Delete);
    ui::test::TypeText(edit, text);
  }
  dialogo.B_Transferencia->Click();
}

std::int64_t ProducaoTest::CaixasDaOrdem(int ordem) {
  return Read("SELECT COUNT(*) FROM DUVKA_PCP.LOTE_ENTRADA WHERE ID_ORDEM_VENDA = " + std::to_string(ordem)).AsInteger();
}

void ProducaoTest::MarcaLinha(std::int64_t lote, ui::SpeedButton* button) {
  // A box missing from the labels fails the test before the click, so the button cannot act on
  // another line.
  ASSERT_TRUE(editor->Q_EtqOv.Locate("ID_LOTE_ENTRADA", {dataset::Variant::Integer(lote)}));
  button->Click();
}

}  // namespace duvka::exportorder::test
