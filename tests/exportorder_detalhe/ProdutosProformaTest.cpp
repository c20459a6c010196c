// The order's items on the "Produtos" tab and the proforma link of the
// header, on the demo plant's Serra Azul orders (FOB base, proforma in use)
// and the head office's order 700 (plain prices).
#include <QTest>

#include "EditorGrid.h"
#include "OrderEditorFixture.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// Fixture for working on the items through the grid of the "Produtos" tab. A test types into
// cells, then compares the item dataset, which shows the row being edited, with Stored(), which
// shows what was saved. The links to proformas are taken off in the constructor because a linked
// order does not let items be added or deleted.
class ProdutosTest : public OrderEditorTest {
 protected:
  // Serra Azul's orders with their items free to change: without proformas.
  ProdutosTest() {
    for (const int ordem : {3122, 3123}) SemProforma(ordem);
  }
  void ShowItems() {
    // Brings the grid up and lets it settle, since the cells are then clicked and typed into by
    // row and column.
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    QApplication::processEvents();
  }
  dataset::Field& Item(const char* field) { return editor->Q_Produto.FieldByName(field); }
  // The grid row of the item of `product` (row 0 is the new-item row).
  int RowOf(const QString& product) {
    // Looks the product up in what the grid shows, so the result holds only until the rows change.
    // An unknown product records a failure and gives -1, but does not stop the test.
    ui::ViewTable* table = TableOf(editor->DTVProduto);
    for (int row = 0; row < table->model()->rowCount(); ++row)
      if (CellText(table, row, "Produto") == product) return row;
    ADD_FAILURE() << "no row of " << product.toStdString();
    return -1;
  }
  // The column goes into the SQL as it stands, so an expression such as an NVL works too. Keys and
  // quantities alike come back as double.
  double Stored(const std::string& column, int item) {
    return Read("SELECT " + column + " FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = " +
                std::to_string(item))
        .AsFloat();
  }
};

TEST_F(ProdutosTest, ThePriceRuleAddsFreightToTheFobPriceOnlyOnTheFobBase) {
  struct Caso {
    int company, order;
    QString product;
    std::vector<std::pair<QString, QString>> typed;
    double unit, total;
  };
  // On the FOB base the unit price is worked out: 2.5 + 0.25 freight = 2.75, and 1000 of them make
  // 2750. Order 700 takes the typed price as it is: 3.1 times 1000 is 3100.
  const Caso casos[] = {
      {2, 3122, "1002", {{"Quantidade", "1000"}, {"Unitário FOB", "2,5"}, {"Frete", "0,25"}}, 2.75, 2750},
      {1, 700, "1002", {{"Quantidade", "1000"}, {"Unitário Venda", "3,1"}}, 3.1, 3100},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.order);
    OpenOrders(caso.company, caso.order);
    Alter([&] {
      ShowItems();
      const int row = RowOf(caso.product);
      for (const auto& [column, text] : caso.typed) TypeInCell(editor->DTVProduto, row, column, text);
      // Unit price and total are read from the row still being edited, so both have to follow the
      // typing and not wait for the save.
      EXPECT_DOUBLE_EQ(Item("VALOR_UNITARIO").AsFloat(), caso.unit);
      EXPECT_DOUBLE_EQ(Item("VALOR_TOTAL").AsFloat(), caso.total);
      EXPECT_EQ(editor->DTVProduto->ColumnByField("VALOR_UNITARIO_FOB")->Visible(), caso.company == 2);
      // The unit price can be typed only where it is not worked out from the FOB price and the
      // freight.
      EXPECT_EQ(editor->DTVProduto->ColumnByField("VALOR_UNITARIO")->Editing(), caso.company != 2);
      if (caso.company == 2) {
        // Moving to another row is what saves the edited one; the stored values of item 3131 are
        // checked right after it.
        ClickCell(TableOf(editor->DTVProduto), RowOf("1001"), "Descrição");
        EXPECT_DOUBLE_EQ(Stored("VALOR_UNITARIO", 3131), 2.75);
        EXPECT_DOUBLE_EQ(Stored("QUANTIDADE", 3131), 1000);
        ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-Produtos");
      }
    });
  }
}

TEST_F(ProdutosTest, TheFirstItemOfANewOrderSavesTheOrderFirstAndAnUnknownProductIsRefused) {
  OpenOrders(2);
  QStringList errors;
  ui::Application::Instance().SetOnException([&](const std::exception& e) { errors << e.what(); });
  New([&] {
    TypeAndLeave(editor->edtDescricao, "ORDEM COM PRIMEIRO ITEM");
    // The order has its key before it is saved, so its stored row can be looked for after the
    // first item is typed.
    const int order = Order("ID_ORDEM_VENDA").AsInteger();
    ShowItems();
    // Row 0 is the new-item row. Typing the product there has to save the order first, so that the
    // item has a stored order to belong to.
    TypeInCell(editor->DTVProduto, 0, "Produto", "1003");
    EXPECT_EQ(errors, QStringList{});
    EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Insert);
    EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " + std::to_string(order)).AsText(),
              "ORDEM COM PRIMEIRO ITEM");
    // After being saved the order is open for editing again, so the user can go on with the
    // header.
    EXPECT_EQ(MainTable->State(), DataSetState::Edit);
    EXPECT_EQ(Item("DESC_PRODUTO").AsString(), "MIUDOS BOVINOS CONGELADOS");
    EXPECT_EQ(Item("TIPO_UNIDADE").AsString(), "P");
    Item("QUANTIDADE").SetAsFloat(500);
    dataset::DispatchEvent([&] { editor->Q_Produto.Post(); });
    EXPECT_EQ(Read("SELECT SEQUENCIAL_PRODUTO FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = " +
                   std::to_string(order))
                  .AsInteger(),
              3);

    ui::DialogScript script;
    TypeInCell(editor->DTVProduto, 0, "Produto", "7777");
    // The refusal is expected as one message in the script with nothing in `errors`, although the
    // code is both typed and posted.
    dataset::DispatchEvent([&] { editor->Q_Produto.Post(); });
    EXPECT_EQ(script.Texts(), QStringList{"Produto inválido ou não cadastrado."});
    EXPECT_EQ(errors, QStringList{});
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = " + std::to_string(order))
                  .AsInteger(),
              1);
    // Drops the refused row, which would otherwise still be pending when the editor closes.
    editor->Q_Produto.CancelUpdates();
  });
}

TEST_F(ProdutosTest, AQuantityBelowWhatWasProducedIsRefusedAndTheRowsChangesAreDropped) {
  OpenOrders(2, 3123);
  Alter([&] {
    ShowItems();
    struct Caso {
      QString product;
      QString quantity;
      const char* refusal;
    };
    // Item 1002 has 60 produced and item 1001 has 4, so 50 and 3 are refused with those figures in
    // the message. The last case asks for exactly 60, which shows that the limit itself is
    // allowed.
    for (const Caso& caso : {Caso{"1002", "50", "60"}, Caso{"1001", "3", "4"}, Caso{"1002", "60", nullptr}}) {
      SCOPED_TRACE(caso.quantity.toStdString());
      const int item = caso.product == "1002" ? 3133 : 3134;
      const double before = Stored("QUANTIDADE", item);
      const double freight = Stored("VALOR_FRETE", item);
      ui::DialogScript script;
      // The freight is typed first and is valid by itself. When the quantity of the same row is
      // then refused, the freight must fall back too.
      TypeInCell(editor->DTVProduto, RowOf(caso.product), "Frete", "0,9");
      TypeInCell(editor->DTVProduto, RowOf(caso.product), "Quantidade", caso.quantity);
      dataset::DispatchEvent([&] { editor->Q_Produto.Post(); });
      if (caso.refusal) {
        EXPECT_EQ(script.Texts(), QStringList{QString("Operação não Permitida! A Quantidade da Ordem de Venda não pode ser "
                                                      "menor que a produzida(") + caso.refusal + ")"});
        // A refused quantity cancels the edit by itself, so the next case can start without a
        // Cancel here.
        EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Browse);
        EXPECT_DOUBLE_EQ(Item("VALOR_FRETE").AsFloat(), freight) << "every change of the row is dropped";
        EXPECT_DOUBLE_EQ(Stored("QUANTIDADE", item), before);
      } else {
        EXPECT_TRUE(script.Texts().isEmpty());
        EXPECT_DOUBLE_EQ(Stored("QUANTIDADE", item), 60);
        EXPECT_DOUBLE_EQ(Stored("VALOR_FRETE", item), 0.9);
      }
    }
    // Only the freight changes: the quantity is not compared with production.
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET QUANTIDADE = 1 WHERE ID_ORDEM_VENDA_ITEM = 3134");
    ui::DialogScript script;
    editor->Q_Produto.Locate("ID_ORDEM_VENDA_ITEM", {Variant::Integer(3134)});
    editor->Q_Produto.RefreshRecord();  // the row as stored now, else the save is another user's change
    editor->Q_Produto.Edit();
    // The quantity was just set to 1, below the 4 produced, and is left alone here. The post
    // passes because only a changed quantity is compared with the production.
    Item("VALOR_FRETE").SetAsFloat(1.5);
    dataset::DispatchEvent([&] { editor->Q_Produto.Post(); });
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_DOUBLE_EQ(Stored("VALOR_FRETE", 3134), 1.5);
  });
}

TEST_F(ProdutosTest, TheTechnicalSheetMustExistAndBeOfAFinishedProduct) {
  OpenOrders(2, 3122);
  Alter([&] {
    ShowItems();
    struct Caso {
      const char* sheet;
      const char* message;
      int stored;
    };
    // The sheet's code is turned into its key on the post, FT-1002 into 801. The empty code comes
    // after it, so there is a sheet on the item to take off. For the refused codes the third value
    // is not used.
    for (const Caso& caso : {Caso{"FT-0000", "Ficha técnica inexistente !", 0},
                             Caso{"FT-EMB-01", "A ficha técnica deve ser do tipo 'Produto Acabado' !", 0},
                             Caso{"FT-1002", nullptr, 801}, Caso{"", nullptr, 0}}) {
      SCOPED_TRACE(caso.sheet);
      ui::DialogScript script;
      editor->Q_Produto.Locate("ID_ORDEM_VENDA_ITEM", {Variant::Integer(3131)});
      editor->Q_Produto.Edit();
      Item("CODIGO_FICHA_TECNICA").SetAsString(caso.sheet);
      dataset::DispatchEvent([&] { editor->Q_Produto.Post(); });
      EXPECT_EQ(script.Texts(), caso.message ? QStringList{caso.message} : QStringList{});
      if (caso.message) {
        // Unlike the quantity refusal, this one needs the row to be cancelled by the test before
        // the next round locates the item again.
        editor->Q_Produto.Cancel();
        continue;
      }
      // NVL turns the NULL of an item without a sheet into 0, so the cleared sheet can be compared
      // as a number.
      EXPECT_EQ(static_cast<int>(Stored("NVL(ID_FICHA_TECNICA, 0)", 3131)), caso.stored);
    }
  });
}

TEST_F(ProdutosTest, DeletingAsksAndDeletesTheSelectedItemsAtOnce) {
  // The item goes with no counter-mark quantity left on it (the server keeps
  // an item that has one).
  Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 3132");
  OpenOrders(2, 3122);
  Alter([&] {
    ShowItems();
    // The click selects the row, and the deletion works on the selected rows.
    ClickCell(TableOf(editor->DTVProduto), RowOf("1001"), "Descrição");
    // One script serves both clicks, answering the first question with No and the second with Yes.
    ui::DialogScript script({ui::mrNo, ui::mrYes});
    editor->b_ExcluiProduto->Click();
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 3122").AsInteger(), 2);
    editor->b_ExcluiProduto->Click();
    EXPECT_EQ(script.Texts(), QStringList({"Deseja excluir registro?", "Deseja excluir registro?"}));
    // Counted straight after the click, with no save in between: the deletion reaches the database
    // at once.
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 3122").AsInteger(), 1);
    // Read gives a null value when no row is found, which here shows that item 3132 was the one
    // deleted.
    EXPECT_TRUE(Read("SELECT 1 FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 3132").IsNull());
  });
}

// A product code typed over an item (or into the new-item row) and refused
// can be left with Esc: the row goes back to what is stored, the grid shows
// it, and the window stays open with nothing left to ask about.
TEST_F(ProdutosTest, EscLeavesARefusedOrTypedProductAndTheGridShowsTheStoredItems) {
  OpenOrders(1, 700);
  Alter([&] {
    ShowItems();
    QStringList errors;
    ui::Application::Instance().SetOnException([&](const std::exception& e) { errors << e.what(); });
    ui::DialogScript script;
    // Reads the product column as the grid shows it, blank new-item row included, so order 700's
    // two items give three entries. Comparing whole lists also catches a row left behind or out of
    // place.
    const auto itemsShown = [&] {
      ui::ViewTable* table = TableOf(editor->DTVProduto);
      QStringList products;
      for (int row = 0; row < table->model()->rowCount(); ++row) products << CellText(table, row, "Produto");
      return products;
    };
    const QStringList stored = itemsShown();
    ASSERT_EQ(stored.size(), 3);

    // A wrong code over an existing item, left with Esc before the row is left. The count of
    // messages taken further down is 1 in total, so this first part is expected to bring none.
    TypeInCell(editor->DTVProduto, RowOf("1002"), "Produto", "7777");
    ui::test::PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Browse);
    EXPECT_EQ(itemsShown(), stored);

    TypeInCell(editor->DTVProduto, 0, "Produto", "7777");
    // Clicking another row tries to leave the new item, which is what brings the refusal.
    ClickCell(TableOf(editor->DTVProduto), RowOf("1003"), "Descrição");
    QApplication::processEvents();
    // The refusal may come as an exception or as a message box, so the two are counted together
    // and exactly one is expected.
    EXPECT_EQ(errors.size() + script.Texts().size(), 1) << errors.join("|").toStdString();
    ui::test::PressKey(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor->Q_Produto.State(), DataSetState::Browse);
    EXPECT_EQ(itemsShown(), stored);
    // The count is still 1: Esc drops the row without refusing it a second time or asking
    // anything.
    EXPECT_EQ(errors.size() + script.Texts().size(), 1) << script.Texts().join("|").toStdString();
    EXPECT_TRUE(editor->isVisible());
  });
}

// Order 3121 waits for its proforma; 3123 keeps its own.
class ProformaTest : public OrderEditorTest {
 protected:
  // An order that already has its proforma would not be waiting for one, so the link is taken off
  // before each test.
  ProformaTest() { SemProforma(3121); }
};

TEST_F(ProformaTest, EachRefusalShowsItsMessageAndClearsTheLink) {
  struct Caso {
    const char* setup;
    const char* number;
    const char* message;
  };
  // One message for three reasons: no such number, a proforma that belongs to another order
  // (PF-0012/26, held by order 851), and one accepted on the web while the company does not use
  // the web process (PF-3108/26). The next test links the last two where the conditions allow it.
  const char* naoLocalizada =
      "Atenção! Proforma não localizada no Sistema ou relacionada a uma Ordem de Venda! Por favor, verifique!";
  const Caso casos[] = {
      {nullptr, "PF-9999/26", naoLocalizada},
      {nullptr, "PF-0012/26", naoLocalizada},
      {nullptr, "PF-3108/26", naoLocalizada},
      {nullptr, "PF-3105/26",
       "Atenção! Código do Importador não informado na Proforma! Regularize o Cadastro da Proforma antes de prosseguir."},
      {nullptr, "PF-3106/26",
       "Atenção! Não existem Itens Cadastrados na Proforma! Regularize o Cadastro da Proforma antes de prosseguir."},
      {nullptr, "PF-3104/26",
       "Atenção! Existem Itens Cadastrados na Proforma com Código do Produto vazio ! Regularize o Cadastro da Proforma "
       "antes de prosseguir."},
      {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET DISTRIBUI_PRODUCAO_ENCOMENDADA = 1 WHERE CODIGO_EMPRESA = 2",
       "PF-3107/26",
       "Atenção! Deve ser informado a(s) empresa(s) produção na aba Produção! Regularize o Cadastro da Proforma antes "
       "de prosseguir."},
      {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_WORKFLOW_PROFORMA = 1 WHERE CODIGO_EMPRESA = 2", "PF-3102/26",
       "A Proforma informada não poderá ser vinculada a essa Ordem de Venda porque não se encontra Aprovada! Por "
       "favor, verifique!"},
      {nullptr, "PF-3103/26",
       "A Proforma informada não poderá ser vinculada a essa Ordem de Venda porque não se encontra Regularizada! Por "
       "favor, verifique!"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.number);
    // The setting is changed before the orders are opened, so that the editor works with it from
    // the start.
    if (caso.setup) Execute(caso.setup);
    OpenOrders(2, 3121);
    Alter([&] {
      ui::DialogScript script;
      TypeAndLeave(editor->edtProforma, caso.number);
      EXPECT_EQ(script.Texts(), QStringList{caso.message});
      // The number that was typed is cleared together with the key and the importer, so a refusal
      // leaves no half link on the order.
      for (const char* field : {"ID_PROFORMA", "NUMERO_PROFORMA", "IMPORTADOR_PROFORMA"})
        EXPECT_TRUE(Order(field).IsNull()) << field;
      // The header is still open to typing, so the locks of a good link were not set.
      EXPECT_FALSE(editor->DBEdit6->isReadOnly());
    });
    // Both settings are turned off after each case. Left on, the workflow check could refuse the
    // next proforma for a reason that its case does not mean to test.
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET DISTRIBUI_PRODUCAO_ENCOMENDADA = 0, UTILIZA_WORKFLOW_PROFORMA = 0 "
            "WHERE CODIGO_EMPRESA = 2");
  }
}

TEST_F(ProformaTest, AWebAcceptedProformaLinksWhereTheCompanyUsesTheWebProcessAndTheOwnProformaIsFoundAgain) {
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_PROCESSO_WEB_PROFORMA = 1 WHERE CODIGO_EMPRESA = 2");
  OpenOrders(2, 3121);
  Alter([&] {
    ui::DialogScript script;
    TypeAndLeave(editor->edtProforma, "PF-3108/26");
    EXPECT_EQ(script.Texts(), QStringList{});
    EXPECT_EQ(Order("ID_PROFORMA").AsInteger(), 3108);
  });
  // Order 851 holds PF-0012/26 itself. Its number is cleared and typed again within one edit, and
  // is accepted here although order 3121 is refused the same number.
  OpenOrders(2, 851);
  Alter([&] {
    ui::DialogScript script;
    TypeAndLeave(editor->edtProforma, "");
    EXPECT_TRUE(Order("ID_PROFORMA").IsNull());
    TypeAndLeave(editor->edtProforma, "PF-0012/26");
    EXPECT_EQ(script.Texts(), QStringList{});
    EXPECT_EQ(Order("ID_PROFORMA").AsInteger(), 861);
  });
}

TEST_F(ProformaTest, AGoodLinkCopiesTheTermsTakesTheProductionCompaniesAndLocksTheHeaderAndTheItems) {
  OpenOrders(2, 3121);
  Alter([&] {
    // The item tab is shown once before the link is made. The checks that follow then show that
    // the link closes buttons and grid options that were open on a tab already visited.
    editor->PageControl1->SetActivePage(editor->TabProdutos);
    editor->PageControl1->SetActivePage(editor->TabDados);
    EXPECT_TRUE(editor->b_AdicionaProduto->isEnabled());
    EXPECT_TRUE(editor->DTVProduto->CanInsert());
    ui::DialogScript script;
    TypeAndLeave(editor->edtProforma, "PF-3101/26");
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_EQ(Order("ID_PROFORMA").AsInteger(), 3101);
    EXPECT_EQ(Order("IMPORTADOR_PROFORMA").AsString(), "VALMERA FOODS IMPORT CO");
    EXPECT_EQ(editor->numeroProformaOld, "PF-3101/26");
    EXPECT_EQ(Order("PRE_PAGAMENTO").AsString(), "F");
    EXPECT_EQ(Order("CODIGO_MOEDA").AsInteger(), 3);
    EXPECT_EQ(Order("DESCRICAO_MOEDA").AsString(), "EURO");
    // The customer is taken from the proforma's importer, so both names checked here are the same.
    EXPECT_EQ(Order("CODIGO_CLIENTE").AsInteger(), 2851);
    EXPECT_EQ(Order("RAZAO_SOCIAL_CLIENTE").AsString(), "VALMERA FOODS IMPORT CO");
    EXPECT_EQ(Order("CODIGO_PAIS").AsString(), "282");
    EXPECT_EQ(Order("ID_DESTINO_ABATE").AsInteger(), 2812) << "the market follows the country";
    EXPECT_TRUE(editor->tbContraMarca->TabVisible());
    EXPECT_EQ(Order("DESCRICAO_PORTO").AsString(), "PORTO DE OSTRAVIA");
    EXPECT_EQ(Order("CODIGO_FORMA_PAGAMENTO").AsString(), "ADV30");
    EXPECT_EQ(Order("DESCRICAO_INCOTERMS").AsString(), "COST, INSURANCE AND FREIGHT");
    // Read from the table and not from the screen: the production companies are stored as part of
    // making the link. The ordered LISTAGG keeps the result at "1,2" whatever order the rows come
    // in.
    EXPECT_EQ(Read("SELECT LISTAGG(CODIGO_EMPRESA, ',') WITHIN GROUP (ORDER BY CODIGO_EMPRESA) FROM "
                   "DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = 3121")
                  .AsText(),
              "1,2");
    // The edits are of different classes, so the list names their common base for the loop to take
    // them together; each must be a QLineEdit for the cast to succeed.
    for (QWidget* locked : std::initializer_list<QWidget*>{editor->DBEdit11, editor->DBEdit6, editor->edtPortoDestino,
                                                          editor->DBEdit10, editor->DBEdit8, editor->DBEdit4})
      EXPECT_TRUE(qobject_cast<QLineEdit*>(locked)->isReadOnly()) << locked->objectName().toStdString();
    for (QWidget* off : std::initializer_list<QWidget*>{editor->b_moeda, editor->b_pais, editor->btnPortoDestino,
                                                       editor->b_FormaPagamento, editor->b_incoterms, editor->b_cliente,
                                                       editor->SpeedButton9, editor->b_AdicionaProduto,
                                                       editor->b_ExcluiProduto, editor->btnCopiar})
      EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // Items can still be opened from the linked order; only adding, deleting and copying are
    // closed.
    EXPECT_TRUE(editor->SpeedButton8->isEnabled());
    EXPECT_FALSE(editor->DTVProduto->OptionsView.NewItemRow);
    EXPECT_FALSE(editor->DTVProduto->CanInsert());
    EXPECT_FALSE(editor->DTVProduto->CanDelete());

    // Emptying the number undoes the link and opens the header and the item tab again, so the
    // locks follow the link and are not set once for good.
    TypeAndLeave(editor->edtProforma, "");
    EXPECT_TRUE(Order("ID_PROFORMA").IsNull());
    EXPECT_FALSE(editor->DBEdit6->isReadOnly());
    EXPECT_TRUE(editor->b_AdicionaProduto->isEnabled());
    EXPECT_TRUE(editor->DTVProduto->CanInsert());
  });
}

TEST_F(ProformaTest, AnOrderInProductionPlanningKeepsItsProforma) {
  OpenOrders(2, 3123);
  Alter([&] {
    ui::DialogScript script;
    // PF-3101/26 is the proforma that links without a message to order 3121, so the refusal here
    // comes from order 3123 and not from the number typed.
    TypeAndLeave(editor->edtProforma, "PF-3101/26");
    EXPECT_EQ(script.Texts(), QStringList{"Operação não Permitida! Não é possível alterar a Proforma, pois a Ordem de "
                                          "Venda já está relacionada a uma Ordem de Produção."});
    // The order's own number and key are put back, where the other refusals leave the link empty.
    EXPECT_EQ(Order("NUMERO_PROFORMA").AsString(), "PF-3123/26");
    EXPECT_EQ(Order("ID_PROFORMA").AsInteger(), 3127);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
