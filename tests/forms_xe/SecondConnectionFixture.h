#pragma once
// The demo server with the second connection held as the purchase order
// list holds it (user OPERADOR, company 2), messages answered by a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../data/InstallationServer.h"
#include "data/U_Global_Library.h"
#include "platform/ui/application/Dialogs.h"
#include "support/TempDir.h"

namespace duvka::forms::test {

class SecondConnectionFixture : public ::testing::Test {
 protected:
  SecondConnectionFixture();
  ~SecondConnectionFixture() override;

  sql::Connection& Session() { return *data::Global_Library->DBXConnection.Handle(); }
  // A session of its own on the same server, to see what was committed.
  sql::Connection& Observer() { return observer_; }
  std::int64_t Count(const std::string& selectCount) { return observer_.QueryValue(selectCount).AsInteger(); }
  // Writes `bytes` into a file of the temporary folder; its full path.
  std::string WriteFile(const std::string& name, const std::string& bytes);
  void SetRights(int noInsert, int noUpdate, int noDelete);

  duvka::test::InstallationServer server_;
  duvka::test::TempDir files_;
  data::SecondConnectionUse use_{server_.File(), "OPERADOR", "secret", "2"};
  sql::Connection observer_{server_.Db()};
  ui::DialogScript script_;
};

}  // namespace duvka::forms::test
