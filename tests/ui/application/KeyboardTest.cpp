/*
 * Drives a small form with simulated keys to check where Enter moves the focus and which menu item
 * a shortcut runs. The form previews keys and hands them to NextFieldOnEnter, with the rule for
 * memos chosen at construction; a menu item whose shortcut matches takes the key before that. A
 * test first disables or hides controls and builds its menus, then calls ShowActive, because the
 * focus checks need an active window. The last test saves a picture of the form and reads it back.
 */
#include "platform/ui/application/Keyboard.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "ui/Modal.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

class KeyboardTest : public UiTest {};

// Edit1, Edit2, Memo1, a grid of three columns, Edit3, in tab order.
struct FieldsForm : Form {
  explicit FieldsForm(MemoEnter memo) {
    KeyPreview = true;
    // The memo rule is captured by value because keys arrive long after the constructor's argument
    // is gone.
    OnKeyPress = [this, memo](QChar& key) { NextFieldOnEnter(*this, key, memo); };
    auto* layout = new QVBoxLayout(this);
    Edit1 = Add<QLineEdit>(layout, "Edit1");
    Edit2 = Add<QLineEdit>(layout, "Edit2");
    Memo1 = Add<QPlainTextEdit>(layout, "Memo1");
    Grid = Add<QTableView>(layout, "DBGrid1");
    Edit3 = Add<QLineEdit>(layout, "Edit3");
    model.setColumnCount(3);
    model.setRowCount(2);
    Grid->setModel(&model);
  }
  template <typename Control>
  Control* Add(QVBoxLayout* layout, const char* name) {
    // Qt's default tab order is the order in which children are created, so the sequence of Add
    // calls is the path Enter walks. The form, as parent, deletes the control.
    auto* control = new Control(this);
    control->setObjectName(name);
    layout->addWidget(control);
    return control;
  }
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPlainTextEdit* Memo1;
  QTableView* Grid;
  QLineEdit* Edit3;
  QStandardItemModel model;
};

void ShowActive(QWidget* form) {
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

TEST_F(KeyboardTest, EnterMovesToTheNextFieldStaysInAMemoAndWalksTheGridColumns) {
  FieldsForm form(MemoEnter::NewLine);
  ShowActive(&form);
  form.Edit1->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.Edit2);
  PressKey(Qt::Key_Enter);
  EXPECT_EQ(Focused(), form.Memo1);
  TypeText(form.Memo1, "linha");
  PressKey(Qt::Key_Return);
  TypeText(form.Memo1, "outra");
  EXPECT_EQ(Focused(), form.Memo1);
  EXPECT_EQ(form.Memo1->toPlainText(), QString("linha\noutra"));

  form.Grid->setFocus();
  // With three columns, Enter goes from column 1 to 2 and then wraps to column 0 of the same row,
  // the focus staying in the grid.
  form.Grid->setCurrentIndex(form.model.index(1, 1));
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form.Grid->currentIndex().column(), 2);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.Grid);
  EXPECT_EQ(form.Grid->currentIndex(), form.model.index(1, 0));

  // Edit3 is last in the tab order, so Enter wraps round to Edit1.
  form.Edit3->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.Edit1);
}

TEST_F(KeyboardTest, WhereTheFormSaysSoEnterLeavesTheMemoToo) {
  FieldsForm form(MemoEnter::NextField);
  ShowActive(&form);
  form.Memo1->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.Grid);
  // The empty memo shows that the Enter that moved the focus left no line break behind.
  EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
}

TEST_F(KeyboardTest, EnterSkipsDisabledAndHiddenControls) {
  FieldsForm form(MemoEnter::NewLine);
  form.Edit2->setEnabled(false);
  // An explicit hide() before the form is shown survives form->show(), so the memo stays out of
  // the tab order.
  form.Memo1->hide();
  ShowActive(&form);
  form.Edit1->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Focused(), form.Grid);
}

TEST_F(KeyboardTest, AControlsMenuShortcutWinsOverTheFormsAndDisabledItemsDoNothing) {
  FieldsForm form(MemoEnter::NewLine);
  QStringList ran;
  auto* formMenu = new PopupMenu(&form, "PopupMenu1");
  MenuItem* novo = formMenu->AddItem("Novo1", "&Novo", Qt::Key_Insert, [&] { ran << "Novo1"; });
  MenuItem* sair = formMenu->AddItem("Sair1", "&Sair", Qt::Key_Escape, [&] { ran << "Sair1"; });
  // An invisible item keeps its shortcut: Escape is still expected to run Sair1.
  sair->setVisible(false);
  form.SetPopupMenu(formMenu);
  auto* gridMenu = new PopupMenu(&form, "PopupMenu2");
  gridMenu->AddItem("Adiciona1", "&Adiciona", Qt::Key_Insert, [&] { ran << "Adiciona1"; });
  gridMenu->AddItem("Modifica1", "&Modifica", Qt::Key_Return, [&] { ran << "Modifica1"; });
  gridMenu->AttachTo(form.Grid);
  ShowActive(&form);

  form.Edit1->setFocus();
  PressKey(Qt::Key_Insert);
  PressKey(Qt::Key_Escape);
  form.Grid->setFocus();
  // Column 1 is not the last, so an Enter that reached the form would show as a move to column 2.
  form.Grid->setCurrentIndex(form.model.index(0, 1));
  PressKey(Qt::Key_Insert);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form.Grid->currentIndex().column(), 1) << "the menu took Enter before the form";
  // Once disabled, Novo1 must add no fifth entry to the list checked below.
  novo->setEnabled(false);
  form.Edit1->setFocus();
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(ran, QStringList({"Novo1", "Sair1", "Adiciona1", "Modifica1"}));
}

TEST_F(KeyboardTest, ASmallFormIsSavedAsAPictureForAPersonToLookAt) {
  FieldsForm form(MemoEnter::NewLine);
  form.setWindowTitle("Teste de navegação");
  form.resize(320, 360);
  ShowActive(&form);
  TypeText(form.Edit1, "Exportação");
  TypeText(form.Memo1, "Observações da ordem");
  const QPixmap picture = form.grab();
  // Under the build tree: DUVKA_BINARY_DIR, else the test's working folder there.
  const QString buildTree = qEnvironmentVariable("DUVKA_BINARY_DIR", QDir::currentPath());
  const QDir folder(buildTree + "/test-artifacts/ui");
  ASSERT_TRUE(folder.mkpath("."));
  const QString path = folder.filePath("fields-form.png");
  ASSERT_TRUE(picture.save(path));
  // Reading the file back proves that a decodable image of the same pixel size reached the disk.
  EXPECT_EQ(QImage(path).size(), picture.size());
  EXPECT_GT(picture.width(), 100);
}

}  // namespace
}  // namespace duvka::ui::test
