// The demo database: built from scratch, the same every time, with the
// application role protected by the installation's credential.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "platform/server/DemoDatabase.h"
#include "platform/server/ServerInstall.h"
#include "platform/server/ServerRoutines.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/Roles.h"
#include "support/TempDir.h"

namespace duvka {
namespace {

namespace fs = std::filesystem;

// Checks how the demo database and its settings are built, partly on files in a fresh temporary
// folder and partly, for the role and the keys, on the connection the test server gives.
// DemoSettings supplies just the role credential, so a build with it makes no users that log in,
// and Fingerprint reduces a built file to one line of text that two builds can be compared by. For
// interrupted builds, BuildingHost forks a child and kills or stops it in the middle, and
// BuildFiles lists the working files before and after the folder is prepared again.
settings::Settings DemoSettings() {
  return settings::Settings({{std::string(server::kRoleCredentialSetting), test::kDemoRoleCredential}});
}

// Row counts of the demo's tables and a few of its values, as one text.
std::string Fingerprint(const fs::path& file) {
  // The database and connection are locals, so the file is closed again when the text is returned
  // and the caller may rebuild it or list its folder.
  sql::Database db(file);
  server::RegisterServerRoutines(db);
  sql::Connection conn(db);
  std::string print;
  for (const char* table : {"DUVKA_FIS.EMPRESA", "DUVKA_FIN.CLIENTE", "DUVKA_VEN.PRODUTO", "DUVKA_VEN.PEDIDO",
                            "DUVKA_VEN.ITEM_PEDIDO", "DUVKA_PCP.LOTE_ENTRADA", "DUVKA_MAT.NOTA_SAIDA",
                            "DUVKA_VEN.ITEM_SAIDA_PRODUTO", "DUVKA.USUARIO_DIREITO", "DUVKA.MENSAGEM_ERRO"}) {
    // Each count ends in a semicolon so that a search is exact: "DUVKA_VEN.PEDIDO=12;" does not
    // match a count of 120.
    print += std::string(table) + "=" + conn.QueryValue(std::string("SELECT COUNT(*) FROM ") + table).AsText() + ";";
  }
  print += conn.QueryValue("SELECT SUM(PESO) FROM DUVKA_VEN.ITEM_SAIDA_PRODUTO").AsText() + ";";
  // The logo enters by its size in bytes, which keeps binary data out of the text.
  print += std::to_string(conn.QueryValue("SELECT LOGOTIPO FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsBlob().size());
  return print;
}

TEST(DemoDatabase, BuildingAgainGivesTheSameDatabase) {
  test::TempDir dir;
  const fs::path file = dir / "demo.db";
  server::BuildDemoDatabase(file, DemoSettings());
  const std::string first = Fingerprint(file);
  {
    // The extra customer raises the count of DUVKA_FIN.CLIENTE by one, so a second build that kept
    // the old rows would give another fingerprint. The block closes the database before the file
    // is built anew.
    sql::Database db(file);
    sql::Connection conn(db);
    conn.Execute("INSERT INTO DUVKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (999, 'CLIENTE A MAIS')");
  }
  server::BuildDemoDatabase(file, DemoSettings());
  EXPECT_EQ(Fingerprint(file), first);
  EXPECT_NE(first.find("DUVKA_VEN.PEDIDO=12;"), std::string::npos) << first;
  EXPECT_FALSE(fs::exists(dir / "demo.db.building"));
  // One entry means the database alone: neither a working file nor a journal beside it may outlive
  // the build.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(DemoDatabase, ReplacesAFileThatIsNoDatabase) {
  test::TempDir dir;
  const fs::path file = dir / "demo.db";
  std::ofstream(file) << "not a database";
  server::BuildDemoDatabase(file, DemoSettings());
  EXPECT_NE(Fingerprint(file).find("DUVKA_FIS.EMPRESA=4;"), std::string::npos);
}

TEST(DemoDatabase, CreatesTheFoldersOfItsFile) {
  test::TempDir dir;
  server::BuildDemoDatabase(dir / "demo" / "plant" / "demo.db", DemoSettings());
  EXPECT_TRUE(fs::exists(dir / "demo" / "plant" / "demo.db"));
}

TEST(DemoDatabase, RefusesToBuildWithoutTheRoleCredential) {
  test::TempDir dir;
  // The missing setting is reported as a SettingsError, not as a database error, and the next
  // check shows that no file was put in place before it was noticed.
  EXPECT_THROW(server::BuildDemoDatabase(dir / "demo.db", settings::Settings()), settings::SettingsError);
  EXPECT_FALSE(fs::exists(dir / "demo.db"));
}

TEST(DemoDatabase, RoleIsEnabledOnlyWithItsCredential) {
  auto conn = test::DemoServer::Instance().Connect();
  try {
    conn->Execute("SET ROLE DUVKA_USER IDENTIFIED BY \"not-the-credential\"");
    ADD_FAILURE() << "the role was enabled with a wrong credential";
  } catch (const sql::OracleError& e) {
    // The message may end up in a log or on a screen, so it must not repeat the password that was
    // tried.
    EXPECT_EQ(std::string(e.what()).find("not-the-credential"), std::string::npos);
  }
  conn->Execute(std::string("SET ROLE DUVKA_USER IDENTIFIED BY \"") + test::kDemoRoleCredential + "\"");
  EXPECT_EQ(conn->GetSession().role, "DUVKA_USER");
}

TEST(DemoDatabase, KeysKeepOrdersAndInvoicesWhole) {
  auto conn = test::DemoServer::Instance().Connect();
  // Counted before the two refused statements, so the comparison at the end shows that the delete
  // removed no order although it had begun.
  const std::int64_t pedidos = conn->QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO").AsInteger();
  EXPECT_THROW(conn->Execute("DELETE DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001"), sql::OracleError);
  EXPECT_THROW(conn->Execute("INSERT INTO DUVKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                             "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (9999, 4001, 99)"),
               sql::OracleError);
  EXPECT_EQ(conn->QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO").AsInteger(), pedidos);
}

// The demo users log in with the settings' users' password, the library's own
// login with the administrator's; a password the settings do not give makes
// no user.
TEST(DemoDatabase, ItsUsersLogInWithTheSettingsPasswords) {
  test::TempDir dir;
  const fs::path file = dir / "demo.db";
  server::BuildDemoDatabase(file, settings::Settings({{std::string(server::kRoleCredentialSetting), "credential"},
                                                      {std::string(server::kDemoUsersPasswordSetting), "users-pw"},
                                                      {std::string(server::kAdminPasswordSetting), "admin-pw"}}));
  {
    sql::Database db(file);
    // The names are given in different cases on purpose: "operador" logs in and USER answers
    // "OPERADOR", so the case typed at login does not matter.
    for (const char* user : {"DUVKA", "operador", "Consulta"})
      EXPECT_EQ(sql::LogOn(db, user, "users-pw")->QueryValue("SELECT USER FROM DUAL").AsText(), sql::Upper(user));
    EXPECT_NO_THROW(sql::LogOn(db, "duvka$admin", "admin-pw"));
    // The two passwords are not interchangeable: each opens its own kind of login and is refused
    // for the other.
    EXPECT_THROW(sql::LogOn(db, "DUVKA", "admin-pw"), sql::OracleError);
    EXPECT_THROW(sql::LogOn(db, "duvka$admin", "users-pw"), sql::OracleError);
  }
  // Building over the same file with the role credential alone must also take away the users of
  // the build before, so the password that worked above is now refused.
  server::BuildDemoDatabase(file, DemoSettings());
  sql::Database db(file);
  EXPECT_THROW(sql::LogOn(db, "DUVKA", "users-pw"), sql::OracleError);
  EXPECT_THROW(server::BuildDemoDatabase(file, settings::Settings({{std::string(server::kRoleCredentialSetting), "c"},
                                                                   {std::string(server::kAdminPasswordSetting), ""}})),
               sql::OracleError);
}

TEST(DemoSettings, CreatedOnceWithAPrivateRandomCredential) {
  test::TempDir dir;
  const fs::path file = dir / "conf" / "duvka.conf";
  // The folder "conf" does not exist yet, so this call has to create it as well as the file.
  const std::string credential = server::EnsureDemoSettings(file).Require(server::kRoleCredentialSetting);
  EXPECT_GE(credential.size(), 20u);
  const settings::Settings created = settings::Settings::Load(file);
  EXPECT_GE(created.Require(server::kDemoUsersPasswordSetting).size(), 20u);
  EXPECT_GE(created.Require(server::kAdminPasswordSetting).size(), 20u);
  EXPECT_NE(created.Require(server::kDemoUsersPasswordSetting), created.Require(server::kAdminPasswordSetting));
  const std::string mailKey = created.Require("mail.password_key");
  // Sixty-four lower-case hexadecimal digits, which write out 32 bytes; the next check refuses
  // upper-case letters too.
  EXPECT_EQ(mailKey.size(), 64u);
  EXPECT_EQ(mailKey.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Masks out the owner's bits: mode 0600 leaves none and passes, while 0640 would leave the
  // group's read bit and fail.
  EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // A second call on the same path gives back the stored credential, and a call on another path
  // draws a new one, so the value comes from neither a constant nor the program's run.
  EXPECT_EQ(server::EnsureDemoSettings(file).Require(server::kRoleCredentialSetting), credential);
  EXPECT_NE(server::EnsureDemoSettings(dir / "other.conf").Require(server::kRoleCredentialSetting), credential);
}

// A file already there is the user's: read as it stands, never rewritten; what
// it lacks is an error naming the key and the file when it is needed.
TEST(DemoSettings, AnExistingFileKeepsItsValuesAndIsNeverRewritten) {
  test::TempDir dir;
  const fs::path file = dir / "duvka.conf";
  settings::Settings::Save(file, {{std::string(server::kRoleCredentialSetting), "kept-credential"},
                                  {"layouts.sif_drovell", "12345"}});
  const auto written = fs::last_write_time(file);
  const settings::Settings loaded = server::EnsureDemoSettings(file);
  EXPECT_EQ(loaded.Require(server::kRoleCredentialSetting), "kept-credential");
  EXPECT_EQ(loaded.Require("layouts.sif_drovell"), "12345");
  // EXPECT_THROW alone checks only the type. The inner handler looks for the file's path in the
  // message and then throws the error on, so that the outer check still sees it.
  EXPECT_THROW(
      {
        try {
          loaded.Require("layouts.sif_lanthorp");
        } catch (const settings::SettingsError& error) {
          EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
          throw;
        }
      },
      settings::SettingsError);
  // An equal write time shows that the file was not even rewritten with the same content, which
  // comparing the values could not tell.
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(DemoFolder, MadeOnceAndThenFoundMade) {
  test::TempDir dir;
  const server::DemoFolder demo = server::PrepareDemoFolder(dir / "demo");
  EXPECT_EQ(demo.database, dir / "demo" / "demo.db");
  const std::string first = Fingerprint(demo.database);
  // Taken after the first Fingerprint, so that anything opening the database does to the file has
  // already happened. The same time after the second call then means that it was not built again.
  const auto built = fs::last_write_time(demo.database);
  server::PrepareDemoFolder(dir / "demo");
  EXPECT_EQ(fs::last_write_time(demo.database), built);
  EXPECT_EQ(Fingerprint(demo.database), first);
}

// A file in the database's place that is empty or no server database is
// refused by name and left as it is.
TEST(DemoFolder, RefusesAnEmptyOrForeignDatabaseByName) {
  // The second text begins with the words of a SQLite header but has no database behind them, so a
  // check of those words alone would not be enough to refuse it.
  for (const std::string content : {"", "SQLite format 3 and then nothing of the server"}) {
    test::TempDir dir;
    fs::create_directories(dir / "demo");
    std::ofstream(dir / "demo" / "demo.db") << content;
    try {
      server::PrepareDemoFolder(dir / "demo");
      ADD_FAILURE() << "accepted \"" << content << "\"";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find((dir / "demo" / "demo.db").string()), std::string::npos) << error.what();
    }
    // The size is still that of the text written above: the refusal neither built over the file
    // nor emptied it.
    EXPECT_EQ(fs::file_size(dir / "demo" / "demo.db"), content.size());
  }
}

// The files beside the folder's database that builds left or are making.
std::vector<std::string> BuildFiles(const fs::path& folder) {
  std::vector<std::string> names;
  // The prefix ends in a dot, so "demo.db" itself and a "demo.db-wal" of the finished database are
  // left out, while "demo.db.building" and names like it are taken.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (const std::string name = entry.path().filename().string(); name.rfind("demo.db.", 0) == 0) names.push_back(name);
  // A directory is listed in no fixed order; sorting lets two lists be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// Starts a process that builds the folder's database as a host does on first
// use, and stops it (`signal`) once its build file is there: SIGSTOP returns
// once it has stopped.
pid_t BuildingHost(const fs::path& folder, int signal, bool throughTheFolder) {
  // The child leaves through _exit on both paths, so it never returns into the test runner nor
  // runs the exit handlers copied from the parent. Status 0 means the build ended, 1 that it
  // threw.
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      if (throughTheFolder) server::PrepareDemoFolder(folder);
      else server::BuildDemoDatabase(folder / "demo.db", DemoSettings());
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  const std::vector<std::string> before = BuildFiles(folder);
  auto writing = [&] {
    // A "-wal" file is SQLite's write-ahead log, so a new one shows that the build has its
    // database open. Names already in the list do not count, otherwise the log left by a killed
    // build would end the wait too early.
    for (const std::string& name : BuildFiles(folder))
      if (name.ends_with("-wal") && std::find(before.begin(), before.end(), name) == before.end()) return true;
    return false;
  };
  while (!writing()) ::usleep(1000);
  ::kill(child, signal);
  // A stop takes effect a moment after kill() returns: the build may still
  // open a file meanwhile.
  if (signal == SIGSTOP) ::waitpid(child, nullptr, WUNTRACED);
  // The caller has to collect the child with waitpid, and one that was stopped must first be
  // continued with SIGCONT or that wait would not end.
  return child;
}

// A host killed while it built the database left its build files; the next
// start removes them and builds. A build still running (another process's,
// stopped here in its middle) is left alone and ends well.
TEST(DemoFolder, TheNextStartRemovesWhatAKilledBuildLeftAndNotARunningOne) {
  test::TempDir dir;
  const fs::path folder = dir / "demo";
  fs::create_directories(folder);
  // Made before any child starts, so both builds find the settings file in place and the killing
  // cannot hit its creation.
  server::EnsureDemoSettings(folder / "duvka.conf");
  const pid_t killed = BuildingHost(folder, SIGKILL, true);
  ::waitpid(killed, nullptr, 0);
  // Listed only after waitpid has returned, when the killed process is surely gone and can add no
  // more files.
  const std::vector<std::string> left = BuildFiles(folder);
  ASSERT_GE(left.size(), 2u) << "the build file and its -wal";
  ASSERT_FALSE(fs::exists(folder / "demo.db"));

  // Calls BuildDemoDatabase directly and not the folder's preparation, so that removing the
  // leftovers is the work of the call under test below.
  const pid_t running = BuildingHost(folder, SIGSTOP, false);
  std::vector<std::string> runningFiles;
  for (const std::string& name : BuildFiles(folder))
    if (std::find(left.begin(), left.end(), name) == left.end()) runningFiles.push_back(name);
  // Runs while the other build is stopped, so at this moment the folder holds the files of a dead
  // process and of a living one, and only the first may go.
  server::PrepareDemoFolder(folder);
  EXPECT_EQ(BuildFiles(folder), runningFiles) << "the killed build's files stayed, or the running one's went";
  ::kill(running, SIGCONT);
  int status = 0;
  ::waitpid(running, &status, 0);
  // A normal exit with 0 shows that the continued build still had all it needed, although another
  // build had put a demo.db in place meanwhile.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(BuildFiles(folder).empty());
  EXPECT_FALSE(Fingerprint(folder / "demo.db").empty());
}

}  // namespace
}  // namespace duvka
