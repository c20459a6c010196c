#include "support/ScreenWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace duvka::test {
namespace {

// The loop's result once the walk is back at the list.
constexpr int kWalked = 78;
// A box shown more often than this in a row after one press is a fault.
constexpr int kMostInRow = 3;
// After this many in a row the walk gives up (a loop nothing leaves).
constexpr int kHopeless = 24;
// Closings of one window before it counts as one that cannot be left.
constexpr int kClosings = 4;
// A guard against a walk that never ends (not a measure of time).
constexpr int kMostPresses = 4000;

// The grid keys, each pressed once in every grid.
struct GridKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};
constexpr GridKey kGridKeys[] = {
    {Qt::Key_Down, Qt::NoModifier, "Down"},     {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},   {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_F2, Qt::NoModifier, "F2"},         {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},    {Qt::Key_Insert, Qt::NoModifier, "Insert"},
    {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Del"},
};

// Captions of the buttons that leave a window or put another record in it:
// pressed last.
const QStringList kLeaving{"Sair", "Fechar", "Cancela", "Cancelar", "OK", "Ok", "Grava", "Gravar", "Confirma",
                           "Confirmar", "Salvar", "Não", "Sim", "Novo"};

QString Caption(const QAbstractButton* button) { return button->text().remove('&').trimmed(); }

// The library names its windows F_<Name> (CF_<Name> for the second generation).
bool LibraryWindow(const QWidget* window) {
  return window->objectName().startsWith("F_") || window->objectName().startsWith("CF_");
}

// Message boxes, the error window and the label reading's message panel are
// answered, not walked.
bool IsBox(const QWidget* window) {
  return qobject_cast<const QMessageBox*>(window) || window->objectName() == "F_Erro" ||
         window->objectName() == "F_ImpressaoEtiquetasMensagem";
}

QString BoxText(const QWidget* box) {
  if (const auto* message = qobject_cast<const QMessageBox*>(box)) return message->text();
  if (const auto* memo = box->findChild<QPlainTextEdit*>("Memo1")) return box->objectName() + ": " + memo->toPlainText();
  QStringList texts;
  for (const QLabel* label : box->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
  return box->objectName() + ": " + texts.join(' ');
}

// The visible, enabled buttons of a box, its default one first.
std::vector<QAbstractButton*> BoxButtons(QWidget* box) {
  std::vector<QAbstractButton*> buttons;
  if (auto* message = qobject_cast<QMessageBox*>(box); message && message->defaultButton())
    buttons.push_back(message->defaultButton());
  for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->isEnabled() &&
        std::find(buttons.begin(), buttons.end(), button) == buttons.end())
      buttons.push_back(button);
  return buttons;
}

// A control that belongs to a composite widget or to a box: not pressed by itself.
bool PartOfSomethingElse(const QWidget* widget, const QWidget* window) {
  for (const QWidget* each = widget->parentWidget(); each && each != window; each = each->parentWidget())
    if (qobject_cast<const QTabBar*>(each) || qobject_cast<const QComboBox*>(each) ||
        qobject_cast<const QAbstractSpinBox*>(each) || qobject_cast<const QScrollBar*>(each) ||
        qobject_cast<const QCalendarWidget*>(each) || qobject_cast<const QAbstractItemView*>(each))
      return true;
  return false;
}

// A name for a control inside its window: its object names up to the window.
QString PathOf(const QWidget* widget, const QWidget* window) {
  QStringList names;
  for (const QWidget* each = widget; each && each != window; each = each->parentWidget())
    if (!each->objectName().isEmpty()) names.prepend(each->objectName());
  return names.join('/');
}

struct Action {
  QString key;
  int order;  // 0 controls and grid keys, 1 tabs, 2 leaving and new-record buttons
  std::function<void()> run;
};

struct WindowState {
  QPointer<QWidget> window;
  std::set<QString> done;
  bool leaveOnly = false;
  int closings = 0;
};

class Walker : public std::enable_shared_from_this<Walker> {
 public:
  Walker(QWidget* list, WalkOptions options) : list_(list), options_(std::move(options)) {}

  void Schedule() {
    QTimer::singleShot(1, qApp, [self = shared_from_this()] { self->Tick(); });
  }
  WalkResult& Result() { return result_; }
  void Stop() { stopped_ = true; }

 private:
  void Tick() {
    if (stopped_) return;
    Schedule();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && IsBox(modal)) return AnswerBox(modal);
    if (!list_ || !list_->isVisible()) return End("the list was closed");
    LeaveOtherWindows(modal);
    QWidget* window = modal && modal->isVisible() ? modal : list_.data();
    if (!LibraryWindow(window)) return Leave(window, "not the library's");
    WindowState& state = StateOf(window);
    if (!state.leaveOnly) {
      std::vector<Action> actions = ActionsOf(window, state);
      if (!actions.empty()) return Press(window, actions.front());
    }
    if (window == list_) return End({});
    Leave(window, state.leaveOnly ? "met again" : "walked");
  }

  WindowState& StateOf(QWidget* window) {
    // A window's state lives while it shows; shown again, it is met again.
    for (auto it = states_.begin(); it != states_.end();)
      it = it->second.window && it->second.window->isVisible() ? std::next(it) : states_.erase(it);
    auto found = states_.find(window);
    if (found != states_.end()) return found->second;
    WindowState& state = states_[window];
    state.window = window;
    // A window the list opens is walked once for each of the list's buttons
    // (a new record, a record changed); any other once.
    const QString name = window->objectName();
    const QString walkedAs = pressedIn_ == list_ ? name + " from " + lastPress_ : name;
    state.leaveOnly = window != list_ && (walked_.count(walkedAs) > 0 || options_.left.contains(name));
    if (!state.leaveOnly) {
      walked_.insert(walkedAs);
      if (LibraryWindow(window)) result_.windows << name;
    }
    Log("window " + name + (state.leaveOnly ? " (left)" : ""));
    return state;
  }

  std::vector<Action> ActionsOf(QWidget* window, WindowState& state) {
    std::vector<Action> actions;
    const auto add = [&](QString key, int order, std::function<void()> run) {
      if (state.done.count(key) == 0) actions.push_back({std::move(key), order, std::move(run)});
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->window() != window || !button->isVisible() || !button->isEnabled()) continue;
      if (PartOfSomethingElse(button, window) || options_.skipped.contains(button->objectName())) continue;
      const QString caption = Caption(button);
      const int order = qobject_cast<QRadioButton*>(button) || !kLeaving.contains(caption) ? 0 : 2;
      QPointer<QAbstractButton> pressed(button);
      add("button " + PathOf(button, window) + " " + caption, order, [pressed] {
        if (pressed) pressed->click();
      });
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      if (tabs->window() != window || !tabs->isVisible()) continue;
      for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->isTabEnabled(index) || !tabs->isTabVisible(index)) continue;
        QPointer<QTabWidget> shown(tabs);
        add("tab " + PathOf(tabs, window) + " " + tabs->tabText(index).remove('&'), 1, [shown, index] {
          if (shown) shown->setCurrentIndex(index);
        });
      }
    }
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
      if (view->window() != window || !view->isVisible() || qobject_cast<QHeaderView*>(view)) continue;
      if (PartOfSomethingElse(view, window)) continue;
      for (const GridKey& key : kGridKeys) {
        QPointer<QAbstractItemView> grid(view);
        add("key " + PathOf(view, window) + " " + key.name, 0, [grid, key] {
          if (!grid) return;
          grid->setFocus(Qt::MouseFocusReason);
          if (!grid->currentIndex().isValid() && grid->model() && grid->model()->rowCount() > 0)
            grid->setCurrentIndex(grid->model()->index(0, 0));
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus && (focus == grid || grid->isAncestorOf(focus)) ? focus : grid.data(), key.key,
                          key.modifiers);
        });
      }
    }
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.order < b.order; });
    return actions;
  }

  void Press(QWidget* window, const Action& action) {
    StateOf(window).done.insert(action.key);
    pressedIn_ = window;
    lastPress_ = action.key;
    if (++result_.presses > kMostPresses) return End("more presses than a walk takes: " + action.key);
    BeginAction(window->objectName() + ": " + action.key);
    closing_ = 0;
    action.run();
  }

  void BeginAction(const QString& what) {
    lastAction_ = what;
    lastBox_.clear();
    inRow_ = 0;
    Log(what);
  }

  // Closing a window; from its second closing on, questions are answered
  // "Não" so that it can be left without saving.
  void Leave(QWidget* window, const char* why) {
    WindowState& state = StateOf(window);
    if (++state.closings > kClosings) {
      Fault("the window " + window->objectName() + " cannot be left");
      window->hide();
      return;
    }
    BeginAction("leave " + window->objectName() + " (" + why + ")");
    closing_ = state.closings;
    if (auto* dialog = qobject_cast<QDialog*>(window))
      dialog->reject();
    else
      window->close();
  }

  // Windows the library shows without a modal loop (previews) are closed.
  void LeaveOtherWindows(QWidget* modal) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == list_ || window == modal || !window->isVisible() || window->isModal()) continue;
      if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog) continue;
      Log("close the window " + window->objectName() + " left open");
      window->close();
    }
  }

  void AnswerBox(QWidget* box) {
    const QString text = BoxText(box);
    inRow_ = text == lastBox_ ? inRow_ + 1 : 1;
    lastBox_ = text;
    result_.boxes << text;
    Log("  box: " + text);
    if (inRow_ == kMostInRow + 1)
      Fault("\"" + text + "\" shown more than " + QString::number(kMostInRow) + " times in a row after " + lastAction_);
    if (inRow_ > kHopeless) {
      // Nothing leaves the loop: the walk stops the process with what it did.
      Fault("no answer leaves \"" + text + "\"");
      for (const QString& line : result_.log.mid(std::max<qsizetype>(0, result_.log.size() - 60)))
        std::fprintf(stderr, "%s\n", qPrintable(line));
      std::abort();
    }
    std::vector<QAbstractButton*> buttons = BoxButtons(box);
    if (closing_ >= 2)
      for (QAbstractButton* button : buttons)
        if (Caption(button) == "Não" || Caption(button) == "No") return button->click();
    // Past the limit each way in turn, so that a loop can be left.
    const bool escape = (options_.answer == BoxAnswer::Escape) != (inRow_ > kMostInRow && inRow_ % 2 == 0);
    if (inRow_ > kMostInRow + 2 && !buttons.empty())
      return buttons[static_cast<std::size_t>(inRow_) % buttons.size()]->click();
    if (escape) {
      QTest::keyClick(box, Qt::Key_Escape);
      if (!box->isVisible()) return;
    }
    if (!buttons.empty()) buttons.front()->click();
  }

  void End(const QString& why) {
    if (stopped_) return;
    stopped_ = true;
    if (!why.isEmpty()) Fault("the walk ended early: " + why);
    result_.ended = why.isEmpty();
    QCoreApplication::exit(kWalked);
  }

  void Fault(const QString& fault) {
    result_.faults.push_back(fault.toStdString());
    Log("FAULT " + fault);
  }
  void Log(const QString& line) { result_.log << line; }

  QPointer<QWidget> list_;
  WalkOptions options_;
  WalkResult result_;
  std::map<const QWidget*, WindowState> states_;
  std::set<QString> walked_;
  QPointer<QWidget> pressedIn_;
  QString lastPress_;
  QString lastAction_;
  QString lastBox_;
  int inRow_ = 0;
  int closing_ = 0;
  bool stopped_ = false;
};

}  // namespace

WalkResult WalkInHostLoop(QWidget* list, const WalkOptions& options) {
  QApplication::setQuitOnLastWindowClosed(true);
  const auto walker = std::make_shared<Walker>(list, options);
  walker->Schedule();
  const int result = QApplication::exec();
  walker->Stop();
  WalkResult walked = walker->Result();
  if (result != kWalked) walked.faults.push_back("the host's loop ended before the walk did");
  return walked;
}

}  // namespace duvka::test
