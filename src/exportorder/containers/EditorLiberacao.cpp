// The release of a container for expedition or for billing, and its undo,
// through the server's container package (the internal sales order the
// container becomes), the rule that gives both buttons their hint, glyph and
// state for the focused container, and the closing of the order's expedition.
#include <QStyle>

#include "data/MensagemErro.h"
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Transaction.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// Reads the container's current state straight from the server. While sequencial_pedido is null
// the DECODE yields a null nota without calling the function, and the subquery matches no item, so
// iniciou_expedicao comes back as 0, not null. The nota text is cut at 100 characters.
constexpr const char* kEstadoContainer =
    "SELECT /*PROG #7313*/ C.tipo_estufagem, C.sequencial_pedido,\n"
    "       DECODE(C.sequencial_pedido, NULL, NULL, SUBSTR(duvka_ven.notas_pedido(C.sequencial_pedido), 1, 100)) nota,\n"
    "       (SELECT COUNT(*) FROM duvka_ven.item_pedido_lote L, duvka_ven.item_pedido IP\n"
    "         WHERE L.sequencial_item_pedido = IP.sequencial_item_pedido\n"
    "           AND IP.sequencial_pedido = C.sequencial_pedido) iniciou_expedicao\n"
    "  FROM duvka_ven.container C\n"
    " WHERE C.id_container = :id_container";

// Both releases go through the same procedure; the last argument tells them apart, 1 for
// expedition and 0 for billing.
constexpr const char* kLiberaExpedicao =
    "BEGIN\n  duvka_ven.pkg_container.liberar_expedicao_faturamento(:id_invoice,:id_container,1); \nEND;";
constexpr const char* kLiberaFaturamento =
    "BEGIN\n  duvka_ven.pkg_container.liberar_expedicao_faturamento(:id_invoice, :id_container, 0); \nEND;";
// The undo takes only the container, so the same block serves an expedition release and a billing
// one.
constexpr const char* kDesfazLiberacao =
    "BEGIN\n  duvka_ven.pkg_container.desfazer_liberar_exped_fat(:id_container); \nEND;";

// One statement both closes and reopens: closing sends date, user and 1, undoing sends null, null
// and 0.
constexpr const char* kEncerraExpedicao =
    "UPDATE /*PROG #7313*/ duvka_ven.ordem_venda\n"
    "   SET data_conclusao_expedicao = :data_conclusao_expedicao,\n"
    "       usuario_conclusao_expedicao = :usuario_conclusao_expedicao,\n"
    "       situacao_conclusao_expedicao = :situacao_conclusao_expedicao\n"
    " WHERE id_ordem_venda = :id_ordem_venda";

// These captions are also state: SpeedButton15Click compares the button's text with kEncerrar to
// decide whether to close or undo, so the button must carry exactly this text while the expedition
// is open.
constexpr const char* kEncerrar = "&Encerrar Expedição";
constexpr const char* kDesfazerEncerramento = "&Desfazer Encerramento Expedição";

// Where the billing release needs the invoice's place of loading, by transport mode.
struct LocalEmbarque {
  const char* modo;
  const char* mensagem;
};
// The entry with the empty mode must stay last, because b_LiberarFaturamentoClick starts from the
// final element as its fallback.
constexpr LocalEmbarque kLocaisEmbarque[] = {
    {"M", "Antes de liberar o container para o faturamento, é necessário informar o Porto Origem da invoice!"},
    {"A", "Antes de liberar o container para o faturamento, é necessário informar o Aeroporto Origem da invoice!"},
    {"", "Antes de liberar o container para o faturamento, é necessário informar o Local de Embarque da invoice!"},
};

// Runs one statement with parameters bound by name. A statement that must belong to a transaction
// has to be given that transaction's connection, since the default is the general session.
void Executa(const char* bloco, std::initializer_list<std::pair<const char*, Variant>> params,
             sql::Connection& conexao = data::DatabaseSession()) {
  dataset::Query query(&conexao);
  query.SQL.SetText(bloco);
  for (const auto& [name, value] : params) query.ParamByName(name).SetValue(value);
  query.ExecSQL();
}

}  // namespace

// Sets up the release controls. The four image labels are never shown: they only hold the glyphs
// that setaBotaoLiberarExpedicao copies to the buttons, so they must be filled before the call
// that ends this method.
void TF_OrdemVendaExportacaoDetalhe::PreparaLiberacao() {
  const std::pair<QLabel*, QStyle::StandardPixmap> glifos[] = {{Image1, QStyle::SP_ArrowUp},
                                                               {Image2, QStyle::SP_ArrowDown},
                                                               {Image3, QStyle::SP_DialogApplyButton},
                                                               {Image4, QStyle::SP_DialogResetButton}};
  for (const auto& [image, pixmap] : glifos) {
    image->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
    image->setVisible(false);
  }
  // Shows the closing stamp that SpeedButton15Click writes into FECHAMENTO.
  DBText16->Bind(&DS_MainTable, "FECHAMENTO");
  b_LiberarExpedicao->OnClick([this] { b_LiberarExpedicaoClick(); });
  b_LiberarFaturamento->OnClick([this] { b_LiberarFaturamentoClick(); });
  SpeedButton15->OnClick([this] { SpeedButton15Click(); });
  pmInvoice->AddItem("LiberarDesfazerLiberaodaExpedio1", "Liberar/Desfazer Liberação da Expedição",
                     QKeySequence(Qt::CTRL | Qt::Key_E), [this] { LiberarDesfazerLiberaodaExpedio1Click(); });
  pmInvoice->AddItem("LiberarDesfazerLiberaodaFaturamento", "Liberar/Desfazer Liberação do Faturamento",
                     QKeySequence(Qt::CTRL | Qt::Key_F), [this] { LiberarDesfazerLiberaodaFaturamentoClick(); });
  // With four nulls the stuffing type is empty, so both buttons start disabled, with the hints and
  // glyphs of a container not yet released.
  setaBotaoLiberarExpedicao({}, {}, {}, {});
}

// A container counts as released once it has an internal order, and that alone picks hint and
// glyph for both buttons. Whether each button is enabled depends on the stuffing type and on how
// far the order has gone: loaded lots block the expedition button, an invoice note blocks the
// billing one.
void TF_OrdemVendaExportacaoDetalhe::setaBotaoLiberarExpedicao(const Variant& vTipoEstufagem,
                                                               const Variant& vIniciouExpedicao,
                                                               const Variant& vNumeroNota,
                                                               const Variant& vSequencialPedido) {
  const bool liberado = !Vazio(vSequencialPedido);
  b_LiberarExpedicao->setToolTip(liberado ? "Desfazer liberação para expedição" : "Liberar para expedição");
  b_LiberarExpedicao->setIcon((liberado ? Image2 : Image1)->pixmap());
  b_LiberarFaturamento->setToolTip(liberado ? "Desfazer liberação para o Faturamento" : "Liberar para o Faturamento");
  b_LiberarFaturamento->setIcon((liberado ? Image4 : Image3)->pixmap());
  // Only the first letter counts, in upper case, so a one-letter code and a longer text with the
  // same initial give the same result. Null becomes an empty type, which enables neither button.
  const std::string tipo = vTipoEstufagem.IsNull() ? "" : QString::fromStdString(vTipoEstufagem.AsText()).left(1).toUpper().toStdString();
  const bool aberto = Q_Container.Active();
  // An unknown count is not taken as zero: null keeps the expedition button disabled.
  const bool semCarga = !vIniciouExpedicao.IsNull() && vIniciouExpedicao.AsFloat() == 0;
  // Type L allows only expedition, T only billing, A both. With type A, 3 loaded lots and no note,
  // expedition is disabled while billing stays enabled.
  b_LiberarExpedicao->setEnabled(aberto && (tipo == "L" || tipo == "A") && semCarga);
  b_LiberarFaturamento->setEnabled(aberto && (tipo == "T" || tipo == "A") && Vazio(vNumeroNota));
}

// Keeps the focused record and applies the button rule to its values. If a value can't be read,
// both buttons are disabled, so neither keeps the state of the container focused before.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerCanFocusRecord(const ui::GridRecord& ARecord) {
  RecordContainer = ARecord;
  try {
    setaBotaoLiberarExpedicao(ARecord.Value("TIPO_ESTUFAGEM"), ARecord.Value("INICIOU_EXPEDICAO"),
                              ARecord.Value("NUMERO_NOTA"), ARecord.Value("SEQUENCIAL_PEDIDO"));
  } catch (const std::exception&) {
    b_LiberarExpedicao->setEnabled(false);
    b_LiberarFaturamento->setEnabled(false);
  }
}

// On a product row both actions are switched off; focusing a container row sets them again.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoCanFocusRecord() {
  b_LiberarExpedicao->setEnabled(false);
  b_LiberarFaturamento->setEnabled(false);
}

// The rows and what depends on them are refreshed before the message, so the user reads it over
// the new state.
void TF_OrdemVendaExportacaoDetalhe::ReabreContainerLiberado(const char* mensagem) {
  ReabreContainer();
  Q_ContainerAfterScroll();
  ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
}

// The rows are read again rather than posted: the undo is done on the server,
// and no rule of a posted container may report it as failed.
void TF_OrdemVendaExportacaoDetalhe::DesfazLiberacao(const char* mensagem) {
  // The key is copied before the reopen, because Locate needs it afterwards to return to the same
  // container. An error from the server leaves this method before anything is reopened.
  const Variant container = Q_Container.FieldByName("ID_CONTAINER").Value();
  Executa(kDesfazLiberacao, {{"id_container", Variant::Float(container.AsFloat())}});
  ReabreContainer();
  Q_Container.Locate("ID_CONTAINER", {container});
  Q_ContainerAfterScroll();
  ui::MessageDlg(mensagem, ui::mtInformation, {ui::mbOK});
}

// Releases the container for expedition or undoes it. The state is queried again first, since lots
// or an order may have appeared after the grid was read; the buttons follow the fresh values, and
// a container no longer found disables this one.
void TF_OrdemVendaExportacaoDetalhe::b_LiberarExpedicaoClick() {
  const Variant container = Q_Container.FieldByName("ID_CONTAINER").Value();
  // Zero stands for no internal order and leads to the release; any other value leads to the undo.
  double pedido = 0;
  if (const auto estado = Consulta(kEstadoContainer, {{"id_container", Variant::Float(container.AsFloat())}})) {
    setaBotaoLiberarExpedicao(estado->FieldByName("tipo_estufagem").Value(),
                              estado->FieldByName("iniciou_expedicao").Value(), estado->FieldByName("nota").Value(),
                              estado->FieldByName("sequencial_pedido").Value());
    pedido = estado->FieldByName("sequencial_pedido").AsFloat();
  } else {
    b_LiberarExpedicao->setEnabled(false);
  }
  if (!b_LiberarExpedicao->isEnabled()) return;
  cxGrid1->setFocus();
  if (MainTable->State() == dataset::DataSetState::Edit) GravaOrdemEditada();
  const QString numero = QString::fromStdString(Q_Container.FieldByName("NUMERO_CONTAINER").AsString());
  if (pedido != 0) {
    if (ui::MessageDlg(QString("Deseja cancelar a liberação da expedição do container ") + numero + " ?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes) {
      // The failure is turned into a message here, so the method still goes on to HabilitaMoeda.
      try {
        DesfazLiberacao("Cancelado a liberação da expedição com sucesso !");
      } catch (const std::exception& error) {
        ui::MessageDlg(QString("Problemas ao cancelar a liberação da expedição!\r") + data::MensagemErro(error.what()), ui::mtError,
                       {ui::mbOK});
      }
    }
  } else if (ui::MessageDlg(QString("Deseja liberar para expedição o container ") + numero + " ?", ui::mtConfirmation,
                            {ui::mbYes, ui::mbNo}) == ui::mrYes) {
    try {
      Executa(kLiberaExpedicao, {{"id_invoice", Variant::Float(Q_Container.FieldByName("ID_INVOICE").AsFloat())},
                                 {"id_container", Variant::Float(container.AsFloat())}});
      ReabreContainerLiberado("Liberado para expedição com sucesso !");
    } catch (const std::exception& error) {
      ui::MessageDlg(QString("Problemas ao Liberar o Container para expedição !\r") + data::MensagemErro(error.what()), ui::mtError,
                     {ui::mbOK});
    }
  }
  // Reached after a yes, a no or a reported failure alike, but not after the early return above.
  HabilitaMoeda(Campo("ID_ORDEM_VENDA").AsFloat());
}

// The billing counterpart takes its direction from the SEQUENCIAL_PEDIDO of the open container
// row, without a new query. Errors are not caught here and pass to the caller.
void TF_OrdemVendaExportacaoDetalhe::b_LiberarFaturamentoClick() {
  cxGrid1->setFocus();
  if (MainTable->State() == dataset::DataSetState::Edit) GravaOrdemEditada();
  const QString numero = QString::fromStdString(Q_Container.FieldByName("NUMERO_CONTAINER").AsString());
  if (Vazio(Q_Container.FieldByName("SEQUENCIAL_PEDIDO"))) {
    if (ui::MessageDlg(QString("Deseja liberar para o faturamento o container ") + numero + " ?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes) {
      // Checked only for a release, after the user has confirmed; an undo doesn't need the place
      // of loading.
      if (Vazio(Q_Invoice.FieldByName("PORTO_ORIGEM"))) {
        const std::string modo = Q_Invoice.FieldByName("MODO_TRANSPORTE").AsString();
        // Starts from the general message and replaces it on an exact match: "A" gives the airport
        // text, "M" the port text, and any other mode keeps the general one.
        const LocalEmbarque* local = std::end(kLocaisEmbarque) - 1;
        for (const LocalEmbarque& each : kLocaisEmbarque)
          if (modo == each.modo) local = &each;
        ui::MessageDlg(local->mensagem, ui::mtWarning, {ui::mbOK});
        // The release below relies on this call not returning.
        dataset::Abort();
      }
      Executa(kLiberaFaturamento, {{"id_invoice", Variant::Float(Q_Container.FieldByName("ID_INVOICE").AsFloat())},
                                   {"id_container", Variant::Float(Q_Container.FieldByName("ID_CONTAINER").AsFloat())}});
      ReabreContainerLiberado("Liberado para o faturamento com sucesso !");
    }
  } else if (ui::MessageDlg(QString("Deseja cancelar a liberação do faturamento do container ") + numero + " ?",
                            ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
    DesfazLiberacao("Cancelado a liberação do faturamento com sucesso !");
  }
  HabilitaMoeda(Campo("ID_ORDEM_VENDA").AsFloat());
}

// The menu item and its shortcut go through the button, so a disabled button blocks them too.
void TF_OrdemVendaExportacaoDetalhe::LiberarDesfazerLiberaodaExpedio1Click() {
  if (b_LiberarExpedicao->isEnabled()) b_LiberarExpedicao->Click();
}

void TF_OrdemVendaExportacaoDetalhe::LiberarDesfazerLiberaodaFaturamentoClick() {
  if (b_LiberarFaturamento->isEnabled()) b_LiberarFaturamento->Click();
}

// The stamp is written in the transaction of the order's save: a refused save
// leaves nothing stamped and the caption as it was.
void TF_OrdemVendaExportacaoDetalhe::SpeedButton15Click() {
  // Edits already pending are saved before the transaction opens, apart from the stamp.
  if (OrdemEditando()) GravaOrdemEditada();
  const bool encerra = SpeedButton15->text() == kEncerrar;
  // Both stay null when undoing, which clears the two columns in the update.
  Variant data, usuario;
  if (encerra) {
    data = Variant::Date(data::U_DUVKA::DataServidor());
    usuario = Variant::Text(data::U_DUVKA::UsuarioBanco());
  }
  // The update must use the main table's own connection; on another one it would fall outside the
  // transaction that covers the save.
  sql::Connection& conexao = *MainTable->Connection();
  dataset::Transaction transacao(conexao);
  Executa(kEncerraExpedicao, {{"data_conclusao_expedicao", data},
                              {"usuario_conclusao_expedicao", usuario},
                              {"situacao_conclusao_expedicao", Variant::Integer(encerra ? 1 : 0)},
                              {"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}},
          conexao);
  // FECHAMENTO can only be written in edit state, and the earlier save may have ended it.
  if (!OrdemEditando()) MainTable->Edit();
  if (encerra)
    Campo("FECHAMENTO").SetAsString(usuario.AsText() + " - " + dataset::DateTimeToStr(data.AsDate()));
  else
    Campo("FECHAMENTO").Clear();
  GravaOrdemEditada();
  transacao.Commit();
  // Changed only after the commit, since the next click reads its direction from this caption.
  SpeedButton15->setText(encerra ? kDesfazerEncerramento : kEncerrar);
}

}  // namespace duvka::exportorder
