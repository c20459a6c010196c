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
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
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
// is refused, and the order stays in editing with what was typed, so a
// search of the header writes its choice as after any other refusal.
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
        ErrorDialog(),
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
        Answer(kGravar, "&Não"),
        Closed(&editor, "editor"),
    }));
    ExpectOnlySentences({forms::kRegistroAlterado.portuguese, kGravar});
    outro.Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET DESCRICAO = 'CORTES BOVINOS CONGELADOS - PAIS EXEMPLO' "
                  "WHERE ID_ORDEM_VENDA = 700");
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
    ASSERT_TRUE(duvka::test::RunInHostLoop({
        Do("Altera", [&] { list.B_Altera->Click(); }),
        Active(&editor),
        Do("Produtos", [&] { editor.PageControl1->SetActivePage(editor.TabProdutos); }),
        WaitUntil("the items shown", [&] { return (table = TableOf(editor.DTVProduto)) != nullptr; }),
        Do("open the picanha's quantity",
           [&] {
             table = TableOf(editor.DTVProduto);
             for (int each = 0; each < table->model()->rowCount(); ++each)
               if (CellText(table, each, "Produto") == "1002") row = each;
             ASSERT_GT(row, 0);
             ClickCell(table, row, "Quantidade");
             ui::test::PressKey(Qt::Key_F2);
           }),
        WaitUntil("its editor", [&] { return qobject_cast<QLineEdit*>(ui::test::Focused()) != nullptr; }),
        Do("23999", [&] {
          auto* typing = qobject_cast<QLineEdit*>(ui::test::Focused());
          typing->selectAll();
          ui::test::TypeText(typing, "23999");
          ui::test::PressKey(Qt::Key_Return);
        }),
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
    }));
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
        table->setFocus();
        ui::test::PressKey(Qt::Key_Escape);
      }),
      Moment(),
      Do("leave", [&] {
        EXPECT_EQ(produtos(), antes);
        editor.B_Sair->Click();
      }),
      Closed(&editor, "editor"),
  }));
  ExpectOnlySentences({kInvalido});
}

}  // namespace
}  // namespace duvka::exportorder::test
