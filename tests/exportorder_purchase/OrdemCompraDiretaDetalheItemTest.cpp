/*
 * Drives the purchase item editor through its controls and checks the dataset fields, the messages
 * shown and the rows left in the database. Where the editor has to be on screen, a test registers
 * its steps with WhenShown first and then makes the call that opens the editor, so the steps run
 * while it is showing and end by leaving it. Answers to questions are queued in script_ before the
 * click that asks them. Stored results are read through Observer(), apart from the datasets the
 * form is editing.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "PurchaseFixture.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "platform/dataset/EventDispatch.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using sql::Value;

class DetalheItemTest : public PurchaseFixture {
 protected:
  TF_OrdemCompraDiretaDetalheItem& Item() { return *Detalhe().F_OrdemCompraDiretaDetalheItem; }
  dataset::Query& Itens() { return Detalhe().Q_ItemCompra; }
  dataset::Field& CampoItem(const char* name) { return Itens().FieldByName(name); }
  // Counts the stored distribution lines of an item, which separates a removal still pending in
  // the form from one already written.
  std::int64_t Linhas(int item) {
    return Count("SELECT COUNT(*) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = " + std::to_string(item));
  }
  // Opens item `id` of order 901 in the editor, the category's application being `aplicacao`.
  void AbreItem(int id, const char* aplicacao, const std::function<void()>& steps) {
    // The application is set on the order before the editor opens because the editor's controls
    // depend on it: the tests expect rgAplicacao enabled with "A" and disabled with "E".
    Edita(901);
    Detalhe().show();
    Ordens().FieldByName("APLICACAO").SetAsString(aplicacao);
    // A failed ASSERT returns from this helper only; the calling test still runs its remaining
    // checks.
    ASSERT_TRUE(Itens().Locate("ID_ITEM_COMPRA", {Value::Integer(id)}));
    ui::test::WhenShown(&Item(), steps);
    Detalhe().B_AlteraClick();
  }
};

TEST_F(DetalheItemTest, TheItemValueComesFromQuantityPriceTaxesSurchargeAndDiscount) {
  struct Case {
    double quantidade, unitario;
    const char* tipoIpi;
    double ipi, st, acrescimo, desconto;
    double total, valorIpi, percentualIpi;
  };
  // Second row traced: 10 x 20 = 200, plus surcharge 3, less discount 2, gives 201.00. IPI at 10 %
  // of 200 is 20.00 and is kept in its own field. With type "V" the IPI is an amount, so the
  // percentage is derived: 15 / 200 = 7.5 %. With quantity 0 there is no base to divide by, and
  // the percentage has to come out as 0.
  const Case cases[] = {
      {1, 0.125, "P", 0, 0, 0, 0, 0.13, 0, 0},         // half away from zero
      {10, 20, "P", 10, 5, 3, 2, 201.00, 20.00, 10},  // ST stays beside the value
      {10, 20, "V", 15, 0, 0, 0, 200.00, 15, 7.5},
      {0, 20, "V", 15, 0, 0, 0, 0, 15, 0},            // IPI as a value on nothing bought
  };
  Edita(901);
  for (const Case& c : cases) {
    // Each case gets a fresh row that is cancelled at the end, so no computed value carries over
    // into the next case.
    Itens().Append();
    CampoItem("QUANTIDADE").SetAsFloat(c.quantidade);
    CampoItem("VALOR_UNITARIO").SetAsFloat(c.unitario);
    CampoItem("TIPO_IPI").SetAsString(c.tipoIpi);
    CampoItem("IPI").SetAsFloat(c.ipi);
    CampoItem("VALOR_ICMS_ST").SetAsFloat(c.st);
    CampoItem("ACRESCIMO_VALOR").SetAsFloat(c.acrescimo);
    CampoItem("DESCONTO_VALOR").SetAsFloat(c.desconto);
    Item().CalcularValorItem();
    EXPECT_DOUBLE_EQ(CampoItem("VALOR_TOTAL").AsFloat(), c.total) << c.quantidade << " x " << c.unitario;
    EXPECT_DOUBLE_EQ(CampoItem("VALOR_IPI").AsFloat(), c.valorIpi) << c.quantidade << " x " << c.unitario;
    EXPECT_DOUBLE_EQ(CampoItem("PERCENTUAL_IPI").AsFloat(), c.percentualIpi) << c.quantidade << " x " << c.unitario;
    EXPECT_DOUBLE_EQ(CampoItem("VALOR_ICMS_ST").AsFloat(), c.st);
    Itens().Cancel();
  }
  // A closed order changes nothing.
  Detalhe().permiteAlteracao = false;
  // 3 x 2 would give 6; the total still reading 0 shows that the calculation stopped at the flag.
  Itens().Append();
  CampoItem("QUANTIDADE").SetAsFloat(3);
  CampoItem("VALOR_UNITARIO").SetAsFloat(2);
  Item().CalcularValorItem();
  EXPECT_DOUBLE_EQ(CampoItem("VALOR_TOTAL").AsFloat(), 0);
  Itens().Cancel();
}

// A stock item typed in through the header's "Inclui Itens Compra": the
// material's texts come from its code, the value from the entries, and the
// save writes the item.
TEST_F(DetalheItemTest, ANewStockItemIsTypedInAndSaved) {
  Edita(903);
  Detalhe().show();
  Ordens().FieldByName("APLICACAO").SetAsString("E");
  // The steps are registered here but run only when B_AdicionaClick below shows the editor, so
  // checks on the saved row have to wait until that call is over.
  ui::test::WhenShown(&Item(), [&] {
    EXPECT_FALSE(Item().rgAplicacao->isEnabled());
    EXPECT_FALSE(Item().grpDistribuicao->isVisible());
    EXPECT_EQ(CampoItem("TIPO_APLICACAO").AsString(), "E");
    Item().edtMaterial->setFocus();
    ui::test::TypeText(Item().edtMaterial, "XYZ");
    // Moving the focus away is what triggers the material lookup, so the refusal is captured
    // around setFocus and not around the typing.
    EXPECT_EQ(Mensagens([&] { Item().edtQuantidade->setFocus(); }),
              QStringList{"ATENÇÃO! Material não localizada. Por favor verifique."});
    QCoreApplication::processEvents();  // the user's next action comes after the refusal's events
    Item().edtMaterial->setFocus();
    Item().edtMaterial->selectAll();
    ui::test::TypeText(Item().edtMaterial, "LIM-001");
    Item().edtQuantidade->setFocus();
    // Description and unit were never typed; finding them filled proves that the lookup on leaving
    // the code edit succeeded.
    EXPECT_EQ(CampoItem("DESCRICAO_MATERIAL").AsString(), "DETERGENTE ALCALINO 50L");
    EXPECT_EQ(CampoItem("CODIGO_UNIDADE_MEDIDA").AsString(), "UN");
    Item().edtQuantidade->selectAll();
    ui::test::TypeText(Item().edtQuantidade, "10");
    Item().edtValorUnitario->setFocus();
    Item().edtValorUnitario->selectAll();
    ui::test::TypeText(Item().edtValorUnitario, "20");
    Item().edtIPI->setFocus();
    Item().edtIPI->selectAll();
    ui::test::TypeText(Item().edtIPI, "10");
    Item().edtST->setFocus();
    EXPECT_DOUBLE_EQ(CampoItem("VALOR_TOTAL").AsFloat(), 200);
    Item().resize(640, 360);
    QApplication::processEvents();
    ui::test::SaveScreenshot(Item(), "exportorder_purchase", "F_OrdemCompraDiretaDetalheItem");
    // The focus deliberately stays in the IPI edit when "Grava" is clicked: 5 % of 200 is 10,
    // whereas the earlier 10 % would have stored 20.
    Item().edtIPI->setFocus();
    Item().edtIPI->selectAll();
    ui::test::TypeText(Item().edtIPI, "5");
    Item().B_Grava->Click();
  });
  Detalhe().B_AdicionaClick();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_FALSE(Item().isVisible());
  const Value ipi = Observer().QueryValue(
      "SELECT VALOR_IPI FROM DUVKA_MAT.ITEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 903 AND CODIGO_MATERIAL = 'LIM-001'");
  EXPECT_DOUBLE_EQ(ipi.AsFloat(), 10);  // the IPI edit's exit ran before the save
  EXPECT_DOUBLE_EQ(Observer()
                       .QueryValue("SELECT VALOR_TOTAL FROM DUVKA_MAT.ITEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 903")
                       .AsFloat(),
                   200);
  // Item value 200 plus IPI 10; the order's total includes the tax that VALOR_TOTAL of the item
  // leaves out.
  EXPECT_DOUBLE_EQ(Detalhe().Q_ItemCompra.FieldByName("TOTAL_GERAL").AsFloat(), 210);
}

// Item 501 (2,100.00) has no distribution lines: it may not be closed,
// saved or followed by a new one while they do not add up.
TEST_F(DetalheItemTest, ADivergentDistributionKeepsTheItemOpen) {
  AbreItem(501, "A", [&] {
    EXPECT_TRUE(Item().rgAplicacao->isEnabled());
    EXPECT_TRUE(Item().grpDistribuicao->isVisible());
    const std::string esperado =
        "Valor da distribuição divergente!\nValor do Item: 2.100,00 , Valor distribuido: 0,00";
    // B_Sair may appear only once in this list: a second attempt to leave in the same showing
    // would no longer be refused. B_Grava and B_Novo come after it and must still refuse.
    for (ui::SpeedButton* botao : {Item().B_Sair, Item().B_Grava, Item().B_Novo}) {
      EXPECT_EQ(Mensagens([&] { botao->Click(); }), QStringList{QString::fromStdString(esperado)})
          << botao->objectName().toStdString();
      EXPECT_TRUE(Item().isVisible());
    }
    Item().resize(640, 520);
    QApplication::processEvents();
    ui::test::SaveScreenshot(Item(), "exportorder_purchase", "F_OrdemCompraDiretaDetalheItem_Distribuicao");
    // Switched to stock, the item closes; the changes are dropped.
    Item().rgAplicacao->findChildren<QRadioButton*>().at(0)->click();
    // The exit handler is called directly because clicking the radio button does not by itself
    // move the focus out of the group.
    Item().rgAplicacaoExit();
    EXPECT_FALSE(Item().grpDistribuicao->isVisible());
    script_.Answer(ui::mrNo);
    Item().B_Sair->Click();
  });
  EXPECT_FALSE(Item().isVisible());
  // The switch to stock was answered with No, so the stored application must still be "A".
  EXPECT_EQ(Observer().QueryValue("SELECT TIPO_APLICACAO FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 501").AsText(),
            "A");
}

// The same item left by "Sair" or the window's X: the divergence refuses
// the first way out of the showing only, and the next leaves, asking the
// close question when something was typed ("Não" drops it), so the refusal
// is never the only answer.
TEST_F(DetalheItemTest, ADivergentDistributionRefusesLeavingOnceAndTheNextWayOutLeaves) {
  const QString divergente = "Valor da distribuição divergente!\nValor do Item: 2.100,00 , Valor distribuido: 0,00";
  const std::string ipi = "SELECT NVL(VALOR_IPI, 0) FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 501";
  // The stored IPI is the baseline for all four passes; NVL makes a null column compare as 0.
  const double antes = Observer().QueryValue(ipi).AsFloat();
  struct Case {
    const char* way;
    bool typed;
  };
  for (const Case& c : {Case{"Sair", false}, Case{"X", false}, Case{"Sair", true}, Case{"X", true}}) {
    SCOPED_TRACE(std::string(c.way) + (c.typed ? " typed" : ""));
    const auto leave = [&] {
      if (c.way == std::string("Sair"))
        Item().B_Sair->Click();
      else
        Item().close();
    };
    AbreItem(501, "A", [&] {
      if (c.typed) {
        Item().edtIPI->setFocus();
        Item().edtIPI->selectAll();
        ui::test::TypeText(Item().edtIPI, "5");
      }
      // The first way out is refused in all four cases, typed or not. Only the second attempt
      // differs: it asks the close question if something was typed and is silent otherwise.
      EXPECT_EQ(Mensagens(leave), QStringList{divergente});
      EXPECT_TRUE(Item().isVisible());
      if (c.typed) script_.Answer(ui::mrNo);
      EXPECT_EQ(Mensagens(leave), c.typed ? QStringList{"Dados alterados. Deseja gravar o registro?"} : QStringList{});
    });
    EXPECT_FALSE(Item().isVisible());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_DOUBLE_EQ(Observer().QueryValue(ipi).AsFloat(), antes) << "nothing written";
    // Ends the edit that AbreItem began on the order, so the next pass opens it anew.
    Ordens().Cancel();
  }
}

TEST_F(DetalheItemTest, StockLinesGoOnlyWithTheSaveThatMakesTheItemStock) {
  ASSERT_EQ(Linhas(502), 2);
  // The discarding pass has to come first: it needs both lines still stored, and the saving pass
  // removes them.
  for (const bool grava : {false, true}) {
    AbreItem(502, "A", [&] {
      Item().rgAplicacao->findChildren<QRadioButton*>().at(0)->click();
      Item().rgAplicacaoExit();
      if (grava) {
        Item().B_Grava->Click();
      } else {
        script_.Answer(ui::mrNo);
        Item().B_Sair->Click();
      }
    });
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Linhas(502), grava ? 0 : 2) << grava;
    Ordens().Cancel();
  }
  EXPECT_EQ(Observer().QueryValue("SELECT TIPO_APLICACAO FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 502").AsText(),
            "E");
}

TEST_F(DetalheItemTest, AClosedOrderShowsItsItemReadOnly) {
  // Makes the value 999 against lines of 400, a difference that would hold an editable item back.
  Observer().Execute("UPDATE DUVKA_MAT.ITEM_COMPRA SET VALOR_TOTAL = 999 WHERE ID_ITEM_COMPRA = 502");
  Edita(901);
  Detalhe().show();
  // Edita leaves order 901 open to changes, so the flag is cleared after it and before the item is
  // shown.
  Detalhe().permiteAlteracao = false;
  ASSERT_TRUE(Itens().Locate("ID_ITEM_COMPRA", {Value::Integer(502)}));
  ui::test::WhenShown(&Item(), [&] {
    EXPECT_FALSE(Item().rgAplicacao->isEnabled());
    EXPECT_TRUE(Item().edtMaterial->ReadOnly());
    EXPECT_FALSE(Item().B_Grava->isEnabled());
    EXPECT_FALSE(Item().B_Adiciona->isEnabled());
    // Not compared: the lines (400.00) differ from the value, yet it closes.
    Item().B_Sair->Click();
  });
  Detalhe().F_OrdemCompraDiretaDetalheItem->AlteraRegistro(Itens());
  EXPECT_FALSE(Item().isVisible());
}

}  // namespace
}  // namespace duvka::exportorder::test
