/*
 * Runs a record editor against a list with cached updates and checks what reaches the database,
 * what stays pending and what the user is asked. NovoRegistro, AlteraRegistro and ConsultaRegistro
 * return only once the editor closes, so each test first hands its typing and clicks to WhenShown
 * and then makes the call. List and editor share one dataset: the editor's controls are bound to
 * the list's data source, and saving applies the list's cache. Errors raised in click handlers go
 * to the application's exception hook and are gathered in `errors_`.
 */
#include "forms/xe/C_DetailGridXE.h"

#include <QPlainTextEdit>

#include "SecondConnectionFixture.h"
#include "forms/xe/C_EntryGridXE.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::forms {
namespace {

using sql::Value;
using ui::test::TypeText;
using ui::test::WhenShown;

// The notification processes, listed as a descendant list does.
class ListaProcessos : public TCF_EntryGridXE {
 public:
  ListaProcessos() : TCF_EntryGridXE(nullptr) {
    // The text makes four lines. The marker comments are kept in the SQL because a click on a
    // column title finds its place by them and replaces the ORDER BY line.
    MainTable.SQL.SetText(
        "SELECT ID_PROCESSO_NOTIFICACAO, DESCRICAO FROM DUVKA.PROCESSO_NOTIFICACAO\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY ID_PROCESSO_NOTIFICACAO");
    // Posted rows stay in memory until they are applied, which is why a record can be posted and
    // still be pending or be refused later.
    MainTable.CachedUpdates = true;
    MainTable.UpdateOptions.UpdateTableName = "DUVKA.PROCESSO_NOTIFICACAO";
    MainTable.Open();
    // Leaves the id as the only field in the WHERE clause of updates and deletes.
    SetFlagKey(MainTable, {"ID_PROCESSO_NOTIFICACAO"});
  }
};

// Its record editor, binding the form events as descendants do.
class EditorProcesso : public TCF_DetailGridXE {
 public:
  explicit EditorProcesso(ui::DataSource& lista) : TCF_DetailGridXE(nullptr) {
    edtId = new ui::DBEdit(this, "edtId");
    edtId->Bind(&lista, "ID_PROCESSO_NOTIFICACAO");
    edtDescricao = new ui::DBEdit(this, "edtDescricao");
    edtDescricao->Bind(&lista, "DESCRICAO");
    memo = new QPlainTextEdit(this);
    grid = new ui::DBGrid(this, "DBGrid1");
    grid->SetDataSource(&lista);
    for (QWidget* control : {static_cast<QWidget*>(edtId), static_cast<QWidget*>(edtDescricao),
                             static_cast<QWidget*>(memo), static_cast<QWidget*>(grid)})
      Body->addWidget(control);
    // The focus has to start here each time the window is shown, also when the editor is reused.
    SetActiveControl(edtId);
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    FormCreate();
  }
  ui::DBEdit* edtId;
  ui::DBEdit* edtDescricao;
  QPlainTextEdit* memo;
  ui::DBGrid* grid;
};

class DetailGridXETest : public test::SecondConnectionFixture {
 protected:
  DetailGridXETest() {
    ui::Application::Instance().SetOnException([this](const std::exception& e) { errors_.push_back(e.what()); });
  }
  // Reads the table itself, not the rows cached in the list. An id that does not exist gives a
  // null value, which the tests use to check for absence.
  Value Descricao(int id) {
    return Observer().QueryValue("SELECT DESCRICAO FROM DUVKA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = :1",
                                 {{"1", Value::Integer(id)}});
  }
  // Returns a value only so that it can initialize `seeded_`.
  bool Seed() {
    Observer().Execute("DELETE FROM DUVKA.PROCESSO_NOTIFICACAO");
    Observer().Execute("INSERT INTO DUVKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (1, 'Compras')");
    Observer().Execute("INSERT INTO DUVKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (2, 'Vendas')");
    return true;
  }
  std::vector<std::string> errors_;
  // Must stay above `lista_`: members are initialized in the order of declaration, and the list
  // opens its query while it is being constructed, so the two rows have to exist by then.
  // `editor_` comes last because it binds to the list's data source.
  bool seeded_ = Seed();
  ListaProcessos lista_;
  EditorProcesso editor_{lista_.dsMainTable};
};

TEST_F(DetailGridXETest, ANewRecordIsSavedAndCommittedOnGrava) {
  WhenShown(&editor_, [&] {
    EXPECT_EQ(ui::test::Focused(), editor_.edtId);
    TypeText(editor_.edtId, "3");
    ui::test::PressKey(Qt::Key_Return);
    EXPECT_EQ(ui::test::Focused(), editor_.edtDescricao);
    TypeText(editor_.edtDescricao, "Expedição");
    editor_.memo->setFocus();
    // Return moves on from the edits, but in this form's memo it is a line break, unlike in the
    // single-record form.
    ui::test::PressKey(Qt::Key_Return);
    EXPECT_EQ(editor_.memo->toPlainText(), QString("\n"));
    // Grava has to close the window by itself, since nothing else here would let NovoRegistro
    // return.
    editor_.B_Grava->Click();
  });
  editor_.NovoRegistro(lista_.MainTable);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(Descricao(3), Value::Text("Expedição"));
  EXPECT_FALSE(Session().InTransaction());
  EXPECT_FALSE(lista_.MainTable.UpdatesPending());
  EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(DetailGridXETest, AnEditorReusedForAnotherRecordStoresEverythingTypedInIt) {
  // One visit: the id typed over the one shown (when there is one), Enter,
  // the description typed over, then Grava, or Sair answered No.
  struct Visit {
    int row;  // 0 for a new record
    const char* id;
    const char* descricao;
    bool save;
  };
  struct Case {
    const char* name;
    std::vector<Visit> visits;
    std::vector<std::pair<int, const char*>> stored;
    std::vector<int> absent;
  };
  // In the first case record 1 is saved untouched and record 2 gets id 20, so 2 must be gone. In
  // the last, 12 is abandoned and must not come back when 13 is saved. The table is not filled
  // again between cases, so each one uses new ids.
  for (const Case& c : {Case{"edit then edit", {{1, "", "", true}, {2, "20", "Vendas externas", true}},
                             {{20, "Vendas externas"}, {1, "Compras"}}, {2}},
                        Case{"new then new", {{0, "10", "Expedição", true}, {0, "11", "Faturamento", true}},
                             {{10, "Expedição"}, {11, "Faturamento"}}, {}},
                        Case{"abandoned then new", {{0, "12", "Fiscal", false}, {0, "13", "Logística", true}},
                             {{13, "Logística"}}, {12}}}) {
    SCOPED_TRACE(c.name);
    for (const Visit& visit : c.visits) {
      script_.Answer(ui::mrNo);
      WhenShown(&editor_, [&] {
        // The previous visit ended in another control, so this fails if the editor reopens where
        // it was left.
        ASSERT_EQ(ui::test::Focused(), editor_.edtId);
        if (*visit.id) {
          editor_.edtId->selectAll();
          // Types into whatever has the focus, as a user would, so a control that lost its link to
          // the record shows up as missing data.
          TypeText(ui::test::Focused(), visit.id);
        }
        ui::test::PressKey(Qt::Key_Return);
        ASSERT_EQ(ui::test::Focused(), editor_.edtDescricao);
        if (*visit.descricao) {
          editor_.edtDescricao->selectAll();
          TypeText(ui::test::Focused(), visit.descricao);
        }
        (visit.save ? editor_.B_Grava : editor_.B_Sair)->Click();
      });
      if (visit.row == 0) {
        editor_.NovoRegistro(lista_.MainTable);
      } else {
        ASSERT_TRUE(lista_.MainTable.Locate("ID_PROCESSO_NOTIFICACAO", {dataset::Variant::Integer(visit.row)}));
        editor_.AlteraRegistro(lista_.MainTable);
      }
      ASSERT_FALSE(editor_.isVisible());
    }
    for (const auto& [id, descricao] : c.stored) EXPECT_EQ(Descricao(id), Value::Text(descricao)) << id;
    for (int id : c.absent) EXPECT_TRUE(Descricao(id).IsNull()) << id;
    // An id that was typed but never reached its field could leave a row without one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO IS NULL"), 0);
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(DetailGridXETest, AFailingApplyCommitsNothingAndLeavesTheRecordEditable) {
  // Puts a valid change to record 1 in the cache ahead of the bad row. The apply then has two rows
  // to write, and the failure of the second must also undo the first.
  lista_.MainTable.Edit();
  lista_.MainTable.FieldByName("DESCRICAO").SetAsString("Compras diretas");
  lista_.MainTable.Post();
  script_.Answer(ui::mrNo);
  WhenShown(&editor_, [&] {
    // Id 2 is already in the table, so the insert is refused.
    TypeText(editor_.edtId, "2");
    editor_.edtDescricao->setFocus();
    TypeText(editor_.edtDescricao, "Duplicado");
    editor_.B_Grava->Click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(editor_.isVisible());
    // The state is Edit and not Insert because the new row was already posted to the cache when
    // the apply failed.
    EXPECT_EQ(lista_.MainTable.State(), dataset::DataSetState::Edit);
    EXPECT_EQ(lista_.MainTable.FieldByName("DESCRICAO").AsString(), "Duplicado");
    EXPECT_FALSE(Session().InTransaction());
    editor_.B_Sair->Click();
  });
  editor_.NovoRegistro(lista_.MainTable);
  ASSERT_EQ(script_.Shown().size(), 1u);
  EXPECT_EQ(script_.Shown()[0].text, QString("Dados alterados. Deseja gravar o registro?"));
  EXPECT_EQ(Descricao(1), Value::Text("Compras"));
  EXPECT_EQ(Descricao(2), Value::Text("Vendas"));
  // Answering "No" drops the whole cache: the duplicate row and the earlier change to record 1 as
  // well.
  EXPECT_FALSE(lista_.MainTable.UpdatesPending());
  EXPECT_EQ(lista_.MainTable.RecordCount(), 2);
}

// A row being typed in a grid beside the record is pending as the record is:
// the window's X asks first, before anything is written; "Sim" writes the
// row, "Não" drops it, "Cancela" stays with it being typed.
TEST_F(DetailGridXETest, LeavingWithAGridRowBeingTypedAsksBeforeWritingIt) {
  // The table starts with two rows and a third is being typed. "Sim" posts it, giving 3; "Não"
  // cancels it, leaving 2. "Cancela" also counts 2, because a row still in Insert state is not
  // counted yet.
  struct Case {
    ui::ModalResult answer;
    int rows;  // after the answer
    dataset::DataSetState state;
  };
  const Case cases[] = {{ui::mrYes, 3, dataset::DataSetState::Browse},
                        {ui::mrNo, 2, dataset::DataSetState::Browse},
                        {ui::mrCancel, 2, dataset::DataSetState::Insert}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Needed on each pass, because the "Sim" case writes row 7 to the table.
    Seed();
    dataset::Query linhas(&data::SecondConnectionSession(), "Q_Linhas");
    linhas.SQL.SetText("SELECT ID_PROCESSO_NOTIFICACAO, DESCRICAO FROM DUVKA.PROCESSO_NOTIFICACAO");
    linhas.UpdateOptions.UpdateTableName = "DUVKA.PROCESSO_NOTIFICACAO";
    linhas.Open();
    ui::DataSource dsLinhas(&linhas);
    // Owned here although the editor is its Qt parent: it is destroyed at the end of the pass,
    // before the data source and query declared above it, and its destructor takes it off the
    // parent.
    auto grade = std::make_unique<ui::DBGrid>(&editor_, "grdLinhas");
    grade->SetDataSource(&dsLinhas);
    editor_.Body->addWidget(grade.get());
    const qsizetype asked = script_.Shown().size();
    script_.Answer(c.answer);
    WhenShown(&editor_, [&] {
      linhas.Append();
      linhas.FieldByName("ID_PROCESSO_NOTIFICACAO").SetAsInteger(7);
      linhas.FieldByName("DESCRICAO").SetAsString("Embarque");
      editor_.close();
      EXPECT_EQ(script_.Shown().size(), asked + 1);
      EXPECT_EQ(linhas.RecordCount(), c.rows);
      EXPECT_EQ(linhas.State(), c.state);
      // Only "Cancela" gets past this line. The window must still be closed or AlteraRegistro
      // would not return, and with the row cancelled first the second close has nothing to ask
      // about.
      if (!editor_.isVisible()) return;
      linhas.Cancel();
      editor_.close();
    });
    editor_.AlteraRegistro(lista_.MainTable);
    EXPECT_EQ(script_.Shown().size(), asked + 1) << "asked once";
    EXPECT_EQ(script_.Shown().back().text, QString("Dados alterados. Deseja gravar o registro?"));
  }
}

TEST_F(DetailGridXETest, DeletingAsksOrTakesTheAnswerAndAFailedDeleteRollsBack) {
  SetRights(0, 0, 0);
  // With true the user is asked and the last argument does not decide; with false that argument is
  // the answer. Both calls here end in "No", yet only the first shows a question.
  script_.Answer(ui::mrNo);
  editor_.ExcluiRegistro(lista_.MainTable, true, 0);
  editor_.ExcluiRegistro(lista_.MainTable, false, ui::mrNo);
  EXPECT_EQ(Descricao(1), Value::Text("Compras"));
  ASSERT_EQ(script_.Shown().size(), 1u);
  EXPECT_EQ(script_.Shown()[0].text, QString("Deseja excluir registro?"));

  editor_.ExcluiRegistro(lista_.MainTable, false, ui::mrYes);
  EXPECT_TRUE(Descricao(1).IsNull());
  EXPECT_FALSE(Session().InTransaction());

  // The list still holds record 2 after it is removed behind its back, so the delete finds no row
  // and throws.
  Observer().Execute("DELETE FROM DUVKA.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 2");
  EXPECT_ANY_THROW(editor_.ExcluiRegistro(lista_.MainTable, false, ui::mrYes));
  EXPECT_FALSE(Session().InTransaction());
  EXPECT_EQ(lista_.MainTable.RecordCount(), 0) << "the record another user deleted leaves the list";
}

// Asked on an empty table (by any answer, for any right), a delete does
// nothing: no question, no error, no transaction left open.
TEST_F(DetailGridXETest, DeletingOnAnEmptyTableDoesNothing) {
  Observer().Execute("DELETE FROM DUVKA.PROCESSO_NOTIFICACAO");
  // Reopened because the list would otherwise keep showing the rows it had already fetched.
  lista_.MainTable.Close();
  lista_.MainTable.Open();
  ASSERT_TRUE(lista_.MainTable.IsEmpty());
  // A 1 forbids deleting, which on a table with rows shows a message and throws; the check for an
  // empty table has to come before the check of the right.
  for (const int rights : {0, 1}) {
    SetRights(0, 0, rights);
    editor_.ExcluiRegistro(lista_.MainTable, true, 0);
    editor_.ExcluiRegistro(lista_.MainTable, false, ui::mrYes);
  }
  EXPECT_TRUE(script_.Shown().empty());
  EXPECT_TRUE(errors_.empty());
  EXPECT_FALSE(Session().InTransaction());
  EXPECT_EQ(lista_.MainTable.State(), dataset::DataSetState::Browse);
}

TEST_F(DetailGridXETest, WithoutTheUpdateRightTheRecordIsReadOnlyUntilTheNextNewRecord) {
  // Disabled in advance to show that the read-only mode restores the state it found: this item
  // must still be disabled when the others come back.
  editor_.Exclui1->setEnabled(false);
  SetRights(0, 1, 0);
  WhenShown(&editor_, [&] {
    EXPECT_FALSE(editor_.B_Grava->isEnabled());
    EXPECT_FALSE(editor_.B_Novo->isEnabled());
    EXPECT_FALSE(editor_.Grava1->isEnabled());
    EXPECT_FALSE(editor_.Adiciona1->isEnabled());
    EXPECT_TRUE(editor_.B_Sair->isEnabled());
    EXPECT_TRUE(editor_.Sair1->isEnabled());
    EXPECT_TRUE(editor_.grid->ReadOnly());
    // The typing must have no effect on a read-only record. If it changed anything, leaving would
    // bring up the question about saving.
    TypeText(editor_.edtDescricao, " alterada");
    editor_.B_Sair->Click();
  });
  editor_.AlteraRegistro(lista_.MainTable);
  EXPECT_TRUE(script_.Shown().empty());
  EXPECT_EQ(lista_.MainTable.State(), dataset::DataSetState::Browse);
  EXPECT_EQ(Descricao(1), Value::Text("Compras"));

  SetRights(0, 0, 0);
  WhenShown(&editor_, [&] {
    EXPECT_TRUE(editor_.B_Grava->isEnabled());
    EXPECT_TRUE(editor_.Adiciona1->isEnabled());
    EXPECT_FALSE(editor_.Exclui1->isEnabled());
    EXPECT_FALSE(editor_.grid->ReadOnly());
    editor_.B_Sair->Click();
  });
  script_.Answer(ui::mrNo);
  editor_.NovoRegistro(lista_.MainTable);
}

TEST_F(DetailGridXETest, AProhibitedNewRecordOrDeleteIsRefusedWithAMessage) {
  struct Case {
    int noInsert, noDelete;
    std::function<void()> action;
    const char* message;
  };
  // The message alone is not enough: EAbort must also reach the caller, so that code after the
  // call does not go on as if the action had been done.
  for (const Case& c : {Case{1, 0, [&] { editor_.NovoRegistro(lista_.MainTable); },
                             "Usuário sem permissão para incluir registros."},
                        Case{0, 1, [&] { editor_.ExcluiRegistro(lista_.MainTable, false, ui::mrYes); },
                             "Usuário sem permissão para excluir registros."}}) {
    SetRights(c.noInsert, 0, c.noDelete);
    const std::size_t shown = script_.Shown().size();
    EXPECT_THROW(c.action(), dataset::EAbort);
    ASSERT_EQ(script_.Shown().size(), shown + 1);
    EXPECT_EQ(script_.Shown().back().text, QString(c.message));
    EXPECT_FALSE(editor_.isVisible());
    EXPECT_EQ(lista_.MainTable.State(), dataset::DataSetState::Browse);
    EXPECT_EQ(Descricao(1), Value::Text("Compras"));
  }
}

TEST_F(DetailGridXETest, ViewingDisablesSavingOnlyWhileShown) {
  // Another item disabled beforehand, which closing the view must not enable.
  editor_.Novo1->setEnabled(false);
  WhenShown(&editor_, [&] {
    // Buttons are widgets and menu items are actions, with only QObject as a common base, so the
    // state is read through the "enabled" property that both have.
    for (QObject* control : std::vector<QObject*>{editor_.B_Grava, editor_.B_Novo, editor_.Grava1, editor_.Novo1})
      EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
    EXPECT_EQ(lista_.MainTable.State(), dataset::DataSetState::Browse);
    editor_.B_Sair->Click();
  });
  editor_.ConsultaRegistro(lista_.MainTable);
  EXPECT_TRUE(editor_.B_Grava->isEnabled());
  EXPECT_TRUE(editor_.Grava1->isEnabled());
  EXPECT_FALSE(editor_.Novo1->isEnabled());
  EXPECT_TRUE(script_.Shown().empty());
}

TEST_F(DetailGridXETest, ATitleClickOrdersTheGridsQueryByItsColumn) {
  // This row has the highest id but the first description in the alphabet, so it comes first only
  // if the query was really run again in the new order.
  Observer().Execute("INSERT INTO DUVKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (3, 'Aprovação')");
  editor_.CliqueTitulo(editor_.grid, 1);
  // Still four lines: the old ORDER BY line was replaced, not followed by a second one.
  EXPECT_EQ(lista_.MainTable.SQL.Count(), 4);
  EXPECT_EQ(lista_.MainTable.SQL[lista_.MainTable.SQL.Count() - 1], "ORDER BY \"DESCRICAO\"");
  EXPECT_EQ(lista_.MainTable.SQL[lista_.MainTable.SQL.Count() - 2], "/* Clausula ORDER BY */");
  ASSERT_TRUE(lista_.MainTable.Active());
  EXPECT_EQ(lista_.MainTable.FieldByName("DESCRICAO").AsString(), "Aprovação");
}

}  // namespace
}  // namespace duvka::forms
