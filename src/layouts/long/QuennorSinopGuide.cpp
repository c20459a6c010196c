// The transit guide of the Quennor sinop plant: the firm's edible page for
// every product, lots stamped once; on edible guides the page closed by the
// final loop has its place and date on line 51, and the year of the last
// block moves to column 148 when IMPRIME_DADOS_CERTIFICADO is 1.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "layouts/long/QuennorPage.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

LoopGeometry SinopGuideEdiblePage() {
  LoopGeometry page = QuennorEdiblePage();
  for (Position ClosingPositions::*field :
       {&ClosingPositions::cidade, &ClosingPositions::dia, &ClosingPositions::mes, &ClosingPositions::ano})
    page.overrides.push_back({.field = field, .occasion = Occasion::FinalLoop, .to = {.line = 51}});
  page.overrides.push_back(
      {.field = &ClosingPositions::ano, .occasion = Occasion::End, .onlyWhenImprimeDados = true, .to = {.column = 148}});
  return page;
}

DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kQuennorSinopGuide{
    .programTag = {.tag = "/*PRG# 8273*/", .inEdibleQuery = true, .inStampSelect = true, .inStampUpdate = true},
    .stamping = LotStamping::OncePerDocument,
    .emissionFallback = EmissionFallback::Today,
    .edible = SinopGuideEdiblePage(),
    .nonEdible = QuennorEdiblePage(),
};
DUVKA_FALSE_WARNING_END

}  // namespace

void ImpressaoGuiaTransitoQuennorSinop(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorSinopGuide);
}

}  // namespace duvka::layouts
