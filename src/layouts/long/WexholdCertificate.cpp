// The Wexhold certificate: the device set to 57 lines of 155 columns once
// products were found, the firm's legal name as sender, items from line 20
// (16 lines) for edible products and from line 24 (11 lines) for others; on
// edible pages closed before a new page the date follows
// IMPRIME_DADOS_CERTIFICADO.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts {
namespace {

DUVKA_FALSE_WARNING_BEGIN("-Wmaybe-uninitialized")  // programTag.tag's cleanup: see FalseWarnings.h
const LongLayout kWexholdCertificate{
    .programTag = {.tag = "/*PRG# 8165*/", .inStampSelect = true},
    .device = DeviceSettings{.when = DeviceSettings::When::OnceProductsFound,
                             .linhas = 57,
                             .colunas = 155,
                             .opcao = 1,
                             .modo = 4},
    .platesColumn = "PLACA_VEICULO",
    .trimMemo = false,
    .fixedSender = "FRIGORIFICO WEXHOLD LTDA",
    .originFromEditSIF = false,
    .edible = {.baseLine = 20,
               .capacity = 16,
               .descricao = 8,
               .peso = 80,
               .quantidade = 103,
               .natureza = 122,
               .closing = {.notas = {37, 30},
                           .serie = {37, 60},
                           .pesoTotal = {37, 80},
                           .quantidadeTotal = {37, 103},
                           .temperatura = {37, 122},
                           .pontoEmbarque = {40, 37},
                           .remetente = {40, 106},
                           .marca = {41, 37},
                           .consignatarioDigitado = {41, 110},
                           .consignatario = {41, 110},
                           .origem = {43, 49},
                           .embarcador = {43, 110},
                           .placas = {44, 36},
                           .destinoDigitado = {44, 106},
                           .destino = {44, 106},
                           .horaLacre = {44, 49},
                           .numeroLacre = {45, 106},
                           .vias = {47, 88},
                           .cidade = {53, 64},
                           .dia = {53, 101},
                           .mes = {53, 115},
                           .ano = {53, 150}},
               .betweenItemsDate = PrintedDate::EmissionWhenImprimeDados,
               .finalLoopDate = PrintedDate::EmissionWhenImprimeDados},
    .nonEdible = {.baseLine = 24,
                  .capacity = 11,
                  .descricao = 8,
                  .peso = 78,
                  .quantidade = 100,
                  .natureza = 119,
                  .closing = {.notas = {36, 30},
                              .serie = {36, 60},
                              .pesoTotal = {36, 78},
                              .quantidadeTotal = {36, 100},
                              .temperatura = {39, 120},
                              .pontoEmbarque = {39, 37},
                              .remetente = {39, 106},
                              .marca = {41, 37},
                              .consignatarioDigitado = {41, 106},
                              .consignatario = {41, 106},
                              .origem = {43, 49},
                              .embarcador = {43, 106},
                              .placas = {45, 36},
                              .destinoDigitado = {45, 106},
                              .destino = {45, 106},
                              .horaLacre = {45, 49},
                              .numeroLacre = {47, 110},
                              .vias = {50, 88},
                              .cidade = {53, 52},
                              .dia = {53, 86},
                              .mes = {53, 105},
                              .ano = {53, 140}}},
};
DUVKA_FALSE_WARNING_END

}  // namespace

void impressao_certificado_sanitario_wexhold(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kWexholdCertificate);
}

}  // namespace duvka::layouts
