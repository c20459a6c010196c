#pragma once
// Creates the server's objects in an empty database: every schema's tables,
// views and sequences, the application role the library enables after each
// connection of its own, and the users who log in with a password.
//
//   sql::Connection conn(db);
//   server::InstallSchema(conn);
//   server::InstallApplicationRole(conn, settings.Require(server::kRoleCredentialSetting));
//   server::InstallUser(conn, server::kAdminUser, settings.Require(server::kAdminPasswordSetting));
#include <string_view>

#include "platform/sql/Connection.h"

namespace duvka::server {

inline constexpr std::string_view kApplicationRole = "DUVKA_USER";
// The installation setting that holds the application role's credential.
inline constexpr std::string_view kRoleCredentialSetting = "database.role_credential";
// The user the library logs in as by itself (before the host hands over its
// session) and the installation setting that holds that user's password.
inline constexpr std::string_view kAdminUser = "duvka$admin";
inline constexpr std::string_view kAdminPasswordSetting = "database.admin_password";

void InstallSchema(sql::Connection& conn);
// The credential is bound, so it never appears in a statement text or an error.
void InstallApplicationRole(sql::Connection& conn, std::string_view credential);
// A user who logs in with `password` (bound as well); ORA-00988 for an empty one.
void InstallUser(sql::Connection& conn, std::string_view user, std::string_view password);

}  // namespace duvka::server
