// The Zelbrun certificate: the Quennor pages from line 18 and four columns to
// the right (16 item lines for edible products, 14 for others), the memo
// joined untrimmed, the date of IMPRIME_DADOS_CERTIFICADO's choice, the place
// and date of the edible page on line 49 at columns of their own, and on
// non-edible pages a fixed shipper for two companies.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "layouts/long/QuennorPage.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

LoopGeometry ZelbrunPage(LoopGeometry page, int capacity) {
  page.baseLine = 18;
  page.capacity = capacity;
  page.columnOffset = 4;
  page.betweenItemsDate = page.finalLoopDate = page.endDate = PrintedDate::EmissionWhenImprimeDados;
  return page;
}

LoopGeometry ZelbrunEdiblePage() {
  LoopGeometry page = ZelbrunPage(QuennorEdiblePage(), 16);
  page.closing.cidade = {49, 53};
  page.closing.dia = {49, 92};
  page.closing.mes = {49, 108};
  page.closing.ano = {49, 142};
  return page;
}

LoopGeometry ZelbrunInediblePage() {
  LoopGeometry page = ZelbrunPage(QuennorInediblePage(), 14);
  page.shipperByCompany = {{2, "FRIGORIFICO SARDOVEL S/A"}, {6, "IND. COM. ALIM. ULMATCH LTDA"}};
  return page;
}

DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kZelbrunCertificate{
    .programTag = {.tag = "/*PRG# 8159*/", .inStampSelect = true},
    .trimMemo = false,
    .edible = ZelbrunEdiblePage(),
    .nonEdible = ZelbrunInediblePage(),
};
DUVKA_FALSE_WARNING_END

}  // namespace

void impressao_certificado_sanitario_zelbrun(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kZelbrunCertificate);
}

}  // namespace duvka::layouts
