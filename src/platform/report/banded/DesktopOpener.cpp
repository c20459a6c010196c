#include "platform/report/banded/DesktopOpener.h"

#include <QProcess>

namespace duvka::report::banded {
namespace {

bool RunXdgOpen(const QString& path) { return QProcess::startDetached("xdg-open", {path}); }

DesktopOpener::Launcher& CurrentLauncher() {
  static DesktopOpener::Launcher launcher = RunXdgOpen;
  return launcher;
}

}  // namespace

bool DesktopOpener::Open(const QString& path) { return CurrentLauncher()(path); }

DesktopOpener::Launcher DesktopOpener::SetLauncher(Launcher launcher) {
  return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace duvka::report::banded
