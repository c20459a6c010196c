// duvka-load-and-bind DIR: a host's start and end around the library, on the
// demo folder DIR: opens its session, loads libduvka.so, binds it (DBSync),
// releases it (LibExit) and unloads it. It writes on standard output the
// microseconds the library's start took: the load and DBSync.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "DemoSession.h"
#include "PlugIn.h"
#include "entry/HostExports.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: duvka-load-and-bind DIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  try {
    duvka::host::DemoSession session(argv[1], 1);
    session.PublishSessionRows(1);
    QElapsedTimer start;
    start.start();
    duvka::host::PlugIn plugIn(DUVKA_LIBRARY_PATH);
    plugIn.Export<duvka::entry::TDBSync>("DBSync")(&session.Connection());
    std::printf("%lld\n", static_cast<long long>(start.nsecsElapsed() / 1000));
    plugIn.Export<duvka::entry::TLibExit>("LibExit")();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka-load-and-bind: %s\n", error.what());
    return 1;
  }
}
