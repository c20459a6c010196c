// The certificate of the Quennor jiparana plant: one page for every product
// (items from line 20, 16 item lines); consignee cut to 36 characters,
// "XXXXXX" for a missing seal time, a two-digit year, and a few columns that
// move with the loop and the occasion of the closing block.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

LoopGeometry JiparanaPage(int temperatureColumn, int cityColumn, std::vector<PositionOverride> overrides) {
  return {.baseLine = 20,
          .capacity = 16,
          .descricao = 8,
          .peso = 77,
          .quantidade = 100,
          .natureza = 130,
          .closing = {.notas = {38, 30},
                      .serie = {38, 60},
                      .pesoTotal = {38, 77},
                      .quantidadeTotal = {38, 100},
                      .temperatura = {38, temperatureColumn},
                      .pontoEmbarque = {40, 37},
                      .remetente = {40, 110},
                      .marca = {42, 37},
                      .consignatarioDigitado = {42, 112},
                      .consignatario = {42, 112},
                      .origem = {44, 40},
                      .embarcador = {44, 112},
                      .placas = {46, 34},
                      .destinoDigitado = {46, 112},
                      .destino = {46, 112},
                      .horaLacre = {48, 49},
                      .numeroLacre = {48, 112},
                      .vias = {50, 90},
                      .cidade = {53, cityColumn},
                      .dia = {53, 101},
                      .mes = {53, 117},
                      .ano = {53, 150}},
          .overrides = std::move(overrides)};
}

DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kQuennorJiparanaCertificate{
    .programTag = {.tag = "/*PRG# 6111*/", .inStampSelect = true},
    .emissionFallback = EmissionFallback::Today,
    .twoDigitYear = true,
    .consigneeWidth = 36,
    .missingSealTime = "XXXXXX",
    .edible = JiparanaPage(132, 64,
                           {{.field = &ClosingPositions::destino, .occasion = Occasion::End, .to = {.column = 115}},
                            {.field = &ClosingPositions::numeroLacre, .occasion = Occasion::End, .to = {.column = 115}}}),
    .nonEdible =
        JiparanaPage(130, 62,
                     {{.field = &ClosingPositions::consignatario, .occasion = Occasion::End, .to = {.column = 115}},
                      {.field = &ClosingPositions::numeroLacre, .occasion = Occasion::BetweenItems, .to = {.column = 115}}}),
};
DUVKA_FALSE_WARNING_END

}  // namespace

void impressao_certificado_sanitario_quennor_jiparana(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorJiparanaCertificate);
}

}  // namespace duvka::layouts
