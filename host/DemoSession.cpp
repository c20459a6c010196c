/*
 * Builds the host's database session and writes the rows that the library and the certificate
 * forms read from it. The constructor goes from folder to settings, database, log-on, role and
 * company, each step resting on earlier ones. The two other methods delete their own rows before
 * inserting, so a repeated call replaces the former content.
 */
#include "DemoSession.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/server/DemoDatabase.h"
#include "platform/server/ServerInstall.h"
#include "platform/server/ServerRoutines.h"
#include "platform/settings/Settings.h"
#include "platform/sql/Roles.h"

namespace duvka::host {
namespace {

namespace fs = std::filesystem;

// The demo folder made where needed; its settings are the installation's, read
// by the host and the library alike.
fs::path PrepareDemoFolder(const fs::path& folder) {
  const server::DemoFolder demo = server::PrepareDemoFolder(folder);
  // Has to precede the first use of Settings::Installation(), which the log-on needs for its
  // password.
  settings::Settings::UseInstallation(demo.settingsFile);
  return demo.database;
}

constexpr const char* kDemoHostUser = "DUVKA";

}  // namespace

// Members are initialized in the order the class declares them, so file_ has to stay first:
// preparing it also installs the settings used for connection_. With database_ declared before
// connection_, the connection is destroyed first.
DemoSession::DemoSession(const fs::path& folder, std::int64_t company)
    : file_(PrepareDemoFolder(folder)),
      company_(company),
      database_(sql::Database::Shared(file_)),
      connection_(sql::LogOn(*database_, kDemoHostUser,
                             settings::Settings::Installation().Require(server::kDemoUsersPasswordSetting))) {
  server::RegisterServerRoutines(*database_);
  const settings::Settings& installation = settings::Settings::Installation();
  connection_->Execute(
      "SET ROLE " + std::string(server::kApplicationRole) + " IDENTIFIED BY :CREDENTIAL",
      {{"CREDENTIAL", sql::Value::Text(installation.Require(server::kRoleCredentialSetting))}});
  // Checked before SET_EMPRESA, so an unknown company ends construction with a message naming the
  // option.
  if (connection_
          ->QueryValue("SELECT COUNT(*) FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                       {{"CODIGO_EMPRESA", sql::Value::Integer(company_)}})
          .AsInteger() == 0)
    throw std::invalid_argument("--company " + std::to_string(company_) + ": the demo database has no such company");
  connection_->Execute("BEGIN DUVKA.SET_NLS_PARAMETERS; END;");
  connection_->Execute("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:EMPRESA); END;",
                       {{"EMPRESA", sql::Value::Integer(company_)}});
}

void DemoSession::PublishSessionRows(int language) {
  const std::pair<const char*, std::string> rows[] = {
      {"LANGUAGE", std::to_string(language)},
      {"DEFAULT COMPANY", std::to_string(company_)},
      {"SERVER NAME", file_.string()},
      {"USER NAME", connection_->GetSession().user},
      {"PASSWORD", settings::Settings::Installation().Require(server::kDemoUsersPasswordSetting)},
  };
  connection_->Execute("DELETE DUVKA.DUVKA_SESSION WHERE NAME LIKE '*BDE*%'");
  // N_VALUE numbers the rows in array order, from 1 for LANGUAGE to 5 for PASSWORD, so moving a
  // row changes its number.
  int order = 1;
  for (const auto& [name, value] : rows)
    connection_->Execute(
        "INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, :N_VALUE)",
        {{"NAME", sql::Value::Text(std::string("*BDE*") + name)},
         {"C_VALUE", sql::Value::Text(value)},
         {"N_VALUE", sql::Value::Integer(order++)}});
}

// An empty list just clears the key, and the form queries then find no orders.
void DemoSession::PutOrdersUnderKeyZero(const std::vector<std::int64_t>& orders) {
  connection_->Execute("DELETE DUVKA.CLAUSULA_IN WHERE CHAVE = 0");
  for (const std::int64_t order : orders)
    connection_->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)",
                         {{"NUMERO", sql::Value::Integer(order)}});
}

}  // namespace duvka::host
