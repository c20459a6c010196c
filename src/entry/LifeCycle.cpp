#include "entry/LifeCycle.h"

#include <stdexcept>

namespace duvka::entry {

void BindHostSession(sql::Connection* hostConnection) {
  if (hostConnection == nullptr) throw std::invalid_argument("DBSync: the host passed no connection");
  throw std::logic_error("DBSync: the session hand-over is not part of this build of the library");
}

void OpenExportOrders(bool) {
  throw std::logic_error("Ex_F_OrdemVendaExportacao: the export order screens are not part of this build of the library");
}

// The library holds no global object yet.
void ReleaseLibrary() {}

}  // namespace duvka::entry
