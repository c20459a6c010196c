#pragma once
// The "Produção" tab of Porto Novo's order 3201 and the label transfer it
// opens. Serra Azul (2) and Porto Novo (4) have active production lines, the
// head office's is stopped; 3201 releases both, Serra Azul with production
// distributed to it. Destination 3202 (Serra Azul, advance paid) lets only
// Porto Novo produce for it; 3203 has no advance linked, 3204 too little.
#include <functional>

#include "OrderEditorFixture.h"
#include "exportorder/production/U_OrdemVendaExportacaoTransferenciaEtq.h"

namespace duvka::exportorder::test {

class ProducaoTest : public OrderEditorTest {
 protected:
  // Shows the production tab of order 3201 and runs `steps` in the editor.
  void NaProducao(std::function<void()> steps);
  // Clicks "Transferir" and runs `steps` in the transfer dialog; closes it after.
  void NaTransferencia(std::function<void(TF_OrdemVendaExportacaoTransferenciaEtq&)> steps);
  // Fills the dialog as a user does and clicks "&Transferir".
  void Transfere(TF_OrdemVendaExportacaoTransferenciaEtq& dialogo, const QString& destino, const QString& produto,
                 int criterio, const QString& quantidade = {}, const QString& peso = {});
  // The boxes of an order.
  std::int64_t CaixasDaOrdem(int ordem);
  // Ticks the labels of the production line of box `lote` with `button`.
  void MarcaLinha(std::int64_t lote, ui::SpeedButton* button);
};

}  // namespace duvka::exportorder::test
