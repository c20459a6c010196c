/*
 * Drives a small two-button form through showing, closing and failing handlers, and checks modal
 * results, error reporting, click guarding, the clipboard, the wait cursor and the disabled look.
 * The modal tests register their actions with WhenShown first and then call ShowModal, which
 * returns only once those actions have closed the form. Errors thrown in handlers are observed in
 * two places: a hook set on the shared Application instance, which fills a local list, and a
 * DialogScript, which records the dialogs that were shown.
 */
#include "platform/ui/windows/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/windows/SpeedButton.h"
#include "ui/Modal.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

class FormTest : public UiTest {};

// Offers two ways out: B_OK sets mrOk, while B_Sair just closes and sets no result of its own. The
// child widgets take the form as parent, so Qt deletes them with it.
struct OkCancelForm : Form {
  explicit OkCancelForm(QWidget* owner = nullptr) : Form(owner) {
    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    layout->addWidget(Edit1);
    B_OK = new SpeedButton(this, "B_OK", "&OK");
    B_OK->OnClick([this] { SetModalResult(mrOk); });
    layout->addWidget(B_OK);
    B_Sair = new SpeedButton(this, "B_Sair", "&Sair");
    B_Sair->OnClick([this] { Close(); });
    layout->addWidget(B_Sair);
  }
  QLineEdit* Edit1;
  SpeedButton* B_OK;
  SpeedButton* B_Sair;
};

TEST_F(FormTest, ModalShowingEndsWithTheResultTheButtonSets) {
  auto* form = Application::Instance().CreateForm<OkCancelForm>();
  int shown = 0;
  form->OnShow = [&] { ++shown; };
  // Must come before ShowModal, which blocks until the form is closed; registered afterwards, the
  // clicks would come too late.
  WhenShown(form, [form] {
    TypeText(form->Edit1, "Ação");
    form->B_OK->Click();
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->Edit1->text(), QString("Ação"));
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(shown, 1);

  // The second showing of the same form ends in mrCancel, so the mrOk of the first one is not
  // carried over.
  WhenShown(form, [form] { form->B_Sair->Click(); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  form->Release();
}

TEST_F(FormTest, TheCloseHandlerCanKeepTheFormOpenAndAnErrorInItDoesSo) {
  OkCancelForm form;
  std::vector<QString> reported;
  Application::Instance().SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
  int attempts = 0;
  // Attempt 1 refuses with caNone, attempt 2 throws and the form stays open too, and attempt 3
  // leaves the action untouched, so the form closes. Only attempt 2 adds to the reported list.
  form.OnClose = [&](CloseAction& action) {
    ++attempts;
    if (attempts == 1) action = caNone;
    if (attempts == 2) throw std::runtime_error("ORA-02290: check constraint violated");
  };
  WhenShown(&form, [&] {
    form.B_Sair->Click();
    EXPECT_TRUE(form.isVisible());
    form.B_Sair->Click();
    EXPECT_TRUE(form.isVisible());
    form.close();  // the window's close box
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(reported, std::vector<QString>{"ORA-02290: check constraint violated"});
}

// A handler connected without the platform's dispatcher fails inside a modal
// showing: the error is shown, the form stays in its showing and closes with
// its result, points at no loop once closed, and shows modally again.
TEST_F(FormTest, AnErrorInAHandlerOfAModalFormLeavesItUsableAndItShowsModallyAgain) {
  auto* form = Application::Instance().CreateForm<OkCancelForm>();
  auto* grava = new QPushButton("Grava", form);
  form->layout()->addWidget(grava);
  QObject::connect(grava, &QPushButton::clicked, form, [] { throw std::runtime_error("ORA-02290: check constraint violated"); });
  DialogScript script;
  WhenShown(form, [form, grava] {
    // Both calls are queued, so they run in posting order after this callback has returned. A
    // direct click would throw right here, and the second step would never be posted.
    QMetaObject::invokeMethod(grava, "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(form, [form] {
      EXPECT_TRUE(form->InModalLoop());
      EXPECT_TRUE(form->isVisible());
      TypeText(form->Edit1, "Ação");
      form->B_OK->Click();
    }, Qt::QueuedConnection);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->InModalLoop());
  EXPECT_EQ(form->Edit1->text(), QString("Ação"));
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].text, QString("ORA-02290: check constraint violated"));

  WhenShown(form, [form] { form->B_Sair->Click(); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  form->Release();
}

TEST_F(FormTest, AFreeCloseActionReleasesTheFormAfterItsEvents) {
  // A QPointer turns null when its object is destroyed, which lets the test ask about the form
  // after its deletion.
  QPointer<OkCancelForm> form = Application::Instance().CreateForm<OkCancelForm>();
  form->OnClose = [](CloseAction& action) { action = caFree; };
  WhenShown(form, [form] { form->B_OK->Click(); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  ASSERT_FALSE(form.isNull());
  // The form outlives ShowModal because its deletion is only posted; delivering the deferred
  // deletes by hand carries it out without returning to an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

TEST_F(FormTest, TheSilentAbortIsDroppedAndOtherErrorsReachTheHook) {
  OkCancelForm form;
  std::vector<QString> reported;
  Application::Instance().SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
  DialogScript script;
  // Abort ends the handler without a word: neither the hook nor, as the last check shows, a dialog
  // hears of it.
  form.B_OK->OnClick([] { dataset::Abort(); });
  form.B_OK->Click();
  EXPECT_TRUE(reported.empty());

  form.B_Sair->OnClick([] { throw dataset::EDatabaseError("ORA-00001: unique constraint violated"); });
  form.B_Sair->Click();
  EXPECT_EQ(reported, std::vector<QString>{"ORA-00001: unique constraint violated"});
  EXPECT_TRUE(script.Shown().empty());
}

TEST_F(FormTest, WithoutAHookOrWhenTheHookFailsTheOriginalErrorIsShown) {
  OkCancelForm form;
  DialogScript script;
  form.B_OK->OnClick([] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
  form.B_OK->Click();
  // This hook fails itself. The user must still see the button's own error, not "connection lost",
  // so both recorded texts are the same.
  Application::Instance().SetOnException([](const std::exception&) { throw std::runtime_error("connection lost"); });
  form.B_OK->Click();
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].text, QString("ORA-00942: table or view does not exist"));
  EXPECT_EQ(script.Shown()[0].type, mtError);
  EXPECT_EQ(script.Shown()[1].text, QString("ORA-00942: table or view does not exist"));
}

TEST_F(FormTest, ADisabledButtonDoesNotClick) {
  OkCancelForm form;
  int clicks = 0;
  form.B_OK->OnClick([&] { ++clicks; });
  form.B_OK->setEnabled(false);
  // Click() called from code respects the disabled state as well, not just the mouse.
  form.B_OK->Click();
  EXPECT_EQ(clicks, 0);
}

// A second quick click on a button whose window is still opening (its
// handler still runs) does nothing: the window is not shown twice, and no
// error reaches the user.
TEST_F(FormTest, AButtonClickedAgainWhileItsHandlerRunsDoesNothing) {
  OkCancelForm list;
  OkCancelForm detail;
  std::vector<QString> reported;
  Application::Instance().SetOnException([&](const std::exception& e) { reported.push_back(e.what()); });
  int opened = 0;
  // ShowModal keeps this handler running until detail closes, which is the span in which a second
  // click must be ignored.
  list.B_OK->OnClick([&] {
    ++opened;
    detail.ShowModal();
  });
  WhenShown(&detail, [&] {
    // Arrives while the handler of the same button is still inside ShowModal, so opened stays at
    // 1; the next click then ends the inner showing.
    list.B_OK->Click();
    detail.B_OK->Click();
  });
  list.B_OK->Click();
  EXPECT_EQ(opened, 1);
  // front() is evaluated only when the check fails, that is, when the list has an entry.
  EXPECT_TRUE(reported.empty()) << reported.front().toStdString();
  // Once the handler ended, the button clicks again.
  WhenShown(&detail, [&] { detail.B_Sair->Click(); });
  list.B_OK->Click();
  EXPECT_EQ(opened, 2);
}

TEST_F(FormTest, ClipboardKeepsLineEndsAndTheWaitCursorComesBackAfterAnError) {
  SetClipboardText("****** Mensagem Exibida ******\r\nTexto\r\n");
  EXPECT_EQ(ClipboardText(), QString("****** Mensagem Exibida ******\r\nTexto\r\n"));
  // The throw leaves the scope of wait, so its destructor has run before the catch block is
  // entered.
  try {
    WaitCursor wait;
    EXPECT_TRUE(ShowsWaitCursor());
    throw std::runtime_error("failed while busy");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(ShowsWaitCursor());
}

// Whether the rendered button shows its caption in navy: some pixel blue
// enough and dark enough.
bool ShowsNavy(SpeedButton& button) {
  const QImage image = button.grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Navy (0, 0, 128) passes: 128 > 80, 128 > 20 and 0 < 64. Grey (128, 128, 128) fails the
      // second test, as 128 is not above 276, and black fails the first.
      if (pixel.blue() > 80 && pixel.blue() > 2 * (pixel.red() + 10) && pixel.green() < pixel.blue() / 2)
        return true;
    }
  return false;
}

TEST_F(FormTest, ADisabledToolbarButtonLooksDisabled) {
  OkCancelForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Navy must be found while enabled, or its absence after disabling would prove nothing.
  EXPECT_TRUE(ShowsNavy(*form.B_OK));
  form.B_OK->setEnabled(false);
  EXPECT_FALSE(ShowsNavy(*form.B_OK));
  form.B_OK->setEnabled(true);
  EXPECT_TRUE(ShowsNavy(*form.B_OK));
}

}  // namespace
}  // namespace duvka::ui::test
