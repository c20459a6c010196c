#pragma once
// The document type stamped on the entry lots: "G" for a transit guide (the
// first item of RadioTipoDocumento), "C" for any other choice.
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"

namespace duvka::layouts {

std::string TipoDocumento(const hostform::TF_CertificadoInspecao& form);

}  // namespace duvka::layouts
