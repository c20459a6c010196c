#pragma once
// Opens a file with the desktop's application for its type (xdg-open). Tests
// put a recorder in place of the launcher.
#include <QString>
#include <functional>

namespace duvka::report::banded {

class DesktopOpener {
 public:
  // Starts the launcher on `path`, detached; false when it could not start.
  using Launcher = std::function<bool(const QString& path)>;

  // Opens `path` (made absolute first); false when the launcher could not start.
  static bool Open(const QString& path);
  // Puts `launcher` in place of xdg-open and gives back the one it replaces.
  static Launcher SetLauncher(Launcher launcher);
};

}  // namespace duvka::report::banded
