// A host that releases the library (LibExit), unloads it and ends its own
// session, then loads and binds it again on a new session, as a host that
// loads the library per job does: the direct purchase order list the user
// closed in the first binding is gone with its second connection, and the
// list opens again on the new session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <memory>
#include <string>

#include "DemoSession.h"
#include "PlugIn.h"
#include "entry/HostExports.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace duvka::host {
namespace {

QWidget* ShownWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName() == name) return window;
  return nullptr;
}

TEST(BoundAgain, ThePurchaseListOpensOnEachSessionTheLibraryIsBoundTo) {
  test::TempDir dir;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto session = std::make_unique<DemoSession>(test::CopyDemoFolder(dir / ("demo" + std::to_string(round))), 1);
    session->PublishSessionRows(1);
    auto plugIn = std::make_unique<PlugIn>(DUVKA_LIBRARY_PATH);
    plugIn->Export<entry::TDBSync>("DBSync")(&session->Connection());
    plugIn->Export<entry::TEx_F_OrdemCompraDireta>("Ex_F_OrdemCompraDireta")();
    QWidget* list = ShownWindow("F_OrdemCompraDireta");
    ASSERT_NE(list, nullptr);
    auto* grid = list->findChild<QTableView*>("cxGridPrincipal");
    ASSERT_NE(grid, nullptr);
    QApplication::processEvents();
    EXPECT_GT(grid->model()->rowCount(), 0);
    list->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    plugIn->Export<entry::TLibExit>("LibExit")();
    plugIn.reset();
    session.reset();
  }
}

}  // namespace
}  // namespace duvka::host
