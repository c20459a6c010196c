#pragma once
// The clipboard and the screen cursor.
#include <QString>

namespace duvka::ui {

void SetClipboardText(const QString& text);
QString ClipboardText();

// The hourglass while it lives; the cursor before it comes back also when an
// error leaves the scope.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

bool ShowsWaitCursor();

// The hourglass from now until the application's event loop next runs (a
// wait inside a handler, such as a save waiting for another user's, ends
// there); on any other thread nothing.
void ShowWaitUntilIdle();

}  // namespace duvka::ui
