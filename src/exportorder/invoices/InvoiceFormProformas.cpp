// The proformas tied to the invoice, under its history: "Vincular Proforma"
// ties one of the order's proformas not yet tied to the invoice, chosen in
// the search, and "Desvincular Proforma" unties the current one. Both are
// written at once, apart from the invoice's own save.
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/FloatText.h"
#include "platform/sql/Quoting.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

constexpr const char* kProforma =
    "SELECT PI.ID_PROFORMA_INVOICE,\n"
    "       P.NUMERO_PROFORMA,\n"
    "       P.DATA_EMISSAO\n"
    "  FROM DUVKA_VEN.PROFORMA P,\n"
    "       DUVKA_VEN.PROFORMA_INVOICE PI\n"
    " WHERE P.ID_PROFORMA = PI.ID_PROFORMA\n"
    "   AND PI.ID_INVOICE = :ID_INVOICE";

// The order's proformas not tied to the invoice yet; the third column, the
// proforma's key, is what the search gives back, so a number that several
// companies use picks the order's own proforma.
constexpr const char* kPesquisaProforma =
    "SELECT /*PROG# 7309*/ P.NUMERO_PROFORMA \"Número Proforma\", P.DATA_EMISSAO \"Data Emissão\", "
    "P.ID_PROFORMA \"Código\"\n"
    "  FROM DUVKA_VEN.PROFORMA P,        DUVKA_VEN.ORDEM_VENDA_PROFORMA OP\n"
    " WHERE P.ID_PROFORMA = OP.ID_PROFORMA\n"
    "   AND NOT EXISTS (SELECT 1\n"
    "                     FROM duvka_ven.proforma_invoice pi\n"
    "                    WHERE p.id_proforma     = pi.id_proforma\n"
    "                      AND pi.id_invoice = {invoice})\n"
    "   AND OP.ID_ORDEM_VENDA = {ordem}";

// The chosen key is taken only while it is still one of those proformas.
constexpr const char* kVinculaProforma =
    "insert /*PROG# 7309*/ into duvka_ven.proforma_invoice \n"
    "  (id_proforma_invoice, id_proforma, id_invoice) \n"
    "SELECT DUVKA_VEN.SQ_PROFORMA_INVOICE.NEXTVAL, OP.ID_PROFORMA, :ID_INVOICE\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_PROFORMA OP\n"
    " WHERE OP.ID_PROFORMA    = :ID_PROFORMA\n"
    "   AND OP.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND NOT EXISTS (SELECT 1 FROM duvka_ven.proforma_invoice pi\n"
    "                    WHERE pi.id_proforma = OP.ID_PROFORMA AND pi.id_invoice = :ID_INVOICE)";

constexpr const char* kDesvinculaProforma =
    "delete duvka_ven.proforma_invoice \n"
    " where id_proforma_invoice = :ID_PROFORMA_INVOICE";

struct ColunaProforma {
  const char* campo;
  const char* titulo;
};
constexpr ColunaProforma kColunasProforma[] = {{"NUMERO_PROFORMA", "Número Proforma"}, {"DATA_EMISSAO", "Data Emissão"}};

}  // namespace

void TF_OrdemVendaExportacaoDetalheInvoice::PreparaProformas() {
  Q_Proforma.SQL.SetText(kProforma);
  DTVProforma = cxGridProforma->AddView("DTVProforma", &DS_Proforma);
  DTVProforma->OptionsData.Editing = DTVProforma->OptionsData.Inserting = false;
  DTVProforma->OptionsData.Appending = DTVProforma->OptionsData.Deleting = false;
  for (const ColunaProforma& coluna : kColunasProforma)
    DTVProforma->AddColumn(QString("DTVProforma") + coluna.campo, coluna.campo, coluna.titulo)->SetEditing(false);
  btnIncluirProforma->OnClick([this] { btnIncluirProformaClick(); });
  btnExcluirProforma->OnClick([this] { btnExcluirProformaClick(); });
}

void TF_OrdemVendaExportacaoDetalheInvoice::ReabreProformas() {
  Reabre(Q_Proforma, {{"ID_INVOICE", Invoice("ID_INVOICE").Value()}});
  AjustaColunas(DTVProforma);
}

// The link is a new row: the insert right is asked at the click. A new
// invoice is stored first, so the link has an invoice to point at.
void TF_OrdemVendaExportacaoDetalheInvoice::btnIncluirProformaClick() {
  ConfereDireito(forms::RecordChange::Insert);
  if (editor_.Q_Invoice.State() == dataset::DataSetState::Insert) {
    editor_.Q_Invoice.Post();
    editor_.Q_Invoice.ApplyUpdates();
    editor_.Q_Invoice.Edit();
  }
  const Variant ordem = Invoice("ID_ORDEM_VENDA").Value();
  const Variant invoice = Invoice("ID_INVOICE").Value();
  std::string sql = kPesquisaProforma;
  sql.replace(sql.find("{invoice}"), 9, dataset::FloatToStr(invoice.AsFloat()));
  sql.replace(sql.find("{ordem}"), 7, sql::QuoteLiteral(dataset::FloatToStr(ordem.AsFloat())));
  const Variant proforma = forms::F_PesquisaGlobal5->Open(sql, 3, 1, 3, forms::pgWordSearch, "");
  if (proforma.IsNull()) return;
  dataset::Query vincula(&data::DatabaseSession());
  vincula.SQL.SetText(kVinculaProforma);
  vincula.ParamByName("ID_PROFORMA").SetValue(proforma);
  vincula.ParamByName("ID_INVOICE").SetValue(invoice);
  vincula.ParamByName("ID_ORDEM_VENDA").SetValue(ordem);
  vincula.ExecSQL();
  ReabreProformas();
}

void TF_OrdemVendaExportacaoDetalheInvoice::btnExcluirProformaClick() {
  if (Q_Proforma.IsEmpty()) return;
  ConfereDireito(forms::RecordChange::Delete);
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  dataset::Query desvincula(&data::DatabaseSession());
  desvincula.SQL.SetText(kDesvinculaProforma);
  desvincula.ParamByName("ID_PROFORMA_INVOICE").SetValue(Q_Proforma.FieldByName("ID_PROFORMA_INVOICE").Value());
  desvincula.ExecSQL();
  ReabreProformas();
}

}  // namespace duvka::exportorder
