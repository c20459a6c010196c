#pragma once
// Another workstation of a plant saving orders while this one works: each
// save changes one generated order's description and commits, as an order's
// "Grava" does, on its own database (a process of its own).
//
//   bench::OtherWorkstation other(folder / "demo.db");
//   other.SaveOrders(200);
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
  // Saves one order with another description.
  void SaveOrder(std::int64_t order, const std::string& description);
  // Deletes an order with its items, invoices, containers and production lines.
  void DeleteOrder(std::int64_t order);
  // Makes a new order `copy` of the order's own row.
  void CopyOrder(std::int64_t order, std::int64_t copy);

 private:
  std::unique_ptr<sql::Database> database_;
  std::unique_ptr<sql::Connection> connection_;
  int saved_ = 0;
};

}  // namespace duvka::bench
