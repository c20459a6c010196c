// The Nimrose transit guide: the device set to 48 lines of 136 columns before
// anything else, one page for every product (items from line 17, 14 lines),
// every column seven places to the left, observation slices of 131
// characters, lots stamped once.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"

namespace duvka::layouts {
namespace {

LoopGeometry NimrosePage() {
  return {.baseLine = 17,
          .capacity = 14,
          .columnOffset = -7,
          .descricao = 8,
          .peso = 75,
          .quantidade = 93,
          .natureza = 115,
          .closing = {.notas = {33, 25},
                      .serie = {33, 48},
                      .pesoTotal = {33, 75},
                      .quantidadeTotal = {33, 93},
                      .temperatura = {33, 122},
                      .pontoEmbarque = {36, 29},
                      .remetente = {36, 90},
                      .marca = {38, 29},
                      .consignatarioDigitado = {38, 90},
                      .consignatario = {38, 90},
                      .origem = {40, 39},
                      .embarcador = {40, 90},
                      .placas = {42, 32},
                      .destinoDigitado = {42, 90},
                      .destino = {42, 90},
                      .horaLacre = {44, 49},
                      .numeroLacre = {44, 90},
                      .vias = {46, 88},
                      .cidade = {49, 40},
                      .dia = {49, 80},
                      .mes = {49, 90},
                      .ano = {49, 130}}};
}

const LongLayout kNimroseGuide{
    .stamping = LotStamping::OncePerDocument,
    .device = DeviceSettings{.when = DeviceSettings::When::BeforeEdibleQuery,
                             .linhas = 48,
                             .colunas = 136,
                             .opcao = 1,
                             .modo = 3},
    .sliceWidth = 131,
    .edible = NimrosePage(),
    .nonEdible = NimrosePage(),
};

}  // namespace

void impressao_guia_transito_nimrose(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kNimroseGuide);
}

}  // namespace duvka::layouts
