// The 38 print exports: each hands the host's form to the layout routine of
// its row in the export table and lets every exception travel back to the host.
#include <stdexcept>
#include <string>

#include "entry/HostExports.h"
#include "layouts/long/LongLayouts.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::entry {
namespace {

template <typename Form>
using LayoutRoutine = void (*)(Form& form);

template <typename Form>
void RunPrintExport(const char* name, LayoutRoutine<Form> layout, Form** form) {
  if (form == nullptr || *form == nullptr)
    throw std::invalid_argument(std::string(name) + ": the host passed no form");
  layout(**form);
}

}  // namespace
}  // namespace duvka::entry

#define DUVKA_DEFINE_PRINT_EXPORT(name, Form, layout)                                 \
  DUVKA_EXPORT void name(duvka::hostform::Form** form) {                             \
    duvka::entry::RunPrintExport<duvka::hostform::Form>(#name, layout, form);        \
  }
DUVKA_PRINT_EXPORTS(DUVKA_DEFINE_PRINT_EXPORT)
#undef DUVKA_DEFINE_PRINT_EXPORT
