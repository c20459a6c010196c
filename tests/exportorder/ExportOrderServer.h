#pragma once
// The demo plant's database behind the library's data module, as the host
// hands it over: a session of the demo user DUVKA (every right, companies 1
// to 4) with the head office as the current company.
#include <memory>

#include "data/InstallationServer.h"
#include "platform/sql/Connection.h"
#include "ui/UiTest.h"

namespace duvka::exportorder::test {

class ExportOrderServer : public ui::test::UiTest {
 protected:
  ExportOrderServer();
  ~ExportOrderServer() override;

  duvka::test::InstallationServer server;
  std::unique_ptr<sql::Connection> session;
};

}  // namespace duvka::exportorder::test
