// The "Documentos" tab of the export order editor: the document models to be
// produced for the order, chosen among the models of the user's document
// groups that the order does not list yet, and written as soon as a row is
// posted or deleted. A code typed by hand passes the same tests as the search.
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentos.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;
using dataset::Variant;

// The outer join keeps a row whose model no longer exists, with its name and type empty. The
// DECODE has no default, so a type other than R or D also shows empty.
constexpr const char* kOrdemVendaDocumento =
    "SELECT /*PROG# 7313*/ D.ID_ORDEM_VENDA_DOCUMENTO, D.ID_ORDEM_VENDA, D.ID_MODELO_DOCUMENTO,\n"
    "       M.DESCRICAO MODELO, DECODE(M.TIPO, 'R', 'Relatório', 'D', 'Documento') TIPO\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO D, DUVKA.MODELO_DOCUMENTO M\n"
    " WHERE M.ID_MODELO_DOCUMENTO (+) = D.ID_MODELO_DOCUMENTO\n"
    "   AND D.ID_ORDEM_VENDA = :id_ordem_venda\n"
    " ORDER BY D.ID_ORDEM_VENDA_DOCUMENTO";

// The models the user may list on the order: their folder belongs to one of
// the user's document groups and no other row of the order lists them.
constexpr const char* kModelosDoUsuario =
    "  FROM DUVKA.MODELO_DOCUMENTO M\n"
    " WHERE EXISTS (SELECT 1 FROM DUVKA.GRUPO_DOCUMENTO_PASTA P, DUVKA.GRUPO_DOCUMENTO_USUARIO U\n"
    "                WHERE P.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA\n"
    "                  AND U.ID_GRUPO_DOCUMENTO = P.ID_GRUPO_DOCUMENTO\n"
    "                  AND U.USUARIO = TRIM(USER))\n"
    "   AND NOT EXISTS (SELECT 1 FROM DUVKA_VEN.ORDEM_VENDA_DOCUMENTO D\n"
    "                    WHERE D.ID_ORDEM_VENDA = :id_ordem_venda\n"
    "                      AND D.ID_MODELO_DOCUMENTO = M.ID_MODELO_DOCUMENTO\n"
    "                      AND D.ID_ORDEM_VENDA_DOCUMENTO <> NVL(:id_ordem_venda_documento, 0))\n";

// Adds the model's key to the shared conditions, so one row comes back when the model may be
// listed and none when it may not. A null key equals nothing in SQL and is refused too.
std::string ModeloPermitido() {
  return std::string("SELECT /*PRG# 7313*/ M.DESCRICAO, DECODE(M.TIPO, 'R', 'Relatório', 'Documento') TIPO\n") +
         kModelosDoUsuario + "   AND M.ID_MODELO_DOCUMENTO = :id_modelo_documento";
}

// The search dialog takes its statement whole: the two keys go in as numbers.
std::string PesquisaModelos(double ordem, double linha) {
  std::string sql = std::string("SELECT /*PRG# 7313*/ M.ID_MODELO_DOCUMENTO \"Código\", M.DESCRICAO \"Modelo\",\n"
                                "       DECODE(M.TIPO, 'R', 'Relatório', 'Documento') \"Tipo\"\n") +
                    kModelosDoUsuario;
  // The shorter name is also the beginning of the longer one, so the longer is replaced first and
  // cannot be mistaken for it. Order 812 and row 45 give "= 812" and "NVL(45, 0)"; the cast to an
  // integer avoids "812.000000". Only the first match is replaced, so each name must stand exactly
  // once in the shared text; a name not found makes replace throw.
  for (const auto& [nome, valor] : {std::pair{std::string(":id_ordem_venda_documento"), linha},
                                    std::pair{std::string(":id_ordem_venda"), ordem}})
    sql.replace(sql.find(nome), nome.size(), std::to_string(static_cast<long long>(valor)));
  return sql;
}

}  // namespace

// Ties the query, its updates, the grid, the buttons and the menu together. Search and typing both
// end in BeforePost, which decides whether the row may be written, and AfterPost writes it.
void TF_OrdemVendaExportacaoDetalhe::PreparaDocumentos() {
  Q_OrdemVendaDocumento.SQL.SetText(kOrdemVendaDocumento);
  Q_OrdemVendaDocumento.CachedUpdates = true;
  Q_OrdemVendaDocumento.UpdateObject = &upd_OrdemVendaDocumento;
  // MODELO and TIPO are not among the columns given here: they come from the joined model and
  // serve the display.
  MontaAtualizacao(upd_OrdemVendaDocumento, "DUVKA_VEN.ORDEM_VENDA_DOCUMENTO", "ID_ORDEM_VENDA_DOCUMENTO",
                   {"ID_ORDEM_VENDA", "ID_MODELO_DOCUMENTO"});
  Q_OrdemVendaDocumento.AfterInsert = [this](DataSet&) { Q_OrdemVendaDocumentoAfterInsert(); };
  Q_OrdemVendaDocumento.BeforePost = [this](DataSet&) { Q_OrdemVendaDocumentoBeforePost(); };
  Q_OrdemVendaDocumento.AfterPost = [this](DataSet&) { Q_OrdemVendaDocumentoAfterPost(); };
  // Q_OrdemVendaDocumentoAfterDelete
  Q_OrdemVendaDocumento.AfterDelete = [this](DataSet&) { Q_OrdemVendaDocumentoAfterPost(); };

  cxGrid6DBTableView1 = cxGrid6->AddView("cxGrid6DBTableView1", &DS_OrdemVendaDocumento);
  cxGrid6DBTableView1->KeyField = "ID_ORDEM_VENDA_DOCUMENTO";
  // Deleting from the grid itself is turned off, which leaves deletion to the button and its menu
  // item.
  cxGrid6DBTableView1->OptionsData.Deleting = false;
  ui::ViewColumn* codigo =
      cxGrid6DBTableView1->AddColumn("cxGrid6DBTableView1ID_MODELO_DOCUMENTO", "ID_MODELO_DOCUMENTO", "Código");
  codigo->Properties.Kind = ui::EditorKind::Button;
  codigo->OnButtonClick = [this](ui::ViewColumn&) { cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesButtonClick(); };
  codigo->OnValidate = [this](ui::ViewColumn&, QString& valor) {
    cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesValidate(valor);
  };
  // These two follow from the code, so the user cannot type in them; MostraModeloDocumento fills
  // them.
  for (const auto& [campo, titulo] : {std::pair{"MODELO", "Modelo"}, std::pair{"TIPO", "Tipo"}})
    cxGrid6DBTableView1->AddColumn(QString("cxGrid6DBTableView1") + campo, campo, titulo)->SetEditing(false);
  B_AdicionaDocumento->OnClick([this] { B_AdicionaDocumentoClick(); });
  B_ExcluiDocumento->OnClick([this] { B_ExcluiDocumentoClick(); });
  B_ExcluiDocumento->LeavesTypingToItsHandler();
  B_ImprimeDocumento->OnClick([this] { B_ImprimeDocumentoClick(); });
  PopupMenuDocumento = new ui::PopupMenu(this, "PopupMenuDocumento");
  MenuDosBotoes(PopupMenuDocumento, {{"Adiciona3", "Adiciona", Qt::Key_Insert, B_AdicionaDocumento},
                                     {"Exclui3", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), B_ExcluiDocumento},
                                     {"ImprimeDocumento1", "Imprime Documento", {}, B_ImprimeDocumento}});
  PopupMenuDocumento->AttachTo(cxGrid6);
}

// The print button is set last because its state depends on the rows just read.
void TF_OrdemVendaExportacaoDetalhe::ReabreDocumentos() {
  Reabre(Q_OrdemVendaDocumento, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
  AjustaColunas(cxGrid6DBTableView1);
  HabilitaImprimeDocumento();
}

// Active is tested first, so IsEmpty is not asked of a closed query; closed or empty, there is
// nothing to print.
void TF_OrdemVendaExportacaoDetalhe::HabilitaImprimeDocumento() {
  B_ImprimeDocumento->setEnabled(Q_OrdemVendaDocumento.Active() && !Q_OrdemVendaDocumento.IsEmpty());
}

// The right is checked before the row is appended. The check's result is not used, so a refusal
// can stop the Append only by throwing. The Append then runs AfterInsert, which fills the keys.
void TF_OrdemVendaExportacaoDetalhe::B_AdicionaDocumentoClick() {
  ConfereDireito(forms::RecordChange::Insert);
  cxGrid6->setFocus();
  Q_OrdemVendaDocumento.Append();
}

void TF_OrdemVendaExportacaoDetalhe::B_ExcluiDocumentoClick() {
  ExcluiComPergunta(*this, Q_OrdemVendaDocumento);
}

// Gives null when the model fails the tests. The current row's key is passed so that the row does
// not count as its own duplicate: row 45 listing model 7 can be posted again, while row 46 of the
// same order with model 7 is refused.
std::unique_ptr<dataset::Query> TF_OrdemVendaExportacaoDetalhe::ModeloDocumentoPermitido(const Variant& modelo) {
  return Consulta(ModeloPermitido().c_str(),
                  {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()},
                   {"id_ordem_venda_documento", Q_OrdemVendaDocumento.FieldByName("ID_ORDEM_VENDA_DOCUMENTO").Value()},
                   {"id_modelo_documento", modelo}});
}

// Shows the name and type of the model, or blanks both when it is not allowed. It gives no
// message; the refusal itself comes at post.
void TF_OrdemVendaExportacaoDetalhe::MostraModeloDocumento(const Variant& modelo) {
  const auto permitido = ModeloDocumentoPermitido(modelo);
  Q_OrdemVendaDocumento.FieldByName("MODELO").SetAsString(permitido ? permitido->FieldByName("DESCRICAO").AsString() : "");
  Q_OrdemVendaDocumento.FieldByName("TIPO").SetAsString(permitido ? permitido->FieldByName("TIPO").AsString() : "");
}

// ShowModal returns when the dialog closes, and the pointer then destroys it, so the dialog's
// reference to this editor does not outlive the call.
void TF_OrdemVendaExportacaoDetalhe::B_ImprimeDocumentoClick() {
  const std::unique_ptr<TF_OrdemVendaExportacaoDocumentos> documentos(new TF_OrdemVendaExportacaoDocumentos(*this));
  documentos->ShowModal();
}

void TF_OrdemVendaExportacaoDetalhe::cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesButtonClick() {
  // The row's own key goes along so that the model it already lists in the database still appears
  // among the choices.
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(
      PesquisaModelos(Campo("ID_ORDEM_VENDA").AsFloat(),
                      Q_OrdemVendaDocumento.FieldByName("ID_ORDEM_VENDA_DOCUMENTO").AsFloat()),
      1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(Q_OrdemVendaDocumento)) Q_OrdemVendaDocumento.Edit();
  Q_OrdemVendaDocumento.FieldByName("ID_MODELO_DOCUMENTO").SetValue(escolhido);
  // The code was set by the program and not typed, so the name and type are refreshed here without
  // counting on the column's OnValidate.
  MostraModeloDocumento(escolhido);
}

// Only updates the name and type beside the typed code; it neither changes the text nor rejects
// it.
void TF_OrdemVendaExportacaoDetalhe::cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesValidate(const QString& valor) {
  if (!Editing(Q_OrdemVendaDocumento)) return;
  bool numero = false;
  const long long modelo = valor.trimmed().toLongLong(&numero);
  // " 12 " is trimmed and looked up as 12. Empty text or "12a" does not convert and goes on as
  // null, which matches no model and blanks both columns.
  MostraModeloDocumento(numero ? Variant::Integer(modelo) : Variant());
}

// The row's key is set at once because the duplicate test needs it, both in the search and before
// the post.
void TF_OrdemVendaExportacaoDetalhe::Q_OrdemVendaDocumentoAfterInsert() {
  Q_OrdemVendaDocumento.FieldByName("ID_ORDEM_VENDA_DOCUMENTO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_ordem_venda_documento"));
  Q_OrdemVendaDocumento.FieldByName("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
}

// The group membership is a right: a code typed by hand is held to the
// search's tests, and a row that fails them is not written.
void TF_OrdemVendaExportacaoDetalhe::Q_OrdemVendaDocumentoBeforePost() {
  // The test runs at each post, also for a code taken from the search, since the order's list or
  // the user's groups may have changed in between.
  if (ModeloDocumentoPermitido(Q_OrdemVendaDocumento.FieldByName("ID_MODELO_DOCUMENTO").Value())) return;
  ui::MessageDlg("Modelo de documento inexistente, já informado nesta ordem ou fora dos grupos de documentos do "
                 "usuário!",
                 ui::mtError, {ui::mbOK});
  dataset::Abort();
}

// Runs after deletes too. The cached change is sent first and the cache cleared only if that
// succeeds. The print button is then set again, as the first row turns it on and the removal of
// the last turns it off.
void TF_OrdemVendaExportacaoDetalhe::Q_OrdemVendaDocumentoAfterPost() {
  Q_OrdemVendaDocumento.ApplyUpdates();
  Q_OrdemVendaDocumento.CommitUpdates();
  HabilitaImprimeDocumento();
}

}  // namespace duvka::exportorder
