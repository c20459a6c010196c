// The line dialog of the container form ("Item do Container"), opened from
// the product tab's buttons: what it leaves open, the product's lookup and
// the locked values.
#include <vector>

#include "ContainerFixture.h"
#include "EditorGrid.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Adds nothing to ContainerTest; it gives the line dialog's tests a name of their own.
class ContainerLinhaTest : public ContainerTest {};

TEST_F(ContainerLinhaTest, WhatTheDialogLeavesOpenFollowsTheContainerAndTheCompanysParameters) {
  struct Caso {
    const char* porque;
    std::vector<const char*> preparo;  // run before the editor opens
    int container;
    bool nova;       // "Inclui Item", else "Altera Item"
    bool linha;      // company, product, quantity, freight, discount, "&Novo"
    // True just for container 935, which holds both kinds and so leaves the place to the user.
    bool local;      // "Local Expedição"
    // True just for the warehouse container once its remittance note is taken away; with the note
    // the amounts stay locked.
    bool estufado;   // "Und" and "Peso" stuffed
    bool valores;    // the two unit values
    // The note closes the criteria in two cases, and the integrated case opens them again on the
    // same container.
    bool criterios;  // "&Critérios Expedição"
    // False in the integrated case alone, where the line can be looked at but not saved.
    bool grava;      // "&Grava" and the customer's description
    // The objectName of the control that has the focus when the dialog opens, or nullptr where the
    // case checks none.
    const char* foco;
    const char* expedicao;
  };
  const Caso casos[] = {
      {"local, open", {}, 931, true, true, false, false, false, true, true, "dbCodEmpresa", "L"},
      {"both kinds: the user chooses the place",
       {},
       935,
       true,
       true,
       true,
       false,
       false,
       true,
       true,
       "dbCodEmpresa",
       "L"},
      {"a remittance note locks the line",
       // "Altera Item" changes a line the container lists.
       {"INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, "
        "SEQUENCIA_EMBARQUE, SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, VALOR, VALOR_UNITARIO_FOB, VALOR_FRETE, "
        "VALOR_DESCONTO_TRANSFERENCIA) VALUES (33221, 932, 4, 1, 2, 'P', 7700, 8.10, 7.50, 0.60, 0)"},
       932,
       false,
       false,
       false,
       false,
       false,
       false,
       true,
       "DBEdit2",
       "A"},
      {"free values",
       {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET PERMITE_ALTERAR_VLR_CONTAINER = 1 WHERE CODIGO_EMPRESA = "
        "4"},
       932,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       "DBEdit2",
       "A"},
      {"integrated, containers locked: criteria stay open",
       {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET PERMITE_ALTERAR_VLR_CONTAINER = 0, "
        "UTILIZA_INTEGRACAO_OSGT = 1, "
        "OSGT_PERMITE_EDITAR_CONTAINER = 0 WHERE CODIGO_EMPRESA = 4"},
       932,
       false,
       false,
       false,
       false,
       false,
       true,
       false,
       nullptr,
       "A"},
      {"warehouse without a note: the stuffed amounts are typed",
       {"UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET UTILIZA_INTEGRACAO_OSGT = 0 WHERE CODIGO_EMPRESA = 4",
        "UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_NOTA_REMESSA = NULL WHERE ID_CONTAINER = 932"},
       932,
       true,
       true,
       false,
       true,
       false,
       true,
       true,
       "dbCodEmpresa",
       "A"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.porque);
    // Run before NaOrdem opens the orders, so the editor loads the data as this case prepared it.
    for (const char* preparo : caso.preparo) Execute(preparo);
    NaOrdem([&] {
      Modifica(caso.container, [&] {
        // The steps are nested as the windows are: the editor, then the container form, then the
        // line dialog, each running while its window is up.
        NaLinha(caso.nova ? Form().b_adiciona : Form().b_altera, [&] {
          TF_OrdemVendaExportacaoDetalheContainerProduto& d = Dialogo();
          EXPECT_EQ(d.windowTitle(), "Item do Container");
          for (QWidget* controle :
               std::initializer_list<QWidget*>{d.dbCodEmpresa, d.b_empresa, d.dbCodProduto, d.b_produto,
                                               d.dbQtd, d.dbVlrFrete, d.dbVlrDescontoUnitario, d.B_Novo})
            EXPECT_EQ(controle->isEnabled(), caso.linha) << controle->objectName().toStdString();
          EXPECT_EQ(d.rgLocalExpedicao->isEnabled(), caso.local);
          EXPECT_EQ(d.dbUndExpedido->isEnabled(), caso.estufado);
          EXPECT_EQ(d.dbPesoExpedido->isEnabled(), caso.estufado);
          EXPECT_EQ(d.dbVlrUnitarioVenda->isEnabled(), caso.valores);
          EXPECT_EQ(d.dbVlrUnitarioFOB->isEnabled(), caso.valores);
          EXPECT_EQ(d.B_Criterios->isEnabled(), caso.criterios);
          EXPECT_EQ(d.B_Grava->isEnabled(), caso.grava);
          EXPECT_EQ(d.DBEdit2->isEnabled(), caso.grava);
          EXPECT_FALSE(d.rgUnidade->isEnabled());
          // Asked relative to the dialog, so the answer tells whether the panel itself was hidden,
          // whatever the state of the windows above.
          EXPECT_TRUE(d.pnlSequencia->isVisibleTo(&d)) << "transfers by 'F'";
          EXPECT_FALSE(d.PanelUnitFOB->isVisibleTo(&d)) << "no FOB prices";
          if (caso.foco) {
            // Lets pending focus changes happen before the focus is read; the check that follows
            // keeps a missing focus widget from being dereferenced.
            QApplication::processEvents();
            ASSERT_TRUE(QApplication::focusWidget());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), caso.foco);
          }
          EXPECT_EQ(Linha("LOCAL_EXPEDICAO").AsString(), caso.expedicao);
        });
      });
    });
  }
}

TEST_F(ContainerLinhaTest, LeavingTheProductFillsTheLineFromTheOrderItemOverTypedValues) {
  // Gives the order a language, in which the customer's description of the product is then looked
  // up.
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_IDIOMA = 1 WHERE ID_ORDEM_VENDA = 3201");
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_adiciona, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().DBEdit2, "TYPED BEFORE");
        // The description and the 9.99 are set before the product, so that leaving the product has
        // something to overwrite: the value becomes 8.40, the order item's.
        Linha("VALOR").SetAsFloat(9.99);
        DigitaNaLinha(Dialogo().dbCodProduto, "1002");
        EXPECT_EQ(script.Texts(), QStringList{});
        EXPECT_EQ(Linha("DESCRICAO_PRODUTO").AsString(), "PICANHA BOVINA CONGELADA");
        EXPECT_DOUBLE_EQ(Linha("VALOR").AsFloat(), 8.40);
        EXPECT_EQ(Linha("DESCRICAO_CLIENTE").AsString(), "FROZEN BONELESS BEEF - RUMP CAP");
        EXPECT_EQ(Linha("SEQUENCIAL_PRODUTO").AsInteger(), 2);
        EXPECT_EQ(Linha("DESCRICAO_TIPO_UNIDADE").AsString(), "Peso");

        // An unknown product is refused and the focus returns to its field, where the next code is
        // typed.
        DigitaNaLinha(Dialogo().dbCodProduto, "7777");
        EXPECT_EQ(script.Texts(), QStringList{"Produto não localizado."});
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Dialogo().dbCodProduto);

        DigitaNaLinha(Dialogo().dbCodProduto, "1003");
        DigitaNaLinha(Dialogo().dbQtd, "40");
        EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL").AsFloat(), 88.0) << "40 at 2.20";
        Dialogo().B_Grava->Click();
        // The count is still 1, the message for product 7777, so the valid product and the save
        // passed quietly.
        EXPECT_EQ(script.Texts().size(), 1);
      });
      EXPECT_EQ(Linhas().RecordCount(), 2) << "the list is read again";
    });
  });
  EXPECT_EQ(Read("SELECT DESCRICAO_CLIENTE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 935 AND "
                 "SEQUENCIAL_PRODUTO = 3 AND ID_CONTAINER_PRODUTO <> 33251")
                .IsNull(),
            true)
      << "the offal has no description in English";
}

// A new line shows its loading sequence in the container's grid as soon as
// the dialog saves it, before the container itself is saved.
TEST_F(ContainerLinhaTest, ANewLineShowsItsLoadingSequenceBeforeTheContainerIsSaved) {
  NaOrdem([&] {
    Modifica(935, [&] {
      // Declared outside the dialog's steps, since the value is read in the dialog and compared
      // after it has closed.
      std::int64_t sequencia = 0;
      NaLinha(Form().b_adiciona, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().dbCodProduto, "1003");
        DigitaNaLinha(Dialogo().dbQtd, "40");
        sequencia = Linha("SEQUENCIA_EMBARQUE").AsInteger();
        Dialogo().B_Grava->Click();
        EXPECT_EQ(script.Texts(), QStringList{});
      });
      EXPECT_GE(sequencia, 1);
      ui::ViewTable* grade = TableOf(Form().DBTVContainerProdutoDetalhe);
      QStringList mostradas;
      // Collects what the grid's cells show and not the dataset's values, while the container form
      // is still open. An empty cell would mean the sequence appears only after a later reload.
      for (int linha = 0; linha < grade->model()->rowCount(); ++linha) mostradas << CellText(grade, linha, "Seq.");
      EXPECT_EQ(mostradas.size(), 2);
      EXPECT_FALSE(mostradas.contains("")) << mostradas.join(" | ").toStdString();
      EXPECT_TRUE(mostradas.contains(QString::number(sequencia))) << mostradas.join(" | ").toStdString();
    });
  });
}

// While a new line is typed, the dialog's "Sequência" and the grid's "Seq."
// show the loading sequence its company gets; the line is saved with the
// sequence shown, the one proposed or one the user typed over it.
TEST_F(ContainerLinhaTest, ANewLinesLoadingSequenceShowsOnceItsCompanyIsKnownAndIsSavedAsShown) {
  struct Caso {
    const char* empresa;
    const char* proposta;
    const char* digitada;  // nullptr: the proposal is kept
    const char* gravada;
  };
  const Caso casos[] = {
      {"4", "1", nullptr, "4/1"},
      {"2", "2", nullptr, "2/2"},
      {"2", "2", "3", "2/3"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.empresa << " " << (caso.digitada ? caso.digitada : "-"));
    // Takes out the line the last case saved; otherwise the grid would have more than two rows and
    // the proposals would start from other data.
    Execute("DELETE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 935 AND ID_CONTAINER_PRODUTO <> 33251");
    NaOrdem([&] {
      Modifica(935, [&] {
        NaLinha(Form().b_adiciona, [&] {
          ui::DialogScript script;
          DigitaNaLinha(Dialogo().dbCodEmpresa, caso.empresa);
          EXPECT_EQ(Dialogo().DBEdit1->text().toStdString(), caso.proposta) << "the dialog's Sequência";
          ui::ViewTable* grade = TableOf(Form().DBTVContainerProdutoDetalhe);
          // The row being typed is already in the grid, second after 33251, which is why row 1 is
          // read next.
          ASSERT_EQ(grade->model()->rowCount(), 2);
          EXPECT_EQ(CellText(grade, 1, "Seq.").toStdString(), caso.proposta) << "the grid's Seq. of the new line";
          // Typed before the product and the quantity, so the saved line also shows that filling
          // those in does not put the proposal back.
          if (caso.digitada) DigitaNaLinha(Dialogo().DBEdit1, caso.digitada);
          DigitaNaLinha(Dialogo().dbCodProduto, "1003");
          DigitaNaLinha(Dialogo().dbQtd, "40");
          Dialogo().B_Grava->Click();
          EXPECT_EQ(script.Texts(), QStringList{});
        });
      });
    });
    // Company and sequence are read as one text, such as "2/3", so a single comparison covers
    // both.
    EXPECT_EQ(Read("SELECT CODIGO_EMPRESA || '/' || SEQUENCIA_EMBARQUE FROM DUVKA_VEN.CONTAINER_PRODUTO "
                   "WHERE ID_CONTAINER = 935 AND ID_CONTAINER_PRODUTO <> 33251")
                  .AsText(),
              caso.gravada);
  }
}

// A line moved to a company whose sequence another company already loads is
// refused; the user types a later sequence in "Sequência" and saves it.
TEST_F(ContainerLinhaTest, ARefusedSequenceIsMendedByTypingALaterOneInTheDialog) {
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_altera, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().dbCodEmpresa, "2");
        EXPECT_EQ(Dialogo().DBEdit1->text(), "1") << "a line changed keeps its sequence";
        Dialogo().B_Grava->Click();
        ASSERT_EQ(script.Texts().size(), 1) << "the sequence of company 4";
        // The dialog is still open after the refusal and keeps company 2, so the sequence is all
        // that has to be typed again.
        DigitaNaLinha(Dialogo().DBEdit1, "2");
        Dialogo().B_Grava->Click();
        // Still the one message of the first attempt: the second save was accepted, and the table
        // below holds "2/2".
        EXPECT_EQ(script.Texts().size(), 1) << script.Texts().join(" | ").toStdString();
      });
    });
  });
  EXPECT_EQ(Read("SELECT CODIGO_EMPRESA || '/' || SEQUENCIA_EMBARQUE FROM DUVKA_VEN.CONTAINER_PRODUTO "
                 "WHERE ID_CONTAINER_PRODUTO = 33251")
                .AsText(),
            "2/2");
}

TEST_F(ContainerLinhaTest, TheProductOfALineWithCriteriaStaysAndAChangedLineIsCurrentAgain) {
  Execute(
      "INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, CODIGO_EMPRESA, "
      "ID_CONTAINER, "
      "ID_CONTAINER_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (9001, 4, 935, 33251, 3, 100)");
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_altera, [&] {
        ui::DialogScript script;
        DigitaNaLinha(Dialogo().dbCodProduto, "1002");
        EXPECT_EQ(script.Texts(),
                  QStringList{"Existe \"critério de expedição\" lançado para esse Item!\rRemova os "
                              "critérios para poder alterar o produto ou a empresa."});
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Dialogo().dbCodProduto);
        EXPECT_EQ(Dialogo().dbCodProduto->text(), "1003") << "the stored product, beside its description";
        EXPECT_EQ(Linha("CODIGO_PRODUTO").AsString(), "1003");
        // Typing the product the line already has is no change, so it passes without a second
        // message and the line can be saved.
        DigitaNaLinha(Dialogo().dbCodProduto, "1003");
        DigitaNaLinha(Dialogo().dbQtd, "600");
        Dialogo().B_Grava->Click();
        EXPECT_EQ(script.Texts().size(), 1);
      });
      // After the save the list stands on the changed line again, so the total is read from it:
      // 600 at 2.20 is 1320.
      EXPECT_EQ(Linha("ID_CONTAINER_PRODUTO").AsInteger(), 33251);
      EXPECT_DOUBLE_EQ(Linha("VALOR_TOTAL").AsFloat(), 1320.0);
    });
  });
}

TEST_F(ContainerLinhaTest, ALockedValueNotOfAnOrderItemIsSetToZero) {
  NaOrdem([&] {
    Modifica(935, [&] {
      NaLinha(Form().b_altera, [&] {
        ui::DialogScript script;
        // Set on the field itself, because the dialog keeps the value's control disabled for this
        // container.
        Linha("VALOR").SetAsFloat(9.99);
        // The exit is called directly so that the abort reaches the test. The message comes first,
        // and the value has been set to 0 by the time it is read.
        EXPECT_THROW(Dialogo().dbVlrUnitarioVendaExit(), dataset::EAbort);
        EXPECT_EQ(script.Texts(),
                  QStringList{"Valor digitado não pertence ao produto desta Ordem de Venda."});
        EXPECT_DOUBLE_EQ(Linha("VALOR").AsFloat(), 0);
        // 1.90 is the order item's own FOB value, so this exit neither throws nor adds a message.
        Linha("VALOR_UNITARIO_FOB").SetAsFloat(1.90);
        Dialogo().dbVlrUnitarioFOBExit();
        EXPECT_EQ(script.Texts().size(), 1) << "the order item's FOB value";
        // Called with "valor_frete", the check throws at its caller and shows the user no message.
        EXPECT_THROW(Dialogo().verificaValorCampoOVItem(Variant::Text("1003"), "valor_frete",
                                                        Variant::Float(0.3), Variant::Integer(3201)),
                     std::invalid_argument);
        ui::test::SaveScreenshot(Dialogo(), "exportorder", "F_OrdemVendaExportacaoDetalheContainerProduto");
      });
      // Brings the product tab to the front and lets it be drawn before the picture is taken.
      Form().PageControl1->SetActivePage(Form().TabSheet1);
      QApplication::processEvents();
      ui::test::SaveScreenshot(Form(), "exportorder", "F_OrdemVendaExportacaoDetalheContainer_Produtos");
    });
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
