// Messages of the export order editor that a user leaves once and for all:
// the commission group that refuses entry, a refused save, a refusal of a
// field shown once, and what is still being typed when a button acts. The
// boxes are real message boxes, pressed as a user presses them.
#include <QApplication>

#include "OrderEditorFixture.h"
#include "data/U_DUVKA.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "support/AnsweringUser.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using duvka::test::AnsweringUser;

// Compared whole with what the box shows, so the spelling and the line break must stay exactly as
// the editor writes them.
constexpr const char* kComissao =
    "Não é possivel aterar a comissão de uma ordem de venda que ja gerou invoices!\nAltere a comissão dentro do "
    "detalhe invoice!";
constexpr const char* kPerguntaGravar = "Dados alterados. Deseja gravar o registro?";
constexpr const char* kSemDescricao = "ATENÇÃO: É necessário informar o Descrição da Ordem de Venda.";

class MensagensTest : public OrderEditorTest {
 protected:
  // The order list's rule for the description, standing in for the list's checks.
  void RegraDaDescricao() {
    // The handler in place is copied into `regras` before the new one replaces it; calling
    // MainTable->BeforePost from inside instead would call this handler again without end. With a
    // description filled in, the order goes on to the rules it already had.
    MainTable->BeforePost = [regras = MainTable->BeforePost, this](dataset::DataSet& order) {
      if (order.FieldByName("DESCRICAO").AsString().empty()) {
        ui::MessageDlg(kSemDescricao, ui::mtWarning, {ui::mbOK});
        // Focus is set before Abort, because nothing after Abort runs: neither the focus change
        // nor `regras` would be reached.
        data::U_DUVKA::FocaControle(editor->edtDescricao);
        dataset::Abort();
      }
      regras(order);
    };
  }
  // Empties the field by keyboard and leaves the focus in it, so the button pressed next meets an
  // edit the user has not yet left.
  void ApagaDescricao() {
    editor->edtDescricao->setFocus();
    editor->edtDescricao->selectAll();
    ui::test::PressKey(Qt::Key_Delete);
  }
  // Asks the database rather than MainTable, so a change still pending in the editor is not taken
  // for a saved one. `column` goes into the SQL as it is: pass only literal column names.
  std::string Stored(const char* column, int order) {
    return Read(std::string("SELECT ") + column + " FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = " +
                std::to_string(order))
        .AsText();
  }
};

struct Resposta {
  const char* nome;
  AnsweringUser::Way way;
  // Named only for Way::Button; the two keyboard answers leave it null.
  const char* button = nullptr;
};
const Resposta kRespostas[] = {{"OK clicked", AnsweringUser::Way::Button, "OK"},
                               {"Return", AnsweringUser::Way::Return},
                               {"Escape", AnsweringUser::Way::Escape}};

TEST_F(MensagensTest, TheLockedCommissionGroupSaysSoOnceAndLetsTheUserGoOn) {
  struct Entrada {
    const char* nome;
    // A plain function pointer, so the entries below cannot capture and get the editor as their
    // argument.
    void (*entra)(TF_OrdemVendaExportacaoDetalhe& editor);
  };
  const Entrada entradas[] = {
      {"click", [](TF_OrdemVendaExportacaoDetalhe& e) { e.DBEdit13->setFocus(Qt::MouseFocusReason); }},
      {"tab from the control before the group",
       [](TF_OrdemVendaExportacaoDetalhe& e) {
         // Walks back from DBEdit12 to the nearest control outside the group that Tab can reach,
         // visible and enabled, so that one Tab from it enters the group. The focus chain is a
         // ring: the loop ends only because such a control exists.
         QWidget* antes = e.DBEdit12->previousInFocusChain();
         while (e.GroupBoxComissao->isAncestorOf(antes) || !(antes->focusPolicy() & Qt::TabFocus) ||
                !antes->isVisible() || !antes->isEnabled())
           antes = antes->previousInFocusChain();
         antes->setFocus(Qt::TabFocusReason);
         ui::test::PressKey(Qt::Key_Tab);
       }},
  };
  OpenOrders(1, 700);
  // Two ways in times three answers gives six rounds on the same open order, each with its own
  // Alter and Leave.
  for (const Entrada& entrada : entradas)
    for (const Resposta& resposta : kRespostas) {
      SCOPED_TRACE(std::string(entrada.nome) + ", " + resposta.nome);
      Alter([&] {
        editor->PageControl2->SetActivePage(editor->tabNegociacao);
        AnsweringUser boxes(resposta.way, resposta.button);
        entrada.entra(*editor);
        AnsweringUser::Settle();
        // The list must match exactly, so a refusal shown a second time fails here too.
        EXPECT_EQ(boxes.Texts(), QStringList{kComissao});
        QWidget* foco = editor->focusWidget();
        ASSERT_NE(foco, nullptr);
        // Focus left inside the group would mean the user is still held by the refusal.
        EXPECT_FALSE(editor->GroupBoxComissao->isAncestorOf(foco)) << foco->objectName().toStdString();
        Leave();
      });
    }
}

TEST_F(MensagensTest, ARefusedSaveIsShownOnceAndAsksNothingUntilTheUserCloses) {
  OpenOrders(1, 700);
  RegraDaDescricao();
  for (const Resposta& resposta : kRespostas) {
    SCOPED_TRACE(resposta.nome);
    Alter([&] {
      // The inner block ends the first AnsweringUser before `fecha` is made, so the question on
      // closing is answered by "Não" alone. That answer drops the emptied description, and the
      // next round starts from the stored one.
      ApagaDescricao();
      {
        AnsweringUser boxes(resposta.way, resposta.button);
        editor->B_Grava->Click();
        AnsweringUser::Settle();
        EXPECT_EQ(boxes.Texts(), QStringList{kSemDescricao});
      }
      EXPECT_TRUE(editor->isVisible());
      EXPECT_EQ(editor->focusWidget(), editor->edtDescricao);
      AnsweringUser fecha(AnsweringUser::Way::Button, "Não");
      editor->B_Sair->Click();
      AnsweringUser::Settle();
      EXPECT_EQ(fecha.Texts(), QStringList{kPerguntaGravar});
      EXPECT_TRUE(Closing());
    });
  }
  EXPECT_EQ(Stored("DESCRICAO", 700), "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
}

TEST_F(MensagensTest, AnInactiveNotifiedPartyIsRefusedOnceByOneClickOnGrava) {
  // Customer 101 has no party: it is refused as an inactive one.
  OpenOrders(1, 700);
  ui::DialogScript script;
  Alter([&] {
    editor->PageControl1->SetActivePage(editor->TabDados);
    editor->DBEdit15->setFocus();
    editor->DBEdit15->selectAll();
    ui::test::TypeText(editor->DBEdit15, "101");
    // Pressed with the typed code not yet left, so leaving the field and saving could each refuse
    // it; exactly one message is accepted.
    editor->B_Grava->Click();
    QApplication::processEvents();
    ASSERT_EQ(script.Texts().size(), 1) << script.Texts().join('|').toStdString();
    EXPECT_EQ(editor->focusWidget(), editor->DBEdit15);
    Leave();
  });
  EXPECT_NE(Read("SELECT CODIGO_NOTIFICADO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").AsText(), "101");
}

TEST_F(MensagensTest, GravaSavesWhatIsStillBeingTypedInAMemo) {
  OpenOrders(1, 700);
  Alter([&] {
    data::U_DUVKA::FocaControle(editor->DBMemo3);
    ASSERT_EQ(QApplication::focusWidget(), editor->DBMemo3);
    // Nothing moves on from the memo after the typing, so the save itself has to collect the text.
    ui::test::TypeText(editor->DBMemo3, "BANCO DO CLIENTE");
    ui::DialogScript script;
    editor->B_Grava->Click();
    EXPECT_TRUE(Closing()) << script.Texts().join('|').toStdString();
  });
  // Searched for within the column, since the typing may join text the memo already held.
  EXPECT_NE(Stored("BANCO_EXTERIOR", 700).find("BANCO DO CLIENTE"), std::string::npos);
}

// "Encerrar Expedição" saves the order with what is typed: the description
// being emptied is refused, and nothing is stamped.
TEST_F(MensagensTest, ClosingTheShippingSavesTheDescriptionBeingTyped) {
  OpenOrders(1, 700);
  RegraDaDescricao();
  ui::DialogScript script;
  Alter([&] {
    ApagaDescricao();
    ASSERT_TRUE(editor->SpeedButton15->isEnabled());
    editor->SpeedButton15->Click();
    EXPECT_EQ(script.Texts(), QStringList{kSemDescricao});
    // The caption still offers to close the shipping, so the refused save stopped the button's
    // action before its end.
    EXPECT_EQ(editor->SpeedButton15->text(), "&Encerrar Expedição");
    Leave();
  });
  EXPECT_TRUE(Read("SELECT DATA_CONCLUSAO_EXPEDICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 700").IsNull());
  EXPECT_EQ(Stored("DESCRICAO", 700), "CORTES BOVINOS CONGELADOS - PAIS EXEMPLO");
}

}  // namespace
}  // namespace duvka::exportorder::test
