#pragma once
// Roles and users protected by a credential: CREATE ROLE name IDENTIFIED BY credential
// keeps a salted PBKDF2 hash of the credential in the server database;
// SET ROLE name IDENTIFIED BY credential enables the role for the session
// only when the credential matches. The credential may be written in the
// statement or bound (IDENTIFIED BY :CREDENTIAL); it never reaches a log or
// an error text.
#include <memory>
#include <string>
#include <string_view>

#include "platform/sql/Connection.h"

namespace duvka::sql {

void ExecuteRoleStatement(Connection& conn, std::string_view text, const Binds& binds);

// Users work the same way: CREATE USER name IDENTIFIED BY password and ALTER
// USER name IDENTIFIED BY password keep a salted hash of the password, and
// LogOn opens a session for a user only with the user's password (ORA-01017
// for an unknown user or a wrong password, the same words for both).
std::unique_ptr<Connection> LogOn(Database& db, const std::string& user, const std::string& password);

}  // namespace duvka::sql
