// The shipping criteria of a product line of container 935 (invoice 3312 of
// order 3201), opened from the line dialog of the container form: a line of
// 100 of product 2 added for the test, beside the container's line 33251 of
// 500 of product 3.
#include <QApplication>
#include <QTimer>

#include "ContainerFixture.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/containers/U_OrdemVendaExportacaoCriterioExpedicaoContainer.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder::test {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// The fixture's constructor and several queries below write this id as a literal, so it has to be
// changed in all of them together.
constexpr int kLinha = 33252;
constexpr int kOutra = 33251;

// Works through four nested levels: the order, container 935 being modified, the line dialog and,
// from there, the criteria dialog. Criterios opens them all and runs a test's steps in the
// innermost one, and the other helpers add criteria and tick lines there. Results are mostly read
// back from the tables, which shows what was really written and not just what a query holds.
class CriterioExpedicaoTest : public ContainerTest {
 protected:
  // The line is inserted before any form opens, so the container's queries find it when they load.
  CriterioExpedicaoTest() {
    Execute("INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, "
            "SEQUENCIA_EMBARQUE, SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, VALOR, VALOR_DESCONTO_TRANSFERENCIA) "
            "VALUES (33252, 935, 4, 1, 2, 'P', 100, 8.40, 0)");
    // The order item of product 2 has no FOB value for the line to match.
    Execute("UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO SET PERMITE_ALTERAR_VLR_CONTAINER = 1 WHERE CODIGO_EMPRESA = 4");
  }
  // Runs `steps` in the criteria dialog that "&Critérios Expedição" of the
  // line dialog opens on line `linha`; `depois` runs in the line dialog once
  // the criteria dialog is gone. A criterion the steps leave unposted is dropped.
  void Criterios(int linha, std::function<void()> steps, std::function<void()> depois = {}) {
    NaOrdem([&] {
      Modifica(935, [&] {
        // Makes the wanted line current, since the change button opens the dialog on the current
        // line.
        ASSERT_TRUE(Linhas().Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(linha)}));
        NaLinha(Form().b_altera, [&] {
          // The save before the dialog lets pending events run: look for it
          // with a timer that waits between looks.
          QTimer espera;
          espera.setInterval(20);
          QObject::connect(&espera, &QTimer::timeout, [&] {
            // Read again at every look, because the pointer is null until the dialog has been
            // created.
            QWidget* dialogo = F_OrdemVendaExportacaoCriterioExpedicaoContainer;
            if (!dialogo || !dialogo->isVisible()) return;
            // Stopped before the steps are hooked, so they run only once. A stopped timer is also
            // the sign, checked after the click, that the dialog was found.
            espera.stop();
            ui::test::WhenShown(dialogo, [&] {
              form = F_OrdemVendaExportacaoCriterioExpedicaoContainer;
              steps();
              // Any result other than mrNone means that the steps have already left the dialog
              // themselves.
              if (form->GetModalResult() != ui::mrNone) return;
              // Leaving with a criterion in editing brings up the question whether to save it;
              // cancelling first leaves Close nothing pending.
              if (Editing(Criterio())) Criterio().Cancel();
              form->Close();
            });
          });
          espera.start();
          Dialogo().B_Criterios->Click();
          // Without this check a dialog that never appeared would let the test pass with none of
          // its steps run.
          EXPECT_FALSE(espera.isActive()) << "the criteria dialog was shown";
          // The dialog is gone from here on, so `depois` must not use Criterio() or `form`; it
          // looks at the line or at the tables.
          form = nullptr;
          EXPECT_EQ(F_OrdemVendaExportacaoCriterioExpedicaoContainer, nullptr) << "released";
          if (depois) depois();
        });
      });
    });
  }
  // Valid only while the steps run, since `form` is null outside them.
  dataset::Query& Criterio() { return form->Q_CriterioExpedicao; }
  // "Inclui Item" with the dates and quantity given, then the post; the
  // messages shown.
  QStringList Inclui(const char* inicial, const char* final, double quantidade) {
    // The script lives as long as this call, so the texts returned belong to this one addition. A
    // refused criterion stays in insert, and the caller has to cancel it or leave the dialog with
    // it.
    ui::DialogScript script;
    form->b_adiciona->Click();
    Preenche(inicial, final, quantidade);
    // Dispatched as an event so that a refusal arrives as a message in the script. Posts that are
    // expected to succeed are called directly.
    dataset::DispatchEvent([&] { Criterio().Post(); });
    return script.Texts();
  }
  void Preenche(const char* inicial, const char* final, double quantidade) {
    for (const auto& [campo, data] : {std::pair{"DATA_INICIAL", inicial}, std::pair{"DATA_FINAL", final}}) {
      // An empty text means no date: the field is cleared to null instead of being given an empty
      // string.
      if (*data)
        Criterio().FieldByName(campo).SetAsString(data);
      else
        Criterio().FieldByName(campo).Clear();
    }
    Criterio().FieldByName("QUANTIDADE").SetAsFloat(quantidade);
  }
  int CriteriosDe(int linha) {
    // Counts rows in the table, so a criterion that is typed but not posted is not included.
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE ID_CONTAINER_PRODUTO = " +
                std::to_string(linha))
        .AsInteger();
  }
  // Ticks or unticks "Alterar" on the products row of line `linha`, as a
  // click on it does; false when refused.
  bool Marca(int linha, bool marcado) {
    // The row is found by the line's id, not by its position. The value goes in through the view's
    // WriteCell, whose result tells whether the tick was accepted.
    ui::GridView* view = form->cxGrid2DBTableView1;
    const ui::GridRecord record = view->FindRecordByKey(Variant::Integer(linha));
    EXPECT_TRUE(record.IsValid()) << linha;
    return view->WriteCell(record.Bookmark(), {}, view->ColumnByField("ALTERAR"), marcado ? "1" : "0");
  }

  TF_OrdemVendaExportacaoCriterioExpedicaoContainer* form = nullptr;
};

const QString kInforme = "Informe todos os dados para poder gravar o registro !";
const QString kGravar = "Dados alterados. Deseja gravar o registro?";
const QString kDatas = "A Data Final deverá ser maior que a Data Inicial! ";
// `total` is the sum including the criterion being posted, and `linha` is the quantity of the line
// it belongs to.
QString Soma(const char* total, const char* linha) {
  return QString("A Soma das Quantidades informada nos critérios(%1) ultrapassou a quantidade do item do "
                 "container(%2)!")
      .arg(total, linha);
}

TEST_F(CriterioExpedicaoTest, ALineOf100TakesCriteriaUpToItsQuantityWithValidDates) {
  Criterios(kLinha, [&] {
    EXPECT_EQ(form->windowTitle(), "Critério Expedição Container");
    EXPECT_TRUE(Criterio().IsEmpty());
    EXPECT_FALSE(form->Q_Produtos.Active()) << "no criterion, no lines to tick";
    struct Caso {
      const char* inicial;
      const char* final;
      double quantidade;
      QString mensagem;  // empty: written
    };
    // The order matters: 60 and 40 fill the line's 100, so one more gives 101. The later rows
    // would exceed it as well, except the one with quantity 0, yet they expect only their own
    // message: missing data and wrong dates are reported ahead of the sum. The same day for both
    // dates is accepted.
    const Caso casos[] = {
        {"01/03/2026", "31/03/2026", 60, ""},
        {"01/04/2026", "01/04/2026", 40, ""},
        {"01/05/2026", "31/05/2026", 1, Soma("101", "100")},
        {"", "31/05/2026", 10, kInforme},
        {"01/05/2026", "", 10, kInforme},
        {"01/05/2026", "31/05/2026", 0, kInforme},
        {"10/05/2026", "01/05/2026", 1, kDatas},
    };
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.inicial + std::string("-") + caso.final);
      const int antes = CriteriosDe(kLinha);
      EXPECT_EQ(Inclui(caso.inicial, caso.final, caso.quantidade),
                caso.mensagem.isEmpty() ? QStringList{} : QStringList{caso.mensagem});
      if (caso.mensagem.isEmpty()) {
        EXPECT_EQ(CriteriosDe(kLinha), antes + 1);
        continue;
      }
      // The refusal leaves the record in insert with its values. It is cancelled so that the next
      // case starts on a new one.
      EXPECT_EQ(Criterio().State(), DataSetState::Insert);
      Criterio().Cancel();
      EXPECT_EQ(CriteriosDe(kLinha), antes);
    }
    // None of these values was typed: container, company, product sequence and user are filled in
    // by the dialog.
    EXPECT_EQ(Read("SELECT ID_CONTAINER || '/' || CODIGO_EMPRESA || '/' || SEQUENCIAL_PRODUTO || '/' || "
                   "USUARIO_CRIACAO FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE QUANTIDADE = 60")
                  .AsText(),
              "935/4/2/DUVKA");

    ASSERT_TRUE(Criterio().Locate("QUANTIDADE", {Variant::Integer(60)}));
    ui::DialogScript script;
    Criterio().Edit();
    // 70 and the other criterion's 40 make 110. Counting the stored 60 too would give 170.
    Criterio().FieldByName("QUANTIDADE").SetAsFloat(70);
    dataset::DispatchEvent([&] { Criterio().Post(); });
    EXPECT_EQ(script.Texts(), QStringList{Soma("110", "100")}) << "the 60 itself is not summed again";
    EXPECT_EQ(script.Shown()[0].caption, ".:: Advertência ::.");
    // The refused post left the record in edit, so no second Edit is needed. 55.5 + 40 = 95.5 fits
    // within 100.
    Criterio().FieldByName("QUANTIDADE").SetAsFloat(55.5);
    Criterio().Post();
    EXPECT_EQ(Read("SELECT SUM(QUANTIDADE) FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE ID_CONTAINER_PRODUTO = "
                   "33252")
                  .AsFloat(),
              95.5);
  });
}

TEST_F(CriterioExpedicaoTest, ExcluiItemDeletesTheCurrentCriterionOnlyWhenConfirmed) {
  // Inserted before the dialog opens, so its query loads this criterion.
  Execute("INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CRITERIO_EXP_CONTAINER, CODIGO_EMPRESA, ID_CONTAINER, "
          "ID_CONTAINER_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_INICIAL, DATA_FINAL) VALUES (33901, 4, 935, 33252, "
          "2, 30, TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('31/03/2026', 'DD/MM/YYYY'))");
  Criterios(kLinha, [&] {
    ASSERT_EQ(Criterio().RecordCount(), 1);
    // "Não" has to come first, since "Sim" leaves no criterion to ask about.
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
      ui::DialogScript script({resposta});
      form->b_exclui->Click();
      EXPECT_EQ(script.Texts(), QStringList{"Deseja excluir registro?"});
    }
    EXPECT_TRUE(Criterio().IsEmpty());
    // With the last criterion gone, the list of lines closes again.
    EXPECT_FALSE(form->Q_Produtos.Active());
  });
  EXPECT_EQ(CriteriosDe(kLinha), 0);
}

TEST_F(CriterioExpedicaoTest, TickingAnotherLineGivesItACopyAtOnceAndUntickingTakesItAway) {
  // Puts the copied criterion into one text. A missing creation user shows as "-".
  const std::string copia =
      "SELECT TO_CHAR(DATA_INICIAL, 'DD/MM/YYYY') || '-' || TO_CHAR(DATA_FINAL, 'DD/MM/YYYY') || '/' || QUANTIDADE || "
      "'/' || NVL(USUARIO_CRIACAO, '-') || '/' || ID_CONTAINER || '/' || CODIGO_EMPRESA || '/' || SEQUENCIAL_PRODUTO "
      "FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE ID_CONTAINER_PRODUTO = 33251";
  Criterios(kLinha, [&] {
    ASSERT_TRUE(Inclui("01/03/2026", "31/03/2026", 60).isEmpty());
    ASSERT_TRUE(form->Q_Produtos.Active());
    ASSERT_EQ(form->Q_Produtos.RecordCount(), 2);
    ASSERT_TRUE(form->Q_Produtos.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(kLinha)}));
    EXPECT_EQ(form->Q_Produtos.FieldByName("ALTERAR").AsInteger(), 1) << "the line holds the criterion";
    EXPECT_FALSE(form->cxGrid2DBTableView1->ColumnByField("ALTERAR")->Editing()) << "the line's own row";
    // The line's own tick stands for the criterion itself, so it cannot be taken away here; only
    // the delete button removes it.
    EXPECT_FALSE(Marca(kLinha, false));
    EXPECT_EQ(CriteriosDe(kLinha), 1);

    // Whether the tick column can be edited depends on the current row, so the other line is
    // located before the column is asked.
    ASSERT_TRUE(form->Q_Produtos.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(kOutra)}));
    EXPECT_EQ(form->Q_Produtos.FieldByName("ALTERAR").AsInteger(), 0);
    EXPECT_TRUE(form->cxGrid2DBTableView1->ColumnByField("ALTERAR")->Editing());
    EXPECT_TRUE(Marca(kOutra, true));
    // The copy has the dates and the 60 of the original but the other line's product sequence, 3
    // instead of 2, and no creation user.
    EXPECT_EQ(Read(copia).AsText(), "01/03/2026-31/03/2026/60/-/935/4/3");
    QApplication::processEvents();
    ui::test::SaveScreenshot(*form, "exportorder", "F_OrdemVendaExportacaoCriterioExpedicaoContainer");

    // The new criterion becomes the current one. The other line has a copy of the first only, so
    // its tick is off until the cursor goes back to the 60.
    ASSERT_TRUE(Inclui("01/04/2026", "30/04/2026", 10).isEmpty());
    ASSERT_TRUE(form->Q_Produtos.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(kOutra)}));
    EXPECT_EQ(form->Q_Produtos.FieldByName("ALTERAR").AsInteger(), 0) << "the list follows the current criterion";
    ASSERT_TRUE(Criterio().Locate("QUANTIDADE", {Variant::Integer(60)}));
    ASSERT_TRUE(form->Q_Produtos.Locate("ID_CONTAINER_PRODUTO", {Variant::Integer(kOutra)}));
    EXPECT_EQ(form->Q_Produtos.FieldByName("ALTERAR").AsInteger(), 1);

    EXPECT_TRUE(Marca(kOutra, false));
    EXPECT_EQ(CriteriosDe(kOutra), 0);
    // Unticking removed only the other line's copy; this line keeps its criteria of 60 and 10.
    EXPECT_EQ(CriteriosDe(kLinha), 2);

    // Changed in the table while the dialog is open. The refusal below quotes 50, so the check
    // uses the present quantity of the line that would receive the copy, not the 100 of the line
    // the dialog was opened on.
    Execute("UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET QUANTIDADE = 50 WHERE ID_CONTAINER_PRODUTO = 33251");
    ui::DialogScript script;
    EXPECT_FALSE(Marca(kOutra, true));
    EXPECT_EQ(script.Texts(), QStringList{Soma("60", "50")});
    EXPECT_EQ(form->Q_Produtos.FieldByName("ALTERAR").AsInteger(), 0) << "the tick is undone";
    EXPECT_EQ(form->Q_Produtos.State(), DataSetState::Browse);
    EXPECT_EQ(CriteriosDe(kOutra), 0);
  });
}

TEST_F(CriterioExpedicaoTest, ClosingPostsTheCriterionAndTheLineAndLeavesTheLineInEditingWithItsCriteriaMark) {
  Criterios(
      kLinha,
      [&] {
        form->cbDesativarContrato->click();
        form->cbDesativarTolerancia->click();
        form->b_adiciona->Click();
        // Typed but not posted, so the exit button finds a criterion pending.
        Preenche("01/03/2026", "31/03/2026", 25);
        ui::DialogScript script({ui::mrYes});
        form->B_Sair->Click();
        EXPECT_EQ(script.Texts(), QStringList{kGravar});
        // mrCancel is the result even after saving: it only says that the dialog was left, not
        // that the data was dropped.
        EXPECT_EQ(form->GetModalResult(), ui::mrCancel) << "closed";
      },
      [&] {
        EXPECT_EQ(CriteriosDe(kLinha), 1) << "the criterion being typed was posted on \"Sim\"";
        EXPECT_EQ(Linhas().State(), DataSetState::Edit);
        EXPECT_EQ(Linha("CRITERIOS").AsString(), "Sim");
        // Three flags in a row: 0 for the one not clicked, then 1 for each box clicked. They are
        // read from the table, so the line was posted before it went back into editing.
        EXPECT_EQ(Read("SELECT NVL(PERMITE_CARREGAR_PRODUCAO_DIA, 0) || DESATIVAR_CONTRATO || "
                       "DESATIVAR_TOLERANCIA_EXPEDICAO FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = "
                       "33252")
                      .AsText(),
                  "011");
      });

  // The same container's other line shows the box clear, so the flags belong to the line and not
  // to the container.
  Criterios(
      kOutra, [&] { EXPECT_FALSE(form->cbDesativarContrato->isChecked()); },
      [&] {
        EXPECT_EQ(Linhas().State(), DataSetState::Edit);
        EXPECT_EQ(Linha("CRITERIOS").AsString(), "Não");
      });
}

// A refused criterion is no trap: "Sair" asks once, "Não" drops it and
// leaves, "Sim" tries it again and stays with its one refusal.
TEST_F(CriterioExpedicaoTest, LeavingWithARefusedCriterionAsksOnceAndNaoDropsIt) {
  Criterios(
      kLinha,
      [&] {
        EXPECT_EQ(Inclui("", "31/03/2026", 25), QStringList{kInforme});
        // Answers in order: "Sim" to saving, OK to the refusal that follows, and "Não" when the
        // exit button is clicked again.
        ui::DialogScript script({ui::mrYes, ui::mrOk, ui::mrNo});
        form->B_Sair->Click();
        EXPECT_EQ(script.Texts(), (QStringList{kGravar, kInforme}));
        EXPECT_EQ(form->GetModalResult(), ui::mrNone) << "refused again: the dialog stays";
        form->B_Sair->Click();
        // Only the question was added: "Não" does not try the post again, so no second refusal
        // appears.
        EXPECT_EQ(script.Texts(), (QStringList{kGravar, kInforme, kGravar}));
        EXPECT_EQ(form->GetModalResult(), ui::mrCancel) << "closed";
      },
      [&] { EXPECT_EQ(CriteriosDe(kLinha), 0); });
}

TEST_F(CriterioExpedicaoTest, ALineItsOwnRulesRefuseKeepsTheDialogOpen) {
  Criterios(kLinha, [&] {
    // Makes the line itself invalid with no criterion pending, so the one message comes from
    // posting the line on the way out.
    Linha("CODIGO_EMPRESA").SetAsInteger(999);
    ui::DialogScript script;
    form->B_Sair->Click();
    EXPECT_EQ(script.Texts(), QStringList{"Informe uma empresa válida !"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->GetModalResult(), ui::mrNone);
    // Puts the valid company back so that the line no longer refuses when the helper closes the
    // dialog.
    Linha("CODIGO_EMPRESA").SetAsInteger(4);
  });
}

}  // namespace
}  // namespace duvka::exportorder::test
