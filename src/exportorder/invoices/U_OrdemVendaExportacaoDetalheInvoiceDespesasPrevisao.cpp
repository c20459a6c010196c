/*
 * Edits a single row that belongs to the invoice form: the controls are bound to the form's
 * DS_DespesasPrevisao, so what is typed goes straight into its Q_DespesasPrevisao and this dialog
 * keeps no copy. The typed account number is resolved when its box is left, and the search ends in
 * that same check, so both ways fill the account's code and description by one path. The row must
 * be in insert or edit state for the check to write anything.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao.h"

#include <QApplication>
#include <cmath>
#include <cstdint>

#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

// The subquery goes from a branch to its head office: for a row of company 7, an account of
// company 2 is accepted when filial holds codigo_empresa 2 with codigo_empresa_filial 7. The last
// condition keeps out accounts that have others below them.
constexpr const char* kContaValida =
    "SELECT codigo_conta_contabil, descricao \n"
    "  FROM duvka_fis.conta_contabil         \n"
    " WHERE conta          = :conta          \n"
    "   AND ativa          = 1 \n"
    "   AND (     (codigo_empresa = :codigo_empresa)                               \n"
    "          OR (codigo_empresa IN (SELECT e.codigo_empresa                      \n"
    "                                   FROM duvka_fis.filial e                    \n"
    "                                  WHERE e.codigo_empresa_filial = :codigo_empresa))  \n"
    "       )\n"
    "   AND duvka_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 ";

// Repeats the conditions of kContaValida and has to change together with it; otherwise the search
// could offer an account that edtContaContabilExit then clears. The company goes in as text, in
// place of {empresa}, because the search takes a finished statement.
constexpr const char* kPesquisaConta =
    "SELECT Conta \"Conta\", Classificacao \"Classificação\", Descricao \"Descrição\"   FROM "
    "duvka_fis.conta_contabil  WHERE Ativa          = 1    AND (     (codigo_empresa = {empresa})\n"
    "          OR (codigo_empresa IN (SELECT e.codigo_empresa                      \n"
    "                                   FROM duvka_fis.filial e                    \n"
    "                                  WHERE e.codigo_empresa_filial = {empresa}))  \n"
    "       )\n"
    "   AND duvka_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 \n"
    " ORDER BY Classificacao ";

// The typed account number (a whole number compares with the stored text as
// the number it is); null when the text is no number.
Variant NumeroConta(const dataset::Field& conta) {
  try {
    const double numero = dataset::StrToFloat(QString::fromStdString(conta.AsString()).trimmed().toStdString());
    // Below 1e15 a double still holds each whole number exactly and fits the 64-bit integer, so
    // 1234 becomes Integer 1234. A number with a fraction, or one from 1e15 up, stays a Float.
    if (numero == std::trunc(numero) && std::fabs(numero) < 1e15)
      return Variant::Integer(static_cast<std::int64_t>(numero));
    return Variant::Float(numero);
  } catch (const dataset::EConvertError&) {
    // An empty or non-numeric text ends here; the caller then skips the query and treats the
    // account as not found.
    return {};
  }
}

}  // namespace

TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao::TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao(
    TF_OrdemVendaExportacaoDetalheInvoice& invoice)
    : forms::TF_DetailGrid5(&invoice), invoice_(invoice) {
  setObjectName("F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao");
  setWindowTitle("Detalhe Invoice Despesas Previsão");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(560, 220);

  ui::DataSource* despesa = &invoice_.DS_DespesasPrevisao;
  dbtEmpresa->Bind(despesa, "RAZAO_SOCIAL");
  edtDataPrevisao->Bind(despesa, "DATA_PREVISAO");
  edtContaContabil->Bind(despesa, "CONTA");
  dbtContaContabil->Bind(despesa, "DESCRICAO_CONTA_CONTABIL");
  edtValor->Bind(despesa, "VALOR");
  edtContaContabil->OnExit = [this] { edtContaContabilExit(); };
  btnContaContabil->OnClick([this] { btnContaContabilClick(); });
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { FormKeyDown(key); };
  SetActiveControl(edtDataPrevisao);
  FormCreate();
}

// The account must be an active leaf account of the row's company or of one
// of its head offices; any other number clears the account, the typed number
// with it.
void TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao::edtContaContabilExit() {
  dataset::Query& despesa = invoice_.Q_DespesasPrevisao;
  // Merely passing through the box of a row that is not being edited must not change it.
  if (!Editing(despesa)) return;
  const Variant numero = NumeroConta(despesa.FieldByName("CONTA"));
  const Variant empresa = despesa.FieldByName("CODIGO_EMPRESA").Value();
  // A null company is passed on as null instead of becoming a number; SQL comparisons with null
  // are never true, so no account matches it.
  const auto conta = numero.IsNull() ? nullptr
                                     : Consulta(kContaValida, {{"conta", numero},
                                                               {"codigo_empresa", empresa.IsNull()
                                                                                      ? empresa
                                                                                      : Variant::Float(empresa.AsFloat())}});
  // Code, description and number change together: either the row names one valid account, or all
  // three are empty.
  despesa.FieldByName("CODIGO_CONTA_CONTABIL")
      .SetValue(conta ? conta->FieldByName("CODIGO_CONTA_CONTABIL").Value() : Variant());
  despesa.FieldByName("DESCRICAO_CONTA_CONTABIL").SetValue(conta ? conta->FieldByName("DESCRICAO").Value() : Variant());
  if (!conta) despesa.FieldByName("CONTA").Clear();
}

void TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao::btnContaContabilClick() {
  dataset::Query& despesa = invoice_.Q_DespesasPrevisao;
  SetActiveControl(edtContaContabil);
  std::string sql = kPesquisaConta;
  const std::string empresa = dataset::FloatToStr(despesa.FieldByName("CODIGO_EMPRESA").AsFloat());
  // Each round replaces the first placeholder left, 9 being the length of {empresa}. The loop ends
  // because the company number never contains the placeholder.
  for (std::size_t at = sql.find("{empresa}"); at != std::string::npos; at = sql.find("{empresa}"))
    sql.replace(at, 9, empresa);
  const Variant conta = forms::F_PesquisaGlobal5->Open(sql, 1, 3, 3, forms::pgWordSearch, "");
  if (conta.IsNull()) return;
  // The edit state has to come first: edtContaContabilExit returns at once without it, and the
  // code and description would stay those of the previous account.
  if (!Editing(despesa)) despesa.Edit();
  despesa.FieldByName("CONTA").SetValue(conta);
  edtContaContabilExit();
}

void TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao::FormKeyDown(int& Key) {
  if (Key != Qt::Key_F3 || QApplication::focusWidget() != edtContaContabil) return;
  // The key is consumed even when the button is disabled, as it is after SomenteConsulta.
  Key = 0;
  if (btnContaContabil->isEnabled()) btnContaContabil->Click();
}

void TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao::SomenteConsulta() {
  for (QAction* item : {Novo1, Grava1}) item->setEnabled(false);
  for (QWidget* control : std::initializer_list<QWidget*>{B_Novo, B_Grava, edtDataPrevisao, edtContaContabil,
                                                          btnContaContabil, edtValor})
    control->setEnabled(false);
  // The description is a display text outside the list above, so only its text colour is changed,
  // to the palette's button colour.
  QPalette cinza = dbtContaContabil->palette();
  cinza.setColor(QPalette::WindowText, cinza.color(QPalette::Button));
  dbtContaContabil->setPalette(cinza);
}

}  // namespace duvka::exportorder
