#pragma once
// Helpers the certificate and guide layouts share on the host's form: the
// consignee and destination bookkeeping that decides whether a layout prints
// "DIVERSOS", and the joining of an observation slice into one line.
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"

namespace duvka::data {

// Refreshes the current (and, when the billing method is "METODO_C", the
// previous) consignee and destination from the current item, and decides
// ConsignatarioDestinoDiversos once, at the first call after the host cleared
// ConsignatarioDestinoVerificado.
void VerificaConsignatarioDestino(hostform::TF_CertificadoInspecao& Form);
// The text without its outer blanks and control characters, every CR and LF
// left in it turned into a blank. The form is not read.
std::string RemoveQuebrasLinha(const ui::Form* Form, const std::string& Texto);

}  // namespace duvka::data
