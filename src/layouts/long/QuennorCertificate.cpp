// The Quennor certificate: the firm's two pages, as they are.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "layouts/long/QuennorPage.h"

namespace duvka::layouts {
namespace {

const LongLayout kQuennorCertificate{
    .programTag = {.tag = "/*PRG# 6111*/", .inStampSelect = true},
    .edible = QuennorEdiblePage(),
    .nonEdible = QuennorInediblePage(),
};

}  // namespace

void impressao_certificado_sanitario_quennor(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorCertificate);
}

}  // namespace duvka::layouts
