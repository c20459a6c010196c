#include "platform/server/DemoDatabase.h"

#include <map>
#include <random>
#include <string>
#include <system_error>

#include "platform/server/DemoLogo.h"
#include "platform/server/ServerInstall.h"
#include "platform/server/ServerRoutines.h"
#include "platform/server/ServerScripts.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::server {
namespace {

namespace fs = std::filesystem;

void RemoveDatabaseFiles(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    fs::remove(fs::path(file.string() + suffix), ignored);
  }
}

std::string RandomCredential() {
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string credential;
  for (int i = 0; i < 24; ++i) credential += kAlphabet[pick(device)];
  return credential;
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
  const fs::path building = fs::path(file.string() + ".building");
  RemoveDatabaseFiles(building);
  {
    sql::Database db(building);
    RegisterServerRoutines(db);
    sql::Connection conn(db);
    conn.StartTransaction();
    InstallSchema(conn);
    InstallApplicationRole(conn, credential);
    InstallDemoUsers(conn, settings);
    conn.ExecuteScript(DemoDataScript());
    StoreLogos(conn);
    conn.Commit();
  }
  RemoveDatabaseFiles(file);
  fs::rename(building, file);
}

settings::Settings EnsureDemoSettings(const fs::path& file) {
  std::map<std::string, std::string> values;
  if (fs::exists(file)) values = settings::Settings::Load(file).Values();
  // A settings file of an older demo keeps its values and gains what it lacks.
  // The plants' SIF registration numbers are made up for the demo.
  const std::map<std::string, std::string> demoValues = {
      {"layouts.sif_drovell", "99971"}, {"layouts.sif_lanthorp", "99972"}};
  bool changed = false;
  for (const std::string_view key : {kRoleCredentialSetting, kDemoUsersPasswordSetting, kAdminPasswordSetting}) {
    if (values.contains(std::string(key))) continue;
    values[std::string(key)] = RandomCredential();
    changed = true;
  }
  for (const auto& [key, value] : demoValues) changed |= values.emplace(key, value).second;
  if (changed) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    settings::Settings::Save(file, values);
  }
  return settings::Settings::Load(file);
}

}  // namespace duvka::server
