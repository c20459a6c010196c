// The container form's product lines: what each container lists, its keys,
// loading sequences, totals and checks.
#include <QTimer>
#include <functional>

#include "ContainerFixture.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Adds one helper to the shared container fixture. The tests here nest two callbacks, NaOrdem
// outside and Modifica with a container number inside; form and lines are used in the inner one,
// and database reads placed after it check what was really written. Seed changes made with Execute
// before NaOrdem are in place when the order is opened.
class ContainerProdutoTest : public ContainerTest {
 protected:
  // The keys of the lines the form lists, in its order.
  std::vector<int> Chaves() {
    // Walks the form's own line dataset rather than a copy, so the cursor ends past the last line.
    // A caller that reads fields afterwards must call First() again. A container without lines
    // gives an empty vector.
    std::vector<int> chaves;
    for (Linhas().First(); !Linhas().Eof(); Linhas().Next())
      chaves.push_back(Linhas().FieldByName("ID_CONTAINER_PRODUTO").AsInteger());
    return chaves;
  }
};

TEST_F(ContainerProdutoTest, AContainerListsItsLinesWithTheirTotalsOnWhatWasStuffed) {
  NaOrdem([&] {
    Modifica(931, [&] {
      EXPECT_EQ(Chaves(), std::vector<int>{33211});
      // Chaves() left the cursor at the end of the dataset, so it goes back before any field is
      // read.
      Linhas().First();
      EXPECT_EQ(Linhas().FieldByName("CODIGO_PRODUTO").AsString(), "1002");
      EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR_TOTAL").AsFloat(), 62370.0) << "7700 ordered at 8.10";
      EXPECT_EQ(Linhas().FieldByName("CRITERIOS").AsString(), "Não");
      EXPECT_EQ(Linhas().FieldByName("DESCRICAO_TIPO_UNIDADE").AsString(), "Peso");
      // DisplayText is the text as the user sees it, with a decimal comma: five places for the
      // unit price, two and a thousands point for the total. AsFloat above checks the bare number.
      EXPECT_EQ(Linhas().FieldByName("VALOR").DisplayText(), "8,10000");
      EXPECT_EQ(Linhas().FieldByName("VALOR_TOTAL").DisplayText(), "62.370,00");
    });
  });
}

TEST_F(ContainerProdutoTest, AReleasedContainerListsOnlyTheLinesOfItsShippingOrder) {
  // Gives two lines of container 933 the shipping order 3341 before the order is opened. Only
  // these two may be listed below.
  Execute(
      "UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET SEQUENCIAL_PEDIDO = 3341 WHERE ID_CONTAINER_PRODUTO IN (33231, "
      "33233)");
  NaOrdem([&] {
    Modifica(933, [&] {
      // The parentheses are needed: the commas inside the braces would otherwise split the list
      // into extra macro arguments.
      EXPECT_EQ(Chaves(), (std::vector<int>{33231, 33233}));
      Linhas().First();
      // The released line is totalled on its stuffed amount: 12100 x 8.10 = 98010.
      EXPECT_DOUBLE_EQ(Linhas().FieldByName("VALOR_TOTAL").AsFloat(), 98010.0) << "12100 stuffed at 8.10";
      EXPECT_EQ(Linhas().FieldByName("CRITERIOS").AsString(), "Sim");
    });
    Modifica(935, [&] { EXPECT_EQ(Chaves(), std::vector<int>{33251}) << "not released: every line"; });
  });
}

// Writes two cells through the grid itself and reads them back from the database while the
// container is still open.
TEST_F(ContainerProdutoTest, TheShippingPlaceAndTheGrossWeightAreTypedInTheGridAndWrittenAtOnce) {
  NaOrdem([&] {
    Modifica(935, [&] {
      ui::GridView* grade = Form().DBTVContainerProdutoDetalhe;
      EXPECT_TRUE(grade->ColumnByField("LOCAL_EXPEDICAO")->Visible()) << "stuffed both ways";
      EXPECT_FALSE(grade->CanEdit(grade->ColumnByField("QUANTIDADE")));
      // The bookmark names the row for both writes, so the second reaches the same line after the
      // first has been posted.
      const dataset::Bookmark linha = grade->Record(0).Bookmark();
      EXPECT_TRUE(grade->WriteCell(linha, {}, grade->ColumnByField("LOCAL_EXPEDICAO"), "A"));
      EXPECT_TRUE(grade->WriteCell(linha, {}, grade->ColumnByField("PESO_BRUTO_EXPEDIDO"), "520"));
      // Browse means that no edit is pending: each cell write posted its own line.
      EXPECT_EQ(Linhas().State(), dataset::DataSetState::Browse);
      EXPECT_EQ(Read("SELECT LOCAL_EXPEDICAO || '/' || PESO_BRUTO_EXPEDIDO FROM DUVKA_VEN.CONTAINER_PRODUTO "
                     "WHERE ID_CONTAINER_PRODUTO = 33251")
                    .AsText(),
                "A/520")
          << "before the container is saved";
    });
    // Container 931 is the opposite case: it is stuffed only locally, so there is no shipping
    // place to choose and the column is hidden.
    Modifica(931, [&] {
      EXPECT_FALSE(Form().DBTVContainerProdutoDetalhe->ColumnByField("LOCAL_EXPEDICAO")->Visible())
          << "local";
    });
  });
}

// Checks the suggestion first by direct calls and then through the line dialog, where typing a
// company must trigger the same rule.
TEST_F(ContainerProdutoTest, TheLoadingSequenceIsTheCompanysOwnOrOnePastTheContainersHighest) {
  struct Caso {
    int empresa;
    int container;
    int sequencia;
    const char* porque;
  };
  // The rule traced on 935: company 4 already loads there with sequence 1, so it gets 1 again;
  // company 2 has no line there, so it gets the highest plus one, 1 + 1 = 2. A container without
  // lines starts at 1.
  const Caso casos[] = {
      {4, 936, 1, "the first company of an empty container"},
      {4, 935, 1, "the company already loads in the container"},
      {2, 935, 2, "another company: the highest plus 1"},
      {2, 933, 1, "Serra Azul loads its own part of 933 first"},
      {1, 933, 2, "a third company after both"},
  };
  // Container 935 is opened only to have a form to call. The container asked about is an argument,
  // so 936 and 933 are answered without being opened.
  NaOrdem([&] {
    Modifica(935, [&] {
      for (const Caso& caso : casos)
        EXPECT_EQ(
            Form().SugereSequenciaEmpresa(Variant::Integer(caso.empresa), Variant::Integer(caso.container)),
            caso.sequencia)
            << caso.porque;
      NaLinha(Form().b_adiciona, [&] {
        EXPECT_EQ(Linha("CODIGO_EMPRESA").AsInteger(), 4) << "the invoice's billing company";
        EXPECT_EQ(Linha("SEQUENCIA_EMBARQUE").AsInteger(), 1);
        // The new line starts with company 4 and sequence 1. Typing company 2 replaces the
        // suggestion with 2, the same answer as the direct call above.
        DigitaNaLinha(Dialogo().dbCodEmpresa, "2");
        EXPECT_EQ(Linha("SEQUENCIA_EMBARQUE").AsInteger(), 2);
        // Without a company there is no sequence to suggest, so the field must become null instead
        // of keeping the 2.
        DigitaNaLinha(Dialogo().dbCodEmpresa, "");
        EXPECT_TRUE(Linha("SEQUENCIA_EMBARQUE").IsNull());
      });
    });
  });
}

TEST_F(ContainerProdutoTest, AnotherCompanysSequenceIsRefusedUnlessTransfersRecomputeIt) {
  // The message quotes the company's name, so the expected text takes it from the database instead
  // of repeating the seed data.
  const std::string empresa4 =
      "4 - " + Read("SELECT RAZAO_SOCIAL FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4").AsText();
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_altera, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().dbCodEmpresa, "2");
        EXPECT_EQ(Linha("SEQUENCIA_EMBARQUE").AsInteger(), 1) << "a line changed keeps its sequence";
        Dialogo().B_Grava->Click();
        EXPECT_EQ(
            script.Texts(),
            QStringList{QString::fromStdString("A sequência 1 já foi informada para a empresa " + empresa4 +
                                               "\r" + "Informe uma seqência posterior ainda não usada!")});
        // The refusal leaves the dialog open and the line in Edit, so the user can correct it
        // without typing everything again.
        EXPECT_TRUE(Dialogo().isVisible());
        EXPECT_EQ(Linhas().State(), dataset::DataSetState::Edit);
      });
    });
  });
  // The refused change must not have reached the table: the line is still company 4's.
  EXPECT_EQ(Read("SELECT CODIGO_EMPRESA FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = 33251")
                .AsInteger(),
            4);
  // The setting is changed between the two runs, so the second opening of the order works with it.
  Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET TIPO_TRANSFERENCIA = 'I' WHERE CODIGO_EMPRESA = 4");
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_altera, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().dbCodEmpresa, "2");
        Dialogo().B_Grava->Click();
        EXPECT_EQ(script.Texts(), QStringList{});
      });
    });
  });
  // The highest sequence in the container was 1 and company 2 had no line there, so saving gave it
  // 1 + 1 = 2.
  EXPECT_EQ(Read("SELECT CODIGO_EMPRESA || '/' || SEQUENCIA_EMBARQUE FROM DUVKA_VEN.CONTAINER_PRODUTO "
                 "WHERE ID_CONTAINER_PRODUTO = 33251")
                .AsText(),
            "2/2")
      << "the company's first line goes after the container's highest";
}

// Works out the four totals from one base amount. Each case changes which amount that is, or
// whether FOB prices are in use.
TEST_F(ContainerProdutoTest, TotalsAreOnWhatWasStuffedByTheLinesUnitAndFobTotalsOnlyForFobPrices) {
  struct Caso {
    const char* unidade;
    double expedido, peso;  // -1: not stuffed
    int baseFob;
    double base;
    const char* porque;
  };
  // `base` is the amount that every total should multiply. The second case gives 80 x 2 = 160 for
  // the total and 80 x (2 - 0.5) = 120 for the transfer. The fourth has 5 units stuffed but no
  // weight, so its base is 0: the ordered 100 is used only when both stuffed fields are empty.
  const Caso casos[] = {
      {"P", -1, -1, 1, 100, "nothing stuffed: the ordered quantity"},
      {"P", 5, 80, 1, 80, "by weight: the stuffed weight"},
      {"U", 5, 80, 1, 5, "by unit: the stuffed units"},
      {"P", 5, -1, 1, 0, "a missing stuffed weight counts as 0"},
      {"U", 5, 80, 0, 5, "no FOB prices: no FOB totals"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.porque);
    // Set before each opening, because the setting decides both the FOB totals and whether their
    // column is shown.
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_VALOR_BASE_FOB = " +
            std::to_string(caso.baseFob) + " WHERE CODIGO_EMPRESA = 4");
    NaOrdem([&] {
      Modifica(935, [&] {
        Linhas().Edit();
        Linha("TIPO_UNIDADE").SetAsString(caso.unidade);
        Linha("QUANTIDADE").SetAsFloat(100);
        // A negative number in the table stands for a null field. Null must be tested apart from
        // 0, since it is what makes the ordered quantity count.
        for (auto [campo, valor] :
             {std::pair{"QUANTIDADE_EXPEDIDO", caso.expedido}, std::pair{"PESO_EXPEDIDO", caso.peso}})
          if (valor < 0)
            Linha(campo).Clear();
          else
            Linha(campo).SetAsFloat(valor);
        Linha("VALOR").SetAsFloat(2);
        Linha("VALOR_UNITARIO_FOB").SetAsFloat(1.5);
        Linha("VALOR_DESCONTO_TRANSFERENCIA").SetAsFloat(0.5);
        // Called directly on the line being edited, so the totals are checked without posting it.
        Form().CalculaTotalProduto();
        EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL").AsFloat(), caso.base * 2);
        EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL_TRANSFERENCIA").AsFloat(), caso.base * 1.5);
        EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL_FOB").AsFloat(), caso.baseFob ? caso.base * 1.5 : 0);
        // The transfer discount also comes off the FOB price: 1.5 - 0.5 = 1, so this total equals
        // the base itself.
        EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL_FOB_TRANSFERENCIA").AsFloat(), caso.baseFob ? caso.base : 0);
        EXPECT_EQ(Form().DBTVContainerProdutoDetalhe->ColumnByField("VALOR_TOTAL_FOB")->Visible(),
                  caso.baseFob == 1);
        // Drops the edit, so the next case starts from the same stored line.
        Linhas().Cancel();
      });
    });
  }
}

// Posts lines straight through the dataset, without the line dialog, so the checks must hold in
// the dataset's own posting.
TEST_F(ContainerProdutoTest, ALineIsRefusedBeforeItIsPostedWhenItsCompanySequenceProductOrValuesAreWrong) {
  const std::string empresa4 =
      Read("SELECT RAZAO_SOCIAL FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4").AsText();
  struct Caso {
    int empresa;    // 0: none
    int sequencia;  // 0: none
    const char* produto;
    double valor, fob;
    std::string recusa;
  };
  const Caso casos[] = {
      {99, 1, "1003", 2.20, 1.90, "Informe uma empresa válida !"},
      {0, 1, "1003", 2.20, 1.90, "Informe uma empresa válida !"},
      {4, 0, "1003", 2.20, 1.90, "Informe uma sequência de produção válida !"},
      {4, 1, "1001", 6.00, 0, "Produto inexistente nesta ordem de venda !"},
      {4, 1, "1003", 2.50, 1.90,
       "Valor Unitário de Venda digitado não pertence ao produto desta Ordem de Venda."},
      {4, 1, "1003", 2.20, 1.50,
       "Valor FOB Unitário de Venda digitado não pertence ao produto desta Ordem de Venda."},
      {2, 1, "1003", 2.20, 1.90,
       "A sequência 1 já foi informada para a empresa 4 - " + empresa4 +
           "\rInforme uma seqência posterior ainda não usada!"},
      {4, 1, "1003", 2.20, 1.90, ""},
  };
  NaOrdem([&] {
    Modifica(935, [&] {
      for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recusa);
        ui::DialogScript script;
        Linhas().Insert();
        if (caso.empresa)
          Linha("CODIGO_EMPRESA").SetAsInteger(caso.empresa);
        else
          Linha("CODIGO_EMPRESA").Clear();
        if (caso.sequencia)
          Linha("SEQUENCIA_EMBARQUE").SetAsInteger(caso.sequencia);
        else
          Linha("SEQUENCIA_EMBARQUE").Clear();
        Linha("CODIGO_PRODUTO").SetAsString(caso.produto);
        Linha("QUANTIDADE").SetAsFloat(40);
        Linha("VALOR").SetAsFloat(caso.valor);
        Linha("VALOR_UNITARIO_FOB").SetAsFloat(caso.fob);
        if (caso.recusa.empty()) {
          Linhas().Post();
          EXPECT_EQ(script.Texts(), QStringList{});
          continue;
        }
        // The message is shown and then the post is aborted. The dataset stays in Insert, so the
        // line must be cancelled before the next case can insert its own.
        EXPECT_THROW(Linhas().Post(), dataset::EAbort);
        EXPECT_EQ(script.Texts(), QStringList{QString::fromStdString(caso.recusa)});
        EXPECT_EQ(Linhas().State(), dataset::DataSetState::Insert);
        Linhas().Cancel();
      }
    });
  });
  // A refused line that slipped through would appear here as an extra entry. The product's
  // sequence 3, unit P and place L were never set by the test: they are filled in for the line.
  EXPECT_EQ(
      Read("SELECT WM_CONCAT(CODIGO_EMPRESA || '/' || SEQUENCIA_EMBARQUE || '/' || SEQUENCIAL_PRODUTO || '/' "
           "|| "
           "QUANTIDADE || '/' || TIPO_UNIDADE || '/' || LOCAL_EXPEDICAO) FROM DUVKA_VEN.CONTAINER_PRODUTO "
           "WHERE ID_CONTAINER = 935 AND ID_CONTAINER_PRODUTO <> 33251")
          .AsText(),
      "4/1/3/40/P/L")
      << "the accepted line is written at once";
}

TEST_F(ContainerProdutoTest, ALineWithShippingCriteriaIsNotDeleted) {
  Execute(
      "INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, CODIGO_EMPRESA, "
      "ID_CONTAINER, "
      "ID_CONTAINER_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (9001, 4, 935, 33251, 3, 100)");
  const std::string linha = "SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = ";
  NaOrdem([&] {
    Modifica(935, [&] {
      ui::DialogScript script({ui::mrYes});
      Form().b_exclui->Click();
      // The confirmation comes first and the criteria are checked only after the Yes, so both
      // texts appear, in this order.
      EXPECT_EQ(script.Texts(),
                (QStringList{"Deseja excluir registro?",
                             "Existe \"critério de expedição\" lançado para esse Item!\rRemova os "
                             "critérios para poder excluir o Item."}));
      EXPECT_FALSE(Linhas().IsEmpty());
    });
    EXPECT_EQ(Read(linha + "33251").AsInteger(), 1);
    Modifica(931, [&] {
      ui::DialogScript script({ui::mrYes});
      Form().b_exclui->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
      EXPECT_TRUE(Linhas().IsEmpty());
    });
    EXPECT_EQ(Read(linha + "33211").AsInteger(), 0) << "a line without criteria goes at once";
  });
}

// "Altera Item" changes a line the container lists: once the last line is
// deleted, and on the next showing of a container without lines, neither the
// button nor a double click on the grid opens the line dialog on a blank line
// (whose product could not be filled), and nothing is written.
TEST_F(ContainerProdutoTest, AlteraItemIsOffWhileTheContainerHasNoLine) {
  const std::string linhas = "SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 931";
  bool aberto = false;
  // Tries both ways of opening the line dialog and records in `aberto` whether either one did.
  const auto tentaAlterar = [&] {
    // A dialog shown on a blank line is left with "Não" to its question.
    const duvka::test::AnsweringUser nao(duvka::test::AnsweringUser::Way::Button, "Não");
    for (const auto& gesto : std::initializer_list<std::function<void()>>{
             [&] { Form().b_altera->Click(); }, [&] { Form().DBTVContainerProdutoDetalhe->OnDblClick(); }}) {
      // A modal dialog would hold gesto() until it is closed, so the check is queued beforehand.
      // If the dialog opens, the timer fires inside its event loop and closes it; otherwise the
      // test would hang.
      QTimer::singleShot(0, [&] {
        if (!Dialogo().isVisible()) return;
        aberto = true;
        Dialogo().Close();
      });
      gesto();
      // When no dialog opened, the timer is still waiting. It is run here so that it cannot fire
      // during the next gesture.
      QApplication::processEvents();
    }
  };
  NaOrdem([&] {
    Modifica(931, [&] {
      EXPECT_TRUE(Form().b_altera->isEnabled());
      ui::DialogScript script({ui::mrYes});
      Form().b_exclui->Click();
      // A failed ASSERT returns only from this lambda, so the rest of the test still runs.
      ASSERT_TRUE(Linhas().IsEmpty());
      EXPECT_FALSE(Form().b_altera->isEnabled());
      tentaAlterar();
    });
    // A second showing works the button out from a container that is empty from the start, not
    // from a deletion just made.
    Modifica(931, [&] {
      EXPECT_FALSE(Form().b_altera->isEnabled());
      tentaAlterar();
    });
    Modifica(935, [&] { EXPECT_TRUE(Form().b_altera->isEnabled()) << "a container with a line"; });
  });
  EXPECT_FALSE(aberto);
  EXPECT_EQ(Read(linhas).AsInteger(), 0);
}

// Opening a container gives keys to lines stored without one. Three such lines and three criteria
// cover lines alike, a null field, and criteria that already have a key.
TEST_F(ContainerProdutoTest, OldLinesWithoutAKeyGetOneEachAndOnlyUnkeyedCriteriaFollowThem) {
  const char* insere =
      "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER, CODIGO_EMPRESA, SEQUENCIA_EMBARQUE, "
      "SEQUENCIAL_PRODUTO, "
      "TIPO_UNIDADE, QUANTIDADE, VALOR, LOCAL_EXPEDICAO) VALUES (935, 4, 1, ";
  Execute(std::string(insere) + "2, 'P', 100, 8.40, 'L')");
  // The same row a second time, on purpose: an update that finds lines by their values would give
  // both the same key.
  Execute(std::string(insere) + "2, 'P', 100, 8.40, 'L')");
  // The null shipping place matters because in SQL a comparison with NULL is never true, so
  // matching by plain equality would miss this line.
  Execute(std::string(insere) + "3, 'P', 50, 2.20, NULL)");
  const char* criterio =
      "INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, CODIGO_EMPRESA, "
      "ID_CONTAINER, "
      "ID_CONTAINER_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (";
  Execute(std::string(criterio) + "9101, 4, 935, 33251, 3, 100)");
  Execute(std::string(criterio) + "9102, 4, 935, NULL, 3, 20)");
  Execute(std::string(criterio) + "9103, 4, 935, NULL, 2, 30)");
  // The keys are sorted in the inner query, so two readings can be compared as text.
  const std::string chaves =
      "SELECT WM_CONCAT(ID_CONTAINER_PRODUTO) FROM (SELECT ID_CONTAINER_PRODUTO FROM "
      "DUVKA_VEN.CONTAINER_PRODUTO "
      "WHERE ID_CONTAINER = 935 ORDER BY ID_CONTAINER_PRODUTO)";
  // The condition has to single out one line, since only one key is compared.
  const auto chaveDe = [&](const char* onde) {
    return Read(
        std::string(
            "SELECT ID_CONTAINER_PRODUTO FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 935 AND ") +
        onde);
  };
  std::string depois;
  NaOrdem([&] {
    // One seeded line plus three inserted make 4. Opening the container is all it takes to assign
    // the keys.
    Modifica(935, [&] { EXPECT_EQ(Chaves().size(), 4U); });
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 935 AND "
                   "ID_CONTAINER_PRODUTO IS NULL")
                  .AsInteger(),
              0);
    // COUNT DISTINCT ignores nulls and counts repeats once, so 4 means four different keys.
    EXPECT_EQ(Read("SELECT COUNT(DISTINCT ID_CONTAINER_PRODUTO) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE "
                   "ID_CONTAINER = 935")
                  .AsInteger(),
              4)
        << "two lines alike get keys of their own";
    EXPECT_EQ(Read("SELECT ID_CONTAINER_PRODUTO FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER "
                   "WHERE ID_CRITERIO_EXP_CONTAINER = 9101")
                  .AsInteger(),
              33251)
        << "a keyed line keeps its criteria";
    EXPECT_EQ(Read("SELECT ID_CONTAINER_PRODUTO FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER "
                   "WHERE ID_CRITERIO_EXP_CONTAINER = 9102")
                  .AsInteger(),
              chaveDe("LOCAL_EXPEDICAO IS NULL AND ID_CONTAINER_PRODUTO <> 33251").AsInteger())
        << "the line without a shipping place has its key";
    // Both lines of product 2 are alike, so either may take the criterion. The test asks only that
    // it points to exactly one of them.
    EXPECT_EQ(
        Read("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO CP, DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER C "
             "WHERE C.ID_CRITERIO_EXP_CONTAINER = 9103 AND CP.ID_CONTAINER_PRODUTO = C.ID_CONTAINER_PRODUTO "
             "AND CP.SEQUENCIAL_PRODUTO = 2")
            .AsInteger(),
        1);
    // Remembers the keys after the first opening. The next one finds nothing left to assign and
    // must leave them as they are.
    depois = Read(chaves).AsText();
    Modifica(935, [&] {});
  });
  EXPECT_EQ(Read(chaves).AsText(), depois) << "a second opening changes nothing";
}

}  // namespace
}  // namespace duvka::exportorder::test
