/*
 * Puts a host session behind the library's global data module for the life of a test, and detaches
 * it before the module is deleted.
 */
#include "ExportOrderServer.h"

#include "data/U_DataModule_Library.h"

namespace duvka::exportorder::test {

ExportOrderServer::ExportOrderServer() : session(server.HostSession(1)) {
  data::DataModule_Library = new data::TDataModule_Library;
  data::DataModule_Library->Database1.SetHandle(session.get());
}

ExportOrderServer::~ExportOrderServer() {
  data::DataModule_Library->Database1.SetHandle(nullptr);
  delete data::DataModule_Library;
  data::DataModule_Library = nullptr;
}

}  // namespace duvka::exportorder::test
