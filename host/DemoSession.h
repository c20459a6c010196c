#pragma once
// The demo host's database session: the embedded demo database (built on
// first use in the demo folder, with its own installation settings) and the
// host's connection to it, logged in as DUVKA with the demo users' password,
// under the application role, the national-language settings and the chosen
// company.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::host {

class DemoSession {
 public:
  // Refuses, with std::invalid_argument, a company the demo database does not have.
  DemoSession(const std::filesystem::path& folder, std::int64_t company);

  sql::Connection& Connection() { return *connection_; }
  const std::filesystem::path& DatabaseFile() const { return file_; }

  // The rows DBSync reads: "*BDE*" followed by LANGUAGE, DEFAULT COMPANY,
  // SERVER NAME, USER NAME and PASSWORD.
  void PublishSessionRows(int language);
  // Key 0 of the keyed IN-list table: the orders to print.
  void PutOrdersUnderKeyZero(const std::vector<std::int64_t>& orders);

 private:
  std::filesystem::path file_;
  std::int64_t company_;
  std::shared_ptr<sql::Database> database_;
  std::unique_ptr<sql::Connection> connection_;
};

}  // namespace duvka::host
