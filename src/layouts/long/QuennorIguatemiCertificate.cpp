// The certificate of the Quennor iguatemi plant: one page for every product
// (items from line 17, 12 item lines), the city two columns further left on
// non-edible certificates, plates from PLACA_VEICULO.
#include "layouts/long/LongLayouts.h"
#include "layouts/long/LongTemplate.h"

namespace duvka::layouts {
namespace {

LoopGeometry IguatemiCertificatePage(int cityColumn) {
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
                      .remetente = {33, 106},
                      .marca = {35, 37},
                      .consignatarioDigitado = {35, 106},
                      .consignatario = {35, 106},
                      .origem = {37, 40},
                      .embarcador = {37, 106},
                      .placas = {39, 34},
                      .destinoDigitado = {39, 106},
                      .destino = {39, 106},
                      .horaLacre = {41, 49},
                      .numeroLacre = {41, 106},
                      .vias = {43, 85},
                      .cidade = {47, cityColumn},
                      .dia = {47, 101},
                      .mes = {47, 117},
                      .ano = {47, 150}}};
}

// The stamping is left at its default, PerItem, so the block runs for each item row with that
// row's product. The tag goes into the loop's SELECT alone, not into the edible query or the
// UPDATE.
const LongLayout kQuennorIguatemiCertificate{
    .programTag = {.tag = "/*PRG# 6111*/", .inStampSelect = true},
    .emissionFallback = EmissionFallback::Today,
    .platesColumn = "PLACA_VEICULO",
    .edible = IguatemiCertificatePage(64),
    .nonEdible = IguatemiCertificatePage(62),
};

}  // namespace

// Both loops share one geometry apart from the city, at column 64 or 62, so the edible query
// changes little else here.
void impressao_certificado_sanitario_quennor_iguatemi(hostform::TF_CertificadoInspecao& form) {
  PrintLongTemplate(form, kQuennorIguatemiCertificate);
}

}  // namespace duvka::layouts
