#include "platform/report/banded/DesktopOpener.h"

#include <QFileInfo>
#include <QProcess>

namespace duvka::report::banded {
namespace {

bool StartDetached(const QString& program, const QString& path) { return QProcess::startDetached(program, {path}); }

DesktopOpener::Launcher& CurrentLauncher() {
  static DesktopOpener::Launcher launcher = StartDetached;
  return launcher;
}

}  // namespace

// The path is made absolute, so that a name starting with "-" never reaches
// the program as an option.
bool DesktopOpener::OpenWith(const QString& program, const QString& path) {
  return CurrentLauncher()(program, QFileInfo(path).absoluteFilePath());
}

DesktopOpener::Launcher DesktopOpener::SetLauncher(Launcher launcher) {
  return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace duvka::report::banded
