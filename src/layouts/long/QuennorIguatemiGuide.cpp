// The transit guide of the Quennor iguatemi plant: the Quennor guide's flow
// on one page for every product (items from line 17, 12 lines), plates from
// PLACA_VEICULO at a column that moves with the loop and the occasion.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

LoopGeometry IguatemiGuidePage(int platesColumn, std::vector<PositionOverride> overrides) {
  return {.baseLine = 17,
          .capacity = 12,
          .descricao = 8,
          .peso = 85,
          .quantidade = 106,
          .natureza = 130,
          .closing = {.notas = {29, 30},
                      .serie = {29, 60},
                      .pesoTotal = {29, 85},
                      .quantidadeTotal = {29, 106},
                      .temperatura = {29, 132},
                      .pontoEmbarque = {33, 37},
                      .remetente = {33, 107},
                      .marca = {35, 37},
                      .consignatarioDigitado = {35, 107},
                      .consignatario = {35, 107},
                      .origem = {37, 40},
                      .embarcador = {37, 107},
                      .placas = {39, platesColumn},
                      .destinoDigitado = {39, 107},
                      .destino = {39, 107},
                      .horaLacre = {41, 49},
                      .numeroLacre = {41, 107},
                      .vias = {43, 85},
                      .cidade = {47, 64},
                      .dia = {47, 101},
                      .mes = {47, 117},
                      .ano = {47, 150}},
          .overrides = std::move(overrides)};
}

// On a non-edible guide the plates stand at column 37 in the blocks before a page that an item
// opens and in the last block, but at 34 before a page opened by the final loop. On an edible
// guide they stay at 34, and it is the year of the last block that moves, from 150 to 148, while
// IMPRIME_DADOS_CERTIFICADO is 1.
DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kQuennorIguatemiGuide{
    .stamping = LotStamping::OncePerDocument,
    .emissionFallback = EmissionFallback::Today,
    .platesColumn = "PLACA_VEICULO",
    .edible = IguatemiGuidePage(34, {{.field = &ClosingPositions::ano,
                                      .occasion = Occasion::End,
                                      .onlyWhenImprimeDados = true,
                                      .to = {.column = 148}}}),
    .nonEdible = IguatemiGuidePage(
        37, {{.field = &ClosingPositions::placas, .occasion = Occasion::FinalLoop, .to = {.column = 34}}}),
};
// Has to follow the table, whose initialiser the suppressed warning concerns.
DUVKA_FALSE_WARNING_END

}  // namespace

// As the lots are stamped once, only the first item row's product reaches the stamping block.
void impressao_guia_transito_quennor_iguatemi(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorIguatemiGuide);
}

}  // namespace duvka::layouts
