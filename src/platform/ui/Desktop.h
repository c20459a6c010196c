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

}  // namespace duvka::ui
