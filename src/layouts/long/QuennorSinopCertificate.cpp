// The certificate of the Quennor sinop plant: the firm's edible page for
// every product, the workstation's date when no emission date was typed.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "layouts/long/QuennorPage.h"

namespace duvka::layouts {
namespace {

const LongLayout kQuennorSinopCertificate{
    .programTag = {.tag = "/*PRG# 8274*/", .inStampSelect = true, .inStampUpdate = true},
    .emissionFallback = EmissionFallback::Today,
    .edible = QuennorEdiblePage(),
    .nonEdible = QuennorEdiblePage(),
};

}  // namespace

void ImpressaoCertificadoSanitarioQuennorSinop(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorSinopCertificate);
}

}  // namespace duvka::layouts
