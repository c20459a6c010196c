// The counter-marks of Serra Azul's order 3122 for the Ostravia market
// (limits 1,200 boxes and 26,000 kg): CM-NORTE holds 12,000 kg of picanha
// (8,000 kg programmed in two production orders) and 200 contrafiles, CM-SUL
// 6,000 kg of picanha. Order 3123 has produced boxes.
#include "EditorGrid.h"
#include "OrderEditorFixture.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheContraMarca.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Drives the counter-mark tab as a user would and then reads the tables back, so each outcome is
// checked both in the messages and in what was stored. The tests open an order, enter Alter, and
// work in the dialog through InDialog; the quantity and tick helpers act on the dialog's item
// query and need it open.
class ContraMarcaTest : public OrderEditorTest {
 protected:
  TF_OrdemVendaExportacaoDetalheContraMarca& Dialog() { return *editor->F_OrdemVendaExportacaoDetalheContraMarca; }
  dataset::Query& Items() { return Dialog().Q_ContraMarcaItem; }
  // Shows the counter-mark tab and runs `steps` in the dialog that `button` opens.
  void InDialog(ui::SpeedButton* button, std::function<void()> steps) {
    editor->PageControl1->SetActivePage(editor->tbContraMarca);
    // Hooked before the click, so the steps are already waiting when the dialog appears. They are
    // captured by value and run inside the dialog.
    ui::test::WhenShown(&Dialog(), [this, steps] {
      steps();
      // Steps that saved have already closed the dialog. After a refused save, or none, it is
      // still visible: a mark in insert or edit is cancelled first, so nothing half-typed is
      // stored, and then the dialog is closed.
      if (Dialog().isVisible()) {
        if (editor->Q_ContraMarca.State() != dataset::DataSetState::Browse) editor->Q_ContraMarca.Cancel();
        Dialog().Close();
      }
    });
    button->Click();
  }
  void SetQuantity(const char* product, double quantity) {
    // Locate also moves the cursor, and Edit works on the current row. A fatal assertion in a
    // helper leaves only the helper, so after a missing product the calling steps still run on.
    ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text(product)}));
    Items().Edit();
    Items().FieldByName("QUANTIDADE").SetAsFloat(quantity);
    Items().Post();
  }
  void SetTicked(const char* product, int ticked) {
    ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text(product)}));
    Items().Edit();
    Items().FieldByName("SELECIONADO").SetAsInteger(ticked);
    Items().Post();
  }
  // The argument is everything after FROM, so it may hold joins and a WHERE clause.
  std::int64_t Count(const std::string& sql) { return Read("SELECT COUNT(*) FROM " + sql).AsInteger(); }
};

TEST_F(ContraMarcaTest, ProducedBoxesRefuseAddingChangingAndDeleting) {
  OpenOrders(2, 3123);
  Alter([&] {
    for (ui::SpeedButton* button : {editor->AddContraMarca, editor->AltContraMarca, editor->ExclContraMarca}) {
      // A new script for each button, so Texts() holds only the messages of that click.
      ui::DialogScript script;
      editor->PageControl1->SetActivePage(editor->tbContraMarca);
      button->Click();
      // The two texts differ by one comma: the delete button's has it after "Venda".
      EXPECT_EQ(script.Texts(), QStringList{button == editor->ExclContraMarca
                                                ? "Atenção! Ordem de Venda, possui itens produzidos! "
                                                : "Atenção! Ordem de Venda possui itens produzidos! "});
      EXPECT_FALSE(Dialog().isVisible());
    }
    // Still one mark: nothing was added and nothing deleted.
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA WHERE ID_ORDEM_VENDA = 3123"), 1);
  });
}

TEST_F(ContraMarcaTest, ANewMarkProposesWhatIsLeftAndEachMarketLimitHoldsItsOwnUnit) {
  OpenOrders(2, 3122);
  Alter([&] {
    EXPECT_TRUE(editor->tbContraMarca->TabVisible());
    editor->PageControl1->SetActivePage(editor->tbContraMarca);
    // The grid groups its rows by mark, so the count of groups is the count of marks that the grid
    // shows.
    const std::vector<ui::GridGroup> groups = editor->grdContraMarcaDBBandedTableView1->Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Text.toStdString().find("3141 - CM-NORTE") != std::string::npos, true) << groups[0].Text.toStdString();
    EXPECT_EQ(editor->grdContraMarcaDBBandedTableView1->FooterSummaryText(1), QString("22.000,00"));
    ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-ContraMarca");

    // The market's limits as the order row holds them are frozen into the new mark.
    Order("QUANTIDADE_MAXIMA_VOLUME").SetAsFloat(100);
    InDialog(editor->AddContraMarca, [&] {
      EXPECT_FALSE(Dialog().edtContraMarca->isReadOnly());
      ASSERT_EQ(Items().RecordCount(), 2);
      ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text("1002")}));
      // The proposal is the order's quantity less what the marks hold: 12,000 and 6,000 kg are
      // taken, and the 6,000 kg proposed bring picanha to 24,000 kg.
      EXPECT_DOUBLE_EQ(Items().FieldByName("QUANTIDADE").AsFloat(), 6000);
      EXPECT_EQ(Items().FieldByName("SELECIONADO").AsInteger(), 1);
      ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text("1001")}));
      EXPECT_DOUBLE_EQ(Items().FieldByName("QUANTIDADE").AsFloat(), 300);
      ui::test::TypeText(Dialog().edtContraMarca, "CM-LESTE");
      EXPECT_NE(TableOf(Dialog().grdContraMarca), nullptr);
      ui::test::SaveScreenshot(Dialog(), "exportorder", "F_OrdemVendaExportacaoDetalheContraMarca");
      ui::DialogScript script;
      Dialog().B_Grava->Click();
      EXPECT_EQ(script.Texts(),
                QStringList{"Atenção! A soma do valume dos Itens da Contra Marca é maior que o máximo permitido no "
                            "mercado de destino 2812 - OSTRAVIA HABILITADO, 100 Caixas! "})
          << "6,000 kg and 300 boxes are never added together";
      // The check reads the mark's own copy of the limits, so they are changed on the mark's row
      // and not on the order. With 1,200 boxes allowed the 300 pass, and the 6,000 kg of picanha
      // then exceed the 5,000 kg set next.
      editor->Q_ContraMarca.FieldByName("QUANTIDADE_MAXIMA_VOLUME").SetAsFloat(1200);
      editor->Q_ContraMarca.FieldByName("QUANTIDADE_MAXIMA_PESO").SetAsFloat(5000);
      Dialog().B_Grava->Click();
      EXPECT_EQ(script.Texts().last(),
                "Atenção! A soma do Peso dos Itens da Contra Marca é maior que o máximo permitido no mercado de destino "
                "2812 - OSTRAVIA HABILITADO, 5.000 Kg! ");
      editor->Q_ContraMarca.FieldByName("QUANTIDADE_MAXIMA_PESO").SetAsFloat(26000);
      Dialog().B_Grava->Click();
      // Still the two earlier refusals: the third save raised no message.
      EXPECT_EQ(script.Texts().size(), 2);
    });
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA WHERE ID_ORDEM_VENDA = 3122 AND CONTRA_MARCA = 'CM-LESTE'"), 1);
    // Both ticked products were stored as items of the new mark.
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM I, DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA M WHERE "
                    "M.ID_ORDEM_VENDA_CONTRA_MARCA = I.ID_ORDEM_VENDA_CONTRA_MARCA AND M.CONTRA_MARCA = 'CM-LESTE'"),
              2);
    EXPECT_EQ(editor->grdContraMarcaDBBandedTableView1->Groups().size(), 3u);

    // Everything is given now: another new mark has nothing to propose.
    InDialog(editor->AddContraMarca, [&] { EXPECT_EQ(Items().RecordCount(), 0); });
  });
}

// Each ticked item counts once towards the market's limit, whatever is
// unticked after it: with CM-SUL's picanha given back, a new mark proposes
// the 12,000 kg of picanha left and, last, 300 contrafiles; unticking the
// contrafiles leaves a mark of 12,000 kg, within a limit of 20,500 kg, saved
// at the first "Grava". The boxes are real message boxes.
TEST_F(ContraMarcaTest, AnUntickedLastItemLeavesTheItemsBeforeItCountedOnce) {
  // Runs before the order is opened, so the editor loads the marks without this item. Picanha left
  // becomes 24,000 - 12,000 = 12,000 kg.
  Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_OV_CONTRA_MARCA_ITEM = 3153");
  OpenOrders(2, 3122);
  Alter([&] {
    // The limit lies between 12,000 and 24,000 kg, so picanha counted twice would be refused while
    // picanha counted once passes.
    Order("QUANTIDADE_MAXIMA_PESO").SetAsFloat(20500);
    InDialog(editor->AddContraMarca, [&] {
      ASSERT_EQ(Items().RecordCount(), 2);
      // The case depends on the unticked item being the last one, so its position is checked
      // before it is unticked.
      Items().Last();
      ASSERT_EQ(Items().FieldByName("CODIGO_PRODUTO").AsString(), "1001") << "the contrafiles are the last item";
      SetTicked("1001", 0);
      ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text("1002")}));
      EXPECT_DOUBLE_EQ(Items().FieldByName("QUANTIDADE").AsFloat(), 12000);
      ui::test::TypeText(Dialog().edtContraMarca, "CM-OESTE");
      const duvka::test::AnsweringUser user;
      Dialog().B_Grava->Click();
      EXPECT_EQ(user.Texts(), QStringList{});
    });
  });
  // Sum and row count in one text: a stored row for the unticked contrafiles would change the
  // count after the slash.
  EXPECT_EQ(Read("SELECT SUM(I.QUANTIDADE) || '/' || COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM I, "
                 "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA M WHERE M.ID_ORDEM_VENDA_CONTRA_MARCA = "
                 "I.ID_ORDEM_VENDA_CONTRA_MARCA AND M.CONTRA_MARCA = 'CM-OESTE'")
                .AsText(),
            "12000/1");
}

TEST_F(ContraMarcaTest, ANegativeProposalAndAQuantityBelowTheProgrammedProductionAreRefused) {
  // Over-allocates picanha: 24,000 - 12,000 - 13,000 = -1,000 kg left to propose.
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM SET QUANTIDADE = 13000 WHERE ID_OV_CONTRA_MARCA_ITEM = 3153");
  OpenOrders(2, 3122);
  Alter([&] {
    InDialog(editor->AddContraMarca, [&] {
      ASSERT_TRUE(Items().Locate("CODIGO_PRODUTO", {Variant::Text("1002")}));
      EXPECT_DOUBLE_EQ(Items().FieldByName("QUANTIDADE").AsFloat(), -1000);
      // A negative remainder is still proposed and ticked; it is the save that refuses it, as a
      // quantity not given.
      EXPECT_EQ(Items().FieldByName("SELECIONADO").AsInteger(), 1);
      ui::test::TypeText(Dialog().edtContraMarca, "CM-OESTE");
      ui::DialogScript script;
      Dialog().B_Grava->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Atenção! É Necessário informar a quantidade!"});
      EXPECT_TRUE(Dialog().isVisible());
    });
    // The refused mark left no header row behind either.
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA WHERE CONTRA_MARCA = 'CM-OESTE'"), 0);

    editor->PageControl1->SetActivePage(editor->tbContraMarca);
    // The mark query has a row per item, and the change button works on the mark of the current
    // row. Item 3151 is the 12,000 kg of picanha of CM-NORTE.
    ASSERT_TRUE(editor->Q_ContraMarca.Locate("ID_OV_CONTRA_MARCA_ITEM", {Variant::Integer(3151)}));
    InDialog(editor->AltContraMarca, [&] {
      EXPECT_TRUE(Dialog().edtContraMarca->isReadOnly()) << "ticked items lock the mark's text";
      // 7,000 kg is below the 8,000 kg programmed, so the save is refused, and the message names
      // both production orders that make up that sum.
      SetQuantity("1002", 7000);
      ui::DialogScript script;
      Dialog().B_Grava->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Atenção! A Quantidade da Contra Marca não pode ser menor que a programada "
                                            "na Ordem de Produção (OP 3161,OP 3162) ! "});
    });
    // The refused 7,000 never reached the table.
    EXPECT_EQ(Read("SELECT QUANTIDADE FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_OV_CONTRA_MARCA_ITEM = 3151")
                  .AsFloat(),
              12000);
  });
}

TEST_F(ContraMarcaTest, DeletingAMarkDeletesItsItems) {
  OpenOrders(2, 3122);
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->tbContraMarca);
    ASSERT_TRUE(editor->Q_ContraMarca.Locate("ID_ORDEM_VENDA_CONTRA_MARCA", {Variant::Integer(3141)}));
    // Answers the one confirmation that the delete button asks for.
    ui::DialogScript script({ui::mrYes});
    editor->ExclContraMarca->Click();
    EXPECT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA WHERE ID_ORDEM_VENDA_CONTRA_MARCA = 3141"), 0);
    // The items are counted apart from the mark, so rows left without their mark would show. The
    // next count proves that the item of mark 3142 was not touched.
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_ORDEM_VENDA_CONTRA_MARCA = 3141"), 0);
    EXPECT_EQ(Count("DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_ORDEM_VENDA_CONTRA_MARCA = 3142"), 1);
    EXPECT_EQ(editor->grdContraMarcaDBBandedTableView1->Groups().size(), 1u);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
