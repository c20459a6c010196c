// One database file, two processes: the host's side (its session, adopted as
// Database1, and the second connection the purchase screens open) saves
// while another process reads and writes the same file. Every save is on
// disk once the host's side has ended, and no process ever works on a
// journal that another one deleted under it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "InstallationServer.h"
#include "data/U_DataModule_Library.h"
#include "data/U_Global_Library.h"
#include "platform/server/ServerRoutines.h"
#include "platform/sql/Roles.h"

namespace duvka::data {
namespace {

using sql::Value;

// The host's side of the file: a process of its own, told by the other when
// to take each step and telling it when the step is done.
class HostSide {
 public:
  explicit HostSide(const std::function<void(const std::function<void()>& next)>& run) {
    EXPECT_EQ(pipe(toHost_), 0);
    EXPECT_EQ(pipe(fromHost_), 0);
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(toHost_[1]);
      close(fromHost_[0]);
      int status = 0;
      try {
        run([this] { Step(); });
      } catch (const std::exception& e) {
        std::fprintf(stderr, "host side: %s\n", e.what());
        status = 1;
      }
      Say();
      _exit(status);
    }
    close(toHost_[0]);
    close(fromHost_[1]);
  }

  pid_t Pid() const { return pid_; }
  // Lets the host's side take its next step and waits until it is done.
  void Next() {
    const char go = 'g';
    ASSERT_EQ(write(toHost_[1], &go, 1), 1);
    char done = 0;
    ASSERT_EQ(read(fromHost_[0], &done, 1), 1);
  }
  // Waits until the host's side is ready (its first step done).
  void Ready() {
    char done = 0;
    ASSERT_EQ(read(fromHost_[0], &done, 1), 1);
  }
  // Lets the host's side end and gives its exit status.
  int End() {
    close(toHost_[1]);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(fromHost_[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  void Say() {
    const char done = 'd';
    if (write(fromHost_[1], &done, 1) != 1) _exit(2);
  }
  void Step() {
    Say();
    char go = 0;
    if (read(toHost_[0], &go, 1) != 1) _exit(3);
  }

  int toHost_[2] = {-1, -1};
  int fromHost_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// The files of `pid` whose names end as `suffix` and that were deleted while open.
std::vector<std::string> DeletedOpenFiles(pid_t pid, const std::string& suffix) {
  std::vector<std::string> deleted;
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (target.find(suffix + " (deleted)") != std::string::npos) deleted.push_back(target);
  }
  return deleted;
}

void Save(sql::Connection& session, int id, const char* origin) {
  session.Execute("INSERT INTO DUVKA.GRAVACAO (ID, ORIGEM) VALUES (:ID, :ORIGEM)",
                  {{"ID", Value::Integer(id)}, {"ORIGEM", Value::Text(origin)}});
}

void SaveInTransaction(sql::Connection& session, int id, const char* origin) {
  session.StartTransaction();
  Save(session, id, origin);
  session.Commit();
}

std::string Saved(sql::Database& db) {
  sql::Connection reader(db);
  std::string ids;
  for (sql::Cursor c = reader.Query("SELECT ID, ORIGEM FROM DUVKA.GRAVACAO ORDER BY ID"); c.Next();)
    ids += std::to_string(c[0].AsInteger()) + c[1].AsText() + " ";
  return ids;
}

TEST(SharedFile, EverySaveOfTheHostsSessionsIsOnDiskWhateverAnotherProcessDoes) {
  test::InstallationServer server;
  sql::Connection(server.Db()).Execute("CREATE TABLE DUVKA.GRAVACAO (ID NUMBER(10) PRIMARY KEY, ORIGEM VARCHAR2(10))");
  const std::string file = server.File();

  HostSide host([&](const std::function<void()>& next) {
    // The host's own binary builds its own Database for the file.
    sql::Database hostDatabase(file);
    server::RegisterServerRoutines(hostDatabase);
    std::unique_ptr<sql::Connection> hostSession =
        sql::LogOn(hostDatabase, "DUVKA", test::InstallationServer::kUsersPassword);
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->Database1.SetHandle(hostSession.get());
    {
      SecondConnectionUse purchases(file, "DUVKA", test::InstallationServer::kUsersPassword, "1");
      sql::Connection& second = SecondConnectionSession();
      if (&second.Db() != &hostDatabase) throw std::runtime_error("the second connection has a Database of its own");
      Save(*hostSession, 1, "host");
      Save(second, 2, "second");
      next();  // the other process reads
      SaveInTransaction(*hostSession, 3, "host");
      SaveInTransaction(second, 4, "second");
      next();  // the other process writes
      Save(*hostSession, 5, "host");
      Save(second, 6, "second");
      next();  // the other process looks at the host's open files
    }
    DataModule_Library->Database1.SetHandle(nullptr);
    delete DataModule_Library;
    DataModule_Library = nullptr;
  });
  host.Ready();
  const std::string wal = std::filesystem::path(file).filename().string() + "-wal";
  EXPECT_EQ(Saved(server.Db()), "1host 2second ");
  host.Next();
  EXPECT_EQ(DeletedOpenFiles(host.Pid(), wal), std::vector<std::string>{});
  EXPECT_EQ(Saved(server.Db()), "1host 2second 3host 4second ");
  {
    sql::Connection other(server.Db());
    Save(other, 10, "other");
  }
  host.Next();
  EXPECT_EQ(DeletedOpenFiles(host.Pid(), wal), std::vector<std::string>{});
  host.Next();
  ASSERT_EQ(host.End(), 0);
  EXPECT_EQ(Saved(server.Db()), "1host 2second 3host 4second 5host 6second 10other ");
}

}  // namespace
}  // namespace duvka::data
