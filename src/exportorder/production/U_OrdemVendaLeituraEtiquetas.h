#pragma once
// "Leitura de Etiquetas paraTransferência entre Ordens de Venda": moves
// boxes and whole pallets from the origin order to the destination order as
// their labels are read by the terminal's barcode reader (its serial port
// from the production parameters of the terminal and company) or typed with
// "Manual". A packet is the text up to CR LF; one starting with "P" is a
// pallet label, any other a box label read by the barcode layout of its
// length. Every reading is checked (product, origin order, shipped,
// cancelled, pallet) and moved at once on its own; a refusal shows on the
// message panel. Readings arriving while a message or question is open wait
// and are handled afterwards, one at a time, in the order they came.
#include <QTimer>
#include <deque>
#include <functional>

#include "exportorder/production/ParametrizacaoPeriferico.h"
#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComPort.h"
#include "ui_U_OrdemVendaLeituraEtiquetas.h"

namespace duvka::exportorder {

class TF_OrdemVendaLeituraEtiquetas : public forms::TF_DetailGrid5, public Ui::OrdemVendaLeituraEtiquetas {
 public:
  explicit TF_OrdemVendaLeituraEtiquetas(QWidget* owner = nullptr);
  ~TF_OrdemVendaLeituraEtiquetas() override;

  void FormCreate();
  void FormShow();
  void ComDataPacketLeitorPacket(const QString& Str);
  void B_ConfigurarClick();
  void checkManualClick();
  void EdtCodBarExit();
  void Timer2Timer();
  void AbrePortaLeitor();
  void PreparaLeitor();
  void LimpaLeitor();
  void BuscaLayoutCodigoBarras(int campoChave, const QString& colunaRelacionada);
  void ProcessaCaixa();
  void ProcessaPallet();
  void TransfereCaixa();
  void TransferePallet();
  void AcumulaCaixas(int caixas);
  // Shows a reading's refusal on the message panel.
  void Mensagem(const QString& texto);

  double OrdemVendaOrigem = 0;
  double OrdemVendaDestino = 0;
  QString DadosEntrada;
  QString numero_caixa;
  QString numero_pallet;
  int tot_caixas = 0;
  TParametrizacaoPeriferico parametroPeriferico;

  serial::ComPort ComPortLeitor;
  serial::ComDataPacket ComDataPacketLeitor{ComPortLeitor};
  QTimer* Timer2;
  ui::SpeedButton* B_Configurar;
  dataset::Query Q_ParametroLeitor;
  dataset::Query Q_Parametros;
  dataset::Query Q_ParametroCodigoBarras;
  dataset::Query Q_LoteEntrada;
  dataset::Query Q_BuscaPallet;

 private:
  // A reading, queued behind the one under way.
  void Leitura(const QString& texto);
  // A reading too long to be one, dropped by the packet component: told on
  // the message panel in its turn.
  void LeituraDescartada();
  void Enfileira(std::function<void()> passo);
  void Processa(const QString& pacote);
  // The product of the transfer dialog's product field, as a number.
  double ProdutoInformado() const;

  std::deque<std::function<void()>> leiturasPendentes_;
  bool processando_ = false;
};

}  // namespace duvka::exportorder
