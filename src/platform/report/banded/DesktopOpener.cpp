#include "platform/report/banded/DesktopOpener.h"

#include <QFileInfo>
#include <QProcess>

namespace duvka::report::banded {
namespace {

bool RunXdgOpen(const QString& path) { return QProcess::startDetached("xdg-open", {path}); }

DesktopOpener::Launcher& CurrentLauncher() {
  static DesktopOpener::Launcher launcher = RunXdgOpen;
  return launcher;
}

}  // namespace

// The path is made absolute, so that a name starting with "-" never reaches
// the launcher as an option.
bool DesktopOpener::Open(const QString& path) { return CurrentLauncher()(QFileInfo(path).absoluteFilePath()); }

DesktopOpener::Launcher DesktopOpener::SetLauncher(Launcher launcher) {
  return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace duvka::report::banded
