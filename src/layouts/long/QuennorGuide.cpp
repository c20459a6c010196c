// The Quennor transit guide: items from line 17 (18 lines for edible
// products, 17 for others), lots stamped once, the workstation's date when no
// emission date was typed; the year of an edible guide's last block moves to
// column 148 when IMPRIME_DADOS_CERTIFICADO is 1.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kQuennorGuide{
    .stamping = LotStamping::OncePerDocument,
    .emissionFallback = EmissionFallback::Today,
    .edible = {.baseLine = 17,
               .capacity = 18,
               .descricao = 8,
               .peso = 80,
               .quantidade = 103,
               .natureza = 122,
               .closing = {.notas = {36, 30},
                           .serie = {36, 60},
                           .pesoTotal = {36, 80},
                           .quantidadeTotal = {36, 103},
                           .temperatura = {36, 122},
                           .pontoEmbarque = {38, 37},
                           .remetente = {38, 107},
                           .marca = {40, 37},
                           .consignatarioDigitado = {40, 107},
                           .consignatario = {40, 107},
                           .origem = {42, 49},
                           .embarcador = {42, 107},
                           .placas = {44, 37},
                           .destinoDigitado = {44, 107},
                           .destino = {44, 107},
                           .horaLacre = {47, 49},
                           .numeroLacre = {47, 107},
                           .vias = {49, 104},
                           .cidade = {51, 64},
                           .dia = {51, 101},
                           .mes = {51, 115},
                           .ano = {51, 150}},
               .overrides = {{.field = &ClosingPositions::ano,
                              .occasion = Occasion::End,
                              .onlyWhenImprimeDados = true,
                              .to = {.column = 148}}}},
    .nonEdible = {.baseLine = 17,
                  .capacity = 17,
                  .descricao = 8,
                  .peso = 80,
                  .quantidade = 103,
                  .natureza = 122,
                  .closing = {.notas = {35, 30},
                              .serie = {35, 60},
                              .pesoTotal = {35, 80},
                              .quantidadeTotal = {35, 103},
                              .temperatura = {35, 122},
                              .pontoEmbarque = {37, 37},
                              .remetente = {37, 107},
                              .marca = {39, 37},
                              .consignatarioDigitado = {39, 107},
                              .consignatario = {39, 107},
                              .origem = {42, 49},
                              .embarcador = {42, 107},
                              .placas = {44, 36},
                              .destinoDigitado = {44, 107},
                              .destino = {44, 107},
                              .horaLacre = {46, 49},
                              .numeroLacre = {46, 107},
                              .vias = {48, 104},
                              .cidade = {50, 64},
                              .dia = {50, 101},
                              .mes = {50, 115},
                              .ano = {50, 150}}},
};
// Closes the region opened above the table; the two macros have to stay paired around it.
DUVKA_FALSE_WARNING_END

}  // namespace

// The lots are stamped before the first item is printed, with the product of the first item row
// alone. The table names no device settings, so the device keeps those it has, and no program tag,
// so both statements go out without one. The slice width stays at 120, which lets an observation
// of up to 960 characters reserve lines.
void impressao_guia_transito_quennor(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorGuide);
}

}  // namespace duvka::layouts
