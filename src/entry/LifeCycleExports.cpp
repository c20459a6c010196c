// The exports that bind the library to the host's session, open the export
// order screens and release the library.
#include "entry/HostExports.h"
#include "entry/LifeCycle.h"

extern "C" void DBSync(duvka::sql::Connection* hostConnection) { duvka::entry::BindHostSession(hostConnection); }

extern "C" void Ex_F_OrdemVendaExportacao(bool modal) { duvka::entry::OpenExportOrders(modal); }

extern "C" void LibExit() { duvka::entry::ReleaseLibrary(); }
