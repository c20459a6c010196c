#pragma once
// A list of ports on the demo server with its record form, built on the
// generation-5 bases as the library's screens are, and the data module bound
// to a session of the chosen demo user.
#include <QDateTime>
#include <memory>

#include "data/InstallationServer.h"
#include "data/U_DataModule_Library.h"
#include "forms/base/C_DetailGrid5.h"
#include "forms/base/C_EntryGrid5.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/grid/Grid.h"
#include "ui/UiTest.h"

namespace duvka::forms::test {

// Ports: 1 Santos (arrival 10/01/2024), 2 Itajaí (20/02/2024), 3 Porto d'Ouro
// (no arrival), 4 Paranaguá (05/03/2024).
class PortServer : public ui::test::UiTest {
 protected:
  PortServer();
  ~PortServer() override;
  // Binds the data module to a new session of `user` (DUVKA may do all,
  // OPERADOR may not delete, CONSULTA may only read).
  void LogIn(const char* user);
  sql::Value Name(int code);
  std::int64_t Count();

  duvka::test::InstallationServer server;
  std::unique_ptr<sql::Connection> session;
};

struct PortRecord : TF_DetailGrid5 {
  explicit PortRecord(ui::DataSource* source);
  ui::DBEdit* Codigo;
  ui::DBEdit* Nome;
  // The suite's grid over the same rows, with its new-item row.
  ui::Grid* cxGrid1;
};

struct PortList : TF_EntryGrid5 {
  PortList();
  ui::DBGrid* DBGrid1;
  PortRecord record{&DS_MainTable};
};

}  // namespace duvka::forms::test
