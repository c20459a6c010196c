#pragma once
// The slip's preview window: the whole page in view, shown modal until the
// user closes it.
#include "platform/report/banded/PageContent.h"

namespace duvka::bankslip {

void MostrarVisualizacao(report::banded::Document documento);

}  // namespace duvka::bankslip
