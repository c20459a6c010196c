#include "data/ServerDatabases.h"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/server/ServerRoutines.h"
#include "platform/sql/OracleError.h"

namespace duvka::data {

sql::Database& ServerDatabase(const std::string& serverName) {
  static std::map<std::filesystem::path, std::unique_ptr<sql::Database>> databases;
  std::error_code error;
  if (serverName.empty() || !std::filesystem::is_regular_file(serverName, error))
    throw sql::OracleError(12154, "TNS:could not resolve the connect identifier specified");
  const std::filesystem::path file = std::filesystem::canonical(serverName);
  auto& database = databases[file];
  if (!database) {
    database = std::make_unique<sql::Database>(file);
    server::RegisterServerRoutines(*database);
  }
  return *database;
}

}  // namespace duvka::data
