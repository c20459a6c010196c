/*
 * Sets up a database by running the schema scripts in their given order and then adding SQLite
 * triggers that keep each invoice's situation in step with its history. The application role and
 * the users are created by separate calls, which refuse an empty secret before any statement runs.
 * Failures surface as OracleError, and one from a schema script also names its schema.
 */
#include "platform/server/ServerInstall.h"

#include <string>

#include "platform/server/ServerScripts.h"
#include "platform/sql/OracleError.h"
#include "platform/sql/SqliteSupport.h"

namespace duvka::server {
namespace {

// An invoice's situation is that of its latest history entry (by date, then
// by key) that names one; an invoice left without such an entry keeps the
// situation it had. The server keeps it so on every change of the history.
constexpr const char* kSituacaoDaInvoice =
    "UPDATE \"DUVKA_VEN.INVOICE\" SET ID_SITUACAO_INVOICE = COALESCE("
    "(SELECT H.ID_SITUACAO_INVOICE FROM \"DUVKA_VEN.ORDEM_VENDA_HISTORICO\" H "
    "  WHERE H.ID_INVOICE = {row}.ID_INVOICE AND H.ID_SITUACAO_INVOICE IS NOT NULL "
    "  ORDER BY H.\"DATA\" DESC, H.ID_ORDEM_VENDA_HISTORICO DESC LIMIT 1), ID_SITUACAO_INVOICE) "
    "WHERE ID_INVOICE = {row}.ID_INVOICE;";

// Each trigger body is the template above with {row} replaced by NEW or OLD, the names SQLite
// gives the changed row.
void InstallInvoiceSituationRule(sql::Connection& conn) {
  const auto update = [](const char* row) {
    std::string text = kSituacaoDaInvoice;
    // Searching from the start again ends because neither NEW nor OLD contains the marker; 5 is
    // the marker's length.
    for (std::size_t at = text.find("{row}"); at != std::string::npos; at = text.find("{row}")) text.replace(at, 5, row);
    return text;
  };
  struct Gatilho {
    const char* nome;
    const char* evento;
    std::string corpo;
  };
  // An update recalculates both sides, since an entry may move between invoices: moved from
  // invoice 5 to 8, it makes 5 fall back on its remaining entries and 8 take the new one into
  // account. An insert has no OLD row and a delete no NEW one.
  for (const Gatilho& gatilho : {Gatilho{"INS", "INSERT", update("NEW")},
                                 Gatilho{"UPD", "UPDATE", update("OLD") + update("NEW")},
                                 Gatilho{"DEL", "DELETE", update("OLD")}})
    sql::ExecuteSqlite(conn.Handle(), std::string("CREATE TRIGGER \"DUVKA_VEN.OVH_SITUACAO_") + gatilho.nome +
                                          "\" AFTER " + gatilho.evento +
                                          " ON \"DUVKA_VEN.ORDEM_VENDA_HISTORICO\" BEGIN " + gatilho.corpo +
                                          " END");
}

}  // namespace

void InstallSchema(sql::Connection& conn) {
  for (const ServerScript& script : SchemaScripts()) {
    try {
      conn.ExecuteScript(script.text);
    } catch (const sql::OracleError& e) {
      throw sql::OracleError(e.Code(), "schema " + std::string(script.schema) + ": " + e.Message());
    }
  }
  // The triggers are attached to a table the scripts create, so this has to come last.
  InstallInvoiceSituationRule(conn);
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
  // Only the password can be bound; the user name becomes part of the statement and must be a
  // valid identifier.
  conn.Execute("CREATE USER " + std::string(user) + " IDENTIFIED BY :PASSWORD",
               {{"PASSWORD", sql::Value::Text(std::string(password))}});
}

}  // namespace duvka::server
