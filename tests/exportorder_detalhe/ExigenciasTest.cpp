// The "Exigências" sub-tab of the export order editor on order 801: a
// catalogue remark copied whole into the order's requirement remark, and
// the catalogue (remarks 8901 to 8903 of the demo plant) kept from the editor.
#include <QApplication>

#include "OrderEditorFixture.h"
#include "exportorder/editor/U_OrdemVendaDetalheExigencia.h"
#include "exportorder/editor/U_OrdemVendaDetalheExigenciaDetalhe.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

// Drives the requirement sub-tab by clicking its buttons and answering the dialogs they open. The
// dialogs' steps are handed over as callbacks before the click that opens the dialog, and the
// checks after the click rely on those steps having run by then. Results are compared on several
// levels: the order's field in the open dataset, the memo on screen, and the remark table read
// back by SQL. The expected counts start from the three remarks of the demo plant.
class ExigenciasTest : public OrderEditorTest {
 protected:
  // The outer page is chosen before the inner one, since the requirement sub-tab lies inside the
  // data tab.
  void MostraExigencias() {
    editor->PageControl1->SetActivePage(editor->TabDados);
    editor->PageControl2->SetActivePage(editor->tabExigencias);
    QApplication::processEvents();
  }
  // Runs `steps` in the catalogue opened from the editor; it is closed after them.
  void NoCatalogo(const std::function<void(TF_OrdemVendaDetalheExigencia&)>& steps) {
    // Found once its show step, which lets pending events run, has read the list.
    const auto catalogo = [this]() -> TF_OrdemVendaDetalheExigencia* {
      // The dialog is looked up by object name because no pointer to it is at hand; a missing
      // widget or one of another class both give null.
      auto* lista =
          dynamic_cast<TF_OrdemVendaDetalheExigencia*>(editor->findChild<QWidget*>("F_OrdemVendaDetalheExigencia"));
      return lista && lista->MainTable.Active() ? lista : nullptr;
    };
    // The lookup and the steps are captured by value, since the callback runs after this
    // statement, from within the click below.
    ui::test::WhenFound(catalogo, [catalogo, steps] {
      steps(*catalogo());
      catalogo()->B_Sair->Click();
    });
    editor->btnAddObservacaoExigencia->Click();
  }
  // Runs `steps` in the catalogue's detail dialog once `open` shows it.
  static void NoDetalhe(TF_OrdemVendaDetalheExigencia& catalogo, ui::SpeedButton* open,
                        const std::function<void(TF_OrdemVendaDetalheExigenciaDetalhe&)>& steps) {
    // The detail dialog already belongs to the catalogue before it is shown, so the callback can
    // be tied to the object itself instead of searching for it by name.
    TF_OrdemVendaDetalheExigenciaDetalhe& detalhe = *catalogo.F_OrdemVendaDetalheExigenciaDetalhe;
    ui::test::WhenShown(&detalhe, [&detalhe, steps] { steps(detalhe); });
    open->Click();
  }
  // Reads the table and not a dialog, so it sees what was really written; an id that has been
  // deleted gives an empty string.
  QString Remark(std::int64_t id) {
    return QString::fromStdString(
        Read("SELECT OBSERVACAO FROM DUVKA_VEN.ORDEM_VENDA_EXIGENCIA WHERE ID_ORDEM_VENDA_EXIGENCIA = " +
             std::to_string(id))
            .AsText());
  }
  std::int64_t Remarks() { return Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_EXIGENCIA").AsInteger(); }
};

TEST_F(ExigenciasTest, TheSearchReplacesTheOrdersRemarkWithTheWholeChosenRemark) {
  const QString escolhida = Remark(8902);
  // Guards the test's meaning: with 250 characters or fewer, the shortened text and the whole
  // remark would be equal and the copy could not be told from a cut one.
  ASSERT_GT(escolhida.size(), 250) << "longer than the search shows";
  OpenOrders(1, 801);
  Alter([&] {
    MostraExigencias();
    // An earlier text is put in first, so that the later equality also proves it was replaced and
    // not added to.
    Order("OBSERVACAO_EXIGENCIA").SetAsString("TEXTO ANTERIOR");
    QStringList oferecidas;
    ui::test::WhenShown(search.get(), [&] {
      for (search->Query.First(); !search->Query.Eof(); search->Query.Next())
        oferecidas << QString::fromStdString(search->Query.FieldByName("Observação").AsString());
      // The loop above leaves the cursor past the last row, so the wanted remark must be located
      // before OK takes the current one.
      ASSERT_TRUE(search->Query.Locate("Código", {dataset::Variant::Integer(8902)}));
      search->B_OK->Click();
    });
    editor->btnObservacaoExigencia->Click();
    EXPECT_EQ(oferecidas.size(), 3);
    EXPECT_EQ(oferecidas.value(1), escolhida.left(250));
    EXPECT_EQ(QString::fromStdString(Order("OBSERVACAO_EXIGENCIA").AsString()), escolhida);
    EXPECT_EQ(editor->edtObservacaoExigencia->toPlainText(), escolhida);
    ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_Exigencias");

    ui::test::WhenShown(search.get(), [&] { search->B_Cancela->Click(); });
    editor->btnObservacaoExigencia->Click();
    EXPECT_EQ(QString::fromStdString(Order("OBSERVACAO_EXIGENCIA").AsString()), escolhida) << "a cancel keeps it";
  });
}

TEST_F(ExigenciasTest, TheCatalogueAddsChangesAndDeletesRemarks) {
  OpenOrders(1, 801);
  Alter([&] {
    MostraExigencias();
    NoCatalogo([&](TF_OrdemVendaDetalheExigencia& catalogo) {
      EXPECT_EQ(catalogo.windowTitle(), "Exigências Ordem Venda");
      EXPECT_FALSE(catalogo.B_Localiza->isVisibleTo(&catalogo));
      EXPECT_FALSE(catalogo.B_Filtro->isVisibleTo(&catalogo));
      EXPECT_FALSE(catalogo.B_Print->isVisibleTo(&catalogo));
      EXPECT_EQ(catalogo.MainTable.RecordCount(), 3);
      ui::test::SaveScreenshot(catalogo, "exportorder_detalhe", "F_OrdemVendaDetalheExigencia");

      NoDetalhe(catalogo, catalogo.B_Novo, [&](TF_OrdemVendaDetalheExigenciaDetalhe& detalhe) {
        EXPECT_EQ(detalhe.windowTitle(), "Detalhes Exigência Ordem de Venda");
        detalhe.DBMemo1->setFocus();
        ui::test::TypeText(detalhe.DBMemo1, "CAIXAS COM ETIQUETA RFID");
        ui::test::SaveScreenshot(detalhe, "exportorder_detalhe", "F_OrdemVendaDetalheExigenciaDetalhe");
        detalhe.B_Grava->Click();
      });
      EXPECT_EQ(Remarks(), 4);
      // After the insert the catalogue stands on the new remark, and the change and the deletion
      // below act on that same row.
      const std::int64_t nova = catalogo.MainTable.FieldByName("ID_ORDEM_VENDA_EXIGENCIA").AsInteger();
      EXPECT_GE(nova, 1000) << "from the product-permission sequence";
      EXPECT_EQ(Remark(nova), "CAIXAS COM ETIQUETA RFID");

      NoDetalhe(catalogo, catalogo.B_Altera, [&](TF_OrdemVendaDetalheExigenciaDetalhe& detalhe) {
        EXPECT_EQ(detalhe.DBText1->text(), QString::number(nova));
        detalhe.DBMemo1->setFocus();
        // Typing goes in at the cursor, so it is moved to the end for the words to be appended.
        detalhe.DBMemo1->moveCursor(QTextCursor::End);
        ui::test::TypeText(detalhe.DBMemo1, " E LACRE");
        detalhe.B_Grava->Click();
      });
      EXPECT_EQ(Remark(nova), "CAIXAS COM ETIQUETA RFID E LACRE");

      ui::DialogScript script;
      script.Answer(ui::mrNo);
      catalogo.B_Exclui->Click();
      EXPECT_EQ(Remarks(), 4) << "not confirmed";
      script.Answer(ui::mrYes);
      catalogo.B_Exclui->Click();
      EXPECT_EQ(Remarks(), 3);
      // The count alone would not tell which remark went; the empty read shows it was the new one.
      EXPECT_EQ(Remark(nova), "");
    });
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
