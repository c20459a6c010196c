#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PurchaseFixture.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItemDistribuicao.h"
#include "platform/dataset/EventDispatch.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using sql::Value;

// Item 501 of order 901 (EMB-001, boxes: only the packaging account 72 may
// take them) shown as a direct-application item, its line editor ready.
class DistribuicaoTest : public PurchaseFixture {
 protected:
  TF_OrdemCompraDiretaDetalheItem& Item() { return *Detalhe().F_OrdemCompraDiretaDetalheItem; }
  TF_OrdemCompraDiretaDetalheItemDistribuicao& Linhas() { return *F_OrdemCompraDiretaDetalheItemDistribuicao; }
  dataset::Query& Distrib() { return Item().Q_Distrib; }
  dataset::Field& Linha(const char* name) { return Distrib().FieldByName(name); }
  void Prepara(int planoUnificado = 0) {
    Observer().Execute("UPDATE DUVKA.CONFIG_DUVKA SET PLANO_CONTAS_UNIFICADO = " + std::to_string(planoUnificado));
    Edita(901);
    Ordens().FieldByName("APLICACAO").SetAsString("A");
    ASSERT_TRUE(Detalhe().Q_ItemCompra.Locate("ID_ITEM_COMPRA", {Value::Integer(501)}));
    Item().MainTable = &Detalhe().Q_ItemCompra;
    Item().ExibirDistribuicao();
    ASSERT_NE(F_OrdemCompraDiretaDetalheItemDistribuicao, nullptr);
    Item().AtualizarTotalDistribuicao();
    Linhas().FormShow();
  }
  // The item as stored (value `valor`) with one saved line of `salvo`.
  void ItemComLinha(double valor, double salvo) {
    Observer().Execute("DELETE FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 501");
    Observer().Execute("UPDATE DUVKA_MAT.ITEM_COMPRA SET VALOR_TOTAL = :1 WHERE ID_ITEM_COMPRA = 501",
                       {{"1", Value::Float(valor)}});
    Observer().Execute("INSERT INTO DUVKA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
                       "VALOR) VALUES (90, 501, 72, :1)",
                       {{"1", Value::Float(salvo)}});
    Item().ExibirDistribuicao();
    Item().AtualizarTotalDistribuicao();
    Linhas().FormShow();
  }
};

// "Gerar" saves the item in editing first: a quantity times price beyond the
// total's column (VALOR_TOTAL NUMBER(18,6)) is refused with one sentence
// naming the field, nothing is generated and the stored item keeps its total.
TEST_F(DistribuicaoTest, GerarRefusesATotalBeyondItsColumnWithASentence) {
  Prepara();
  const char* total = "SELECT VALOR_TOTAL FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 501";
  const Value stored = Observer().QueryValue(total);
  const int lines = Distrib().RecordCount();
  Item().edtTabelaDistribuicao->setText("1");
  Item().edtTabelaDistribuicaoExit();
  Detalhe().Q_ItemCompra.Edit();
  Detalhe().Q_ItemCompra.FieldByName("QUANTIDADE").SetAsFloat(99999999);
  Detalhe().Q_ItemCompra.FieldByName("VALOR_UNITARIO").SetAsFloat(99999999);
  Item().CalcularValorItem();
  EXPECT_EQ(Mensagens([&] { Item().btnGerarDistribuicaoClick(); }), QStringList{});
  ASSERT_EQ(Erros().size(), 1u);
  EXPECT_TRUE(Erros()[0].starts_with("O campo \"")) << Erros()[0];
  EXPECT_TRUE(Erros()[0].ends_with("\" não comporta o valor informado; o máximo é de 12 dígitos antes da vírgula. "
                                   "Por favor verifique."))
      << Erros()[0];
  EXPECT_EQ(Observer().QueryValue(total).AsFloat(), stored.AsFloat());
  EXPECT_EQ(Distrib().RecordCount(), lines);
}

// The item's values beyond their columns are named by the captions a user
// reads: the computed IPI value (its column comes first) and the total.
TEST_F(DistribuicaoTest, AComputedValueBeyondItsColumnIsNamedByItsCaption) {
  struct Caso {
    double ipi;
    const char* campo;
  };
  Prepara();
  dataset::Query& item = Detalhe().Q_ItemCompra;
  const char* total = "SELECT VALOR_TOTAL FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 501";
  const double stored = Observer().QueryValue(total).AsFloat();
  Item().edtTabelaDistribuicao->setText("1");
  Item().edtTabelaDistribuicaoExit();
  for (const Caso& caso : {Caso{10, "Valor IPI"}, Caso{0, "Valor Total"}}) {
    SCOPED_TRACE(caso.campo);
    if (item.State() == dataset::DataSetState::Browse) item.Edit();
    item.FieldByName("TIPO_IPI").SetAsString("P");
    item.FieldByName("IPI").SetAsFloat(caso.ipi);
    item.FieldByName("QUANTIDADE").SetAsFloat(99999999);
    item.FieldByName("VALOR_UNITARIO").SetAsFloat(99999999);
    Item().CalcularValorItem();
    const std::size_t antes = Erros().size();
    EXPECT_EQ(Mensagens([&] { Item().btnGerarDistribuicaoClick(); }), QStringList{});
    ASSERT_EQ(Erros().size(), antes + 1);
    EXPECT_EQ(Erros().back(), std::string("O campo \"") + caso.campo +
                                  "\" não comporta o valor informado; o máximo é de 12 dígitos antes da vírgula. "
                                  "Por favor verifique.");
    EXPECT_EQ(Observer().QueryValue(total).AsFloat(), stored);
  }
}

// Every value the item writes that its column could refuse has a caption
// for a sentence to name it by (its keys come from a sequence and the order).
TEST_F(DistribuicaoTest, EveryValueTheItemWritesHasACaption) {
  Prepara();
  const dataset::Query& item = Detalhe().Q_ItemCompra;
  const sql::Cursor colunas = Observer().Query("SELECT * FROM DUVKA_MAT.ITEM_COMPRA WHERE 1 = 0");
  int vistos = 0;
  for (std::size_t i = 0; i < colunas.ColumnCount(); ++i) {
    const std::string& nome = colunas.ColumnAt(i).name;
    const dataset::Field* campo = item.FindField(nome);
    if (!campo || campo->Kind() != dataset::FieldKind::Data || !(campo->Flags & dataset::pfInUpdate) ||
        nome == "ID_ITEM_COMPRA" || nome == "ANO_ORDEM_COMPRA" || nome == "NUMERO_ORDEM_COMPRA")
      continue;
    ++vistos;
    EXPECT_NE(campo->DisplayLabel(), nome);
  }
  EXPECT_GT(vistos, 15);
}

TEST_F(DistribuicaoTest, ALineMayTakeNoMoreThanIsLeftToDistribute) {
  Prepara();
  struct Case {
    double valorItem, salvo, novo;
    const char* message;  // null: posted
  };
  const Case cases[] = {
      {100, 60, 40.00, nullptr},
      {100, 60, 40.01, "Valor a ser distribuído foi ultrapassado !"},
      {100, 60, 0, "O Valor deve ser maior do que 0 (zero)."},
      {1.00, 0.375, 0.625, nullptr},  // 0.625 left counts as 0.62, and so does the line
      {1.00, 0.375, 0.63, "Valor a ser distribuído foi ultrapassado !"},
  };
  for (const Case& c : cases) {
    ItemComLinha(c.valorItem, c.salvo);
    Distrib().Append();
    Linha("CODIGO_EMPENHO").SetAsInteger(72);
    Linha("VALOR").SetAsFloat(c.novo);
    const QStringList shown = Mensagens([&] { Distrib().Post(); });
    EXPECT_EQ(shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.novo;
    EXPECT_EQ(Distrib().State(), c.message ? dataset::DataSetState::Insert : dataset::DataSetState::Browse) << c.novo;
    if (Distrib().State() != dataset::DataSetState::Browse) Distrib().Cancel();
    Distrib().CancelUpdates();
  }
  EXPECT_EQ(script_.Shown().back().caption, ".:: Advertência ::.");
  // A saved line of 60.00 raised to 100.00 needs the 40.00 left.
  ItemComLinha(100, 60);
  ASSERT_TRUE(Distrib().Locate("ID_ITEM_COMPRA_CUSTO", {Value::Integer(90)}));
  Distrib().Edit();
  Linha("VALOR").SetAsFloat(100);
  EXPECT_TRUE(Mensagens([&] { Distrib().Post(); }).isEmpty());
}

TEST_F(DistribuicaoTest, TheUnifiedChartDecidesTheCostObject) {
  Prepara(1);
  EXPECT_EQ(Linhas().lblEmpenho->text(), "Conta Contábil");
  Distrib().Append();
  Linha("VALOR").SetAsFloat(10);
  // Cleaning: a cost centre and one cost object, filled in and locked.
  Linha("CODIGO_EMPENHO").SetAsInteger(71);
  Linhas().verifica_conta_contabil(71);
  EXPECT_EQ(Linha("CODIGO_OBJETO_CUSTO").AsInteger(), 310);
  EXPECT_EQ(Linha("DESCRICAO_OBJ").AsString(), "HIGIENIZACAO DA DESOSSA");
  EXPECT_FALSE(Linhas().b_ObjCusto->isEnabled());
  EXPECT_TRUE(Linhas().dbObjCusto->ReadOnly());
  // Maintenance: two cost objects to choose from, only linked active ones.
  Linha("CODIGO_EMPENHO").SetAsInteger(73);
  Linhas().verifica_conta_contabil(73);
  EXPECT_TRUE(Linhas().b_ObjCusto->isEnabled());
  EXPECT_FALSE(Linhas().dbObjCusto->ReadOnly());
  Linha("CODIGO_OBJETO_CUSTO").SetAsInteger(330);
  EXPECT_EQ(Mensagens([&] { Distrib().Post(); }),
            QStringList{"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "});
  Linha("CODIGO_OBJETO_CUSTO").SetAsInteger(320);
  // An account of a revenue group is no account to buy with.
  Linha("CODIGO_EMPENHO").SetAsInteger(74);
  Linha("CODIGO_OBJETO_CUSTO").Clear();
  EXPECT_EQ(Mensagens([&] { Distrib().Post(); }),
            QStringList{"Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                        "necessário configurá-la no cadastro de Plano de Contas! "});
  // Packaging has no cost centre: the cost object goes.
  Linha("CODIGO_EMPENHO").SetAsInteger(72);
  Linha("CODIGO_OBJETO_CUSTO").SetAsInteger(320);
  EXPECT_TRUE(Mensagens([&] { Distrib().Post(); }).isEmpty());
  EXPECT_TRUE(Linha("CODIGO_OBJETO_CUSTO").IsNull());
}

TEST_F(DistribuicaoTest, TheAccountEditRefusesAccountsTheCaseDoesNotAllow) {
  struct Case {
    const char* aplicacao;
    int plano;
    int conta;
    const char* message;  // null: accepted, the description shown
  };
  const Case cases[] = {
      {"A", 0, 71,
       "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste "
       "material! Verifique o cadastro de Conta Contábil!"},
      {"A", 0, 72, nullptr},
      {"E", 1, 74,
       "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
       "módulo financeiro! Verifique o cadastro de Conta Contábil!"},
      {"E", 1, 73, nullptr},
      {"E", 0, 72,
       "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser "
       "um empenho financeiro! Verifique no cadastro de empenho!"},
      {"E", 0, 71, nullptr},
  };
  for (const Case& c : cases) {
    Prepara(c.plano);
    Detalhe().Q_ItemCompra.Edit();
    Detalhe().Q_ItemCompra.FieldByName("TIPO_APLICACAO").SetAsString(c.aplicacao);
    Distrib().Append();
    Linha("CODIGO_EMPENHO").SetAsInteger(c.conta);
    const QStringList shown = Mensagens([&] { Linhas().dbEmpenhoExit(); });
    EXPECT_EQ(shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.conta;
    EXPECT_EQ(Linha("DESCRICAO_EMPENHO").IsNull(), c.message != nullptr) << c.conta;
    Distrib().Cancel();
    Detalhe().Q_ItemCompra.Cancel();
    Ordens().Cancel();
  }
}

TEST_F(DistribuicaoTest, ATableGeneratesTheLinesOnTheServer) {
  Prepara();
  struct Case {
    const char* texto;
    const char* descricao;
    bool message;
  };
  for (const Case& c : {Case{"abc", "", false}, Case{"9", "", true}, Case{"1", "LIMPEZA DESOSSA 60 / EXPEDICAO 40", false}}) {
    Item().edtTabelaDistribuicao->setText(c.texto);
    const QStringList shown = Mensagens([&] { Item().edtTabelaDistribuicaoExit(); });
    EXPECT_EQ(shown, c.message ? QStringList{"ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique."}
                               : QStringList{})
        << c.texto;
    EXPECT_EQ(Item().lblTabelaDistribuicao->text(), c.descricao) << c.texto;
  }
  // A table refused when left is refused by "Gerar" too, before a question
  // could name it and the server refuse it.
  Item().edtTabelaDistribuicao->setText("9");
  Mensagens([&] { Item().edtTabelaDistribuicaoExit(); });
  EXPECT_EQ(Mensagens([&] { Item().btnGerarDistribuicaoClick(); }),
            QStringList{"ATENÇÃO! Tabela Distribuição não localizada. Por favor verifique."});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  Item().edtTabelaDistribuicao->setText("1");
  Item().edtTabelaDistribuicaoExit();
  script_.Answer(ui::mrYes);
  EXPECT_EQ(Mensagens([&] { Item().btnGerarDistribuicaoClick(); }),
            QStringList{"Deseja incluir a Distribuição Financeira com base na Tabela LIMPEZA DESOSSA 60 / EXPEDICAO 40?"});
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Distrib().RecordCount(), 2);
  EXPECT_DOUBLE_EQ(Observer()
                       .QueryValue("SELECT VALOR FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 501 "
                                   "AND CODIGO_OBJETO_CUSTO = 320")
                       .AsFloat(),
                   840);
  EXPECT_DOUBLE_EQ(
      Observer().QueryValue("SELECT SUM(VALOR) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 501").AsFloat(),
      2100);
  EXPECT_TRUE(Item().ValidarDistribuicao());
}

// The whole path: the item editor's "+" opens the line editor, the line
// takes the packaging account and the item's whole value, and the item then
// closes with its distribution complete.
TEST_F(DistribuicaoTest, ALineIsAddedThroughTheLineEditor) {
  Edita(901);
  Detalhe().show();
  Ordens().FieldByName("APLICACAO").SetAsString("A");
  ASSERT_TRUE(Detalhe().Q_ItemCompra.Locate("ID_ITEM_COMPRA", {Value::Integer(501)}));
  ui::test::WhenShown(&Item(), [&] {
    ui::test::WhenFound([] { return static_cast<QWidget*>(F_OrdemCompraDiretaDetalheItemDistribuicao); }, [&] {
      TF_OrdemCompraDiretaDetalheItemDistribuicao& linhas = Linhas();
      EXPECT_EQ(linhas.lblADistribuir->text(), "2.100,00");
      linhas.dbValor->selectAll();
      ui::test::TypeText(linhas.dbValor, "2100");
      linhas.dbEmpenho->setFocus();
      ui::test::TypeText(linhas.dbEmpenho, "72");
      linhas.dbObjCusto->setFocus();
      EXPECT_EQ(Linha("DESCRICAO_EMPENHO").AsString(), "MATERIAL DE EMBALAGEM");
      QApplication::processEvents();
      ui::test::SaveScreenshot(linhas, "exportorder_purchase", "F_OrdemCompraDiretaDetalheItemDistribuicao");
      linhas.B_Grava->Click();
    });
    Item().B_Adiciona->click();
    EXPECT_EQ(Distrib().RecordCount(), 1);
    Item().B_Sair->Click();
  });
  Detalhe().B_AlteraClick();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_FALSE(Item().isVisible());
  EXPECT_DOUBLE_EQ(
      Observer().QueryValue("SELECT SUM(VALOR) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = 501").AsFloat(),
      2100);
}

// The account (71 is no packaging account) and the cost object (999 names
// none) both hold a refused code: each action of the user shows at most one
// box, and neither takes the focus from the other. (A search button's click,
// which focuses its edit first, is in the platform's table of refusals.)
TEST_F(DistribuicaoTest, TwoRefusedCodesShowOneBoxPerActionAndNeverFightForTheFocus) {
  Prepara();
  TF_OrdemCompraDiretaDetalheItemDistribuicao& linhas = Linhas();
  Distrib().Append();
  Linha("VALOR").SetAsFloat(10);
  linhas.show();
  linhas.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &linhas; }));
  linhas.dbEmpenho->selectAll();
  ui::test::TypeText(linhas.dbEmpenho, "71");
  linhas.dbObjCusto->setFocus();
  ui::test::TypeText(linhas.dbObjCusto, "999");
  struct Action {
    const char* what;
    std::function<void()> act;
  };
  const Action actions[] = {
      {"Tab", [&] { QTest::keyClick(linhas.focusWidget(), Qt::Key_Tab); }},
      {"a click on the account", [&] { QTest::mouseClick(linhas.dbEmpenho, Qt::LeftButton); }},
      {"a click on the cost object", [&] { QTest::mouseClick(linhas.dbObjCusto, Qt::LeftButton); }},
      {"a click on the value", [&] { QTest::mouseClick(linhas.dbValor, Qt::LeftButton); }},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Action& action : actions) {
      SCOPED_TRACE(action.what);
      const QStringList shown = Mensagens([&] {
        action.act();
        for (int settle = 0; settle < 5; ++settle) QTest::qWait(20);
      });
      EXPECT_LE(shown.size(), 1) << shown.join(" | ").toStdString();
      QWidget* focus = linhas.focusWidget();
      if (!shown.isEmpty()) {
        EXPECT_TRUE(focus == linhas.dbEmpenho || focus == linhas.dbObjCusto)
            << (focus ? focus->objectName().toStdString() : "none");
      }
    }
  }
  EXPECT_EQ(linhas.dbEmpenho->text(), "71");
  EXPECT_EQ(linhas.dbObjCusto->text(), "999");
  linhas.hide();
}

}  // namespace
}  // namespace duvka::exportorder::test
