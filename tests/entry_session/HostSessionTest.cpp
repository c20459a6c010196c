// The host's view of the library's life cycle, through dlopen on the embedded
// server: DBSync adopts the host's session and its published parameters,
// a helper called before DBSync logs in by itself, LibExit leaves the host's
// session working, and a host may unload the library and load it again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "../data/InstallationServer.h"
#include "data/U_DataModule_Library.h"
#include "entry/HostExports.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "support/LibrarySymbol.h"

namespace duvka::entry {
namespace {

using sql::Value;

// Plays the host's part against the plug-in: SetUp opens the host's session and then loads the
// library, and the tests reach the library's functions and globals by symbol name alone. A test
// usually publishes parameters as session rows, calls DBSync to have them taken up, inspects the
// library's globals and calls LibExit itself, because TearDown here only unloads. OrderEntry
// builds on this by putting DBSync and LibExit around each of its tests. The members are destroyed
// in reverse order, so the host's connection goes before the server it belongs to.
class HostSession : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = server_.HostSession(2);
    Load();
  }
  void TearDown() override { dlclose(library_); }
  void Load() {
    library_ = dlopen(DUVKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
  }

  // The caller's T must match the symbol's real type, since the cast checks nothing. The null
  // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
  template <typename T>
  T Symbol(const char* name) {
    void* symbol = test::LibrarySymbol(library_, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<T>(symbol);
  }
  void DBSync() { Symbol<TDBSync>("DBSync")(host_.get()); }
  void LibExit() { Symbol<TLibExit>("LibExit")(); }
  // The library's data module and its helper EmpresaAtual, found by their names.
  data::TDataModule_Library* DataModule() {
    // The symbol is the address of the global pointer, hence the double pointer. It is read afresh
    // on each call, so the result turns null once LibExit has run.
    return *Symbol<data::TDataModule_Library**>("_ZN5duvka4data18DataModule_LibraryE");
  }
  // The mangled name does not encode the return type, so a change to what EmpresaAtual returns
  // must be repeated here by hand.
  Value EmpresaAtual() { return Symbol<Value (*)()>("_ZN5duvka4data7U_DUVKA12EmpresaAtualEv")(); }

  // Each name is stored behind the "*BDE*" prefix and numbered from 1 in the order given, so
  // LANGUAGE listed first becomes "*BDE*LANGUAGE" with N_VALUE 1. The tests expect DBSync to hand
  // the parameters back in this order and without the prefix.
  void Publish(const std::vector<std::pair<std::string, std::string>>& rows) {
    int order = 1;
    for (const auto& [name, value] : rows)
      host_->Execute("INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                     {{"1", Value::Text("*BDE*" + name)}, {"2", Value::Text(value)}, {"3", Value::Integer(order++)}});
  }
  std::int64_t SessionRows() { return host_->QueryValue("SELECT COUNT(*) FROM DUVKA.DUVKA_SESSION").AsInteger(); }

  test::InstallationServer server_;
  std::unique_ptr<sql::Connection> host_;
  void* library_ = nullptr;
};

TEST_F(HostSession, DBSyncAdoptsTheHostsSessionAndParameters) {
  // The role is emptied so that the check after DBSync can show that adopting the session sets no
  // role on it, unlike the library's own login, which carries DUVKA_USER.
  host_->GetSession().role.clear();
  Publish({{"LANGUAGE", "3"},
           {"DEFAULT COMPANY", "3"},
           {"SERVER NAME", server_.File()},
           {"USER NAME", "DUVKA"},
           {"PASSWORD", "host-password"}});
  DBSync();
  // DBSync consumes the published rows, which is why each later synchronisation needs its own
  // Publish.
  EXPECT_EQ(SessionRows(), 0);
  const data::TDatabase& database1 = DataModule()->Database1;
  EXPECT_EQ(database1.Params.Lines(),
            (std::vector<std::string>{"LANGUAGE=3", "DEFAULT COMPANY=3", "SERVER NAME=" + server_.File(),
                                      "USER NAME=DUVKA", "PASSWORD=host-password"}));
  EXPECT_EQ(database1.Handle(), host_.get());
  EXPECT_EQ(ui::LanguageDispatcher::Main().ActiveLanguage(), ui::English);
  EXPECT_EQ(host_->GetSession().role, "");
  // The company comes from the host's session, opened with 2, and not from the published DEFAULT
  // COMPANY of 3.
  EXPECT_EQ(EmpresaAtual(), Value::Integer(2));

  // With nothing published, a second DBSync must drop the earlier parameters and go back to
  // Portuguese instead of keeping English.
  DBSync();
  EXPECT_TRUE(DataModule()->Database1.Params.Lines().empty());
  EXPECT_EQ(ui::LanguageDispatcher::Main().ActiveLanguage(), ui::Portuguese);
  LibExit();
}

TEST_F(HostSession, TheLanguageFallsBackToPortuguese) {
  // The valid "2" comes first, so the "x" after it has to move the language from Spanish back to
  // Portuguese and cannot pass by leaving it alone.
  for (const char* language : {"2", "x", "", "9"}) {
    Publish({{"LANGUAGE", language}});
    DBSync();
    EXPECT_EQ(ui::LanguageDispatcher::Main().ActiveLanguage(),
              std::string(language) == "2" ? ui::Spanish : ui::Portuguese)
        << language;
  }
  LibExit();
}

TEST_F(HostSession, AHelperBeforeDBSyncLogsInByItself) {
  // No DBSync has run yet, so this call has to make the connection itself; company 1 instead of
  // the host's 2 shows that it is a different session.
  EXPECT_EQ(EmpresaAtual(), Value::Integer(1));
  const data::TDatabase& database1 = DataModule()->Database1;
  ASSERT_NE(database1.Handle(), nullptr);
  EXPECT_NE(database1.Handle(), host_.get());
  EXPECT_EQ(database1.Handle()->GetSession().role, "DUVKA_USER");
  DBSync();
  EXPECT_EQ(DataModule()->Database1.Handle(), host_.get());
  EXPECT_EQ(EmpresaAtual(), Value::Integer(2));
  LibExit();
}

TEST_F(HostSession, LibExitLeavesTheHostsSessionWorking) {
  Publish({{"LANGUAGE", "1"}});
  DBSync();
  LibExit();
  // The library is still mapped after LibExit, so its global can be read and must have been reset
  // to null.
  EXPECT_EQ(DataModule(), nullptr);
  EXPECT_EQ(host_->QueryValue("SELECT DUVKA.PKG_DUVKA.GET_EMPRESA FROM DUAL"), Value::Integer(2));
}

// A host that never searches pays nothing for the four search dialogs: none
// is made by the load or DBSync (each is made when a screen first uses it).
TEST_F(HostSession, TheSearchDialogsWaitForTheirFirstUse) {
  Publish({{"LANGUAGE", "1"}});
  DBSync();
  for (const char* dialog : {"_ZN5duvka5entry16F_PesquisaGlobalE", "_ZN5duvka5entry17F_PesquisaGlobal2E",
                             "_ZN5duvka5forms17F_PesquisaGlobal5E", "_ZN5duvka5forms18F_PesquisaGlobalXEE"})
    EXPECT_EQ(*Symbol<void**>(dialog), nullptr) << dialog;
  // The error dialog is the contrast: unlike the search dialogs, it already exists after DBSync.
  EXPECT_NE(*Symbol<void**>("_ZN5duvka5entry6F_ErroE"), nullptr);
  LibExit();
}

// A host that loads the library per print job: each load binds and works as the first.
TEST_F(HostSession, UnloadedAndLoadedAgainTheLibraryWorksAsTheFirstTime) {
  for (int round = 0; round < 2; ++round) {
    // The handle from SetUp is closed first, so each round starts from a new load; TearDown closes
    // the one from the last round. The host's session stays open throughout.
    dlclose(library_);
    Load();
    Publish({{"LANGUAGE", "3"}, {"DEFAULT COMPANY", "2"}});
    DBSync();
    ASSERT_NE(DataModule(), nullptr) << "round " << round;
    EXPECT_EQ(DataModule()->Database1.Handle(), host_.get());
    EXPECT_EQ(DataModule()->Database1.Params.Lines(), (std::vector<std::string>{"LANGUAGE=3", "DEFAULT COMPANY=2"}));
    EXPECT_EQ(ui::LanguageDispatcher::Main().ActiveLanguage(), ui::English);
    EXPECT_EQ(EmpresaAtual(), Value::Integer(2));
    LibExit();
    EXPECT_EQ(DataModule(), nullptr);
  }
}

// Released without being unloaded, the library starts again at the next DBSync.
TEST_F(HostSession, DBSyncAfterLibExitStartsTheLibraryAgain) {
  DBSync();
  LibExit();
  Publish({{"LANGUAGE", "2"}});
  DBSync();
  ASSERT_NE(DataModule(), nullptr);
  EXPECT_EQ(DataModule()->Database1.Handle(), host_.get());
  EXPECT_EQ(ui::LanguageDispatcher::Main().ActiveLanguage(), ui::Spanish);
  LibExit();
}

// A dataset opened on the library's own login is closed before DBSync ends
// that login, and never runs on the discarded session.
TEST_F(HostSession, DBSyncClosesTheDatasetsOfTheLibrarysOwnLogin) {
  // This call makes the library log in by itself, so the handle taken next is its own connection
  // and not the host's.
  EXPECT_EQ(EmpresaAtual(), Value::Integer(1));
  sql::Connection* ownLogin = DataModule()->Database1.Handle();
  dataset::Query query(ownLogin);
  query.SQL.SetText("SELECT CODIGO_EMPRESA FROM DUVKA_FIS.EMPRESA");
  query.Open();
  DBSync();
  EXPECT_FALSE(query.Active());
  // The query is detached as well as closed, so opening it again throws instead of reaching the
  // ended connection.
  EXPECT_EQ(query.Connection(), nullptr);
  EXPECT_THROW(query.Open(), std::exception);
  LibExit();
}

// The export order list through Ex_F_OrdemVendaExportacao, with the server's
// clock and the workstation's set by the test.
class OrderEntry : public HostSession {
 protected:
  static constexpr double kServidor = 46084.65625;  // 3 March 2026, 15:45
  // Clock values count in days, so a second is 1/86400.
  static constexpr double kSegundo = 1.0 / 86400;

  void SetUp() override {
    HostSession::SetUp();
    server_.Db().SetClock([] { return kServidor; });
    DBSync();
  }
  // The workstation clock is reset first because a test's clock may refer to its local variables.
  // LibExit must come before the base TearDown, which unloads the code it runs.
  void TearDown() override {
    dataset::SetWorkstationClock({});
    LibExit();
    HostSession::TearDown();
  }
  void OpenOrders(bool modal) { Symbol<TEx_F_OrdemVendaExportacao>("Ex_F_OrdemVendaExportacao")(modal); }
  static QWidget* List() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "F_OrdemVendaExportacao") return window;
    return nullptr;
  }
};

TEST_F(OrderEntry, AModalListIsShownOnlyWhileTheClocksAgreeAndIsFreedEitherWay) {
  struct Case {
    double workstation;
    bool shown;
  };
  // The limit is 0.125 day, or 3 hours, either way and inclusive: 10800 seconds apart still shows
  // the list and 10801 does not. The server's time and 0.125 are exact in binary, so the boundary
  // cases are not blurred by rounding.
  for (const Case& c : {Case{kServidor + 0.125, true}, Case{kServidor - 0.125, true}, Case{kServidor + 1.0 / 24, true},
                        Case{kServidor + 0.125 + kSegundo, false}, Case{kServidor - 0.125 - kSegundo, false}}) {
    SCOPED_TRACE(testing::Message() << "workstation - server = " << (c.workstation - kServidor) * 86400 << " s");
    dataset::SetWorkstationClock([&] { return c.workstation; });
    ui::DialogScript script;
    bool seen = false;
    // A modal call returns only when the list is closed, so the closing is queued beforehand and
    // runs inside the list's own event loop.
    QTimer::singleShot(0, [&] {
      QWidget* list = List();
      seen = list && list->isVisible();
      if (list) list->close();
    });
    OpenOrders(true);
    // When no list was shown the timer may still be waiting; it has to fire here, while the
    // variables it captured are alive. Deferred deletes are then sent explicitly, since
    // processEvents outside an event loop leaves them pending.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(script.Texts(), c.shown ? QStringList()
                                      : QStringList{"Data/hora do servidor é muito diferente do computador local."});
    EXPECT_EQ(List(), nullptr);
  }
}

TEST_F(OrderEntry, AFailingServerDateLeavesNoListBehind) {
  server_.Db().SetClock([]() -> double { throw std::runtime_error("relógio do servidor indisponível"); });
  for (const bool modal : {true, false}) {
    EXPECT_ANY_THROW(OpenOrders(modal));
    // No events are processed before this check, so the list must already be gone when the
    // exception reaches the caller.
    EXPECT_EQ(List(), nullptr);
  }
}

TEST_F(OrderEntry, ClosingANonModalListKeepsTheHostsLoopRunningAndFreesTheList) {
  // Two days apart is far beyond the 3 hours a modal list tolerates, yet the non-modal list is
  // expected to show.
  dataset::SetWorkstationClock([] { return kServidor + 2.0; });
  OpenOrders(false);
  QWidget* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  QEventLoop hostLoop;
  bool stillRunning = false;
  QTimer::singleShot(0, [&] { list->close(); });
  // Only this later timer sets stillRunning. Had closing the list, the last window, ended the
  // host's loop, exec would return early with the flag still false.
  QTimer::singleShot(300, [&] {
    stillRunning = true;
    hostLoop.quit();
  });
  hostLoop.exec();
  EXPECT_TRUE(stillRunning);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(List(), nullptr);
}

}  // namespace
}  // namespace duvka::entry
