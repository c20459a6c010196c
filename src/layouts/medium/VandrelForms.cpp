/*
 * Prints a shipment block by pairing each text with its place in the form's table, so one function
 * serves forms with different fields.
 */
#include "layouts/medium/VandrelForms.h"

namespace duvka::layouts::medium {
namespace {

void Imprime(const MediumPage& page, Lugar lugar, const std::string& texto, Fonte fonte = kTexto) {
  if (lugar.linha > 0) page.Print(lugar.linha, lugar.coluna, texto, fonte);
}

}  // namespace

void ImprimeBlocoVandrel(const MediumPage& page, const LugaresVandrel& lugares, const TextosVandrel& textos) {
  Imprime(page, lugares.notas, textos.notas);
  Imprime(page, lugares.serie, textos.serie);
  // Weight and quantity come from the page, not from textos, so the block shows the totals held
  // when it is called.
  Imprime(page, lugares.peso, WeightText(page.Weight));
  Imprime(page, lugares.quantidade, QuantityText(page.Quantity, lugares.larguraQuantidade));
  Imprime(page, lugares.temperatura, textos.temperatura);
  Imprime(page, lugares.remetente, textos.remetente);
  Imprime(page, lugares.marca, textos.marca);
  Imprime(page, lugares.consignatario, textos.consignatario);
  Imprime(page, lugares.origem, textos.origem);
  Imprime(page, lugares.embarcador, textos.embarcador);
  Imprime(page, lugares.placa, textos.placa);
  Imprime(page, lugares.destino, textos.destino);
  if (textos.horaLacre) Imprime(page, lugares.horaLacre, *textos.horaLacre);
  Imprime(page, lugares.lacre, textos.lacre);
  if (textos.vias) Imprime(page, lugares.vias, *textos.vias, kFontePadrao);
  Imprime(page, lugares.pontoEmbarque, textos.pontoEmbarque, kDestaque);
  // The day's line decides for the whole date; of month and year only the columns are used.
  if (lugares.dia.linha > 0)
    page.PrintDate(lugares.dia.linha, {lugares.dia.coluna, lugares.mes.coluna, lugares.ano.coluna, lugares.anoQuatroDigitos},
                   textos.data);
}

}  // namespace duvka::layouts::medium
