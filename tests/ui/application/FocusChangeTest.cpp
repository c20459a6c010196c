// What a focus-change handler is given when the widget that lost the focus
// was destroyed by its own focus-out (a cell editor whose refused commit
// rebuilt its grid): Qt still names it, the handlers bound with
// OnFocusChange get null.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/application/FocusChange.h"
#include "ui/UiTest.h"

namespace duvka::ui::test {
namespace {

// Deletes its line edit when the edit loses the focus, as a refusal that
// rebuilds a grid deletes the cell editor it was shown from.
class DeletedOnFocusOut : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusOut) return false;
    delete watched;
    return true;
  }
};

struct ThreeEdits {
  ThreeEdits() {
    auto* layout = new QVBoxLayout(&window);
    for (QLineEdit** edit : {&first, &second, &third}) {
      *edit = new QLineEdit(&window);
      layout->addWidget(*edit);
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
  QLineEdit* first;
  QLineEdit* second;
  QLineEdit* third;
};

class FocusChangeTest : public UiTest {};

TEST_F(FocusChangeTest, AWidgetDestroyedByItsFocusOutIsGivenAsNullAndNeverTouched) {
  ThreeEdits w;
  w.first->setFocus();
  QApplication::processEvents();
  const QWidget* dying = w.first;
  // What Qt itself announces: the destroyed widget's address.
  bool announcedDead = false;
  QObject::connect(qApp, &QApplication::focusChanged, &w.window, [&](QWidget* old, QWidget*) {
    if (old == dying && !QApplication::allWidgets().contains(old)) announcedDead = true;
  });
  struct Seen {
    QWidget* old;
    QWidget* now;
  };
  std::vector<Seen> seen;
  QObject handlers;
  OnFocusChange(&handlers, [&](QWidget* old, QWidget* now) {
    // Touching `old` is what crashed: here it must be whole.
    if (old) {
      EXPECT_TRUE(w.window.isAncestorOf(old));
    }
    seen.push_back({old, now});
  });
  DeletedOnFocusOut deleting;
  w.first->installEventFilter(&deleting);
  w.second->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(announcedDead) << "the case shows Qt naming a destroyed widget";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].old, nullptr);
  EXPECT_EQ(seen[0].now, w.second);

  // The next change names a widget that lives.
  w.third->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].old, w.second);
  EXPECT_EQ(seen[1].now, w.third);
}

TEST_F(FocusChangeTest, AHandlerEndsWithItsContext) {
  ThreeEdits w;
  int calls = 0;
  auto context = std::make_unique<QObject>();
  OnFocusChange(context.get(), [&](QWidget*, QWidget*) { ++calls; });
  w.third->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const int whileAlive = calls;
  EXPECT_GE(whileAlive, 1);
  context.reset();
  w.second->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(calls, whileAlive);
}

}  // namespace
}  // namespace duvka::ui::test
