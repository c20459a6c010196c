/*
 * Defines the shared preview window pointer, which starts out null.
 */
#include "forms/print/U_Preview.h"

namespace duvka::forms {

TF_Preview* F_Preview = nullptr;

}  // namespace duvka::forms
