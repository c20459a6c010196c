// The export that opens the direct purchase order list on the library's
// second connection, logged in with the values of the host's session.
#include <stdexcept>

#include "data/U_DataModule_Library.h"
#include "entry/HostExports.h"
#include "entry/LifeCycle.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "platform/ui/application/Application.h"

namespace duvka::entry {
namespace {

// The list is shown and stays open; the library's application object owns it
// until the user closes it.
void OpenDirectPurchaseOrders() {
  if (CurrentState() != LibraryState::Bound)
    throw std::logic_error("Ex_F_OrdemCompraDireta: the library is not bound to the host's session (DBSync)");
  const data::TDatabase& database1 = data::DataModule_Library->Database1;
  exportorder::F_OrdemCompraDireta = ui::Application::Instance().CreateForm<exportorder::TF_OrdemCompraDireta>(
      database1.ParamValue("SERVER NAME"), database1.ParamValue("USER NAME"), database1.ParamValue("PASSWORD"),
      database1.ParamValue("DEFAULT COMPANY"));
  FreeWhenClosed(*exportorder::F_OrdemCompraDireta);
  exportorder::F_OrdemCompraDireta->show();
}

}  // namespace
}  // namespace duvka::entry

DUVKA_EXPORT void Ex_F_OrdemCompraDireta() { duvka::entry::OpenDirectPurchaseOrders(); }
