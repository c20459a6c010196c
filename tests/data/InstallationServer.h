#pragma once
// A copy of the demo database (support/DemoDatabase.h) and the installation settings that point the library at
// it (server name, administrator's password, role credential, the demo
// users' password), put in force as the installation's settings; and host
// sessions logged in as a host does.
#include <memory>
#include <string>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace duvka::test {

class InstallationServer {
 public:
  InstallationServer();

  sql::Database& Db() { return *db_; }
  std::string File() const { return file_.string(); }
  // A host's session: role, national-language settings and `company` set.
  std::unique_ptr<sql::Connection> HostSession(int company);

  static constexpr const char* kRoleCredential = kDemoRoleCredential;
  static constexpr const char* kAdminPassword = kDemoAdminPassword;
  static constexpr const char* kUsersPassword = kDemoUsersPassword;

 private:
  TempDir dir_;
  std::filesystem::path file_;
  std::shared_ptr<sql::Database> db_;
};

}  // namespace duvka::test
