/*
 * Runs the statements that create or alter users and create or set roles, and logs users on. Each
 * credential is stored as a salt and a PBKDF2 hash, and is checked by hashing the one offered with
 * the stored salt. ExecuteRoleStatement parses the text and picks the branch; enabling a role
 * changes only the session, while the CREATE and ALTER forms write to the users or roles table.
 */
#include "platform/sql/Roles.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/sql/Catalog.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"
#include "platform/sql/SqliteSupport.h"
#include "platform/sql/translate/Parser.h"
#include "platform/sql/translate/Tokenizer.h"

namespace duvka::sql {
namespace {

// The count is not stored beside the hashes, so changing it makes every credential already saved
// fail to match.
constexpr int kIterations = 50000;

// Gives 32 bytes that depend on both credential and salt, so the same password under two salts is
// stored as two different hashes.
Bytes Hash(const std::string& credential, const Bytes& salt) {
  Bytes out(32);
  if (PKCS5_PBKDF2_HMAC(credential.data(), static_cast<int>(credential.size()), salt.data(), static_cast<int>(salt.size()),
                        kIterations, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
    throw OracleError(600, "internal error code, arguments: [role credential hash]");
  return out;
}

// Reads one token as the credential. An unquoted word is cut from the statement text itself, which
// keeps its case as typed: IDENTIFIED BY Secret hashes "Secret". A bind is looked up by its
// uppercased name, and one without a value given raises ORA-01008.
std::string Credential(Parser& parser, std::string_view text, const Binds& binds) {
  const Token& t = parser.Advance();
  switch (t.kind) {
    case TokenKind::Identifier: return std::string(text.substr(t.begin, t.end - t.begin));
    case TokenKind::QuotedIdentifier:
    case TokenKind::String: return t.text;
    case TokenKind::Bind:
      for (const auto& [name, value] : binds) {
        if (Upper(name) == t.text) return value.AsText();
      }
      throw OracleError(1008, "not all variables bound");
    default: parser.Fail("expected a credential");
  }
}

// A null hash matches nothing. The sizes are compared first because CRYPTO_memcmp reads the same
// number of bytes from both sides; its time does not depend on where they differ.
bool Matches(const std::string& credential, const Value& salt, const Value& stored) {
  if (stored.IsNull()) return false;
  Bytes computed = Hash(credential, salt.AsBlob());
  return computed.size() == stored.AsBlob().size() && CRYPTO_memcmp(computed.data(), stored.AsBlob().data(), computed.size()) == 0;
}

// CREATE USER / ALTER USER name IDENTIFIED BY password, after the verb.
void UserStatement(Connection& conn, Parser& parser, std::string_view text, const Binds& binds, bool create) {
  std::string user = parser.ExpectIdentifier();
  parser.Expect("IDENTIFIED");
  parser.Expect("BY");
  std::string password = Credential(parser, text, binds);
  parser.AcceptSymbol(";");
  if (!parser.AtEnd()) parser.Fail("SQL command not properly ended");
  // A fresh salt is drawn for each statement, so altering a user to the same password still
  // changes the stored hash.
  Bytes salt(16);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw OracleError(600, "internal error code, arguments: [random]");
  SqliteStatement exists(conn.Handle(), "SELECT 1 FROM " + std::string(kUsersTable) + " WHERE NAME = ?1");
  BindValue(exists.Get(), 1, Value::Text(user));
  bool found = exists.Step();
  if (create && found) throw OracleError(1920, "user name '" + user + "' conflicts with another user or role name");
  if (!create && !found) throw OracleError(1918, "user '" + user + "' does not exist");
  // One statement serves both verbs, since the checks above have settled whether the user exists:
  // CREATE adds the row, ALTER replaces its salt and hash together.
  SqliteStatement write(conn.Handle(), "INSERT OR REPLACE INTO " + std::string(kUsersTable) + " (NAME, SALT, HASH) VALUES (?1, ?2, ?3)");
  BindValue(write.Get(), 1, Value::Text(user));
  BindValue(write.Get(), 2, Value::Blob(salt));
  BindValue(write.Get(), 3, Value::Blob(Hash(password, salt)));
  write.Step();
}

}  // namespace

// The name looked up is the one the new session holds, not the argument as passed. When the check
// fails the exception destroys the connection, so the caller never gets a session that did not log
// on.
std::unique_ptr<Connection> LogOn(Database& db, const std::string& user, const std::string& password) {
  auto conn = std::make_unique<Connection>(db, user);
  SqliteStatement query(conn->Handle(), "SELECT SALT, HASH FROM " + std::string(kUsersTable) + " WHERE NAME = ?1");
  BindValue(query.Get(), 1, Value::Text(conn->GetSession().user));
  if (!query.Step() || !Matches(password, ColumnValue(query.Get(), 0, ColumnKind::Blob), ColumnValue(query.Get(), 1, ColumnKind::Blob)))
    throw OracleError(1017, "invalid username/password; logon denied");
  return conn;
}

void ExecuteRoleStatement(Connection& conn, std::string_view text, const Binds& binds) {
  std::vector<Token> tokens = Tokenize(text);
  Parser parser(text, tokens);
  sqlite3* db = conn.Handle();
  if (parser.Accept("ALTER")) {
    parser.Expect("USER");
    return UserStatement(conn, parser, text, binds, false);
  }
  // Looks two tokens ahead without consuming them, because CREATE also begins CREATE ROLE, which
  // is parsed below from its first word.
  if (parser.Peek().Is("CREATE") && parser.Peek(1).Is("USER")) {
    parser.Advance();
    parser.Advance();
    return UserStatement(conn, parser, text, binds, true);
  }
  if (parser.Accept("CREATE")) {
    parser.Expect("ROLE");
    std::string role = parser.ExpectIdentifier();
    // An empty hash marks a role without a credential, whether NOT IDENTIFIED was written or
    // nothing at all; its salt and hash are then stored as null.
    Bytes salt(16), hash;
    if (parser.Accept("IDENTIFIED")) {
      parser.Expect("BY");
      if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw OracleError(600, "internal error code, arguments: [random]");
      hash = Hash(Credential(parser, text, binds), salt);
    } else if (parser.Accept("NOT")) {
      parser.Expect("IDENTIFIED");
    }
    parser.AcceptSymbol(";");
    if (!parser.AtEnd()) parser.Fail("SQL command not properly ended");
    SqliteStatement exists(db, "SELECT 1 FROM " + std::string(kRolesTable) + " WHERE NAME = ?1");
    BindValue(exists.Get(), 1, Value::Text(role));
    if (exists.Step()) throw OracleError(1921, "role name '" + role + "' conflicts with another user or role name");
    SqliteStatement insert(db, "INSERT INTO " + std::string(kRolesTable) + " (NAME, SALT, HASH) VALUES (?1, ?2, ?3)");
    BindValue(insert.Get(), 1, Value::Text(role));
    BindValue(insert.Get(), 2, hash.empty() ? Value() : Value::Blob(salt));
    BindValue(insert.Get(), 3, hash.empty() ? Value() : Value::Blob(hash));
    insert.Step();
    return;
  }
  parser.Expect("SET");
  parser.Expect("ROLE");
  if (parser.Accept("NONE")) {
    conn.GetSession().role.clear();
    return;
  }
  std::string role = parser.ExpectIdentifier();
  std::string credential;
  bool given = parser.Accept("IDENTIFIED");
  if (given) {
    parser.Expect("BY");
    credential = Credential(parser, text, binds);
  }
  parser.AcceptSymbol(";");
  // Whatever follows the first role and its credential, such as a comma and a second role, is
  // refused before any role is looked up.
  if (!parser.AtEnd()) throw Unsupported("SET ROLE with several roles");
  SqliteStatement query(db, "SELECT SALT, HASH FROM " + std::string(kRolesTable) + " WHERE NAME = ?1");
  BindValue(query.Get(), 1, Value::Text(role));
  if (!query.Step()) throw OracleError(1919, "role '" + role + "' does not exist");
  Value salt = ColumnValue(query.Get(), 0, ColumnKind::Blob), stored = ColumnValue(query.Get(), 1, ColumnKind::Blob);
  // A role without a stored hash is enabled only when no credential is given, and one with a hash
  // only when the credential given matches. IDENTIFIED BY on an unprotected role is therefore
  // refused with ORA-01979.
  bool ok = stored.IsNull() ? !given : given && Matches(credential, salt, stored);
  if (!ok) throw OracleError(1979, "missing or invalid password for role '" + role + "'");
  // Reached only after the check, so a refused SET ROLE leaves the session's earlier role in
  // force; a successful one replaces it.
  conn.GetSession().role = role;
}

}  // namespace duvka::sql
