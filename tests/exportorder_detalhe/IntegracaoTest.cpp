// The integration outbox as the editor writes and shows it: company 2 of the
// demo plant integrates its orders, company 1 does not. Order 851 has its
// inclusion processed, 853 its inclusion pending and 852 no row at all.
#include <gtest/gtest.h>

#include "OrderEditorFixture.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

// The outbox checks read the table through SQL instead of asking the editor's view, so they see
// what was really written. Steps run inside the open editor; what is checked after AlterOrder
// returns is the state left once the editor is closed.
class IntegracaoTest : public OrderEditorTest {
 protected:
  // Opens the editor on `order` as the list's "Altera" does, pointing the
  // outbox view at it first.
  void AlterOrder(int company, int order, std::function<void()> steps) {
    // The order comes first and the view second: the view is closed, given both parameters and
    // opened again, so that it already holds this order's rows when Alter runs the steps. With
    // parameters left from another order the labels and the send button would speak of that order.
    OpenOrders(company, order);
    dataset::Query& view = editor->Q_Integracao_OSGT;
    view.Close();
    view.ParamByName("chave").SetAsInteger(order);
    view.ParamByName("codigo_empresa").SetAsInteger(company);
    view.Open();
    Alter(std::move(steps));
  }
  // Clicks save without changing a field, so a test that counts queued rows counts saves and not
  // changes.
  void Save(int company, int order) {
    AlterOrder(company, order, [this] { editor->B_Grava->Click(); });
  }
  // The type and the status must both match, and the status is "P" unless given. A row whose
  // status moves on therefore drops out of the default count: after an update is set to "I",
  // Rows(851, "U") no longer counts it but Rows(851, "U", "I") does.
  int Rows(int order, const char* tipo, const char* status = "P") {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE CHAVE = " + std::to_string(order) +
                " AND TABELA = 'ORDEM_VENDA' AND TIPO_TRANSACAO = '" + tipo + "' AND STATUS_INTEGRACAO = '" +
                status + "'")
        .AsInteger();
  }
  // Writes a row behind the editor's back, always for company 2. The caller picks an id that no
  // other row has and gives the time as day/month/year hour:minute, since TO_DATE reads it in that
  // form.
  void Outbox(int id, int order, const char* tipo, const char* status, const std::string& when) {
    Execute("INSERT INTO DUVKA_VEN.INTEGRACAO_OSGT (ID_INTEGRACAO_OSGT, CODIGO_EMPRESA, TABELA, CHAVE, "
            "TIPO_TRANSACAO, DATA_TRANSACAO, STATUS_INTEGRACAO, USUARIO) VALUES (" +
            std::to_string(id) + ", 2, 'ORDEM_VENDA', " + std::to_string(order) + ", '" + tipo + "', TO_DATE('" +
            when + "', 'DD/MM/YYYY HH24:MI'), '" + status + "', 'DUVKA')");
  }
  // The send button and the labels and fields beside it are checked as one group, because they
  // show or hide together with the company's integration.
  std::vector<QWidget*> Controls() const {
    return {editor->B_Integrar_OSGT, editor->lblTipoExportacao, editor->dbTipoExportacao, editor->lblIntegracao,
            editor->dbIntegracao,    editor->lblOperacao,       editor->dbOperacao};
  }
};

TEST_F(IntegracaoTest, WithTheIntegrationOffNothingShowsAndSavingWritesNothing) {
  AlterOrder(1, 801, [&] {
    for (QWidget* control : Controls()) EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(editor->b_adiciona->isEnabled());
    editor->B_Grava->Click();
  });
  // No type or status is named here, unlike in Rows, so a row of whatever kind would fail the
  // test.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE CHAVE = 801").AsInteger(), 0);
}

TEST_F(IntegracaoTest, ANewOrderOffersTheSendWithTypeOneAndEmptyLabels) {
  OpenOrders(2);
  New([&] {
    for (QWidget* control : Controls()) EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_TRUE(editor->B_Integrar_OSGT->isEnabled());
    EXPECT_EQ(editor->dbIntegracao->text(), "");
    EXPECT_EQ(editor->dbOperacao->text(), "");
    EXPECT_EQ(Order("TIPO_EXPORTACAO_OSGT").AsString(), "01");
    EXPECT_EQ(editor->dbTipoExportacao->currentText(), "EXPORTACAO DIRETA");
    // The key is read while the new order is still open, before the save, so that the outbox can
    // be searched for exactly this order afterwards.
    const dataset::Variant id = Order("ID_ORDEM_VENDA").Value();
    editor->B_Grava->Click();
    // Saving a new order queues nothing by itself; the inclusion is written when the send button
    // is clicked, as the next test shows.
    EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE CHAVE = " + id.AsText()).AsInteger(), 0);
  });
}

TEST_F(IntegracaoTest, SendingWritesAPendingInclusionAfterSavingTheOrder) {
  AlterOrder(2, 852, [&] {
    EXPECT_TRUE(editor->B_Integrar_OSGT->isEnabled()) << "the order has no outbox row";
    // Leaves an unsaved change in the order. The send has to store it before it writes its outbox
    // row, otherwise the row would announce data that the order table does not have yet.
    TypeAndLeave(editor->edtDescricao, "CONTRAFILE RESFRIADO - ENVIADO");
    editor->B_Integrar_OSGT->Click();
    EXPECT_FALSE(editor->B_Integrar_OSGT->isEnabled());
    EXPECT_EQ(editor->dbIntegracao->text(), "PENDENTE");
    EXPECT_EQ(editor->dbOperacao->text(), "INCLUSÃO");
    EXPECT_EQ(editor->dbIntegracao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Read from the table, because the field in the editor would show the typed text even if
    // nothing had been saved.
    EXPECT_EQ(Read("SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 852").AsText(),
              "CONTRAFILE RESFRIADO - ENVIADO");
    // The send saves the order and then puts it back into edit, so the user can go on changing it
    // in the same editor.
    EXPECT_EQ(MainTable->State(), dataset::DataSetState::Edit);
    ui::test::SaveScreenshot(*editor, "exportorder", "F_OrdemVendaExportacaoDetalhe-Integracao");
  });
  EXPECT_EQ(Rows(852, "I"), 1);
  // User and company are joined into one text so that one read checks both columns of the single
  // row.
  EXPECT_EQ(Read("SELECT USUARIO || '/' || CODIGO_EMPRESA FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE CHAVE = 852").AsText(),
            "DUVKA/2");
}

TEST_F(IntegracaoTest, ASendIsRefusedWithoutATypeOrWhenTheOrdersCheckFails) {
  // Order 852 has no outbox row, so the button is enabled and only the missing type can stop the
  // send. The script lives in these steps alone, which keeps its texts apart from the second half.
  AlterOrder(2, 852, [&] {
    Order("TIPO_EXPORTACAO_OSGT").Clear();
    ui::DialogScript script;
    editor->B_Integrar_OSGT->Click();
    EXPECT_EQ(script.Texts(), QStringList{"Informe o tipo exportação!"});
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].type, ui::mtError);
    EXPECT_EQ(editor->dbIntegracao->text(), "");
  });
  // Makes the save of the order fail on purpose: the exception leaves the post before the record
  // is stored, and the send must then stop before its own insert.
  MainTable->BeforePost = [](dataset::DataSet&) { throw dataset::EDatabaseError("Informe o cliente!"); };
  // The exception thrown during the click ends up in the application's handler; an empty one takes
  // it without showing a box.
  ui::Application::Instance().SetOnException([](const std::exception&) {});
  AlterOrder(2, 852, [&] {
    editor->B_Integrar_OSGT->Click();
    // A failed send leaves everything as it was: the button can be clicked again and the order is
    // still in edit for the correction.
    EXPECT_TRUE(editor->B_Integrar_OSGT->isEnabled());
    EXPECT_EQ(MainTable->State(), dataset::DataSetState::Edit);
  });
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE CHAVE = 852").AsInteger(), 0);
}

// Each save of an order whose inclusion was processed queues one update,
// while none waits; other states of the inclusion queue nothing.
TEST_F(IntegracaoTest, SavesQueueAnUpdateOnlyOnceTheInclusionIsDoneAndNoneWaits) {
  // Gives order 852 an inclusion that ended in error, so the loop meets three states: pending for
  // 853, error for 852 and processed for 851.
  Outbox(9001, 852, "I", "E", "03/03/2026 09:00");
  struct Caso {
    int order;
    int saves;
    int updates;
  };
  // Order 851 is saved twice and still has one update: the first save queues it, the second finds
  // it pending and adds nothing. The other two orders get none, since their inclusion is not done.
  for (const Caso& c : {Caso{853, 1, 0}, Caso{852, 1, 0}, Caso{851, 2, 1}}) {
    for (int save = 0; save < c.saves; ++save) Save(2, c.order);
    EXPECT_EQ(Rows(c.order, "U"), c.updates) << "order " << c.order;
  }
  // Marks the waiting update as processed. The next save then queues a fresh one, which leaves one
  // pending and one processed row.
  Execute("UPDATE DUVKA_VEN.INTEGRACAO_OSGT SET STATUS_INTEGRACAO = 'I' WHERE CHAVE = 851 AND TIPO_TRANSACAO = 'U'");
  Save(2, 851);
  EXPECT_EQ(Rows(851, "U"), 1);
  EXPECT_EQ(Rows(851, "U", "I"), 1);
}

// Another workstation's save queued the update between this one's test and
// its insert: the outbox keeps one, and this save goes on.
TEST_F(IntegracaoTest, AnUpdateQueuedMeanwhileElsewhereIsNotQueuedTwice) {
  AlterOrder(2, 851, [&] {
    // Inserted after the view was opened, so the view knows nothing of this row, just as with a
    // save made on another machine.
    Outbox(9200, 851, "U", "P", "05/03/2026 10:00");
    dataset::Query& view = editor->Q_Integracao_OSGT;
    // The row is inserted straight into the view, past the editor's own test for a waiting update,
    // so the duplicate is met at the moment of writing.
    view.Insert();
    view.FieldByName("TIPO_TRANSACAO").SetAsString("U");
    view.Post();
    // The duplicate must not stay behind as a pending change of the view, or a later save would
    // try to write it again.
    EXPECT_FALSE(view.UpdatesPending());
  });
  EXPECT_EQ(Rows(851, "U"), 1);
}

TEST_F(IntegracaoTest, NovoSavesTheOrderWithoutQueuingAnUpdate) {
  AlterOrder(2, 851, [&] {
    editor->B_Novo->Click();
    EXPECT_EQ(MainTable->State(), dataset::DataSetState::Insert);
    EXPECT_EQ(editor->dbIntegracao->text(), "");
  });
  // Counts updates of all orders, so it covers both the order that B_Novo saved and the new one it
  // began.
  EXPECT_EQ(Read("SELECT COUNT(*) FROM DUVKA_VEN.INTEGRACAO_OSGT WHERE TIPO_TRANSACAO = 'U'").AsInteger(), 0);
}

TEST_F(IntegracaoTest, TheLatestRowShowsItsStatusInItsColour) {
  struct Caso {
    const char* status;
    const char* texto;
    QColor cor;
  };
  int day = 0;
  // The rows pile up on order 852, dated 01/04, 02/04 and 03/04/2026 with ids 9101 to 9103. In the
  // third pass a pending and a processed row are still there, so "ERRO" shows only if the newest
  // date wins.
  for (const Caso& c : {Caso{"P", "PENDENTE", QColor(0, 0, 128)}, Caso{"I", "REALIZADA", QColor(0, 128, 0)},
                        Caso{"E", "ERRO", QColor(255, 0, 0)}}) {
    ++day;
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    Outbox(9100 + day, 852, "I", c.status, "0" + std::to_string(day) + "/04/2026 10:00");
    DUVKA_FALSE_WARNING_END
    AlterOrder(2, 852, [&] {
      EXPECT_EQ(editor->dbIntegracao->text(), c.texto);
      EXPECT_EQ(editor->dbOperacao->text(), "INCLUSÃO");
      EXPECT_EQ(editor->dbIntegracao->palette().color(QPalette::WindowText), c.cor) << c.texto;
      // An inclusion in error still counts as a row, so the send stays disabled for it as well.
      EXPECT_FALSE(editor->B_Integrar_OSGT->isEnabled()) << "the order has a row";
    });
  }
}

}  // namespace
}  // namespace duvka::exportorder::test
