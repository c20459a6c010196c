/*
 * Maps the form's document choice to its one-letter code; with nothing chosen (-1) the result is
 * "C".
 */
#include "layouts/common/DocumentType.h"

namespace duvka::layouts {

std::string TipoDocumento(const hostform::TF_CertificadoInspecao& form) {
  return form.RadioTipoDocumento.ItemIndex != 0 ? "C" : "G";
}

}  // namespace duvka::layouts
