// The "Ordem Compra" tab of order 700, to which purchase order 903 is tied.
#include <QApplication>
#include <QTest>

#include "OrderEditorFixture.h"
#include "data/U_DataModule_Library.h"
#include "data/U_Global_Library.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// The host's session is the demo user's, as the demo host publishes it.
class OrdemCompraTest : public OrderEditorTest {
 protected:
  OrdemCompraTest() { DemoUserSession(); }
  std::vector<std::int64_t> Tab() {
    std::vector<std::int64_t> numeros;
    dataset::Query& ordens = editor->Q_OrdemCompra;
    for (ordens.First(); !ordens.Eof(); ordens.Next()) numeros.push_back(ordens.FieldByName("NUMERO_ORDEM_COMPRA").AsInteger());
    return numeros;
  }
  // The hidden list is freed once the event that used it is over, and the
  // second connection with it.
  void ListaLiberada() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(data::Global_Library, nullptr);
  }
  // Runs `steps` in the purchase order header editor once it shows.
  void NoCabecalho(std::function<void()> steps) {
    ui::test::WhenFound([] { return static_cast<QWidget*>(F_OrdemCompraDiretaDetalhe); }, std::move(steps));
  }
  sql::Value Ordem(int sequencial, const char* column) {
    return Read(std::string("SELECT ") + column + " FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = " +
                std::to_string(sequencial));
  }

  ui::DialogScript script;
};

TEST_F(OrdemCompraTest, PurchaseOrdersAreCreatedChangedAndDeletedThroughTheHiddenList) {
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET TIPO = 'IC' WHERE ID_ORDEM_VENDA = 700");
  OpenOrders(1, 700);
  Alter([&] {
    EXPECT_EQ(Tab(), (std::vector<std::int64_t>{903}));
    EXPECT_EQ(editor->Q_OrdemCompra.FieldByName("SITUACAO_COMPRA").AsString(), "Pendente");
    EXPECT_TRUE(editor->tabOrdemCompra->TabVisible());
    EXPECT_FALSE(editor->b_AlteraOrdemCompra->isHidden());
    editor->PageControl1->setCurrentWidget(editor->tabOrdemCompra);
    QApplication::processEvents();
    ui::test::SaveScreenshot(*editor, "exportorder_detalhe", "F_OrdemVendaExportacaoDetalhe_OrdemCompra");
    // Change: the header editor on 903, its delivery forecast filled in.
    NoCabecalho([&] {
      TF_OrdemCompraDiretaDetalhe& cabecalho = *F_OrdemCompraDiretaDetalhe;
      EXPECT_FALSE(F_OrdemCompraDireta->isVisible());
      EXPECT_EQ(F_OrdemCompraDireta->MainTable.FieldByName("NUMERO_ORDEM_COMPRA").AsInteger(), 903);
      EXPECT_TRUE(cabecalho.txtOrdemVenda->isVisible());
      F_OrdemCompraDireta->MainTable.FieldByName("PREVISAO_ENTREGA")
          .SetAsDateTime(F_OrdemCompraDireta->MainTable.FieldByName("DATA_EMISSAO").AsDateTime() + 7);
      cabecalho.B_Grava->Click();
    });
    editor->b_AlteraOrdemCompra->click();
    EXPECT_FALSE(Ordem(903, "PREVISAO_ENTREGA").IsNull());
    ListaLiberada();
    // New: tied to this order, then deleted again.
    NoCabecalho([&] {
      dataset::Query& nova = F_OrdemCompraDireta->MainTable;
      EXPECT_EQ(nova.State(), dataset::DataSetState::Insert);
      EXPECT_EQ(nova.FieldByName("ORIGEM").AsString(), "O");
      EXPECT_EQ(nova.FieldByName("ID_ORDEM_VENDA").AsInteger(), 700);
      EXPECT_FALSE(nova.FieldByName("VALOR_TOTAL").IsNull()) << "a new order's total is 0 until it has items";
      EXPECT_EQ(nova.FieldByName("VALOR_TOTAL").AsFloat(), 0);
      nova.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(80);
      nova.FieldByName("PREVISAO_ENTREGA").SetAsDateTime(nova.FieldByName("DATA_EMISSAO").AsDateTime() + 7);
      F_OrdemCompraDiretaDetalhe->B_Grava->Click();
    });
    editor->b_IncluirOrdemCompra->click();
    ListaLiberada();
    ASSERT_EQ(Tab().size(), 2u);
    const std::int64_t nova = Tab().front();
    EXPECT_EQ(Read("SELECT ID_ORDEM_VENDA FROM DUVKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = " + std::to_string(nova))
                  .AsInteger(),
              700);
    editor->Q_OrdemCompra.First();
    script.Answer(ui::mrYes);
    editor->B_ExcluirOrdemCompra->click();
    ListaLiberada();
    EXPECT_EQ(Tab(), (std::vector<std::int64_t>{903}));
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = " + std::to_string(nova))
                  .AsInteger(),
              0);
  });
}

// An order with changes not saved yet is saved before the purchase order's
// header editor opens: its rows reach the database first, then the purchase
// order saved on the second connection, which finds no write of the order's
// session in its way.
// Whether the change was written into the order or is still being typed in
// its field, the cursor there when "+" is clicked (the button takes no focus),
// the order is saved with it before the purchase order is.
TEST_F(OrdemCompraTest, TheOrdersPendingChangesReachTheDatabaseBeforeItsNewPurchaseOrder) {
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET TIPO = 'IC' WHERE ID_ORDEM_VENDA = 700");
  const struct {
    const char* como;
    const char* descricao;
    bool digitando;
  } casos[] = {{"written", "ALTERADA ANTES DA COMPRA", false}, {"still typed", "DIGITADA ANTES DA COMPRA", true}};
  std::size_t ordens = 1;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.como);
    OpenOrders(1, 700);
    Alter([&] {
      editor->PageControl1->SetActivePage(editor->tabOrdemCompra);
      if (caso.digitando) {
        editor->edtDescricao->setFocus();
        editor->edtDescricao->selectAll();
        ui::test::TypeText(editor->edtDescricao, caso.descricao);
      } else {
        Order("DESCRICAO").SetAsString(caso.descricao);
      }
      std::string onDiskWhenThePurchaseIsSaved;
      NoCabecalho([&] {
        onDiskWhenThePurchaseIsSaved =
            Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText();
        dataset::Query& nova = F_OrdemCompraDireta->MainTable;
        nova.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(80);
        nova.FieldByName("PREVISAO_ENTREGA").SetAsDateTime(nova.FieldByName("DATA_EMISSAO").AsDateTime() + 7);
        F_OrdemCompraDiretaDetalhe->B_Grava->Click();
      });
      if (caso.digitando)
        QTest::mouseClick(editor->b_IncluirOrdemCompra, Qt::LeftButton);
      else
        editor->b_IncluirOrdemCompra->click();
      ListaLiberada();
      ++ordens;
      EXPECT_EQ(onDiskWhenThePurchaseIsSaved, caso.descricao);
      EXPECT_EQ(Tab().size(), ordens);
      EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE ID_ORDEM_VENDA = 700").AsInteger(),
                static_cast<std::int64_t>(ordens));
    });
  }
}

// Tying and untying address one purchase order by its key: another order
// with the same document number stays as it is.
TEST_F(OrdemCompraTest, TyingAndUntyingLeaveOrdersWithTheSameDocumentAlone) {
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET INFORMAR_ORDEM_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
  Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET NUMERO_ORDEM = '2026/903' WHERE SEQUENCIAL_ORDEM_COMPRA IN (901, 902)");
  Execute("UPDATE DUVKA_MAT.ORDEM_COMPRA SET ID_ORDEM_VENDA = 801 WHERE SEQUENCIAL_ORDEM_COMPRA = 902");
  OpenOrders(1, 700);
  Alter([&] {
    EXPECT_TRUE(editor->tabOrdemCompra->TabVisible());
    EXPECT_TRUE(editor->b_AlteraOrdemCompra->isHidden());
    ui::test::WhenShown(search.get(), [&] {
      ASSERT_TRUE(search->Query.Locate("Sequencial", {Variant::Integer(901)}));
      search->B_OK->Click();
    });
    editor->b_IncluirOrdemCompra->click();
    EXPECT_EQ(Tab(), (std::vector<std::int64_t>{903, 901}));
    EXPECT_EQ(Ordem(902, "ID_ORDEM_VENDA").AsInteger(), 801);
    // Untying 903 asks nothing and leaves 901 and 902 where they are.
    ASSERT_TRUE(editor->Q_OrdemCompra.Locate("NUMERO_ORDEM_COMPRA", {Variant::Integer(903)}));
    editor->B_ExcluirOrdemCompra->click();
    EXPECT_EQ(Tab(), (std::vector<std::int64_t>{901}));
    EXPECT_TRUE(Ordem(903, "ID_ORDEM_VENDA").IsNull());
    EXPECT_EQ(Ordem(902, "ID_ORDEM_VENDA").AsInteger(), 801);
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_MAT.ORDEM_COMPRA WHERE SEQUENCIAL_ORDEM_COMPRA = 903").AsInteger(), 1);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
