// What a refusal says on the order editor's paths that once said too little
// (a server's code text for a sum computed beyond its column, a wrong code
// for a product that does not exist): each action shows the screen's own
// sentence once, naming what it refuses, and no raw server or English text.
#include <QApplication>
#include <QRegularExpression>
#include <functional>

#include "RegrasCabecalhoFixture.h"
#include "exportorder_detalhe/EditorGrid.h"
#include "platform/ui/application/Application.h"

namespace duvka::exportorder::test {
namespace {

// A server's own text, a dataset's English wording, or a column's name.
bool TextoCru(const QString& text) {
  static const QRegularExpression cru(
      "ORA-\\d|[Dd]ataset|Field '|cannot be|must have|Cannot |not found|[A-Z]+_[A-Z_]+|Valor maior que o permitido|"
      "Campo obrigatório não informado");
  return cru.match(text).hasMatch();
}

class FrasesRecusaTest : public RegrasCabecalhoFixture {
 protected:
  FrasesRecusaTest() {
    ui::Application::Instance().SetOnException([this](const std::exception& e) { erros << e.what(); });
  }
  ~FrasesRecusaTest() override { ui::Application::Instance().SetOnException({}); }
  void Pagina(ui::TabSheet* tab) {
    editor().PageControl1->SetActivePage(tab);
    QApplication::processEvents();
  }
  // The products shown in the item grid, row by row (row 0 is the new-item row).
  QStringList Produtos() {
    ui::ViewTable* table = TableOf(editor().DTVProduto);
    QStringList produtos;
    for (int row = 0; row < table->model()->rowCount(); ++row) produtos << CellText(table, row, "Produto");
    return produtos;
  }
  int LinhaDe(const QString& produto) { return static_cast<int>(Produtos().indexOf(produto)); }
  QStringList erros;
};

TEST_F(FrasesRecusaTest, EachRefusalNamesWhatItRefusesOncePerAction) {
  // Order 4101 is made by Porto Novo alone: the two picanha items sum beyond
  // the twelve digits a distributed quantity holds.
  Executa("UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM SET QUANTIDADE = 999999999999 WHERE ID_ORDEM_VENDA_ITEM = 4102");
  Executa("INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO, "
          "TIPO_UNIDADE, QUANTIDADE, VALOR_UNITARIO, RESUMIDO, NOME) VALUES (4108, 4101, 2, 'P', 999999999999, 8.40, "
          "'0', 'PICANHA CONGELADA')");
  struct Caso {
    const char* acao;
    int empresa;
    std::int64_t ordem;
    std::function<void()> faz;
    QStringList frases;
    std::function<void()> depois;  // what is checked once the sentences were said
  };
  QStringList itensAntes;
  const Caso casos[] = {
      {"Grava with a product's ordered sum beyond the distribution's digits", 4, 4101, [&] { Grava(); },
       {"O campo \"Quantidade\" dos itens do produto 1002 soma 1.999.999.999.998,000, e a distribuição da produção "
        "comporta no máximo 12 dígitos antes da vírgula. Por favor verifique."},
       [&] { EXPECT_EQ(list.MainTable.State(), dataset::DataSetState::Edit); }},
      {"Grava again", 4, 4101, [&] {
         Grava();
         Grava();
       },
       QStringList(2,
                   "O campo \"Quantidade\" dos itens do produto 1002 soma 1.999.999.999.998,000, e a distribuição da "
                   "produção comporta no máximo 12 dígitos antes da vírgula. Por favor verifique."),
       [] {}},
      {"an unknown product typed in the new-item row, then another row clicked", 1, 700, [&] {
         Pagina(editor().TabProdutos);
         itensAntes = Produtos();
         TypeInCell(editor().DTVProduto, 0, "Produto", "ZZZ");
         ClickCell(TableOf(editor().DTVProduto), LinhaDe("1002"), "Descrição");
         QApplication::processEvents();
       },
       {"Produto inválido ou não cadastrado."},
       [&] {
         EXPECT_EQ(editor().Q_Produto.State(), dataset::DataSetState::Insert);
         QStringList tipado = itensAntes;
         tipado[0] = "ZZZ";
         EXPECT_EQ(Produtos(), tipado) << "the row typed stays the new-item row";
         EXPECT_TRUE(Lido("SELECT 1 FROM DUVKA_VEN.ORDEM_VENDA_ITEM I, DUVKA_VEN.PRODUTO P WHERE I.ID_ORDEM_VENDA = "
                          "700 AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = 'ZZZ'")
                         .IsNull());
         editor().Q_Produto.Cancel();
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.acao);
    const qsizetype antes = script.Texts().size();
    erros.clear();
    Empresa(caso.empresa);
    Altera(caso.ordem, [&] {
      caso.faz();
      const QStringList ditas = script.Texts().mid(antes);
      EXPECT_EQ(ditas, caso.frases) << ditas.join(" | ").toStdString();
      EXPECT_EQ(erros, QStringList{}) << erros.join(" | ").toStdString();
      for (const QString& frase : ditas) EXPECT_FALSE(TextoCru(frase)) << frase.toStdString();
      caso.depois();
      Desiste();
    });
    EXPECT_FALSE(editor().isVisible());
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
