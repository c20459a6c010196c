#pragma once
// The label transfer's loop over the boxes of the origin order, without a
// window: which boxes are offered to the destination, in their order, and
// what is counted for each. Moving a box is the caller's.
#include <cstddef>
#include <functional>
#include <vector>

namespace duvka::exportorder {

// The transfer criterion chosen on the screen.
constexpr int kCriterioQuantidade = 0;
constexpr int kCriterioPeso = 1;
constexpr int kCriterioSelecionadas = 2;
constexpr int kCriterioLerEtiqueta = 3;

struct CaixaTransferida {
  double pesoLiquido = 0;
  bool selecionada = false;
};

// What became of a box offered to the destination order.
enum class DestinoDaCaixa {
  Movida,
  Rejeitada,  // its company does not produce for the destination
  JaSaiu,     // no longer waiting in the origin: neither moved nor counted
};

struct ContagemTransferencia {
  int transferidas = 0;
  int rejeitadas = 0;
  double peso = 0;
  double pesoRejeitado = 0;
};

// Offers the boxes (of the product asked, in the grid's order) to `move`:
// by quantity until `quantidade` boxes moved, by weight until `pesoAlvo` kg
// moved (the box that reaches it goes whole), otherwise every ticked box.
// Counts boxes by quantity or ticked, kilograms by weight.
ContagemTransferencia TransfereCaixas(const std::vector<CaixaTransferida>& caixas, int criterio, double quantidade,
                                      double pesoAlvo, const std::function<DestinoDaCaixa(std::size_t)>& move);

}  // namespace duvka::exportorder
