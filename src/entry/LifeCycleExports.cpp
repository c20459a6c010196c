// The exports that bind the library to the host's session, open the export
// order screens and release the library.
#include "entry/HostExports.h"
#include "entry/LifeCycle.h"

DUVKA_EXPORT void DBSync(duvka::sql::Connection* hostConnection) { duvka::entry::BindHostSession(hostConnection); }

DUVKA_EXPORT void Ex_F_OrdemVendaExportacao(bool modal) { duvka::entry::OpenExportOrders(modal); }

DUVKA_EXPORT void LibExit() { duvka::entry::ReleaseLibrary(); }
