#pragma once
// The demo host's certificate forms, filled as the host's screens fill them
// for the orders under key 0 of the keyed IN-list table.
#include <cstdint>
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/hostform/TF_CertificadoInspecaoAvulsa.h"
#include "platform/sql/Connection.h"

namespace duvka::host {

struct PrintChoices {
  std::int64_t company = 1;
  std::int32_t documentNumber = 1;
  bool transitGuide = false;  // stamps "G"; a certificate stamps "C"
  std::string observation;
};

// Opens the form's datasets on `connection` and fills its controls and bookkeeping.
void FillCertificateForm(hostform::TF_CertificadoInspecao& form, sql::Connection& connection,
                         const PrintChoices& choices);
void FillLooseCertificateForm(hostform::TF_CertificadoInspecaoAvulsa& form, sql::Connection& connection,
                              const PrintChoices& choices);

}  // namespace duvka::host
