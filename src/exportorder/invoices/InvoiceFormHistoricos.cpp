// The tab "Histórico" of the invoice form: the invoice's dated situations,
// read when the tab is shown and kept through the history dialog, each
// entry written by the dialog's save. After every operation the form shows
// the situation the server now holds for the invoice. While the outbox
// integration forbids changing the invoice the history can only be read.
#include <memory>

#include "data/U_DUVKA.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceHistorico.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// The outer join keeps entries whose situation is empty or unknown; they are listed with a null
// DESCRICAO_SITUACAO. The order is ascending, so the oldest entry comes first.
constexpr const char* kHistorico =
    "SELECT /*PRG #7309*/ ovh.*,\n"
    "       s.descricao descricao_situacao\n"
    "  FROM duvka_ven.ordem_venda_historico ovh\n"
    "      ,duvka_ven.situacao_invoice s\n"
    " WHERE ovh.id_situacao_invoice = s.id_situacao_invoice(+)\n"
    "   AND ovh.id_invoice          = :id_invoice\n"
    " ORDER BY ovh.\"DATA\"";

// DESCRICAO_SITUACAO comes from the joined table and is therefore not among the columns written;
// only ID_SITUACAO_INVOICE is stored.
constexpr const char* kInsereHistorico =
    "insert /*PRG #7309*/ into duvka_ven.ordem_venda_historico\n"
    "  (ID_ORDEM_VENDA_HISTORICO, ID_INVOICE, DESCRICAO, DATA, \n"
    "DATA_CRIACAO, \n"
    "   USUARIO_CRIACAO, DATA_ALTERACAO, USUARIO_ALTERACAO, ID_SITUACAO_INVOICE)\n"
    "values\n"
    "  (:ID_ORDEM_VENDA_HISTORICO, :ID_INVOICE, :DESCRICAO, :DATA, \n"
    ":DATA_CRIACAO, \n"
    "   :USUARIO_CRIACAO, :DATA_ALTERACAO, :USUARIO_ALTERACAO, :ID_SITUACAO_INVOICE)";

// Every column is written back from the dataset, the key and the creation stamp included, so
// whatever a handler or the dialog puts in those fields reaches the table. The row is found by the
// key's old value.
constexpr const char* kAlteraHistorico =
    "update /*PRG #7309*/ duvka_ven.ordem_venda_historico\n"
    "set\n"
    "  ID_ORDEM_VENDA_HISTORICO = :ID_ORDEM_VENDA_HISTORICO,\n"
    "  ID_INVOICE = :ID_INVOICE,\n"
    "  DESCRICAO = :DESCRICAO,\n"
    "  DATA = :DATA,\n"
    "  DATA_CRIACAO = :DATA_CRIACAO,\n"
    "  USUARIO_CRIACAO = :USUARIO_CRIACAO,\n"
    "  DATA_ALTERACAO = :DATA_ALTERACAO,\n"
    "  USUARIO_ALTERACAO = :USUARIO_ALTERACAO,\n"
    "  ID_SITUACAO_INVOICE = :ID_SITUACAO_INVOICE\n"
    "where\n"
    "  ID_ORDEM_VENDA_HISTORICO = :OLD_ID_ORDEM_VENDA_HISTORICO";

constexpr const char* kExcluiHistorico =
    "delete /*PRG #7309*/ from duvka_ven.ordem_venda_historico\n"
    "where\n"
    "  ID_ORDEM_VENDA_HISTORICO = :OLD_ID_ORDEM_VENDA_HISTORICO";

constexpr const char* kSemSituacao = "É obrigatório informar a situação da Invoice!";

struct Coluna {
  const char* campo;
  const char* titulo;
};
constexpr Coluna kColunasHistorico[] = {
    {"DATA", "Data"},
    {"DESCRICAO_SITUACAO", "Situação"},
    {"DESCRICAO", "Descrição"},
    {"DATA_CRIACAO", "Data Criação"},
    {"USUARIO_CRIACAO", "Usuário Criação"},
    {"DATA_ALTERACAO", "Data Alteração"},
    {"USUARIO_ALTERACAO", "Usuário Alteração"},
};

}  // namespace

// The query's event handlers fill the keys and stamps and check the entry, so these rules hold for
// a post from any place, not just for one coming from the dialog.
void TF_OrdemVendaExportacaoDetalheInvoice::PreparaHistorico() {
  Q_OrdemVendaHistorico.SQL.SetText(kHistorico);
  Q_OrdemVendaHistorico.CachedUpdates = true;
  Q_OrdemVendaHistorico.UpdateObject = &Upd_OrdemVendaHistorico;
  Upd_OrdemVendaHistorico.InsertSQL.SetText(kInsereHistorico);
  Upd_OrdemVendaHistorico.ModifySQL.SetText(kAlteraHistorico);
  Upd_OrdemVendaHistorico.DeleteSQL.SetText(kExcluiHistorico);
  Q_OrdemVendaHistorico.AfterInsert = [this](dataset::DataSet&) { Q_OrdemVendaHistoricoAfterInsert(); };
  Q_OrdemVendaHistorico.AfterEdit = [this](dataset::DataSet&) { Q_OrdemVendaHistoricoAfterEdit(); };
  Q_OrdemVendaHistorico.BeforePost = [this](dataset::DataSet&) { Q_OrdemVendaHistoricoBeforePost(); };

  DBTVHistoricoInvoice = cxGridHistoricoInvoice->AddView("DBTVHistoricoInvoice", &DS_OrdemVendaHistorico);
  // All four ways of changing data in the grid are switched off, so an entry can be changed only
  // through the dialog opened by b_Add_DocumentoClick.
  DBTVHistoricoInvoice->OptionsData.Editing = DBTVHistoricoInvoice->OptionsData.Inserting = false;
  DBTVHistoricoInvoice->OptionsData.Appending = DBTVHistoricoInvoice->OptionsData.Deleting = false;
  for (const Coluna& coluna : kColunasHistorico)
    DBTVHistoricoInvoice->AddColumn(QString("DBTVHistoricoInvoice") + coluna.campo, coluna.campo, coluna.titulo)
        ->SetEditing(false);
  // Has to follow the loop above, which creates the column looked up here.
  DBTVHistoricoInvoice->ColumnByField("DESCRICAO")->Properties.Kind = ui::EditorKind::Memo;
  DBTVHistoricoInvoice->OnDblClick = [this] { DBTVHistoricoInvoiceDblClick(); };

  // The three buttons share one handler, which tells them apart by the pointer it receives. The
  // pointer is captured by value because the loop variable is gone when the click comes.
  for (ui::SpeedButton* botao : {b_Add_Documento, b_exl_Documento, b_Alt_Documento})
    botao->OnClick([this, botao] { b_Add_DocumentoClick(botao); });
  PopupMenuHistorico = new ui::PopupMenu(this, "PopupMenuHistorico");
  // Novo1Click, Alterar1Click, Grava1Click
  MenuDosBotoes(PopupMenuHistorico, {{"NovoHistorico1", "&Novo", Qt::Key_Insert, b_Add_Documento},
                                     {"Alterar1", "&Alterar", {}, b_Alt_Documento},
                                     {"ExcluirHistorico1", "&Excluir", Qt::CTRL | Qt::Key_S, b_exl_Documento}});
  PopupMenuHistorico->AddSeparator("N2");
  MenuDosBotoes(PopupMenuHistorico, {{"SairHistorico1", "&Sair", Qt::Key_Escape, B_Sair}});
  PopupMenuHistorico->AttachTo(cxGridHistoricoInvoice);
}

void TF_OrdemVendaExportacaoDetalheInvoice::ReabreHistorico() {
  Reabre(Q_OrdemVendaHistorico, {{"id_invoice", Variant::Integer(Invoice("ID_INVOICE").AsInteger())}});
  AjustaColunas(DBTVHistoricoInvoice);
}

// Acts exactly as a click on the change button, so the double click also opens the entry for
// reading only when the invoice may not be changed.
void TF_OrdemVendaExportacaoDetalheInvoice::DBTVHistoricoInvoiceDblClick() { b_Add_DocumentoClick(b_Alt_Documento); }

// "Inclui Item", "Altera Item" (on an empty history: a new entry) and
// "Exclui Item" through the history dialog. While the invoice may not be
// changed, including and deleting do nothing and "Altera Item" only shows
// the entry.
void TF_OrdemVendaExportacaoDetalheInvoice::b_Add_DocumentoClick(ui::SpeedButton* Sender) {
  // Asked once, before the dialog opens, so that the early return and the choice of mode below
  // rest on the same answer.
  const bool permite = PermiteEditarInvoice();
  if (!permite && Sender != b_Alt_Documento) return;
  if (Sender == b_exl_Documento && Q_OrdemVendaHistorico.IsEmpty()) return;
  auto dialogo = std::make_unique<TF_OrdemVendaExportacaoDetalheInvoiceHistorico>(*this);
  // Lets Q_OrdemVendaHistoricoBeforePost reach the open dialog to place the focus. The pointer
  // does not own the dialog; `dialogo` does.
  F_OrdemVendaExportacaoDetalheInvoiceHistorico = dialogo.get();
  // Runs on both the normal and the failing path. The shared pointer is cleared before the dialog
  // is destroyed, so no handler can find a dialog that is already gone. The situation is read
  // last, after whatever the dialog has written.
  auto fim = [&] {
    F_OrdemVendaExportacaoDetalheInvoiceHistorico = nullptr;
    dialogo.reset();
    AtualizaSituacaoInvoice();
  };
  try {
    if (Sender == b_Add_Documento) {
      dialogo->NovoRegistro(Q_OrdemVendaHistorico);
    } else if (Sender == b_exl_Documento) {
      dialogo->ExcluiRegistro(Q_OrdemVendaHistorico, true, 0);
    } else if (permite) {
      dialogo->AlteraRegistro(Q_OrdemVendaHistorico);
    } else {
      // Comes before the entry is opened, so the dialog is already limited to reading when it
      // shows the record.
      dialogo->SomenteConsulta();
      dialogo->ConsultaRegistro(Q_OrdemVendaHistorico);
    }
  } catch (...) {
    // The dialog may have written something before it failed, so the cleanup and the refresh of
    // the situation are done here too before the exception goes on.
    fim();
    throw;
  }
  fim();
}

// The creation date and user come from the server, not from the workstation. The entry's own DATA
// and its situation are not filled here; the situation must be given before the post, or the
// BeforePost handler refuses it.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_OrdemVendaHistoricoAfterInsert() {
  Q_OrdemVendaHistorico.FieldByName("ID_ORDEM_VENDA_HISTORICO")
      .SetAsFloat(U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_HISTORICO"));
  Q_OrdemVendaHistorico.FieldByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
  Q_OrdemVendaHistorico.FieldByName("DATA_CRIACAO").SetAsDateTime(U_DUVKA::DataServidor());
  Q_OrdemVendaHistorico.FieldByName("USUARIO_CRIACAO").SetAsString(U_DUVKA::UsuarioBanco());
}

// The stamp is taken when editing begins, not when the entry is posted: an entry opened at 10:00
// and saved at 10:20 carries 10:00. A new entry does not pass here, so this handler leaves its
// change stamp alone until it is first edited.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_OrdemVendaHistoricoAfterEdit() {
  Q_OrdemVendaHistorico.FieldByName("DATA_ALTERACAO").SetAsDateTime(U_DUVKA::DataServidor());
  Q_OrdemVendaHistorico.FieldByName("USUARIO_ALTERACAO").SetAsString(U_DUVKA::UsuarioBanco());
}

// Only the situation is checked here; the date and the description are not.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_OrdemVendaHistoricoBeforePost() {
  if (!Vazio(Q_OrdemVendaHistorico.FieldByName("ID_SITUACAO_INVOICE"))) return;
  ui::MessageBox(kSemSituacao, "", ui::MB_ICONWARNING);
  // A post can also come while no dialog is open or visible; the warning is then shown without
  // moving the focus.
  if (auto* dialogo = F_OrdemVendaExportacaoDetalheInvoiceHistorico; dialogo && dialogo->isVisible()) {
    // Placing the focus is only a help to the user. A failure there is swallowed so that the Abort
    // below is still reached and the post stopped.
    try {
      U_DUVKA::FocaControle(dialogo->dbSituacao);
    } catch (const std::exception&) {
    }
  }
  // Stops the post, so the incomplete entry is not stored. The message has already been shown
  // above.
  dataset::Abort();
}

}  // namespace duvka::exportorder
