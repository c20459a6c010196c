#pragma once
// What the life-cycle exports do inside the library.
namespace duvka::sql {
class Connection;
}

namespace duvka::entry {

// DBSync: adopts the host's open connection and the session parameters the host published.
void BindHostSession(sql::Connection* hostConnection);
// Ex_F_OrdemVendaExportacao: opens the export sales order list.
void OpenExportOrders(bool modal);
// LibExit: releases the library's global objects.
void ReleaseLibrary();

}  // namespace duvka::entry
