#pragma once
// Opens a file with the desktop's application for its type (xdg-open) or
// with a named program. Tests put a recorder in place of the launcher.
#include <QString>
#include <functional>

namespace duvka::report::banded {

class DesktopOpener {
 public:
  // Starts `program` on `path`, detached; false when it could not start.
  using Launcher = std::function<bool(const QString& program, const QString& path)>;

  // The desktop's own opener and the office suite's program.
  static constexpr const char* kDesktop = "xdg-open";
  static constexpr const char* kOfficeSuite = "soffice";

  // Opens `path` (made absolute first) with the desktop's application;
  // false when the launcher could not start.
  static bool Open(const QString& path) { return OpenWith(kDesktop, path); }
  // Opens `path` (made absolute first) with `program`.
  static bool OpenWith(const QString& program, const QString& path);
  // Puts `launcher` in place of starting programs and gives back the one it replaces.
  static Launcher SetLauncher(Launcher launcher);
};

}  // namespace duvka::report::banded
