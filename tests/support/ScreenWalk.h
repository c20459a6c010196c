#pragma once
// A user who tries everything once, from a list shown in the host's event
// loop: in the list and in every window that opens on the way, each enabled
// button, check box and radio button, each tab and each key of the grid keys
// (a window's closing buttons last; a tab's controls before the next tab), and
// each window that opens is walked in its turn, then left. A window met again
// is only left (one the list opens is walked once per button of the list). Message boxes (and the library's error window) are answered
// all in one way: by the default button, or by Escape. Windows that are not
// the library's (file and print dialogs) are cancelled.
//
// What it finds: a message box shown more than three times in a row after one
// press (then it answers otherwise to get out), a window that closing does not
// leave; a crash or a sanitizer report ends the test process by itself.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class QWidget;

namespace duvka::test {

enum class BoxAnswer { DefaultButton, Escape };

struct WalkOptions {
  BoxAnswer answer = BoxAnswer::DefaultButton;
  // Object names of controls never pressed (the list's own "Sair").
  QStringList skipped;
  // Names of windows that are left at once (walked by another test).
  QStringList left;
};

struct WalkResult {
  bool ended = false;            // the walk came back to the list
  QStringList windows;           // walked, in order
  int presses = 0;
  QStringList boxes;             // every text answered
  std::vector<std::string> faults;
  QStringList log;               // what was done, for a failure's message
};

// Walks `list` (shown, not modal) inside QApplication::exec, as a host runs
// it with quit on the last window closed on; returns once the walk is back at
// the list with nothing else open (the list stays shown).
WalkResult WalkInHostLoop(QWidget* list, const WalkOptions& options);

}  // namespace duvka::test
