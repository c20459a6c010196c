// What a user reads on the order editor's paths that once showed a dataset's
// own text ("MainTable: Dataset not in edit or insert mode", "Q_ContraMarcaItem:
// Cannot perform this operation on a closed dataset"): with real message
// boxes and the error dialog the library shows (as the demo host has it), the
// host's event loop running, each path says the screen's sentence once and
// no internal text (English dataset wording, a component's name and ':').
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include "ExportOrderServer.h"
#include "HostLoopSteps.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheCopiarContainer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "forms/base/RegistroAlterado.h"
#include "forms/base/U_Erro.h"
#include "platform/ui/application/Application.h"
#include "exportorder_detalhe/EditorGrid.h"
#include "support/HostLoop.h"

namespace duvka::exportorder::test {
namespace {

using namespace duvka::test::steps;

// A dataset's own wording, or a text that begins with a component's name.
bool InternalText(const QString& text) {
  static const QRegularExpression internal(
      "^[A-Za-z_][A-Za-z0-9_]*: |[Dd]ataset|Cannot |List index|not found|is not a valid");
  return internal.match(text).hasMatch();
}

// The text of every message box and error dialog shown, in order.
class ShownTexts : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* box = qobject_cast<QMessageBox*>(object)) texts << box->text();
    if (auto* erro = dynamic_cast<forms::TF_Erro*>(object)) texts << erro->Memo1->toPlainText();
    return false;
  }
  QStringList texts;
};

class ScreenSentencesTest : public ExportOrderServer {
 protected:
  ScreenSentencesTest() {
    forms::F_PesquisaGlobal5 = &search;
    // As the library's load has it: an error a screen lets out reaches the
    // error dialog.
    ui::Application::Instance().SetOnException([this](const std::exception& error) { erro.Translate(error); });
    qApp->installEventFilter(&shown);
    list.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  }
  ~ScreenSentencesTest() override {
    qApp->removeEventFilter(&shown);
    ui::Application::Instance().SetOnException({});
    forms::F_PesquisaGlobal5 = nullptr;
  }

  // The error dialog's sentence is kept, and its OK pressed.
  UserStep ErrorDialog() {
    return {"the error dialog",
            [this] { return erro.isVisible(); },
            [this] { erro.SpeedButton1->Click(); }};
  }
  // OK on the search window: its first row is chosen.
  UserStep Choose() {
    return {"choose in the search", [this] { return search.isVisible(); }, [this] { search.B_OK->Click(); }};
  }
  // In the editor's "Produtos", the picanha's (product 1002) quantity typed
  // over with `typed` and Enter; `table` and `row` are where it shows.
  std::vector<UserStep> TypePicanhaQuantity(const char* typed, ui::ViewTable*& table, int& row) {
    return {
        Do("Produtos", [this] { editor.PageControl1->SetActivePage(editor.TabProdutos); }),
        WaitUntil("the items shown", [this, &table] { return (table = TableOf(editor.DTVProduto)) != nullptr; }),
        Do("open the picanha's quantity",
           [this, &table, &row] {
             table = TableOf(editor.DTVProduto);
             row = -1;
             for (int each = 0; each < table->model()->rowCount(); ++each)
               if (CellText(table, each, "Produto") == "1002") row = each;
             ASSERT_GT(row, 0);
             ClickCell(table, row, "Quantidade");
             ui::test::PressKey(Qt::Key_F2);
           }),
        WaitUntil("its editor", [] { return qobject_cast<QLineEdit*>(ui::test::Focused()) != nullptr; }),
        Do(typed, [typed] {
          auto* typing = qobject_cast<QLineEdit*>(ui::test::Focused());
          typing->selectAll();
          ui::test::TypeText(typing, typed);
          ui::test::PressKey(Qt::Key_Return);
        }),
    };
  }
  void ExpectOnlySentences(const QStringList& expected) {
    for (const QString& text : shown.texts) EXPECT_FALSE(InternalText(text)) << text.toStdString();
    EXPECT_EQ(shown.texts, expected) << shown.texts.join(" | ").toStdString();
  }

  sql::Connection outro{server.Db()};  // another user, on the same database file
  forms::TF_Erro erro;
  forms::TF_PesquisaGlobal5 search{nullptr, session.get()};
  TF_OrdemVendaExportacao list;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  ShownTexts shown;
};

// "Imprimir" writes the order first; over another user's change that write
// is refused, said as a refused "Grava" says it, and the order stays in
// editing with what was typed, so a search of the header writes its choice
// as after any other refusal.
TEST_F(ScreenSentencesTest, AHeaderSearchAfterARefusedWriteBeforePrintingWritesTheChoice) {
  struct Case {
    const char* button;
    const char* field;
  };
  for (const Case& c : {Case{"b_cliente", "CODIGO_CLIENTE"}, Case{"b_despachante", "CODIGO_DESPACHANTE"},
                        Case{"btnBancoCliente", "BANCO_EXTERIOR"}}) {
    SCOPED_TRACE(c.button);
    shown.texts.clear();
    auto* button = editor.findChild<QAbstractButton*>(c.button);
    ASSERT_NE(button, nullptr);
    dataset::Variant chosen;
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
        Do("the other user saves, then a reference and Imprimir",
           [&] {
             outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'MUDADA POR OUTRO' WHERE ID_ORDEM_VENDA = 700");
             Retype(editor.edtReferenciaCliente, "REF-IMPRIME");
             editor.B_Imprimir->Click();
           }),
        Answer(forms::kRegistroAlterado.portuguese, "OK"),
        BoxGone(),
        Do("search", [&] {
          ShowPagesOf(button);
          button->click();
        }),
        Choose(),
        Moment(),
        Do("the choice is in the order; leave",
           [&] {
             EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit);
             chosen = list.MainTable.FieldByName(c.field).Value();
             EXPECT_FALSE(chosen.IsNull());
             EXPECT_EQ(editor.edtReferenciaCliente->text(), "REF-IMPRIME");
             editor.B_Sair->Click();
           }),
        Answer(forms::kDescartaRegistroAlterado.portuguese, "&Não"),
        Closed(&editor, "editor"),
    }));
    ExpectOnlySentences({forms::kRegistroAlterado.portuguese, forms::kDescartaRegistroAlterado.portuguese});
    outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'CORTES BOVINOS CONGELADOS - PAIS EXEMPLO' "
                  "WHERE ID_ORDEM_VENDA = 700");
  }
}

// A plant whose own keys were loaded past the sequences of its containers and
// items: the next container or item a copy numbers is a key its table holds.
// "Copiar container" (order 700's container into its invoice FE-0001/26) and
// "Copia Itens" (order 801's item into order 700) say so in the error
// dialog's sentence, and in Copia Itens' own sentence, with no server text;
// the next try takes the next key and copies.
TEST_F(ScreenSentencesTest, ARepeatedKeyOfACopyIsASentenceAndTheNextTryCopies) {
  struct Numbered {
    const char* sequence;
    const char* table;
    const char* column;
  };
  for (const Numbered& n : {Numbered{"DUVKA_VEN.SQ_CONTAINER", "DUVKA_VEN.CONTAINER", "ID_CONTAINER"},
                            Numbered{"DUVKA_VEN.SQ_ORDEM_VENDA_ITEM", "DUVKA_VEN.ORDEM_VENDA_ITEM", "ID_ORDEM_VENDA_ITEM"}}) {
    const std::int64_t largest =
        outro.QueryValue(std::string("SELECT MAX(") + n.column + ") FROM " + n.table).AsInteger();
    outro.Execute(std::string("DROP SEQUENCE ") + n.sequence);
    outro.Execute(std::string("CREATE SEQUENCE ") + n.sequence + " START WITH " + std::to_string(largest));
  }
  auto count = [this](const std::string& sql) { return outro.QueryValue(sql).AsInteger(); };
  const std::string containers = "SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 710";
  const std::string itens = "SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 700";
  const std::int64_t containersBefore = count(containers), itensBefore = count(itens);
  auto& copiar = static_cast<TF_OrdemVendaExportacaoDetalheCopiarContainer&>(*editor.F_OrdemVendaExportacaoDetalheCopiarContainer);
  TF_OrdemVendaExportacaoCopia& copia = *editor.F_OrdemVendaExportacaoCopia;
  ASSERT_TRUE(list.MainTable.Locate("ID_ORDEM_VENDA", {dataset::Variant::Integer(700)}));
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("Copiar container", [&] {
        editor.PageControl1->SetActivePage(editor.TabInvoices);
        editor.b_CopiarContainer->Click();
      }),
      Active(&copiar),
      Do("into FE-0001/26", [&] {
        Retype(copiar.edInvoice, "FE-0001/26");
        copiar.SpeedButton2->Click();
      }),
      ErrorDialog(),
      Do("again", [&] { copiar.SpeedButton2->Click(); }),
      Answer("Cópia efetuada com sucesso !", "OK"),
      Closed(&copiar, "the copy of the container"),
      Do("Copia Itens", [&] {
        editor.PageControl1->SetActivePage(editor.TabProdutos);
        editor.btnCopiar->Click();
      }),
      Active(&copia),
      Do("order 801's items, Copiar", [&] {
        Retype(copia.edtOrdemVenda, "801");
        ui::test::PressKey(Qt::Key_Tab);
        copia.b_SelecionarTodosEtqOV->Click();
        copia.B_Novo->Click();
      }),
      Answer("Não foi possível copiar os produtos", "OK"),
      Do("Copiar again", [&] { copia.B_Novo->Click(); }),
      Answer("Produto(s) copiado(s) com sucesso!", "OK"),
      Do("Sair", [&] { copia.B_Sair->Click(); }),
      Closed(&copia, "Copia Itens"),
      Do("leave the editor", [&] { editor.B_Sair->Click(); }),
      Closed(&editor, "editor"),
  }));
  const QString registro = "Registro já cadastrado. Por favor verifique.";
  ExpectOnlySentences({registro, "Cópia efetuada com sucesso !",
                       "ATENÇÃO: Não foi possível copiar os produtos! Ocorreu o seguinte erro: " + registro,
                       "Produto(s) copiado(s) com sucesso!"});
  for (const QString& text : shown.texts) EXPECT_FALSE(text.contains("ORA-")) << text.toStdString();
  EXPECT_EQ(count(containers), containersBefore + 1);
  EXPECT_EQ(count(itens), itensBefore + 1);
}

// Whatever write another user's change or delete refused (a "Grava", the
// write before "Imprimir", an item row left in the grid by a key or a
// click, a container saved in its form), the refusal is said once (never a
// second error dialog for one click) and the next "Sair" asks one question,
// worded for a change or a delete, whose "Não" leaves with nothing written. Two connections on one database file.
TEST_F(ScreenSentencesTest, AfterAWriteRefusedOverAnotherUserSairAsksOnceAndNaoLeaves) {
  const std::string reference = "SELECT NUMERO_REFERENCIA_CLIENTE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700";
  const std::string quantity = "SELECT NVL(SUM(QUANTIDADE), -1) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 701";
  const std::string seal = "SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE LACRE = 'LC-MEU'";
  const auto Stored = [this](const std::string& sql) { return session->QueryValue(sql).AsText(); };
  const QString changed = forms::kRegistroAlterado.portuguese;
  const QString deleted = forms::kRegistroExcluido.portuguese;
  const QString dropChanged = forms::kDescartaRegistroAlterado.portuguese;
  const QString dropDeleted = forms::kDescartaRegistroExcluido.portuguese;
  ui::ViewTable* table = nullptr;
  int row = -1;
  forms::TF_DetailGrid5* container = editor.F_OrdemVendaExportacaoDetalheContainer;
  std::string other;  // what the other user does, once this user is editing
  const auto typeInHeader = [&](ui::SpeedButton* button) {
    return Do("the other user, a reference, then the button", [&, button] {
      outro.Execute(other);
      Retype(editor.edtReferenciaCliente, "REF-MEU");
      button->Click();
    });
  };
  // The picanha's (item 701) quantity typed and its row left by Down, or by
  // a click on another item's row.
  std::vector<UserStep> itemRowDown = TypePicanhaQuantity("25000", table, row);
  itemRowDown.push_back(Do("the other user, then leave the row by Down", [&] {
    EXPECT_EQ(editor.Q_Produto.FieldByName("QUANTIDADE").AsFloat(), 25000.0);
    outro.Execute(other);
    QTest::keyClick(editor.DTVProduto->Tables().front(), Qt::Key_Down);
  }));
  std::vector<UserStep> itemRowClick = TypePicanhaQuantity("25000", table, row);
  itemRowClick.push_back(Do("the other user, then a click on another item", [&] {
    outro.Execute(other);
    ui::ViewTable* items = editor.DTVProduto->Tables().front();
    ASSERT_GT(items->model()->rowCount(), 2);
    ClickCell(items, row == 1 ? 2 : 1, "Quantidade");
  }));
  // Container 720 opened in its form, a seal typed, "Grava".
  const std::vector<UserStep> containerForm{
      Do("open the container", [&] { OpenFirstContainer(editor); }),
      Active(container),
      Do("the other user, a seal, Grava", [&] {
        ASSERT_EQ(editor.Q_Container.FieldByName("ID_CONTAINER").AsInteger(), 720);
        outro.Execute(other);
        auto* lacre = container->findChild<QLineEdit*>("DBEdit3");
        ShowPagesOf(lacre);
        Retype(lacre, "LC-MEU");
        container->B_Grava->Click();
      }),
  };
  struct Case {
    const char* path;
    const char* other;                // what the other user does while this one edits
    std::vector<UserStep> refused;    // up to the refusal
    bool errorDialog;                 // the refusal comes in the error dialog (else a warning box)
    QString refusal;
    QString question;
    QWidget* left;                    // the window "Sair" leaves
  };
  const Case cases[] = {
      {"container deleted", "DELETE FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 720", containerForm, false, deleted,
       dropDeleted, container},
      {"Grava", "UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'DO OUTRO 1' WHERE ID_ORDEM_VENDA = 700",
       {typeInHeader(editor.B_Grava)}, false, changed, dropChanged, &editor},
      {"Imprimir", "UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'DO OUTRO 2' WHERE ID_ORDEM_VENDA = 700",
       {typeInHeader(editor.B_Imprimir)}, false, changed, dropChanged, &editor},
      {"item row changed", "UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET VALOR_UNITARIO = 7 WHERE ID_ORDEM_VENDA_ITEM = 701",
       itemRowDown, true, changed, dropChanged, &editor},
      {"item row deleted", "DELETE FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 701", itemRowClick, true,
       deleted, dropDeleted, &editor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    shown.texts.clear();
    const std::string referenceBefore = Stored(reference);
    const std::string quantityBefore = Stored(quantity);
    std::vector<UserStep> steps{
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
    };
    other = c.other;
    steps.insert(steps.end(), c.refused.begin(), c.refused.end());
    steps.push_back(c.errorDialog ? ErrorDialog() : Answer(c.refusal, "OK"));
    steps.push_back(BoxGone());
    steps.push_back(Moment());
    steps.push_back(Do("Sair", [&] {
      EXPECT_EQ(ShownMessageBox(), nullptr) << "a box came back by itself";
      EXPECT_FALSE(erro.isVisible()) << "the error dialog came back by itself";
      c.left == &editor ? editor.B_Sair->Click() : container->B_Sair->Click();
    }));
    steps.push_back(Answer(c.question, "&Não"));
    steps.push_back(Closed(c.left, "the window"));
    if (c.left != &editor) {
      steps.push_back(Do("leave the editor", [&] { editor.B_Sair->Click(); }));
      steps.push_back(Answer(kGravar, "&Não"));
      steps.push_back(Closed(&editor, "editor"));
    }
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
    QStringList expected{c.refusal, c.question};
    if (c.left != &editor) expected << kGravar;
    ExpectOnlySentences(expected);
    EXPECT_EQ(Stored(reference), referenceBefore);
    if (c.path != std::string("item row deleted")) {
      EXPECT_EQ(Stored(quantity), quantityBefore);
    }
    EXPECT_EQ(Stored(seal), "0");
  }
}

// Production made all 24000 kg of the order's picanha: a quantity of 23999
// typed on its row and left for another row (a click on the new-item row, an
// arrow) is refused at once, once, and the row shows what is stored.
TEST_F(ScreenSentencesTest, AQuantityBelowWhatWasProducedIsRefusedOnceWhenTheRowIsLeft) {
  session->Execute(
      "INSERT INTO DUVKA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO, DESCRICAO) "
      "VALUES (9701, 700, 2, 'PICANHA OV 700')");
  session->Execute(
      "INSERT INTO DUVKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_ORDEM_VENDA, ID_TABELA_PCP, QUANTIDADE_PRODUZIR, "
      "SEQUENCIAL_PRODUTO, SITUACAO) VALUES (9702, 700, 9701, 24000, 2, 'A')");
  for (int lote : {9703, 9704})
    session->Execute("INSERT INTO DUVKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ORDEM_VENDA, ID_TABELA_PCP, "
                     "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) VALUES (" +
                     std::to_string(lote) + ", 700, 9701, 2, 12000, 1)");
  const QString kProduzida =
      "Operação não Permitida! A Quantidade da Ordem de Venda não pode ser menor que a produzida(24000)";
  const std::string stored = "SELECT QUANTIDADE FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA_ITEM = 701";
  struct Case {
    const char* leave;
    std::function<void(ui::ViewTable*, int)> act;
  };
  const Case cases[] = {
      {"a click on the new-item row", [](ui::ViewTable* table, int) {
         const QModelIndex cell = table->model()->index(0, ColumnOf(table, "Quantidade"));
         QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
       }},
      {"Down", [](ui::ViewTable* table, int) { QTest::keyClick(table, Qt::Key_Down); }},
      {"Up", [](ui::ViewTable* table, int) { QTest::keyClick(table, Qt::Key_Up); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leave);
    shown.texts.clear();
    ui::ViewTable* table = nullptr;
    int row = -1;
    std::vector<UserStep> steps{
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
    };
    for (UserStep& step : TypePicanhaQuantity("23999", table, row)) steps.push_back(std::move(step));
    for (UserStep& step : std::vector<UserStep>{
        Do(std::string("leave the row: ") + c.leave, [&] {
          EXPECT_EQ(editor.Q_Produto.FieldByName("QUANTIDADE").AsFloat(), 23999.0);
          c.act(editor.DTVProduto->Tables().front(), row);
        }),
        Answer(kProduzida, "OK"),
        BoxGone(),
        Moment(),
        Do("the row shows what is stored; leave",
           [&] {
             EXPECT_EQ(editor.Q_Produto.State(), dataset::DataSetState::Browse);
             EXPECT_EQ(CellText(editor.DTVProduto->Tables().front(), row, "Quantidade"), "24.000,000");
             editor.B_Sair->Click();
           }),
        Closed(&editor, "editor"),
         })
      steps.push_back(std::move(step));
    ASSERT_TRUE(duvka::test::RunInHostLoop(std::move(steps)));
    ExpectOnlySentences({kProduzida});
    EXPECT_EQ(session->QueryValue(stored).AsFloat(), 24000.0);
  }
}

// "ZZZ" names no product: typed in the new-item row and left for another
// row, it is refused once, in the item form's words, and the row typed stays
// the new-item row until Esc drops it.
TEST_F(ScreenSentencesTest, AnUnknownProductInTheNewItemRowIsRefusedOnceAndTheRowStays) {
  const QString kInvalido = "Produto inválido ou não cadastrado.";
  ui::ViewTable* table = nullptr;
  QStringList antes;
  const auto produtos = [&] {
    QStringList shownProducts;
    for (int row = 0; row < table->model()->rowCount(); ++row) shownProducts << CellText(table, row, "Produto");
    return shownProducts;
  };
  ASSERT_TRUE(duvka::test::RunInHostLoop({
      Do("Altera", [&] { list.B_Altera->Click(); }),
      Active(&editor),
      Do("Produtos", [&] { editor.PageControl1->SetActivePage(editor.TabProdutos); }),
      WaitUntil("the items shown", [&] { return (table = TableOf(editor.DTVProduto)) != nullptr; }),
      Do("ZZZ in the new-item row", [&] {
        table = TableOf(editor.DTVProduto);
        antes = produtos();
        ClickCell(table, 0, "Produto");
        ui::test::PressKey(Qt::Key_F2);
      }),
      WaitUntil("its editor", [&] { return qobject_cast<QLineEdit*>(ui::test::Focused()) != nullptr; }),
      Do("type it", [&] {
        auto* typing = qobject_cast<QLineEdit*>(ui::test::Focused());
        ui::test::TypeText(typing, "ZZZ");
        ui::test::PressKey(Qt::Key_Return);
      }),
      Do("another row", [&] {
        table = editor.DTVProduto->Tables().front();
        ClickCell(table, static_cast<int>(antes.indexOf("1002")), "Descrição");
      }),
      Answer(kInvalido, "OK"),
      BoxGone(),
      Moment(),
      Do("the typed row stays the new-item row; Esc drops it", [&] {
        table = editor.DTVProduto->Tables().front();
        QStringList tipado = antes;
        tipado[0] = "ZZZ";
        EXPECT_EQ(produtos(), tipado);
        EXPECT_EQ(editor.Q_Produto.State(), dataset::DataSetState::Insert);
        QTest::keyClick(table, Qt::Key_Escape);
      }),
      Moment(),
      Do("leave", [&] {
        table = editor.DTVProduto->Tables().front();
        EXPECT_EQ(produtos(), antes);
        editor.B_Sair->Click();
      }),
      Closed(&editor, "editor"),
  }));
  ExpectOnlySentences({kInvalido});
}

}  // namespace
}  // namespace duvka::exportorder::test
