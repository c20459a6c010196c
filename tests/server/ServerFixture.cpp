/*
 * Makes the suite's one demo server from its own copy of the demo database and hands out
 * connections whose session settings and company are already set.
 */
#include "ServerFixture.h"

#include "platform/server/ServerRoutines.h"
#include "platform/sql/Value.h"

namespace duvka::test {

double DemoNow() { return sql::DateFromParts(2026, 3, 3, 15, 45); }

DemoServer& DemoServer::Instance() {
  static DemoServer server;
  return server;
}

// Members are built in declaration order, so dir_ already exists when file_ is formed inside it.
DemoServer::DemoServer() : file_(dir_ / "demo.db") {
  CopyDemoDatabase(file_);
  db_ = std::make_unique<sql::Database>(file_);
  server::RegisterServerRoutines(*db_);
  db_->SetClock(DemoNow);
}

std::unique_ptr<sql::Connection> DemoServer::Connect(const std::string& user, int company) {
  auto conn = std::make_unique<sql::Connection>(*db_, user);
  conn->Execute("BEGIN DUVKA.SET_NLS_PARAMETERS; END;");
  conn->Execute("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:empresa); END;", {{"empresa", sql::Value::Integer(company)}});
  return conn;
}

}  // namespace duvka::test
