// The "Documentos Anexos" tab of the export order editor: the files attached
// to the order's required documents, added and changed in the attachment
// form TF_OrdemVendaExportacaoDetalheDocsAnexos, deleted after a question,
// and opened by a click on their name: the content goes under the stored
// file name into the editor's document folder (a name reaching elsewhere is
// refused) and opens with the desktop's application for its type.
#include "data/U_DUVKA.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDocsAnexos.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;

// ANEXO, the stored content itself, is read along with the names, so AbreDocumentoAnexo can write
// a file out from the row at hand without a second query.
constexpr const char* kDocsAnexos =
    "SELECT /*PRG# 7313*/ ID_ORDEM_VENDA_DOCUMENTO_ANEXO, ID_ORDEM_VENDA, NOME_ARQUIVO, OBSERVACAO, ANEXO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO\n"
    " WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    " ORDER BY ID_ORDEM_VENDA_DOCUMENTO_ANEXO";

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaDocsAnexos() {
  qryDocsAnexos.SQL.SetText(kDocsAnexos);
  // With cached updates a posted row stays in memory until ApplyUpdates sends it through the three
  // statements of updDocsAnexos.
  qryDocsAnexos.CachedUpdates = true;
  qryDocsAnexos.UpdateObject = &updDocsAnexos;
  updDocsAnexos.InsertSQL.SetText(
      "INSERT INTO DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO\n"
      "  (ID_ORDEM_VENDA_DOCUMENTO_ANEXO, ID_ORDEM_VENDA, OBSERVACAO, NOME_ARQUIVO)\n"
      "VALUES\n"
      "  (:ID_ORDEM_VENDA_DOCUMENTO_ANEXO, :ID_ORDEM_VENDA, :OBSERVACAO, :NOME_ARQUIVO)");
  // The row is found by the key it had before the edit (the OLD_ parameter). Neither NOME_ARQUIVO
  // nor ANEXO is in the SET list, so posting a changed row through this statement leaves both as
  // they are stored.
  updDocsAnexos.ModifySQL.SetText(
      "UPDATE DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO\n"
      "   SET ID_ORDEM_VENDA_DOCUMENTO_ANEXO = :ID_ORDEM_VENDA_DOCUMENTO_ANEXO,\n"
      "       ID_ORDEM_VENDA = :ID_ORDEM_VENDA,\n"
      "       OBSERVACAO = :OBSERVACAO\n"
      " WHERE ID_ORDEM_VENDA_DOCUMENTO_ANEXO = :OLD_ID_ORDEM_VENDA_DOCUMENTO_ANEXO");
  updDocsAnexos.DeleteSQL.SetText(
      "DELETE FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO_ANEXO\n"
      " WHERE ID_ORDEM_VENDA_DOCUMENTO_ANEXO = :OLD_ID_ORDEM_VENDA_DOCUMENTO_ANEXO");
  // The two handlers hang on the dataset, not on the buttons, so they also run for rows that the
  // attachment form inserts or posts through the query it is handed.
  qryDocsAnexos.AfterInsert = [this](DataSet&) { qryDocsAnexosAfterInsert(); };
  qryDocsAnexos.BeforePost = [this](DataSet&) { qryDocsAnexosBeforePost(); };

  grdDocsAnexosDBTableView1 = grdDocsAnexos->AddView("grdDocsAnexosDBTableView1", &dsDocsAnexos);
  grdDocsAnexosDBTableView1->KeyField = "ID_ORDEM_VENDA_DOCUMENTO_ANEXO";
  // Deleting from within the grid is off, which leaves btnExcluirDoc and its question as the way
  // to remove a row here.
  grdDocsAnexosDBTableView1->OptionsData.Deleting = false;
  ui::ViewColumn* nome =
      grdDocsAnexosDBTableView1->AddColumn("grdDocsAnexosDBTableView1Column2", "NOME_ARQUIVO", "Nome Arquivo");
  nome->Properties.Kind = ui::EditorKind::HyperLink;
  nome->OnStartClick = [this](ui::ViewColumn&) { grdDocsAnexosDBTableView1Column2PropertiesStartClick(); };
  ui::ViewColumn* observacao =
      grdDocsAnexosDBTableView1->AddColumn("grdDocsAnexosDBTableView1Column3", "OBSERVACAO", "Observação");
  observacao->Properties.Kind = ui::EditorKind::Memo;
  observacao->SetEditing(false);
  // The double click goes through the button, so it meets the same checks as a press on it.
  grdDocsAnexosDBTableView1->OnDblClick = [this] { btnAlterarDoc->Click(); };
  btnAdicionarDoc->OnClick([this] { btnAdicionarDocClick(); });
  btnAlterarDoc->OnClick([this] { btnAlterarDocClick(); });
  btnExcluirDoc->OnClick([this] { btnExcluirDocClick(); });
}

// Needs a current order, whose key is the query's parameter. The columns are fitted afterwards
// because their widths depend on the rows just read.
void TF_OrdemVendaExportacaoDetalhe::ReabreDocsAnexos() {
  Reabre(qryDocsAnexos, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
  AjustaColunas(grdDocsAnexosDBTableView1);
}

void TF_OrdemVendaExportacaoDetalhe::btnAdicionarDocClick() {
  if (!btnAdicionarDoc->isEnabled()) return;
  F_OrdemVendaExportacaoDetalheDocsAnexos->NovoRegistro(qryDocsAnexos);
  // The list is read again whatever the form did, so it shows what the database holds even when
  // nothing was saved.
  ReabreDocsAnexos();
}

void TF_OrdemVendaExportacaoDetalhe::btnAlterarDocClick() {
  // An empty list has no current row to hand to the form, so the request ends here.
  if (!btnAlterarDoc->isEnabled() || qryDocsAnexos.IsEmpty()) return;
  F_OrdemVendaExportacaoDetalheDocsAnexos->AlteraRegistro(qryDocsAnexos);
  ReabreDocsAnexos();
}

void TF_OrdemVendaExportacaoDetalhe::btnExcluirDocClick() {
  if (!btnExcluirDoc->isEnabled() || qryDocsAnexos.IsEmpty()) return;
  F_OrdemVendaExportacaoDetalheDocsAnexos->ExcluiRegistro(qryDocsAnexos, true, 0);
}

void TF_OrdemVendaExportacaoDetalhe::grdDocsAnexosDBTableView1Column2PropertiesStartClick() { AbreDocumentoAnexo(); }

// The file comes from the query's current row, not from anything the click passes along; with no
// rows there is nothing to open.
void TF_OrdemVendaExportacaoDetalhe::AbreDocumentoAnexo() {
  if (qryDocsAnexos.IsEmpty()) return;
  AbreArquivoTemporario(qryDocsAnexos.FieldByName("NOME_ARQUIVO").AsString(),
                        qryDocsAnexos.FieldByName("ANEXO").AsBytes(), QString::fromStdString(PastaDocumentos));
}

void TF_OrdemVendaExportacaoDetalhe::qryDocsAnexosAfterInsert() {
  // The key is drawn on insert, not on post, so a row given up halfway has already used its
  // number.
  qryDocsAnexos.FieldByName("ID_ORDEM_VENDA_DOCUMENTO_ANEXO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_DOCUMENTO_ANEXO"));
  qryDocsAnexos.FieldByName("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
}

void TF_OrdemVendaExportacaoDetalhe::qryDocsAnexosBeforePost() {
  // A row without a file name is refused: after the message, Abort breaks off the post before the
  // row is accepted.
  if (!Vazio(qryDocsAnexos.FieldByName("NOME_ARQUIVO"))) return;
  ui::MessageDlg("É necessário anexar um arquivo! Por favor verifique!", ui::mtError, {ui::mbOK});
  dataset::Abort();
}

}  // namespace duvka::exportorder
