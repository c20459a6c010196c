#pragma once
// The Quennor firm's certificate pages. For edible products: items from line
// 16, 18 item lines, the closing block from line 35 and the place and date on
// line 50; the certificate and the guide of the sinop plant print every
// product on it. For other products: items from line 19, 14 item lines, the
// closing block from line 34 and the place and date on line 49. The Zelbrun
// certificate prints on both, moved.
#include "layouts/long/LongLayout.h"

namespace duvka::layouts {

inline LoopGeometry QuennorEdiblePage() {
  return {.baseLine = 16,
          .capacity = 18,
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
                      .remetente = {37, 106},
                      .marca = {39, 37},
                      .consignatarioDigitado = {39, 106},
                      .consignatario = {39, 106},
                      .origem = {41, 49},
                      .embarcador = {41, 106},
                      .placas = {43, 36},
                      .destinoDigitado = {43, 106},
                      .destino = {43, 106},
                      .horaLacre = {45, 49},
                      .numeroLacre = {45, 106},
                      .vias = {47, 99},
                      .cidade = {50, 64},
                      .dia = {50, 101},
                      .mes = {50, 115},
                      .ano = {50, 150}}};
}

inline LoopGeometry QuennorInediblePage() {
  return {.baseLine = 19,
          .capacity = 14,
          .descricao = 8,
          .peso = 78,
          .quantidade = 100,
          .natureza = 119,
          .closing = {.notas = {34, 30},
                      .serie = {34, 60},
                      .pesoTotal = {34, 78},
                      .quantidadeTotal = {34, 100},
                      .temperatura = {34, 120},
                      .pontoEmbarque = {36, 37},
                      .remetente = {36, 106},
                      .marca = {38, 37},
                      .consignatarioDigitado = {38, 106},
                      .consignatario = {38, 106},
                      .origem = {40, 49},
                      .embarcador = {40, 106},
                      .placas = {42, 36},
                      .destinoDigitado = {42, 106},
                      .destino = {42, 106},
                      .horaLacre = {45, 49},
                      .numeroLacre = {45, 106},
                      .vias = {47, 95},
                      .cidade = {49, 62},
                      .dia = {49, 101},
                      .mes = {49, 115},
                      .ano = {49, 150}}};
}

}  // namespace duvka::layouts
