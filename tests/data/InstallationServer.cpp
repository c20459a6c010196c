/*
 * Builds a throwaway installation for a test: the demo database is copied into a temporary folder,
 * a settings file pointing at the copy is saved and put in force, and the server routines are
 * registered on the shared Database. HostSession then opens connections on that Database and sets
 * role, language and company.
 */
#include "InstallationServer.h"

#include <map>

#include "platform/server/DemoDatabase.h"
#include "platform/server/ServerInstall.h"
#include "platform/server/ServerRoutines.h"
#include "platform/settings/Settings.h"
#include "support/DemoDatabase.h"

namespace duvka::test {

InstallationServer::InstallationServer() : file_(dir_ / "demo.db") {
  const std::map<std::string, std::string> values{
      {std::string(server::kRoleCredentialSetting), kRoleCredential},
      {"database.server_name", file_.string()},
      {std::string(server::kAdminPasswordSetting), kAdminPassword},
      {std::string(server::kDemoUsersPasswordSetting), kUsersPassword},
  };
  CopyDemoDatabase(file_);
  settings::Settings::Save(dir_ / "duvka.conf", values);
  settings::Settings::UseInstallation(dir_ / "duvka.conf");
  // The copy is already in place here, so the Database opens on the demo data.
  db_ = sql::Database::Shared(file_);
  server::RegisterServerRoutines(*db_);
}

std::unique_ptr<sql::Connection> InstallationServer::HostSession(int company) {
  auto session = std::make_unique<sql::Connection>(*db_);
  session->Execute("SET ROLE DUVKA_USER IDENTIFIED BY :CREDENTIAL", {{"CREDENTIAL", sql::Value::Text(kRoleCredential)}});
  session->Execute("BEGIN DUVKA.SET_NLS_PARAMETERS; END;");
  session->Execute("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", sql::Value::Integer(company)}});
  return session;
}

}  // namespace duvka::test
