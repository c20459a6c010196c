// The order's rows in the integration outbox: the send ("Integrar OSGT"),
// the update row each save queues once the send was processed, and the two
// header labels with the state of the order's latest row.
#include <QApplication>
#include <QColor>
#include <cstddef>
#include <string>

#include "data/MensagemErro.h"
#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSetState;
using dataset::Variant;

// A code of the outbox and the text the editor shows for it; statuses have
// their colour, operations none.
struct Codigo {
  const char* codigo;
  const char* texto;
  // Operations leave this default-constructed, which is an invalid QColor: it must not be used to
  // paint.
  QColor cor;
};
// The texts serve as keys as well as labels: MostraEstadoIntegracao finds the colour through the
// text, so they must stay distinct. "ERRO", for example, leads to red.
const Codigo kStatus[] = {
    {"P", "PENDENTE", QColor(0, 0, 128)}, {"I", "REALIZADA", QColor(0, 128, 0)}, {"E", "ERRO", QColor(255, 0, 0)}};
// The letter "I" occurs in both tables with different meanings, inclusion here and processed among
// the statuses, so a code must be looked up in the table of its own column.
const Codigo kOperacao[] = {{"I", "INCLUSÃO", {}}, {"U", "ATUALIZAÇÃO", {}}, {"D", "REMOÇÃO", {}}};

template <std::size_t N>
const Codigo* PorCodigo(const Codigo (&tabela)[N], const std::string& codigo) {
  // The result points into the constant table and is null for an unknown code; callers have to
  // test it.
  for (const Codigo& each : tabela)
    if (codigo == each.codigo) return &each;
  return nullptr;
}

template <std::size_t N>
const Codigo* PorTexto(const Codigo (&tabela)[N], const std::string& texto) {
  // The comparison is exact, so a text in another case or without its accents finds no entry.
  for (const Codigo& each : tabela)
    if (texto == each.texto) return &each;
  return nullptr;
}

// An update row is written only while none of the order waits, whoever else
// is saving the same order at this moment; an inclusion row always.
constexpr const char* kInsereIntegracao =
    "INSERT INTO duvka_ven.integracao_osgt\n"
    "       (ID_INTEGRACAO_OSGT, CHAVE, DATA_TRANSACAO, TABELA, TIPO_TRANSACAO, STATUS_INTEGRACAO, CODIGO_EMPRESA, USUARIO)\n"
    "SELECT :ID_INTEGRACAO_OSGT, :CHAVE, :DATA_TRANSACAO, :TABELA, :TIPO_TRANSACAO, :STATUS_INTEGRACAO,\n"
    "       :CODIGO_EMPRESA, :USUARIO\n"
    "  FROM DUAL\n"
    " WHERE :TIPO_TRANSACAO = 'I'\n"
    "    OR NOT EXISTS (SELECT 1 FROM duvka_ven.integracao_osgt P\n"
    "                    WHERE P.TABELA = 'ORDEM_VENDA' AND P.TIPO_TRANSACAO = 'U'\n"
    "                      AND P.STATUS_INTEGRACAO = 'P' AND P.CHAVE = :CHAVE)";

// These conditions repeat the NOT EXISTS of the insert above and have to change together with it.
// Otherwise the check before an insert and the insert itself would disagree on what counts as
// waiting.
constexpr const char* kVerificaIntegracaoFila =
    "SELECT /*PRG# 7313*/ COUNT(*) QTDE FROM duvka_ven.integracao_osgt\n"
    " WHERE TABELA = 'ORDEM_VENDA' AND TIPO_TRANSACAO = 'U' AND STATUS_INTEGRACAO = 'P'\n"
    "   AND CHAVE = :chave";

// Here the company is part of the condition, unlike in the check for waiting updates. An inclusion
// that is still pending or ended in error does not count.
constexpr const char* kInclusaoRealizada =
    "SELECT /*PRG# 7313*/ COUNT(*) QTDE FROM duvka_ven.integracao_osgt\n"
    " WHERE TABELA = 'ORDEM_VENDA' AND TIPO_TRANSACAO = 'I' AND STATUS_INTEGRACAO = 'I'\n"
    "   AND CHAVE = :chave AND CODIGO_EMPRESA = :codigo_empresa";

constexpr const char* kTipoExportacao =
    "SELECT /*PRG# 7313*/ COD_TP_EXPORTACAO, DESC_TP_EXPORTACAO\n"
    "  FROM duvka_ven.v_tipo_exportacao_osgt\n"
    " ORDER BY COD_TP_EXPORTACAO";

// The workstation's clock to whole seconds.
dataset::TDateTime AgoraEmSegundos() {
  // Encoding again without the milliseconds cuts them off rather than rounding: 10:15:30.750
  // becomes 10:15:30.
  const dataset::DateTimeParts agora = dataset::DecodeDateTime(dataset::Now());
  return dataset::EncodeDateTime(agora.Year, agora.Month, agora.Day, agora.Hour, agora.Minute, agora.Second);
}

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaIntegracao() {
  // Only the insert statement is supplied, as this code adds outbox rows and never edits or
  // deletes existing ones.
  upd_Integracao_OSGT.InsertSQL.SetText(kInsereIntegracao);
  Q_Integracao_OSGT.UpdateObject = &upd_Integracao_OSGT;
  Q_Integracao_OSGT.AfterOpen = [this](dataset::DataSet&) { Q_Integracao_OSGTAfterOpen(); };
  Q_Integracao_OSGT.AfterInsert = [this](dataset::DataSet&) { Q_Integracao_OSGTAfterInsert(); };
  Q_Integracao_OSGT.AfterPost = [this](dataset::DataSet&) { Q_Integracao_OSGTAfterPost(); };
  Q_TipoExportacao.SQL.SetText(kTipoExportacao);
  dbTipoExportacao->SetList(&DS_TipoExportacao, "COD_TP_EXPORTACAO", "DESC_TP_EXPORTACAO");
  B_Integrar_OSGT->OnClick([this] { B_Integrar_OSGTClick(); });
}

void TF_OrdemVendaExportacaoDetalhe::MostraIntegracao() {
  const bool integrada = Parametro(Q_ParametroExportacao, "UTILIZA_INTEGRACAO_OSGT").AsFloat() == 1;
  // Without the integration the invoice buttons are always enabled. With it they need the second
  // parameter to be 1 as well.
  const bool editaInvoice =
      !integrada || Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_INVOICE").AsFloat() == 1;
  for (ui::SpeedButton* botao : {b_adiciona, b_exclui}) botao->setEnabled(editaInvoice);
  // The popup menu follows the same rule as the buttons, or it would offer a way around them. An
  // item that is not found by its object name is skipped.
  for (const char* item : {"Adiciona1", "Exclui1"})
    if (auto* acao = pmInvoice->findChild<QAction*>(item)) acao->setEnabled(editaInvoice);
  for (QWidget* control : std::initializer_list<QWidget*>{B_Integrar_OSGT, lblTipoExportacao, dbTipoExportacao,
                                                          lblIntegracao, dbIntegracao, lblOperacao, dbOperacao})
    control->setVisible(integrada);
  if (!integrada) return;
  Q_TipoExportacao.Close();
  Q_TipoExportacao.Open();
  dbTipoExportacao->setEnabled(true);
  // The default type is assigned only while the order is being edited, when its fields accept
  // values, and a type already chosen is kept. Outside editing the send button keeps its earlier
  // enabled state.
  if (OrdemEditando()) {
    if (Vazio(Campo("TIPO_EXPORTACAO_OSGT"))) Campo("TIPO_EXPORTACAO_OSGT").SetAsString("01");
    // The outbox query may still hold the row of another order, so its key is compared too. A row
    // with CHAVE 120 while order 121 is shown counts as no row, and the button is enabled unless
    // NO_Update is set.
    const bool semLinha = Q_Integracao_OSGT.IsEmpty() ||
                          Q_Integracao_OSGT.FieldByName("CHAVE").AsFloat() != Campo("ID_ORDEM_VENDA").AsFloat();
    B_Integrar_OSGT->setEnabled(semLinha && !NO_Update);
  }
}

void TF_OrdemVendaExportacaoDetalhe::MostraEstadoIntegracao(const std::string& status, const std::string& operacao) {
  dbIntegracao->setText(QString::fromStdString(status));
  dbOperacao->setText(QString::fromStdString(operacao));
  // A status that is not in the table, such as an empty one, changes the text but leaves the
  // previous colour.
  if (const Codigo* estado = PorTexto(kStatus, status)) {
    QPalette cores = dbIntegracao->palette();
    cores.setColor(QPalette::WindowText, estado->cor);
    dbIntegracao->setPalette(cores);
  }
}

void TF_OrdemVendaExportacaoDetalhe::Q_Integracao_OSGTAfterOpen() {
  // The values go to the labels as the query returns them, without PorCodigo. The colour is
  // therefore found only when the query returns the texts of kStatus and not the codes.
  MostraEstadoIntegracao(Q_Integracao_OSGT.FieldByName("STATUS_INTEGRACAO").AsString(),
                         Q_Integracao_OSGT.FieldByName("TIPO_TRANSACAO").AsString());
}

void TF_OrdemVendaExportacaoDetalhe::Q_Integracao_OSGTAfterInsert() {
  // Any failure here other than an abort is shown to the user and turned into an abort, so the
  // callers stop without the original error going further up. InsereIntegracao then cancels the
  // half-filled row.
  try {
    Q_Integracao_OSGT.FieldByName("ID_INTEGRACAO_OSGT")
        .SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_integracao_osgt"));
    Q_Integracao_OSGT.FieldByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA").Value());
    Q_Integracao_OSGT.FieldByName("DATA_TRANSACAO").SetAsDateTime(AgoraEmSegundos());
    Q_Integracao_OSGT.FieldByName("USUARIO").SetAsString(data::U_DUVKA::UsuarioBanco());
    Q_Integracao_OSGT.FieldByName("TABELA").SetAsString("ORDEM_VENDA");
    Q_Integracao_OSGT.FieldByName("CHAVE").SetValue(Campo("ID_ORDEM_VENDA").Value());
    // Inclusion is only the default; InsereIntegracao puts the requested type over it before the
    // post.
    Q_Integracao_OSGT.FieldByName("TIPO_TRANSACAO").SetAsString("I");
    Q_Integracao_OSGT.FieldByName("STATUS_INTEGRACAO").SetAsString("P");
  } catch (const dataset::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(data::MensagemErro(e.what()), ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
}

// The row is written at once, apart from the order's own save. An update
// that another workstation queued first is left to that one.
void TF_OrdemVendaExportacaoDetalhe::Q_Integracao_OSGTAfterPost() {
  try {
    Q_Integracao_OSGT.ApplyUpdates();
  } catch (const dataset::EDatabaseError&) {
    // An error on an inclusion is always passed on. On an update it is dropped only if the outbox
    // does hold a waiting update for the order, since that row already serves the purpose; with
    // none waiting, the failure is real and is thrown again.
    const bool atualizacao = Q_Integracao_OSGT.FieldByName("TIPO_TRANSACAO").AsString() == "U";
    if (!atualizacao || SemAtualizacaoPendente(Q_Integracao_OSGT.FieldByName("CHAVE").AsFloat())) throw;
    // The cached row has to be discarded, or a later ApplyUpdates would try it again. Returning
    // here leaves the header labels as they were.
    Q_Integracao_OSGT.CancelUpdates();
    return;
  }
  Q_Integracao_OSGT.CommitUpdates();
  // The freshly posted row holds codes, so they are translated first: "P" with "U" shows
  // "PENDENTE" in dark blue and "ATUALIZAÇÃO". An unknown code gives an empty label.
  const Codigo* status = PorCodigo(kStatus, Q_Integracao_OSGT.FieldByName("STATUS_INTEGRACAO").AsString());
  const Codigo* operacao = PorCodigo(kOperacao, Q_Integracao_OSGT.FieldByName("TIPO_TRANSACAO").AsString());
  MostraEstadoIntegracao(status ? status->texto : "", operacao ? operacao->texto : "");
}

void TF_OrdemVendaExportacaoDetalhe::InsereIntegracao(const char* tipo) {
  try {
    Q_Integracao_OSGT.Insert();
  } catch (...) {
    // When the insert handler aborts, the dataset can be left in insert state. Without the cancel,
    // Editing would stay true and later saves would queue no update.
    if (Q_Integracao_OSGT.State() == DataSetState::Insert) Q_Integracao_OSGT.Cancel();
    throw;
  }
  // The type must be set before Post, because the post handler writes the row to the database
  // immediately.
  Q_Integracao_OSGT.FieldByName("TIPO_TRANSACAO").SetAsString(tipo);
  Q_Integracao_OSGT.Post();
}

bool TF_OrdemVendaExportacaoDetalhe::SemAtualizacaoPendente(double idOrdemVenda) {
  return Consulta(kVerificaIntegracaoFila, {{"chave", Variant::Float(idOrdemVenda)}})->FieldByName("QTDE").AsInteger() == 0;
}

void TF_OrdemVendaExportacaoDetalhe::B_Integrar_OSGTClick() {
  // Without an export type nothing is saved or queued; the labels are cleared and the focus goes
  // to the missing value.
  if (dbTipoExportacao->KeyValue().isEmpty()) {
    ui::MessageDlg("Informe o tipo exportação!", ui::mtError, {ui::mbOK});
    dbIntegracao->clear();
    dbOperacao->clear();
    dbTipoExportacao->setFocus();
    return;
  }
  // What is being typed goes with the order.
  if (ui::DataAware* typing = ui::DataAware::Of(QApplication::focusWidget())) typing->UpdateRecord();
  // The order is saved first because the outbox row is written at once and refers to it by key. If
  // the save throws, no row is queued and the button stays enabled.
  Grava();
  MainTable->Edit();
  InsereIntegracao("I");
  B_Integrar_OSGT->setEnabled(false);
}

// An order whose inclusion was processed queues an update on each save,
// while none of it waits.
void TF_OrdemVendaExportacaoDetalhe::EnfileiraAtualizacaoIntegracao() {
  // An order still being inserted is skipped, as is the case where an outbox row is already being
  // edited, so that this never starts a second one on top of it.
  if (MainTable->State() != DataSetState::Edit || Editing(Q_Integracao_OSGT)) return;
  const double id = Campo("ID_ORDEM_VENDA").AsFloat();
  const bool realizada = Consulta(kInclusaoRealizada, {{"chave", Variant::Float(id)},
                                                       {"codigo_empresa", Campo("CODIGO_EMPRESA").Value()}})
                             ->FieldByName("QTDE")
                             .AsInteger() > 0;
  // The second query runs only for an order whose inclusion was processed. It spares a pointless
  // insert, while the condition inside the insert covers a row queued between this check and the
  // write.
  if (realizada && SemAtualizacaoPendente(id)) InsereIntegracao("U");
}

}  // namespace duvka::exportorder
