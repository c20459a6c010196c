/*
 * Puts item lines and shipment blocks at the fixed places of the two preprinted forms. ImprimeItem
 * adds each item to the page totals, and the block functions print those totals without clearing
 * them, which is left to the page change. A block must therefore be printed after the page's last
 * item and before the next page starts. None of these functions moves the current line.
 */
#include "layouts/medium/PreprintedForms.h"

namespace duvka::layouts::medium {

void ImprimeItem(MediumPage& page, const ColunasItem& colunas, const std::string& descricao, double peso,
                 double quantidade, const std::string& natureza) {
  page.Print(page.Line, colunas.descricao, descricao);
  // On the certificate form the weight fills columns 76 to 90 and the quantity 97 to 106, clear of
  // the nature at column 110.
  page.Print(page.Line, colunas.peso, WeightText(peso, colunas.larguraPeso), colunas.fonteNumeros);
  page.Print(page.Line, colunas.quantidade, QuantityText(quantidade, colunas.larguraQuantidade), colunas.fonteNumeros);
  page.Print(page.Line, colunas.natureza, natureza, colunas.fonteNumeros);
  // Sums the values as given, not the formatted texts, so rounding in the printed lines does not
  // build up in the total.
  page.Weight += peso;
  page.Quantity += quantidade;
}

void ImprimeBlocoCertificado(const MediumPage& page, const BlocoCertificado& bloco) {
  page.Print(24, 22, bloco.notas);
  page.Print(24, 52, bloco.serie);
  page.Print(24, 76, WeightText(page.Weight));
  page.Print(24, bloco.colunaQuantidade, QuantityText(page.Quantity));
  page.Print(24, 116, bloco.temperatura);
  page.Print(26, 86, bloco.remetente);
  page.Print(27, 86, bloco.consignatario);
  // When origem is not set, its place on the form stays blank.
  if (bloco.origem) page.Print(28, 36, *bloco.origem);
  page.Print(28, 86, bloco.embarcador);
  page.Print(29, 29, bloco.meioTransporte);
  page.Print(29, 86, bloco.destino);
  page.Print(30, 30, bloco.horaLacre);
  page.Print(30, 86, bloco.lacre);
  page.Print(31, 61, bloco.vias);
  page.PrintDate(34, {76, 86, 126, false}, bloco.data);
}

void ImprimeBlocoGuia(const MediumPage& page, const BlocoGuia& bloco) {
  page.Print(27, 18, bloco.notas);
  page.Print(27, 58, bloco.serie);
  page.Print(27, 76, WeightText(page.Weight));
  // Same column and width as the quantity in kItemGuia, so the total stands right under the item
  // quantities.
  page.Print(27, 96, QuantityText(page.Quantity, 9));
  page.Print(27, 122, bloco.temperatura);
  page.Print(29, 28, bloco.pontoEmbarque);
  page.Print(29, 84, bloco.remetente);
  page.Print(31, 28, "CARIMBO OFICIAL");
  page.Print(31, 84, bloco.consignatario);
  page.Print(32, 35, bloco.origem);
  page.Print(32, 86, bloco.embarcador);
  page.Print(34, 33, bloco.meioTransporte);
  page.Print(34, bloco.colunaDestino, bloco.destino);
  page.Print(35, 35, bloco.horaLacre);
  page.Print(35, 84, bloco.lacre);
  // Both vias and cidade are optional, and a layout that leaves one unset prints nothing at its
  // place.
  if (bloco.vias) page.Print(37, 74, *bloco.vias);
  if (bloco.cidade) page.Print(39, 72, *bloco.cidade);
  page.PrintDate(39, {98, 110, 128, true}, bloco.data);
}

std::string OuDiversos(bool diversos, const std::string& texto) { return diversos ? "DIVERSOS" : texto; }

}  // namespace duvka::layouts::medium
