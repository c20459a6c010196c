// Every screen reachable from the export order list and the direct purchase
// order list, tried as a person who presses everything once: the library is
// loaded and bound as the demo host does it (a fresh copy of the demo
// folder, DBSync, the list opened by its export and living in the host's own
// loop, real message boxes), each enabled button, tab, check box and grid
// key of every window is pressed once, and the message boxes are answered by
// their default button in one run and by Escape in the other. A crash or a
// sanitizer report fails the run; so does a message box shown more than three
// times in a row after one press, or a window that cannot be left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include "DemoSession.h"
#include "PlugIn.h"
#include "entry/HostExports.h"
#include "platform/report/banded/DesktopOpener.h"
#include "support/DemoDatabase.h"
#include "support/ScreenWalk.h"
#include "support/TempDir.h"

namespace duvka::test {
namespace {

struct Walk {
  const char* name;
  const char* list;  // the list's window
  int company;
  BoxAnswer answer;
  const char* setUp = nullptr;  // run on the demo database first
};

// Order 700 as its header rules let it be saved: with a production company,
// and its agent with a commission type; its invoice, container and item
// windows then open.
constexpr const char* kOrdemGravavel =
    "INSERT INTO DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO (ID_ORDEM_VENDA_LINHA_PRODUCAO, ID_ORDEM_VENDA, CODIGO_EMPRESA) "
    "VALUES (9999, 700, 2);\n"
    "UPDATE DUVKA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 2861 WHERE CODIGO_REPRESENTANTE = 50;\n"
    "COMMIT;";

// The library as the demo host binds it, on a demo folder of its own.
// A walk is named by its name in test listings.
[[maybe_unused]] void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.name; }

// The user's settings and temporary files of the walks (stored preferences,
// the file dialogs' history) go to a folder of this process's own, named
// before the application first reads its settings.
struct PrivateFolders {
  PrivateFolders() {
    for (const char* name : {"TMPDIR", "XDG_CONFIG_HOME"}) {
      std::filesystem::create_directories(dir / name);
      qputenv(name, QByteArray::fromStdString((dir / name).string()));
    }
  }
  TempDir dir;
};
const PrivateFolders kPrivateFolders;

class ScreenWalkTest : public ::testing::TestWithParam<Walk> {
 protected:
  ScreenWalkTest()
      : session_(CopyDemoFolder(dir_ / "demo"), GetParam().company),
        plugIn_((session_.PublishSessionRows(1), DUVKA_LIBRARY_PATH)) {
    if (GetParam().setUp) session_.Connection().ExecuteScript(GetParam().setUp);
    plugIn_.Export<entry::TDBSync>("DBSync")(&session_.Connection());
    // Documents the screens open go nowhere.
    previousOpener_ = report::banded::DesktopOpener::SetLauncher([](const QString&, const QString&) { return true; });
  }
  ~ScreenWalkTest() override {
    report::banded::DesktopOpener::SetLauncher(previousOpener_);
    plugIn_.Export<entry::TLibExit>("LibExit")();
  }

  // Opens the list by its export, as the host does, and finds its window.
  QWidget* OpenList() {
    if (std::string(GetParam().list) == "F_OrdemCompraDireta")
      plugIn_.Export<entry::TEx_F_OrdemCompraDireta>("Ex_F_OrdemCompraDireta")();
    else
      plugIn_.Export<entry::TEx_F_OrdemVendaExportacao>("Ex_F_OrdemVendaExportacao")(false);
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->objectName() == GetParam().list) return window;
    return nullptr;
  }

  // What the walk did, kept under the build tree for a person to read.
  static void KeepLog(const WalkResult& walked) {
    const QDir under(qEnvironmentVariable("DUVKA_BINARY_DIR", QDir::currentPath()) + "/test-artifacts/screens");
    QFile file(under.filePath(QString(GetParam().name) + ".txt"));
    if (under.mkpath(".") && file.open(QIODevice::WriteOnly | QIODevice::Text))
      file.write(walked.log.join('\n').toUtf8());
  }

  TempDir dir_;
  host::DemoSession session_;
  host::PlugIn plugIn_;
  report::banded::DesktopOpener::Launcher previousOpener_;
};

TEST_P(ScreenWalkTest, EveryControlOfEveryScreenOnceAndEveryBoxLeft) {
  QWidget* list = OpenList();
  ASSERT_NE(list, nullptr);
  WalkOptions options;
  options.answer = GetParam().answer;
  options.skipped = {"B_Sair", "btnSair"};
  const WalkResult walked = WalkInHostLoop(list, options);
  KeepLog(walked);
  std::printf("walked %lld windows with %d presses, %lld boxes answered: %s\n",
              static_cast<long long>(walked.windows.size()), walked.presses,
              static_cast<long long>(walked.boxes.size()), qPrintable(walked.windows.join(", ")));
  EXPECT_TRUE(walked.ended);
  EXPECT_TRUE(walked.faults.empty()) << ::testing::PrintToString(walked.faults);
  list->close();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenWalkTest,
    ::testing::Values(Walk{"OrdersDefaultButton", "F_OrdemVendaExportacao", 1, BoxAnswer::DefaultButton},
                      Walk{"OrdersEscape", "F_OrdemVendaExportacao", 1, BoxAnswer::Escape},
                      Walk{"SaveableOrderDefaultButton", "F_OrdemVendaExportacao", 1, BoxAnswer::DefaultButton,
                           kOrdemGravavel},
                      Walk{"SaveableOrderEscape", "F_OrdemVendaExportacao", 1, BoxAnswer::Escape, kOrdemGravavel},
                      // The branch whose orders are integrated, priced FOB and linked to proformas.
                      Walk{"IntegratedOrdersDefaultButton", "F_OrdemVendaExportacao", 2, BoxAnswer::DefaultButton},
                      Walk{"IntegratedOrdersEscape", "F_OrdemVendaExportacao", 2, BoxAnswer::Escape},
                      Walk{"PurchasesDefaultButton", "F_OrdemCompraDireta", 1, BoxAnswer::DefaultButton},
                      Walk{"PurchasesEscape", "F_OrdemCompraDireta", 1, BoxAnswer::Escape}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duvka::test
