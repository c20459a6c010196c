// The label transfer's loop over the boxes, called without the screen: which
// boxes are offered, where it stops, and what it counts.
#include <gtest/gtest.h>

#include <vector>

#include "exportorder/production/TransferenciaCaixas.h"

namespace duvka::exportorder::test::transferencia {
namespace {

using D = DestinoDaCaixa;

// One run of the loop: the criterion with its limits, the boxes, the scripted outcome of each
// offer, and the box indexes and totals expected back.
struct Caso {
  const char* nome;
  int criterio;
  double quantidade;
  double peso;
  std::vector<CaixaTransferida> caixas;
  std::vector<D> destinos;  // what each box offered becomes, in turn
  std::vector<std::size_t> oferecidas;
  ContagemTransferencia esperada;
};

// Each box is its weight and whether it is marked. This must stay above kCasos, which copies it
// during initialization.
const std::vector<CaixaTransferida> kQuatro = {{10, false}, {12.5, true}, {7, false}, {20, true}};

// Expected totals are moved count, rejected count, moved weight, rejected weight; the quantity and
// marked criteria leave the weights at 0, the weight criterion the counts. In PesoSomaORejeitado
// the limit is 15: 10 is rejected, 12.5 has already left, 7 is moved, and 20 is still offered
// because only moved weight counts towards the limit, giving 27 moved and 10 rejected.
const Caso kCasos[] = {
    {"QuantidadeParaAoAtingir", kCriterioQuantidade, 2, 0, kQuatro, {D::Movida, D::Movida}, {0, 1}, {2, 0, 0, 0}},
    {"QuantidadeContaRejeitadasESegue", kCriterioQuantidade, 2, 0, kQuatro,
     {D::Rejeitada, D::Movida, D::Rejeitada, D::Movida}, {0, 1, 2, 3}, {2, 2, 0, 0}},
    {"QuantidadeIgnoraAsQueJaSairam", kCriterioQuantidade, 2, 0, kQuatro, {D::JaSaiu, D::Movida, D::JaSaiu, D::JaSaiu},
     {0, 1, 2, 3}, {1, 0, 0, 0}},
    {"QuantidadeZeroNaoOfereceNada", kCriterioQuantidade, 0, 0, kQuatro, {}, {}, {0, 0, 0, 0}},
    {"PesoLevaInteiraACaixaQueAtinge", kCriterioPeso, 0, 15, kQuatro, {D::Movida, D::Movida}, {0, 1}, {0, 0, 22.5, 0}},
    {"PesoSomaORejeitado", kCriterioPeso, 0, 15, kQuatro, {D::Rejeitada, D::JaSaiu, D::Movida, D::Movida}, {0, 1, 2, 3},
     {0, 0, 27, 10}},
    {"SelecionadasSoAsMarcadas", kCriterioSelecionadas, 0, 0, kQuatro, {D::Movida, D::Rejeitada}, {1, 3}, {1, 1, 0, 0}},
    {"SelecionadasSemMarcaNaoOferece", kCriterioSelecionadas, 0, 0, {{5, false}}, {}, {}, {0, 0, 0, 0}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const Caso& caso, std::ostream* out) { *out << caso.nome; }

class TransferenciaCaixasTest : public ::testing::TestWithParam<Caso> {};

TEST_P(TransferenciaCaixasTest, OffersTheBoxesInTurnAndCountsThem) {
  const Caso& caso = GetParam();
  std::vector<std::size_t> oferecidas;
  const ContagemTransferencia contagem =
      TransfereCaixas(caso.caixas, caso.criterio, caso.quantidade, caso.peso, [&](std::size_t i) {
        oferecidas.push_back(i);
        // An offer beyond the scripted outcomes is answered as moved, so a loop that runs too far
        // shows up as an extra index in oferecidas, not as a read past the end of destinos.
        return oferecidas.size() <= caso.destinos.size() ? caso.destinos[oferecidas.size() - 1] : D::Movida;
      });
  EXPECT_EQ(oferecidas, caso.oferecidas);
  EXPECT_EQ(contagem.transferidas, caso.esperada.transferidas);
  EXPECT_EQ(contagem.rejeitadas, caso.esperada.rejeitadas);
  EXPECT_DOUBLE_EQ(contagem.peso, caso.esperada.peso);
  EXPECT_DOUBLE_EQ(contagem.pesoRejeitado, caso.esperada.pesoRejeitado);
}

// The case name becomes part of the test name, so each must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Transferencia, TransferenciaCaixasTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace duvka::exportorder::test::transferencia
