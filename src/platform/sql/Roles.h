#pragma once
// Roles protected by a credential: CREATE ROLE name IDENTIFIED BY credential
// keeps a salted PBKDF2 hash of the credential in the server database;
// SET ROLE name IDENTIFIED BY credential enables the role for the session
// only when the credential matches. The credential may be written in the
// statement or bound (IDENTIFIED BY :CREDENTIAL); it never reaches a log or
// an error text.
#include <string_view>

#include "platform/sql/Connection.h"

namespace duvka::sql {

void ExecuteRoleStatement(Connection& conn, std::string_view text, const Binds& binds);

}  // namespace duvka::sql
