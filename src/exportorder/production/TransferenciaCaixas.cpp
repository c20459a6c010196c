/*
 * Walks the boxes once, in the order given, and tallies what the caller's move answers for each
 * index.
 */
#include "exportorder/production/TransferenciaCaixas.h"

namespace duvka::exportorder {

ContagemTransferencia TransfereCaixas(const std::vector<CaixaTransferida>& caixas, int criterio, double quantidade,
                                      double pesoAlvo, const std::function<DestinoDaCaixa(std::size_t)>& move) {
  ContagemTransferencia contagem;
  const bool porPeso = criterio == kCriterioPeso;
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    if (criterio == kCriterioQuantidade && contagem.transferidas >= quantidade) break;
    // Tested before each box and against moved weight only: with a target of 100 and boxes of 60,
    // two go and the count ends at 120. Rejected boxes do not bring the target nearer.
    if (porPeso && contagem.peso >= pesoAlvo) break;
    if (criterio != kCriterioQuantidade && !porPeso && !caixas[i].selecionada) continue;
    const DestinoDaCaixa destino = move(i);
    if (destino == DestinoDaCaixa::Rejeitada) {
      if (porPeso)
        contagem.pesoRejeitado += caixas[i].pesoLiquido;
      else
        ++contagem.rejeitadas;
    } else if (destino == DestinoDaCaixa::Movida) {
      if (porPeso)
        contagem.peso += caixas[i].pesoLiquido;
      else
        ++contagem.transferidas;
    }
  }
  return contagem;
}

}  // namespace duvka::exportorder
