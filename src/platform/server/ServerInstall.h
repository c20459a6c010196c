#pragma once
// Creates the server's objects in an empty database: every schema's tables,
// views and sequences, and the application role the library enables after
// each connection of its own.
//
//   sql::Connection conn(db);
//   server::InstallSchema(conn);
//   server::InstallApplicationRole(conn, settings.Require(server::kRoleCredentialSetting));
#include <string_view>

#include "platform/sql/Connection.h"

namespace duvka::server {

inline constexpr std::string_view kApplicationRole = "DUVKA_USER";
// The installation setting that holds the application role's credential.
inline constexpr std::string_view kRoleCredentialSetting = "database.role_credential";

void InstallSchema(sql::Connection& conn);
// The credential is bound, so it never appears in a statement text or an error.
void InstallApplicationRole(sql::Connection& conn, std::string_view credential);

}  // namespace duvka::server
