#include "platform/server/DemoDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/server/DemoLogo.h"
#include "platform/server/DemoSequences.h"
#include "platform/server/ServerInstall.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/server/ServerRoutines.h"
#include "platform/server/ServerScripts.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::server {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database while it is open, or after a crash.
void RemoveCompanionFiles(const fs::path& file) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    fs::remove(fs::path(file.string() + suffix), ignored);
  }
}

// A new empty file of this process's own beside `file` (FILE.XXXXXX, made
// with O_EXCL) that a build fills, locked (flock) until Unlock or its end, so
// that a later start tells a build still running from one whose process died
// (RemoveAbandonedBuilds). Unlocked only once no connection has the file
// open: closing a descriptor of a file drops the process's locks on it,
// SQLite's included.
class BuildFile {
 public:
  explicit BuildFile(const fs::path& file) : path_(file.string() + ".XXXXXX") {
    std::string name = path_.string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot create a file beside " + file.string() + ": " + std::strerror(errno));
    path_ = name;
    ::flock(fd_, LOCK_EX);
  }
  ~BuildFile() { Unlock(); }
  BuildFile(const BuildFile&) = delete;
  BuildFile& operator=(const BuildFile&) = delete;

  const fs::path& Path() const { return path_; }
  void Unlock() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

// Removes what builds of `file` whose process died left beside it (FILE.XXXXXX
// with its -wal and -shm); a build still running holds its file locked and
// is left alone.
void RemoveAbandonedBuilds(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code ignored;
      fs::remove(entry.path(), ignored);
      RemoveCompanionFiles(entry.path());
    }
    ::close(fd);
  }
}

// Held while a host checks and makes what the demo folder lacks.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& file)
      : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const std::string reason = std::strerror(errno);
      ::close(fd_);
      throw std::runtime_error("cannot lock " + file.string() + ": " + reason);
    }
  }
  ~FolderLock() { ::close(fd_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// Whether `file` holds the demo's companies table; only read, waiting like
// any session for another host's write. Any failure but "not a database" is
// raised with the file's name.
bool IsServerDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, sql::kLockWaitMilliseconds);
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'DUVKA_FIS.EMPRESA'", -1, &statement,
                            nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_finalize(statement);
  sqlite3_close(db);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE || rc == SQLITE_NOTADB) return false;
  throw std::runtime_error("cannot read the demo database " + file.string() + ": " + reason);
}

void CheckDemoDatabase(const fs::path& file) {
  std::error_code ec;
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0)
    throw std::runtime_error("the demo database " + file.string() +
                             " is empty; delete it and the demo builds its database again");
  if (!IsServerDatabase(file))
    throw std::runtime_error("the demo database " + file.string() +
                             " is no database of the embedded server; move it away and the demo builds its database again");
}

std::string RandomCredential() {
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string credential;
  for (int i = 0; i < 24; ++i) credential += kAlphabet[pick(device)];
  return credential;
}

// A key of 256 bits as 64 hexadecimal digits.
std::string RandomKey() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, 15);
  std::string key;
  for (int i = 0; i < 64; ++i) key += kDigits[pick(device)];
  return key;
}

void StoreLogos(sql::Connection& conn) {
  struct CompanyLogo {
    int company;
    LogoColours colours;
  };
  for (const CompanyLogo& logo : {CompanyLogo{1, {0x8b, 0x1a, 0x1a}}, CompanyLogo{2, {0x1a, 0x4d, 0x8b}}}) {
    conn.Execute("UPDATE DUVKA_FIS.EMPRESA SET LOGOTIPO = :LOGOTIPO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 {{"LOGOTIPO", sql::Value::Blob(DemoLogo(logo.colours))},
                  {"CODIGO_EMPRESA", sql::Value::Integer(logo.company)}});
  }
}

// The picanha's export template carries its label file (a printer label),
// and the plant's label stamp its picture.
void StoreLabelFiles(sql::Connection& conn) {
  const std::string label = "^XA\n^FO40,40^A0N,40,40^FDPICANHA BOVINA CONGELADA^FS\n^FO40,100^FDSIF 99901^FS\n^XZ\n";
  conn.Execute("UPDATE DUVKA_VEN.PRODUTO_TEMPLATE_EXPORTACAO SET ARQUIVO_ETIQUETA = :ARQUIVO WHERE SEQUENCIAL_PRODUTO = 2",
               {{"ARQUIVO", sql::Value::Blob(sql::Bytes(label.begin(), label.end()))}});
  conn.Execute("UPDATE DUVKA_VEN.IMAGEM_ETIQUETA SET ARQUIVO_IMAGEM_JPG = :IMAGEM WHERE ID_IMAGEM_ETIQUETA = 1",
               {{"IMAGEM", sql::Value::Blob(DemoLogo({0x1a, 0x6b, 0x2f}))}});
}

// Each demo user, and the library's own login, with the password the settings give.
void InstallDemoUsers(sql::Connection& conn, const settings::Settings& settings) {
  if (const auto password = settings.Get(kDemoUsersPasswordSetting))
    for (const char* user : {"DUVKA", "OPERADOR", "CONSULTA"}) InstallUser(conn, user, *password);
  if (const auto password = settings.Get(kAdminPasswordSetting)) InstallUser(conn, kAdminUser, *password);
}

}  // namespace

void BuildDemoDatabase(const fs::path& file, const settings::Settings& settings) {
  const std::string credential = settings.Require(kRoleCredentialSetting);
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  BuildFile build(file);
  const fs::path& building = build.Path();
  try {
    {
      sql::Database db(building);
      RegisterServerRoutines(db);
      sql::Connection conn(db);
      conn.StartTransaction();
      InstallSchema(conn);
      InstallApplicationRole(conn, credential);
      InstallDemoUsers(conn, settings);
      // The data files hold parents and children in the order each file
      // tells its story; the keys are checked when the whole plant is in,
      // at the commit of the write begun here (the pragma lasts as long as
      // the write).
      conn.BeginWrite();
      sql::ExecuteSqlite(conn.Handle(), "PRAGMA defer_foreign_keys=ON");
      conn.ExecuteScript(DemoDataScript());
      StoreLogos(conn);
      StoreLabelFiles(conn);
      StartSequencesAboveKeys(conn);
      conn.Commit();
    }
    // Renamed while still locked: a start that looks for abandoned builds
    // meanwhile never takes this finished one for one.
    RemoveCompanionFiles(file);
    fs::rename(building, file);
    build.Unlock();
  } catch (...) {
    build.Unlock();
    std::error_code ignored;
    fs::remove(building, ignored);
    RemoveCompanionFiles(building);
    throw;
  }
}

settings::Settings EnsureDemoSettings(const fs::path& file) {
  if (!fs::exists(fs::symlink_status(file))) {
    // The plants' SIF registration numbers are made up for the demo.
    settings::Settings::Save(file, {{std::string(kRoleCredentialSetting), RandomCredential()},
                                    {std::string(kDemoUsersPasswordSetting), RandomCredential()},
                                    {std::string(kAdminPasswordSetting), RandomCredential()},
                                    {"mail.password_key", RandomKey()},
                                    {"layouts.sif_drovell", "99971"},
                                    {"layouts.sif_lanthorp", "99972"}});
  }
  return settings::Settings::Load(file);
}

DemoFolder PrepareDemoFolder(const fs::path& folder) {
  fs::create_directories(folder);
  const DemoFolder demo{folder / "duvka.conf", folder / "demo.db"};
  const FolderLock lock(folder / "demo.lock");
  RemoveAbandonedBuilds(demo.database);
  const settings::Settings settings = EnsureDemoSettings(demo.settingsFile);
  if (fs::exists(fs::symlink_status(demo.database)))
    CheckDemoDatabase(demo.database);
  else
    BuildDemoDatabase(demo.database, settings);
  return demo;
}

}  // namespace duvka::server
