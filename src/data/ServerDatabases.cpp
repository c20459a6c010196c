/*
 * Resolves a server name to one shared database object: the name must be an existing file, is made
 * canonical, is compared with the host session's database and is then looked up in a process-wide
 * map filled on first use.
 */
#include "data/ServerDatabases.h"

#include <filesystem>
#include <map>
#include <memory>

#include "data/U_DataModule_Library.h"
#include "platform/server/ServerRoutines.h"
#include "platform/sql/Connection.h"
#include "platform/sql/OracleError.h"

namespace duvka::data {
namespace {

// The database of the host's session when it is `file`.
sql::Database* HostDatabase(const std::filesystem::path& file) {
  sql::Connection* host = DataModule_Library ? DataModule_Library->Database1.Handle() : nullptr;
  std::error_code unreadable;
  // The error code overload makes a failed comparison count as false instead of throwing.
  if (host && std::filesystem::equivalent(host->Db().File(), file, unreadable)) return &host->Db();
  return nullptr;
}

}  // namespace

sql::Database& ServerDatabase(const std::string& serverName) {
  static std::map<std::filesystem::path, std::shared_ptr<sql::Database>> databases;
  std::error_code error;
  if (serverName.empty() || !std::filesystem::is_regular_file(serverName, error))
    throw sql::OracleError(12154, "TNS:could not resolve the connect identifier specified");
  // Different spellings of one path, or a symbolic link to it, end up as the same map key.
  const std::filesystem::path file = std::filesystem::canonical(serverName);
  // Asked on each call and not stored in the map, so a host session handed over later is still
  // found.
  if (sql::Database* host = HostDatabase(file)) return *host;
  auto& database = databases[file];
  if (!database) {
    database = sql::Database::Shared(file);
    server::RegisterServerRoutines(*database);
  }
  return *database;
}

}  // namespace duvka::data
