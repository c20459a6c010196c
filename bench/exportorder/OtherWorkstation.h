#pragma once
// Another workstation of a plant saving orders while this one works: each
// save changes one generated order's description and commits, as an order's
// "Grava" does, on its own database (a process of its own).
//
//   bench::OtherWorkstation other(folder / "demo.db");
//   other.SaveOrders(200);
#include <filesystem>
#include <memory>

namespace duvka::sql {
class Connection;
class Database;
}  // namespace duvka::sql

namespace duvka::bench {

class OtherWorkstation {
 public:
  explicit OtherWorkstation(const std::filesystem::path& database);
  ~OtherWorkstation();

  // Saves `saves` orders, each in a transaction of its own.
  void SaveOrders(int saves);

 private:
  std::unique_ptr<sql::Database> database_;
  std::unique_ptr<sql::Connection> connection_;
  int saved_ = 0;
};

}  // namespace duvka::bench
