/*
 * Takes box and pallet labels from a serial reader or from typing and moves each from the origin
 * order to the destination as it is read. Readings pass through one queue, so a label that comes
 * in while a message or question is open waits its turn. Each text is trimmed and sent to the
 * pallet path by its first letter or to the box path by a layout found for its length, and the
 * first failed check ends it with a message. The opener sets both orders after construction and
 * before showing, while the product to match is read from the transfer dialog at each label.
 */
#include "exportorder/production/U_OrdemVendaLeituraEtiquetas.h"

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/production/U_ImpressaoEtiquetasMensagem.h"
#include "exportorder/production/U_OrdemVendaExportacaoTransferenciaEtq.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/Transaction.h"
#include "platform/serial/ComSetupDialog.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

constexpr const char* kParametroLeitor =
    "SELECT /*PRG #7842*/ * FROM DUVKA_PCP.PARAMETRO_BALANCA\n"
    " WHERE ESTACAO = :estacao\n"
    "   AND CODIGO_EMPRESA = :codigo_empresa";

constexpr const char* kParametros =
    "SELECT /*PRG# 6312*/ MENSAGEM_AUTOMATICA, IMP_ETIQUETA_MONTAGEM_PALLET\n"
    "  FROM DUVKA_PCP.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :codigo_empresa";

// The layout is found by CAMPO_CHAVE, which is given the length of the reading. A null
// coluna_relacionada returns all its columns, which Processa uses just to learn whether the length
// is known; a name returns that column alone.
constexpr const char* kParametroCodigoBarras =
    "SELECT I.*\n"
    "  FROM DUVKA_PCP.ITEM_PARAMETRO_CODIGO_BARRAS I, DUVKA_PCP.PARAMETRO_CODIGO_BARRAS P\n"
    " WHERE P.ID_PARAMETRO_CODIGO_BARRAS = I.ID_PARAMETRO_CODIGO_BARRAS\n"
    "   AND P.CAMPO_CHAVE = :campo_chave\n"
    "   AND (I.COLUNA_RELACIONADA = :coluna_relacionada OR :coluna_relacionada IS NULL)";

constexpr const char* kImprimeEmpresa =
    "select /*PRG# 6312*/ imprime_empresa from duvka_pcp.parametro_numero_etiqueta  where codigo_empresa = "
    ":codigo_empresa ";

// Boxes already in an order-item lot are left out, so their labels read as not found. COD_PRODUTO
// is the trimmed code that ProcessaCaixa compares; CODIGO_PRODUTO is the same code padded with
// zeros.
constexpr const char* kLoteEntrada =
    "SELECT /*PRG# 6312*/ L.NUMERO_CAIXA, L.DATA_PRODUCAO, TO_CHAR(TO_NUMBER(P.CODIGO_PRODUTO), '00000000') "
    "CODIGO_PRODUTO,\n"
    "       TRIM(P.CODIGO_PRODUTO) COD_PRODUTO, P.DESCRICAO, L.SEQUENCIAL_PRODUTO, L.ID_LOTE_ENTRADA, L.ID_PALLET,\n"
    "       L.ID_ORDEM_VENDA, NVL(L.CANCELADO, 0) CANCELADO, T.LIBERADO, L.ID_ITEM_PEDIDO_LOTE, L.EXPEDIDO\n"
    "  FROM DUVKA_PCP.LOTE_ENTRADA L, DUVKA_VEN.PRODUTO P, DUVKA_PCP.TABELA_PCP T\n"
    " WHERE P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "   AND T.ID_TABELA_PCP (+) = L.ID_TABELA_PCP\n"
    "   AND L.NUMERO_CAIXA = :numero_caixa\n"
    "   AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    " ORDER BY L.ID_ITEM_PEDIDO_LOTE DESC";

// QUANTIDADE_CAIXAS is counted from the boxes for TIPO 'N' and is 0 for other types; it is the
// number shown in the question and added to the total. A pallet with ID_ENDERECO_ALMOXARIFADO
// filled gives no row and reads as not found.
constexpr const char* kBuscaPallet =
    "SELECT /*PRG# 6312*/ X.*, DECODE(X.CODIGO_CLIENTE, NULL, X.QUANTIDADE_MINIMA - X.QUANTIDADE_CAIXAS, 0) RESTANTE\n"
    "  FROM (SELECT PL.ID_PALLET,\n"
    "               DECODE(PL.TIPO, 'N', (SELECT COUNT(*) FROM DUVKA_PCP.LOTE_ENTRADA L\n"
    "                                      WHERE L.ID_PALLET = PL.ID_PALLET), 0) QUANTIDADE_CAIXAS,\n"
    "               DECODE(PL.TIPO, 'N', NVL(P.QUANTIDADE_CAIXA_PALLET, 0), 0) QUANTIDADE_MINIMA,\n"
    "               PL.SEQUENCIAL_PRODUTO, TRIM(P.CODIGO_PRODUTO) CODIGO_PRODUTO, PL.CODIGO_CLIENTE,\n"
    "               PL.ID_ORDEM_VENDA, PL.SITUACAO, PL.ID_CAMARA, PL.TIPO TIPO_PALLET\n"
    "          FROM DUVKA_PCP.PALLET PL, DUVKA_VEN.PRODUTO P, DUVKA_FIN.CLIENTE C\n"
    "         WHERE P.SEQUENCIAL_PRODUTO (+) = PL.SEQUENCIAL_PRODUTO\n"
    "           AND C.CODIGO_CLIENTE (+) = PL.CODIGO_CLIENTE\n"
    "           AND PL.ID_ENDERECO_ALMOXARIFADO IS NULL\n"
    "           AND PL.ID_PALLET = :id_pallet) X";

// Only the box read, while it still waits in the origin order.
constexpr const char* kTransfereCaixa =
    "update duvka_pcp.lote_entrada \n"
    "   set id_ordem_venda = :id_ordem_venda \n"
    " where id_lote_entrada = :id_lote_entrada\n"
    "   and id_ordem_venda = :id_ordem_venda_origem\n"
    "   and nvl(expedido, 0) = 0 and nvl(cancelado, 0) = 0";

// The boxes and then the pallet itself. Both statements use the same parameter names, so that one
// loop in TransferePallet can run them.
constexpr const char* kTransferePallet[] = {
    "update duvka_pcp.lote_entrada \n   set id_ordem_venda = :id_ordem_venda \n where id_pallet = :numero_pallet",
    "update duvka_pcp.pallet \n   set id_ordem_venda = :id_ordem_venda \n where id_pallet = :numero_pallet"};

// Blanks and control characters leave both ends.
QString Apara(const QString& texto) {
  // The two ends stop when they meet, so a text of nothing but blanks comes out empty.
  qsizetype inicio = 0;
  qsizetype fim = texto.size();
  while (inicio < fim && texto[inicio].unicode() <= ' ') ++inicio;
  while (fim > inicio && texto[fim - 1].unicode() <= ' ') --fim;
  return texto.mid(inicio, fim - inicio);
}

// Null, blank and non-numeric text all give 0, so callers can compare without a null test and take
// 0 for none. The text is parsed with a point as decimal sign, whatever the system's locale.
double NumeroDoTexto(const dataset::Field& field) {
  if (field.IsNull()) return 0;
  bool ok = false;
  const double valor = QString::fromStdString(field.AsString()).trimmed().toDouble(&ok);
  return ok ? valor : 0;
}

QString Inteiro(const dataset::Field& field) {
  // The fraction is cut and not rounded: 12.9 is shown as 12.
  return QString::number(static_cast<long long>(NumeroDoTexto(field)));
}

// The settings of the terminal's reader, table by table: an unknown value
// leaves the component's setting as it was (stop bits and parity excepted).
void AplicaPorta(serial::ComPort& porta, dataset::DataSet& parametro) {
  using namespace serial;
  porta.SetPort(QString::fromStdString(parametro.FieldByName("PORTA_LEITOR").AsString()).trimmed());
  const int baud = static_cast<int>(NumeroDoTexto(parametro.FieldByName("BITS_SEGUNDOS_LEITOR")));
  // The enum values are the rates themselves. 9600 finds br9600 and is set, while 57600 finds no
  // match and leaves the port's rate alone.
  for (BaudRate rate : {BaudRate::br2400, BaudRate::br4800, BaudRate::br9600, BaudRate::br14400, BaudRate::br19200,
                        BaudRate::br38400})
    if (static_cast<int>(rate) == baud) porta.SetBaud(rate);
  const int bits = static_cast<int>(NumeroDoTexto(parametro.FieldByName("BITS_DADOS_LEITOR")));
  // The range is tested before the cast because the enum values are the bit counts. A null field
  // arrives as 0 and is skipped.
  if (bits >= 5 && bits <= 8) porta.SetDataBits(static_cast<DataBits>(bits));
  const double parada = NumeroDoTexto(parametro.FieldByName("BITS_PARADA_LEITOR"));
  // Anything other than 1 or 1.5 means two stop bits, a null field included. Comparing with 1.5 is
  // exact, as a double holds that value without rounding.
  porta.SetStopBits(parada == 1     ? StopBits::sbOneStopBit
                    : parada == 1.5 ? StopBits::sbOne5StopBits
                                    : StopBits::sbTwoStopBits);
  // The names are matched exactly, case and accent included, and a text that matches none, even an
  // empty one, selects space parity.
  const QString paridade = QString::fromStdString(parametro.FieldByName("PARIDADE_LEITOR").AsString());
  porta.SetParity(paridade == "Nenhum"  ? ParityBits::prNone
                  : paridade == "Par"   ? ParityBits::prEven
                  : paridade == "Ímpar" ? ParityBits::prOdd
                  : paridade == "Marca" ? ParityBits::prMark
                                        : ParityBits::prSpace);
  const QString fluxo = QString::fromStdString(parametro.FieldByName("CONTROLE_FLUXO_LEITOR").AsString());
  if (fluxo == "Nenhum") porta.SetFlowControl(FlowControl::fcNone);
  if (fluxo == "Hardware") porta.SetFlowControl(FlowControl::fcHardware);
  if (fluxo == "Software") porta.SetFlowControl(FlowControl::fcSoftware);
}

}  // namespace

TF_OrdemVendaLeituraEtiquetas::TF_OrdemVendaLeituraEtiquetas(QWidget* owner)
    : forms::TF_DetailGrid5(owner),
      Q_ParametroLeitor(&data::DatabaseSession(), "Q_ParametroLeitor"),
      Q_Parametros(&data::DatabaseSession(), "Q_Parametros"),
      Q_ParametroCodigoBarras(&data::DatabaseSession(), "Q_ParametroCodigoBarras"),
      Q_LoteEntrada(&data::DatabaseSession(), "Q_LoteEntrada"),
      Q_BuscaPallet(&data::DatabaseSession(), "Q_BuscaPallet") {
  setObjectName("F_OrdemVendaLeituraEtiquetas");
  setWindowTitle("Leitura de Etiquetas paraTransferência entre Ordens de Venda");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  B_Novo->setVisible(false);
  B_Grava->setVisible(false);
  B_Configurar = new ui::SpeedButton(ToolBar1, "B_Configurar", "&Configurar", "Configurar a porta do leitor");
  toolBar_.Add(B_Configurar);
  Q_ParametroLeitor.SQL.SetText(kParametroLeitor);
  Q_Parametros.SQL.SetText(kParametros);
  Q_ParametroCodigoBarras.SQL.SetText(kParametroCodigoBarras);
  Q_LoteEntrada.SQL.SetText(kLoteEntrada);
  Q_BuscaPallet.SQL.SetText(kBuscaPallet);
  // A reading ends at carriage return and line feed; what comes before them is handed on as one
  // packet.
  ComDataPacketLeitor.StopString = "\r\n";
  ComDataPacketLeitor.OnPacket = [this](const QString& packet) { ComDataPacketLeitorPacket(packet); };
  ComDataPacketLeitor.OnDiscard = [this](qsizetype) { LeituraDescartada(); };
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  // Three seconds is how long a message stays up when it closes by itself. Timer2Timer stops the
  // timer at its tick, so each start gives a single tick.
  Timer2->setInterval(3000);
  connect(Timer2, &QTimer::timeout, this, dataset::Dispatched([this] { Timer2Timer(); }));
  Timer2->start();
  B_Configurar->OnClick([this] { B_ConfigurarClick(); });
  B_Sair->OnClick([this] { Close(); });
  connect(checkManual, &QCheckBox::clicked, this, dataset::Dispatched([this] { checkManualClick(); }));
  // EdtCodBarKeyDown
  connect(EdtCodBar, &QLineEdit::returnPressed, this, dataset::Dispatched([this] { EdtCodBarExit(); }));
  // Enter and leaving the field share one handler. After Enter the field has been emptied, so
  // leaving it next finds no text and does not read the label twice.
  AoSair(EdtCodBar, [this] { EdtCodBarExit(); });
  OnShow = [this] { FormShow(); };
  FormCreate();
}

// The body runs before the members are destroyed, so the port is closed while the packet handlers,
// which use this form, are still valid.
TF_OrdemVendaLeituraEtiquetas::~TF_OrdemVendaLeituraEtiquetas() { ComPortLeitor.Close(); }

void TF_OrdemVendaLeituraEtiquetas::FormCreate() {
  RecordProtocol::FormCreate();
  OrdemVendaOrigem = OrdemVendaDestino = 0;
}

void TF_OrdemVendaLeituraEtiquetas::FormShow() {
  TF_DetailGrid5::FormShow();
  // The reader's settings are looked up by the terminal's name in capitals together with the
  // current company, so ESTACAO has to be stored in capitals to be found.
  Reabre(Q_ParametroLeitor, {{"estacao", Variant::Text(QString::fromStdString(U_DUVKA::NomeEstacao()).toUpper().toStdString())},
                             {"codigo_empresa", U_DUVKA::EmpresaAtual()}});
  Reabre(Q_Parametros, {{"codigo_empresa", U_DUVKA::EmpresaAtual()}});
  tot_caixas = 0;
  // The message panel is a global that is replaced at each showing; deleting it when it is still
  // null does nothing. It has to exist before AbrePortaLeitor, which may show it at once.
  delete F_ImpressaoEtiquetasMensagem;
  F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem(nullptr);
  AbrePortaLeitor();
  const auto descricao = [](double ordem) {
    const Variant texto =
        U_DUVKA::BuscaValor("DUVKA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "", Variant::Float(ordem));
    return QString::fromStdString(dataset::FloatToStr(ordem)) + "-" +
           (texto.IsNull() ? QString() : QString::fromStdString(texto.AsText()));
  };
  lblOrigem->setText(descricao(OrdemVendaOrigem));
  lblDestino->setText(descricao(OrdemVendaDestino));
}

void TF_OrdemVendaLeituraEtiquetas::AbrePortaLeitor() {
  // A port that is already open is left alone, with its settings and whatever it has received.
  if (ComPortLeitor.Connected()) return;
  // Without a settings row or a port name the user is told so and the form stays open, since
  // labels can still be typed.
  if (Q_ParametroLeitor.IsEmpty() || Vazio(Q_ParametroLeitor.FieldByName("PORTA_LEITOR"))) {
    F_ImpressaoEtiquetasMensagem->SetCaption("");
    F_ImpressaoEtiquetasMensagem->Label1->setText(
        "É necessário configurar a porta do Leitor\nnos \"Parâmetros de Produção\"!");
    F_ImpressaoEtiquetasMensagem->SpeedButton1->setVisible(true);
    F_ImpressaoEtiquetasMensagem->SpeedButton2->setVisible(false);
    F_ImpressaoEtiquetasMensagem->SpeedButton3->setVisible(false);
    F_ImpressaoEtiquetasMensagem->ShowModal();
    return;
  }
  try {
    AplicaPorta(ComPortLeitor, Q_ParametroLeitor);
    ComDataPacketLeitor.StartString.clear();
    ComDataPacketLeitor.StopString = "\r\n";
    ComPortLeitor.Open();
    // Bytes left over from before would otherwise run into the first label and spoil its length,
    // by which the layout is found.
    ComPortLeitor.ClearBuffer(true, true);
  } catch (const std::exception&) {
    // The port stays as far as it got; "Configurar" sets it by hand.
  }
}

// "Cancelar" leaves the port as it was, open or not.
void TF_OrdemVendaLeituraEtiquetas::B_ConfigurarClick() {
  if (!serial::ShowSetupDialog(ComPortLeitor, this)) return;
  // The port is closed and opened again so that it comes up with the settings just accepted, and
  // is then emptied of old bytes.
  ComPortLeitor.Close();
  ComPortLeitor.Open();
  LimpaLeitor();
}

void TF_OrdemVendaLeituraEtiquetas::checkManualClick() {
  EdtCodBar->setEnabled(checkManual->isChecked());
  PintaFundo(EdtCodBar, checkManual->isChecked() ? QPalette::Base : QPalette::Button);
}

void TF_OrdemVendaLeituraEtiquetas::EdtCodBarExit() {
  const QString texto = EdtCodBar->text().trimmed();
  // Leaving the field without typing is not a reading.
  if (texto.isEmpty()) return;
  Leitura(texto);
  // The queue has its own copy of the text, so the field can be emptied even if the reading is
  // still waiting behind another.
  EdtCodBar->clear();
  EdtCodBar->setFocus();
}

void TF_OrdemVendaLeituraEtiquetas::Timer2Timer() {
  // The panel is closed through its own button, as if the user had pressed it. If the user was
  // quicker, it is no longer visible and the tick only stops the timer.
  if (F_ImpressaoEtiquetasMensagem && F_ImpressaoEtiquetasMensagem->isVisible())
    F_ImpressaoEtiquetasMensagem->SpeedButton1->Click();
  Timer2->stop();
}

// Paired with LimpaLeitor around the handling of a reading: this sets DiscardNull for reader type
// S, and the other empties the buffers and clears it again. Errors of the port are swallowed in
// both, because a typed label has to go through without a working reader.
void TF_OrdemVendaLeituraEtiquetas::PreparaLeitor() {
  try {
    if (parametroPeriferico.TipoLeitor == "S") ComPortLeitor.DiscardNull = true;
  } catch (const std::exception&) {
  }
}

void TF_OrdemVendaLeituraEtiquetas::LimpaLeitor() {
  try {
    if (!ComPortLeitor.Connected()) return;
    // Drops the bytes that the port still holds. Readings already delivered as packets are in the
    // queue and are kept.
    ComPortLeitor.ClearBuffer(true, true);
    ComPortLeitor.DiscardNull = false;
  } catch (const std::exception&) {
  }
}

// Returns only when the panel has been closed. The checks write return Mensagem(...) to show the
// refusal and leave the method in one statement.
void TF_OrdemVendaLeituraEtiquetas::Mensagem(const QString& texto) {
  PreparaLeitor();
  F_ImpressaoEtiquetasMensagem->Label1->clear();
  F_ImpressaoEtiquetasMensagem->SetCaption(texto);
  F_ImpressaoEtiquetasMensagem->SpeedButton1->setVisible(true);
  F_ImpressaoEtiquetasMensagem->SpeedButton2->setVisible(false);
  F_ImpressaoEtiquetasMensagem->SpeedButton3->setVisible(false);
  // The timer has to start before ShowModal, which blocks until the panel closes. Unless
  // MENSAGEM_AUTOMATICA is 1, no timer is started here and the panel is left for the user to
  // close.
  if (NumeroDoTexto(Q_Parametros.FieldByName("MENSAGEM_AUTOMATICA")) == 1) Timer2->start();
  F_ImpressaoEtiquetasMensagem->ShowModal();
}

void TF_OrdemVendaLeituraEtiquetas::ComDataPacketLeitorPacket(const QString& Str) { Leitura(Str); }

// Packets from the reader and typed text meet here. The text is captured by value because the step
// may run after the caller has returned and cleared its field.
void TF_OrdemVendaLeituraEtiquetas::Leitura(const QString& texto) {
  Enfileira([this, texto] { Processa(texto); });
}

void TF_OrdemVendaLeituraEtiquetas::LeituraDescartada() {
  // The warning is queued like a reading, so that it comes up in its turn and not on top of a
  // message already open.
  Enfileira([this] {
    Mensagem("Leitura descartada: o leitor enviou mais de " + QString::number(serial::ComDataPacket::kMaxPacketBytes) +
             " caracteres sem o fim da leitura!");
  });
}

// Runs the steps one at a time in order of arrival. A message or question keeps events running, so
// a new reading can enter here while a step is still at work; it is then only added, and the outer
// loop takes it up later. If label B arrives during the question about A, it is handled once A is
// done.
void TF_OrdemVendaLeituraEtiquetas::Enfileira(std::function<void()> passo) {
  leiturasPendentes_.push_back(std::move(passo));
  if (processando_) return;
  processando_ = true;
  while (!leiturasPendentes_.empty()) {
    // The step is taken out of the queue before it runs, since it may itself lead to more being
    // added.
    const std::function<void()> proximo = std::move(leiturasPendentes_.front());
    leiturasPendentes_.pop_front();
    dataset::DispatchEvent(proximo);
  }
  processando_ = false;
}

// Each call reopens the same query, so the values of one column must be read before the next
// column is asked for.
void TF_OrdemVendaLeituraEtiquetas::BuscaLayoutCodigoBarras(int campoChave, const QString& colunaRelacionada) {
  Reabre(Q_ParametroCodigoBarras,
         {{"campo_chave", Variant::Integer(campoChave)},
          {"coluna_relacionada",
           colunaRelacionada.isEmpty() ? Variant() : Variant::Text(colunaRelacionada.toStdString())}});
}

void TF_OrdemVendaLeituraEtiquetas::Processa(const QString& pacote) {
  Q_LoteEntrada.Close();
  DadosEntrada = Apara(pacote);
  // ProcessaCaixa tells a loose box from one on a pallet by whether this is filled. A number left
  // from the last reading would send a loose box to the pallet question.
  numero_pallet.clear();
  numero_caixa.clear();
  // The length of the trimmed text selects the layout: a reading of 20 characters looks for
  // CAMPO_CHAVE 20.
  BuscaLayoutCodigoBarras(static_cast<int>(DadosEntrada.size()), "");
  if (checkManual->isChecked() && EdtCodBar->text().trimmed().isEmpty()) EdtCodBar->setText(DadosEntrada);
  // The letter is tested before the layout, so a pallet label needs none, and any text that begins
  // with P or p is taken for a pallet.
  if (DadosEntrada.startsWith('P', Qt::CaseInsensitive)) {
    PreparaLeitor();
    ProcessaPallet();
    LimpaLeitor();
    DadosEntrada.clear();
  } else if (!Q_ParametroCodigoBarras.IsEmpty()) {
    PreparaLeitor();
    ProcessaCaixa();
    LimpaLeitor();
    DadosEntrada.clear();
  } else {
    Mensagem("Código de Barras não parametrizado!");
  }
}

// Codes are compared as numbers, so leading zeros do not matter and 00123 matches 123. The field
// is read at each label, and without the transfer dialog the result is 0.
double TF_OrdemVendaLeituraEtiquetas::ProdutoInformado() const {
  if (!F_OrdemVendaExportacaoTransferenciaEtq) return 0;
  return F_OrdemVendaExportacaoTransferenciaEtq->edtProduto->text().trimmed().toDouble();
}

void TF_OrdemVendaLeituraEtiquetas::ProcessaCaixa() {
  if (DadosEntrada.isEmpty()) return;
  const int comprimento = static_cast<int>(DadosEntrada.size());
  BuscaLayoutCodigoBarras(comprimento, "NUMERO_CAIXA");
  // Both values are taken now, because the query is reopened below for another column. A layout
  // without NUMERO_CAIXA gives 0 for each.
  int digitos = Q_ParametroCodigoBarras.IsEmpty() ? 0 : static_cast<int>(NumeroDoTexto(Q_ParametroCodigoBarras.FieldByName("QTD_DIGITOS")));
  const int posicao = Q_ParametroCodigoBarras.IsEmpty() ? 0 : static_cast<int>(NumeroDoTexto(Q_ParametroCodigoBarras.FieldByName("POSICAO")));
  dataset::Query imprimeEmpresa(&data::DatabaseSession());
  imprimeEmpresa.SQL.SetText(kImprimeEmpresa);
  Reabre(imprimeEmpresa, {{"codigo_empresa", U_DUVKA::EmpresaAtual()}});
  // When IMPRIME_EMPRESA is 1, the digits of CODIGO_FABRICA are counted into the box number: 8
  // digits plus 2 make a number of 10 characters, still taken from the position of NUMERO_CAIXA.
  if (!imprimeEmpresa.IsEmpty() && NumeroDoTexto(imprimeEmpresa.FieldByName("IMPRIME_EMPRESA")) == 1) {
    BuscaLayoutCodigoBarras(comprimento, "CODIGO_FABRICA");
    if (!Q_ParametroCodigoBarras.IsEmpty())
      digitos += static_cast<int>(NumeroDoTexto(Q_ParametroCodigoBarras.FieldByName("QTD_DIGITOS")));
  }
  // A negative length would make mid return all the rest of the text, so it is refused first.
  if (digitos < 0) return Mensagem("Código de barra inválido !");
  // POSICAO counts from one and mid from zero, and a position of 0 is treated as 1. Position 3
  // with 8 digits takes characters 3 to 10.
  numero_caixa = Apara(DadosEntrada).mid(std::max(posicao, 1) - 1, digitos);
  // A reading too short for the layout gives fewer characters than asked and ends here without a
  // message.
  if (numero_caixa.size() != digitos) return;
  Reabre(Q_LoteEntrada, {{"numero_caixa", Variant::Text(numero_caixa.trimmed().toStdString())}});
  if (Q_LoteEntrada.IsEmpty()) return Mensagem("Etiqueta não localizada!");
  if (NumeroDoTexto(Q_LoteEntrada.FieldByName("COD_PRODUTO")) != ProdutoInformado())
    return Mensagem("O Produto informado não pertence a caixa lida!");
  const dataset::Field& pallet = Q_LoteEntrada.FieldByName("ID_PALLET");
  // A box on a pallet is judged by the order of the pallet, a loose one by its own. A loose box
  // with no order gets a message different from one that is in another order.
  if (!pallet.IsNull()) {
    Reabre(Q_BuscaPallet, {{"id_pallet", pallet.Value()}});
    if (Q_BuscaPallet.IsEmpty()) return Mensagem("Esta caixa pertence a um Pallet não localizado!");
    if (NumeroDoTexto(Q_BuscaPallet.FieldByName("ID_ORDEM_VENDA")) != OrdemVendaOrigem)
      return Mensagem("Este Pallet não pertence a Ordem de Venda Origem !");
    // Filling this sends the box to the question about the whole pallet further down.
    numero_pallet = QString::fromStdString(Q_BuscaPallet.FieldByName("ID_PALLET").AsString());
  } else {
    const double ordem = NumeroDoTexto(Q_LoteEntrada.FieldByName("ID_ORDEM_VENDA"));
    if (ordem == 0) return Mensagem("Esta caixa não pertence a nenhuma Ordem de Venda !");
    if (ordem != OrdemVendaOrigem) return Mensagem("Esta caixa não pertence a Ordem de Venda Origem !");
  }
  if (NumeroDoTexto(Q_LoteEntrada.FieldByName("EXPEDIDO")) == 1) return Mensagem("Esta caixa está expedida no sistema !");
  if (NumeroDoTexto(Q_LoteEntrada.FieldByName("CANCELADO")) == 1) return Mensagem("Esta caixa está cancelada no sistema !");
  // A loose box moves at once, without a question. One on a pallet goes only along with all the
  // others, and only if the user agrees.
  if (numero_pallet.isEmpty()) return TransfereCaixa();
  if (ui::MessageDlg("Esta caixa pertence a um pallet que possui " + Inteiro(Q_BuscaPallet.FieldByName("QUANTIDADE_CAIXAS")) +
                         " caixas.\rSomente será possível transferir todas as caixas do pallet.\rDeseja transferir "
                         "todas as caixas?",
                     ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
    TransferePallet();
}

void TF_OrdemVendaLeituraEtiquetas::ProcessaPallet() {
  // Skips the leading letter and keeps at most 14 characters: P00000000000123 gives
  // 00000000000123, which is pallet 123.
  numero_pallet = Apara(DadosEntrada).mid(1, 14);
  bool numero = false;
  const double idPallet = numero_pallet.trimmed().toDouble(&numero);
  if (!numero) return Mensagem("Pallet não encontrado !");
  Reabre(Q_BuscaPallet, {{"id_pallet", Variant::Float(idPallet)}});
  if (Q_BuscaPallet.IsEmpty()) return Mensagem("Pallet não encontrado !");
  if (NumeroDoTexto(Q_BuscaPallet.FieldByName("CODIGO_PRODUTO")) != ProdutoInformado())
    return Mensagem("O Produto informado não pertence ao Pallet Lido!");
  if (NumeroDoTexto(Q_BuscaPallet.FieldByName("ID_ORDEM_VENDA")) != OrdemVendaOrigem)
    return Mensagem("Este Pallet não pertence a Ordem de Venda Origem !");
  if (Q_BuscaPallet.FieldByName("SITUACAO").AsString() == "E") return Mensagem("Pallet encerrado! ");
  if (ui::MessageDlg("Este Pallet possui: " + Inteiro(Q_BuscaPallet.FieldByName("QUANTIDADE_CAIXAS")) +
                         " caixas. \rDeseja transferir todas as caixas deste pallet?",
                     ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
    TransferePallet();
}

void TF_OrdemVendaLeituraEtiquetas::TransfereCaixa() {
  if (!numero_pallet.isEmpty()) return TransferePallet();
  // Stays 0 when the statement throws, so a database error and a box no longer waiting in the
  // origin order end in the same message. Success is exactly one row.
  std::int64_t movidas = 0;
  try {
    dataset::Query transfere(&data::DatabaseSession());
    transfere.SQL.SetText(kTransfereCaixa);
    transfere.ParamByName("id_ordem_venda").SetAsFloat(OrdemVendaDestino);
    transfere.ParamByName("id_lote_entrada").SetValue(Q_LoteEntrada.FieldByName("ID_LOTE_ENTRADA").Value());
    transfere.ParamByName("id_ordem_venda_origem").SetAsFloat(OrdemVendaOrigem);
    transfere.ExecSQL();
    movidas = transfere.RowsAffected();
  } catch (const std::exception&) {
  }
  if (movidas != 1) return Mensagem("Erro na transferência da caixa para a nova ordem de venda !");
  AcumulaCaixas(1);
}

void TF_OrdemVendaLeituraEtiquetas::TransferePallet() {
  if (numero_pallet.isEmpty()) return;
  try {
    // The boxes and the pallet change order in one transaction, so a failure in the second
    // statement does not leave them in different orders.
    dataset::Transaction transacao(data::DatabaseSession());
    for (const char* sql : kTransferePallet) {
      dataset::Query transfere(&data::DatabaseSession());
      transfere.SQL.SetText(sql);
      transfere.ParamByName("id_ordem_venda").SetAsFloat(OrdemVendaDestino);
      transfere.ParamByName("numero_pallet").SetAsFloat(numero_pallet.trimmed().toDouble());
      transfere.ExecSQL();
    }
    transacao.Commit();
  } catch (const std::exception&) {
    return Mensagem("Erro na transferência do pallet para a nova ordem de venda !");
  }
  // The count comes from the row read before the move, the same figure that the user was asked
  // about.
  AcumulaCaixas(static_cast<int>(NumeroDoTexto(Q_BuscaPallet.FieldByName("QUANTIDADE_CAIXAS"))));
}

void TF_OrdemVendaLeituraEtiquetas::AcumulaCaixas(int caixas) {
  // The total grows only after a successful move and starts again from zero when the form is
  // shown.
  tot_caixas += caixas;
  Label4->setText("Total de Caixas transferidas: " + QString::fromStdString(dataset::FormatFloat(",0", tot_caixas)));
}

}  // namespace duvka::exportorder
