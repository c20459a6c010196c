#include "platform/server/ServerInstall.h"

#include <string>

#include "platform/server/ServerScripts.h"
#include "platform/sql/OracleError.h"

namespace duvka::server {

void InstallSchema(sql::Connection& conn) {
  for (const ServerScript& script : SchemaScripts()) {
    try {
      conn.ExecuteScript(script.text);
    } catch (const sql::OracleError& e) {
      throw sql::OracleError(e.Code(), "schema " + std::string(script.schema) + ": " + e.Message());
    }
  }
}

void InstallApplicationRole(sql::Connection& conn, std::string_view credential) {
  if (credential.empty()) {
    throw sql::OracleError(988, "missing or invalid password(s) for role " + std::string(kApplicationRole));
  }
  conn.Execute("CREATE ROLE " + std::string(kApplicationRole) + " IDENTIFIED BY :CREDENTIAL",
               {{"CREDENTIAL", sql::Value::Text(std::string(credential))}});
}

void InstallUser(sql::Connection& conn, std::string_view user, std::string_view password) {
  if (password.empty())
    throw sql::OracleError(988, "missing or invalid password(s) for user " + std::string(user));
  conn.Execute("CREATE USER " + std::string(user) + " IDENTIFIED BY :PASSWORD",
               {{"PASSWORD", sql::Value::Text(std::string(password))}});
}

}  // namespace duvka::server
