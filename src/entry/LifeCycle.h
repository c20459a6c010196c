#pragma once
// What the life-cycle exports do inside the library.
namespace duvka::sql {
class Connection;
}
namespace duvka::ui {
class Form;
}

namespace duvka::entry {

// Loaded: after the main block; Bound: after DBSync; Released: after LibExit,
// or when the main block failed.
enum class LibraryState { Loaded, Bound, Released };
LibraryState CurrentState();

// The library's main block, run at load after the modules' initialization:
// the global instances and the short date format "dd/mm/yyyy".
void RunMainBlock();
// DBSync: adopts the host's open connection and the session parameters the
// host published; runs the main block first when the library is released.
void BindHostSession(sql::Connection* hostConnection);
// Ex_F_OrdemVendaExportacao: opens the export sales order list, modal (and
// freed once closed, or not shown when the server's clock and the
// workstation's are more than 0.125 day apart) or not.
void OpenExportOrders(bool modal);
// LibExit: releases the library's global objects.
void ReleaseLibrary();
// A list an export shows without waiting for it is freed once the user
// closes it (with what it holds: its editors, the second connection), not
// kept hidden past the host's session.
void FreeWhenClosed(ui::Form& list);

}  // namespace duvka::entry
