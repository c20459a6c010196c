// The money side of the export order, read only: the financial summary and
// the exchange-contract movements tied to the order's invoices ("Financeiro"),
// the payment orders that reference the order with their invoices, contracts
// and movements and the summary of what was received ("Ordens Pagamento");
// and the exchange check of a container before it is saved.
#include <QLocale>

#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;
using dataset::Variant;

// The inner query works out the amounts and the outer one exists so that VARIACAO_CAMBIO can use
// them by alias: 1000.00 at a rate of 5.10 is 5100.00 original, and 5250.00 received leaves a
// variation of 150.00. SUM OVER () repeats the same total on each row. A movement without a
// receipt stays in the list through the outer join, and one without a settlement date has 0 as its
// settled value. The "--PRG#" remark runs to the end of its line, so the line break after it must
// stay or the remark would swallow the columns.
constexpr const char* kContratoCambio =
    "SELECT X.*, ROUND(X.VALOR_LIQUIDACAO_MOEDA - X.VALOR_ORIGINAL, 2) VARIACAO_CAMBIO\n"
    "  FROM (SELECT --PRG# 7313\n"
    "               T.DATA_MOVIMENTO, T.ID_INVOICE, T.VALOR, T.ADIANTAMENTO, T.DATA_LIQUIDACAO, I.NUMERO_INVOICE,\n"
    "               C.NUMERO_CONTRATO, C.VALOR_CAMBIO VALOR_TAXA, T.VALOR * C.VALOR_CAMBIO VALOR_REAIS,\n"
    "               T.VALOR * C.VALOR_CAMBIO VALOR_ORIGINAL, B.NOME NOME_BANCO,\n"
    "               SUM(T.VALOR) OVER () VALOR_TOTAL_APLICADO,\n"
    "               DECODE(T.DATA_LIQUIDACAO, NULL, 0, T.VALOR) VALOR_LIQUIDACAO_MOV,\n"
    "               duvka_fin.pkg_recebimento_fatura.valor_recebimento_moeda(RT.SEQUENCIAL_RECEBIMENTO_FATURA)\n"
    "                 VALOR_LIQUIDACAO_MOEDA\n"
    "          FROM duvka_fin.movimento_contrato_cambio T, duvka_ven.invoice I, duvka_fin.contrato_cambio C,\n"
    "               duvka_fin.banco B, duvka_fin.recebimento_fatura RT\n"
    "         WHERE I.ID_INVOICE = T.ID_INVOICE\n"
    "           AND I.ID_ORDEM_VENDA = :id_ordem_Venda\n"
    "           AND C.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO\n"
    "           AND B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "           AND RT.ID_MOVIMENTO_CONTRATO_CAMBIO (+) = T.ID_MOVIMENTO_CONTRATO_CAMBIO) X\n"
    " ORDER BY X.NUMERO_INVOICE, X.DATA_MOVIMENTO";

// Movements of the order's payment orders summed by the kind of their bank history.
#define MOVIMENTOS_DA_ESPECIE(tipo)                                                                      \
  "NVL((SELECT SUM(M.VALOR)\n"                                                                           \
  "       FROM duvka_fin.ordem_pagamento_movimento M, duvka_fin.historico_bancario H,\n"                 \
  "            duvka_fin.especie_movimento EM\n"                                                         \
  "      WHERE H.CODIGO_HISTORICO = M.CODIGO_HISTORICO_BANCARIO\n"                                       \
  "        AND EM.ID_ESPECIE_MOVIMENTO = H.ID_ESPECIE_MOVIMENTO\n"                                       \
  "        AND EM.TIPO = '" tipo "' AND M.ID_ORDEM_VENDA = :ID_ORDEM_VENDA), 0)"

// One row comes back for any order, since it selects from DUAL and NVL turns missing sums into 0.
// E is the value of the items, P the advance percentage, A and S the advance and balance linked by
// payment orders, D and C the debit and credit movements. With E 10000, P 30, A 3000, S 5000, D
// 100 and C 50, the expected advance is 3000 and the expected balance 7000, 2000 is still to come,
// and VALOR_TOTAL_LIQUIDO_OP is 8000 - 100 + 50 = 7950. An item without TIPO counts as an advance.
// The macro pastes string literals together, so its argument has to be a literal too.
constexpr const char* kResumoFinanceiro =
    "SELECT /*PRG# 7313*/ E VALOR_ESTIMADO_PREVISTO, ROUND(E * P / 100, 2) VALOR_ADTO_PREVISTO,\n"
    "       A VALOR_ADTO_RECEBIDO, S VALOR_SLD_RECEBIDO, D VALOR_MOV_DEBITO, C VALOR_MOV_CREDITO,\n"
    "       E - ROUND(E * P / 100, 2) VALOR_SALDO_PREVISTO, E - A - S VALOR_SALDO_RECEBIDO,\n"
    "       (A + (E - A)) - D + C VALOR_TOTAL_LIQUIDO, (A + S) - D + C VALOR_TOTAL_LIQUIDO_OP\n"
    "  FROM (SELECT NVL((SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM duvka_ven.ordem_venda_item\n"
    "                     WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA), 0) E,\n"
    "               NVL((SELECT F.PERCENTUAL_ADIANTAMENTO\n"
    "                      FROM duvka_ven.ordem_venda O, duvka_ven.forma_pagamento_exportacao F\n"
    "                     WHERE F.ID_FORMA_PAGAMENTO_EXPORTACAO = O.ID_FORMA_PAGAMENTO_EXPORTACAO\n"
    "                       AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA), 0) P,\n"
    "               NVL((SELECT SUM(VALOR_VINCULADO) FROM duvka_fin.ordem_pagamento_item\n"
    "                     WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA AND NVL(TIPO, 'A') = 'A'), 0) A,\n"
    "               NVL((SELECT SUM(VALOR_VINCULADO) FROM duvka_fin.ordem_pagamento_item\n"
    "                     WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA AND TIPO = 'S'), 0) S,\n"
    "               " MOVIMENTOS_DA_ESPECIE("D") " D,\n"
    "               " MOVIMENTOS_DA_ESPECIE("C") " C\n"
    "          FROM DUAL)";

// Movements are summed per bank history and kind over the whole order, whichever payment order
// they belong to. The joins match those of the debit and credit sums in kResumoFinanceiro, so the
// lines here add up to those two figures; a change to one query has to be made in the other. A
// kind other than D or C gets no text.
constexpr const char* kResumoFinanceiroHistorico =
    "SELECT /*PRG# 7313*/ M.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO, H.DESCRICAO DESC_HISTORICO, EM.TIPO,\n"
    "       DECODE(EM.TIPO, 'D', 'DEB', 'C', 'CRE', '') DESC_TIPO_ESPECIE, SUM(M.VALOR) VALOR\n"
    "  FROM duvka_fin.ordem_pagamento_movimento M, duvka_fin.historico_bancario H, duvka_fin.especie_movimento EM\n"
    " WHERE H.CODIGO_HISTORICO = M.CODIGO_HISTORICO_BANCARIO\n"
    "   AND EM.ID_ESPECIE_MOVIMENTO = H.ID_ESPECIE_MOVIMENTO\n"
    "   AND M.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    " GROUP BY M.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO, H.DESCRICAO, EM.TIPO\n"
    " ORDER BY H.DESCRICAO, EM.TIPO";

// EXISTS is used instead of joins so that a payment order linked by several items or movements is
// listed once, and its VALOR enters the footer sum once. Either kind of link is enough to list it.
// The account is shown with its digit, 0 standing in for a missing one: account 12345 without a
// digit reads 12345-0. Bank and currency are outer joined, so a payment order lacking them still
// appears.
constexpr const char* kOrdensPagamento =
    "SELECT /*PRG# 7313*/ OP.DATA, OP.NUMERO_ORDEM_PAGAMENTO, OP.CODIGO_BANCO, B.NOME DESCRICAO_BANCO,\n"
    "       IX.CIFRA || ' - ' || IX.DESCRICAO DESCRICAO_MOEDA, OP.VALOR,\n"
    "       DECODE(OP.NUMERO_CONTA, NULL, NULL, OP.NUMERO_CONTA || '-' || NVL(OP.DIGITO, 0)) NUMERO_CONTA,\n"
    "       OP.NOME_CONTA_CORRENTE, TO_NUMBER(:id_ordem_venda) ID_ORDEM_VENDA, OP.ID_ORDEM_PAGAMENTO, IX.CIFRA\n"
    "  FROM duvka_fin.ordem_pagamento OP, duvka_fin.banco B, duvka_fin.indice IX\n"
    " WHERE B.CODIGO_BANCO (+) = OP.CODIGO_BANCO\n"
    "   AND IX.CODIGO_INDICE (+) = OP.CODIGO_INDICE\n"
    "   AND (EXISTS (SELECT 1 FROM duvka_fin.ordem_pagamento_item I\n"
    "                 WHERE I.ID_ORDEM_PAGAMENTO = OP.ID_ORDEM_PAGAMENTO AND I.ID_ORDEM_VENDA = :id_ordem_venda)\n"
    "        OR EXISTS (SELECT 1 FROM duvka_fin.ordem_pagamento_movimento M\n"
    "                    WHERE M.ID_ORDEM_PAGAMENTO = OP.ID_ORDEM_PAGAMENTO AND M.ID_ORDEM_VENDA = :id_ordem_venda))\n"
    " ORDER BY OP.DATA, OP.NUMERO_ORDEM_PAGAMENTO, OP.CODIGO_BANCO, B.NOME, IX.CIFRA, OP.VALOR, OP.NUMERO_CONTA,\n"
    "          OP.NOME_CONTA_CORRENTE";

// The outer join keeps items that have no invoice yet, such as an advance received before one
// exists. An item without TIPO has no class text here, while any type other than A reads as Saldo.
constexpr const char* kOPInvoice =
    "SELECT /*PRG# 7313*/ I.NUMERO_INVOICE, OPI.ID_INVOICE, OPI.ID_ORDEM_VENDA, OPI.TIPO, OPI.ID_ORDEM_PAGAMENTO,\n"
    "       OPI.ID_ORDEM_PAGAMENTO_ITEM, OPI.VALOR_VINCULADO VALOR_VINCULADO_INVOICE,\n"
    "       DECODE(OPI.TIPO, NULL, NULL, 'A', 'Adiantamento', 'Saldo') DESCRICAO_CLASSE\n"
    "  FROM duvka_fin.ordem_pagamento_item OPI, duvka_ven.invoice I\n"
    " WHERE I.ID_INVOICE (+) = OPI.ID_INVOICE\n"
    "   AND OPI.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND OPI.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO\n"
    " ORDER BY I.NUMERO_INVOICE, OPI.TIPO, OPI.VALOR_VINCULADO";

// This reads the contracts of all the order's items in the payment order at once. The grid then
// hands them out under their invoices by ID_ORDEM_PAGAMENTO_ITEM, so that column has to stay in
// the list.
constexpr const char* kInvoiceContrato =
    "SELECT /*PRG# 7313*/ OPI.ID_INVOICE, OPC.ID_ORDEM_PAGAMENTO_ITEM, OPI.ID_ORDEM_VENDA, OPI.ID_ORDEM_PAGAMENTO,\n"
    "       C.NUMERO_CONTRATO, OPC.ID_ORDEM_PAGAMENTO_CONTRATO, OPC.VALOR_VINCULADO VALOR_VINCULADO_CONTRATO\n"
    "  FROM duvka_fin.ordem_pagamento_contrato OPC, duvka_fin.ordem_pagamento_item OPI, duvka_fin.contrato_cambio C\n"
    " WHERE OPI.ID_ORDEM_PAGAMENTO_ITEM = OPC.ID_ORDEM_PAGAMENTO_ITEM\n"
    "   AND C.ID_CONTRATO_CAMBIO (+) = OPC.ID_CONTRATO_CAMBIO\n"
    "   AND OPI.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND OPI.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO";

// Date and account come from the bank entry, joined without (+), so a movement that has no bank
// entry is not listed. The movement's own TIPO is renamed because EM.TIPO already takes that name
// in the result.
constexpr const char* kMovimentacaoFinanceira =
    "SELECT /*PRG# 7313*/ M.CODIGO_HISTORICO_BANCARIO, H.CODIGO_HISTORICO, H.DESCRICAO DESC_HISTORICO, EM.TIPO,\n"
    "       M.ID_ORDEM_PAGAMENTO, M.ID_ORDEM_PAGAMENTO_MOVIMENTO, M.ID_ORDEM_VENDA, M.ID_INVOICE,\n"
    "       DECODE(EM.TIPO, 'D', 'DEB', 'C', 'CRE', '') DESC_TIPO_ESPECIE, MB.DATA, MB.NUMERO_CONTA, M.VALOR,\n"
    "       M.TIPO TIPO_MOVIMENTO\n"
    "  FROM duvka_fin.ordem_pagamento_movimento M, duvka_fin.historico_bancario H,\n"
    "       duvka_fin.especie_movimento EM, duvka_fin.movimento_bancario MB\n"
    " WHERE H.CODIGO_HISTORICO = M.CODIGO_HISTORICO_BANCARIO\n"
    "   AND EM.ID_ESPECIE_MOVIMENTO = H.ID_ESPECIE_MOVIMENTO\n"
    "   AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "   AND M.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
    "   AND M.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO\n"
    " ORDER BY M.ID_ORDEM_PAGAMENTO, H.DESCRICAO, EM.TIPO";

struct Coluna {
  const char* campo;
  const char* titulo;
  // Null leaves the column's display format untouched, as for texts and dates.
  const char* formato;
};

// A read-only view of `grid` over `source` with the columns given.
ui::GridView* Visao(ui::Grid* grid, const QString& name, ui::DataSource* source, std::initializer_list<Coluna> colunas,
                    ui::GridView* master = nullptr, const QString& key = {}) {
  // Read-only is set on the grid and not on the view, so it also covers a second view added to the
  // same grid, as happens with grdInvoice.
  grid->SetReadOnly(true);
  // One field name serves as the key on both sides, so a detail view needs the same column name in
  // its own query and in its master's. A top-level view passes neither a master nor a key.
  ui::GridView* view = grid->AddView(name, source, master, key, key);
  for (const Coluna& coluna : colunas) {
    // The column's name is the view's name followed by the field, so listing a field twice in a
    // view would give two columns the same name.
    ui::ViewColumn* column = view->AddColumn(name + coluna.campo, coluna.campo, coluna.titulo);
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
  }
  return view;
}

// Meant for fields the query is known to return. Where a field may be missing, the detail queries'
// handler looks it up with FindField instead.
void Formata(DataSet& dataSet, std::initializer_list<const char*> fields, const char* format) {
  for (const char* field : fields) dataSet.FieldByName(field).DisplayFormat = format;
}

}  // namespace

// Has to run before the first opening of these queries: it gives them their SQL, their handlers
// and the views that show them.
void TF_OrdemVendaExportacaoDetalhe::PreparaFinanceiro() {
  Q_ContratoCambio.SQL.SetText(kContratoCambio);
  Q_ResumoFinanceiro.SQL.SetText(kResumoFinanceiro);
  qryResumoFinanceiroHistorico.SQL.SetText(kResumoFinanceiroHistorico);
  Q_OrdensPagamento.SQL.SetText(kOrdensPagamento);
  qryOPInvoice.SQL.SetText(kOPInvoice);
  qryInvoiceContrato.SQL.SetText(kInvoiceContrato);
  qryMovimentacaoFinanceira.SQL.SetText(kMovimentacaoFinanceira);

  // Display formats and masks belong to the fields, so they are set after an opening, when the
  // fields are there.
  Q_ContratoCambio.AfterOpen = [this](DataSet&) { Q_ContratoCambioAfterOpen(); };
  Q_ResumoFinanceiro.AfterOpen = [this](DataSet&) { Q_ResumoFinanceiroAfterOpen(); };
  Q_OrdensPagamento.AfterOpen = [this](DataSet&) { Q_OrdensPagamentoAfterOpen(); };
  // The detail views follow the order and the selected payment order.
  for (dataset::Query* detalhe : {&qryResumoFinanceiroHistorico, &qryOPInvoice, &qryInvoiceContrato,
                                  &qryMovimentacaoFinanceira}) {
    // qryResumoFinanceiroHistoricoBeforeOpen, qryOPInvoiceBeforeOpen, qryInvoiceContratoBeforeOpen,
    // qryMovimentacaoFinanceiraBeforeOpen
    detalhe->BeforeOpen = [this, detalhe](DataSet&) {
      // Without an open order that has a row there is no key to pass on, and the parameters keep
      // what they held.
      if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
      detalhe->ParamByName("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
      // The summary by bank history covers the whole order and its SQL has no payment order
      // parameter, so it is left out. The other three take the payment order on which
      // Q_OrdensPagamento stands at that moment.
      if (detalhe != &qryResumoFinanceiroHistorico)
        detalhe->ParamByName("ID_ORDEM_PAGAMENTO").SetValue(Parametro(Q_OrdensPagamento, "ID_ORDEM_PAGAMENTO"));
    };
    // qryResumoFinanceiroHistoricoAfterOpen, qryOPInvoiceAfterOpen, qryInvoiceContratoAfterOpen,
    // qryMovimentacaoFinanceiraAfterOpen
    detalhe->AfterOpen = [detalhe](DataSet&) {
      // The four queries share this handler though they name their amounts differently:
      // qryOPInvoice has VALOR_VINCULADO_INVOICE, qryInvoiceContrato has VALOR_VINCULADO_CONTRATO
      // and the other two have VALOR. A name the query lacks is skipped.
      for (const char* field : {"VALOR", "VALOR_VINCULADO_INVOICE", "VALOR_VINCULADO_CONTRATO"})
        if (dataset::Field* valor = detalhe->FindField(field)) valor->DisplayFormat = ",0.00";
    };
  }

  // Visao hands back the view, which allows the advance column to be turned into a check box in
  // the same statement. The second part of the VARIACAO_CAMBIO format is for negative numbers, so
  // an exchange loss stands in brackets instead of behind a minus sign.
  Visao(cxGridContrato, "DTVContratoCambio", &DS_ContratoCambio,
        {{"NUMERO_INVOICE", "Invoice", nullptr},
         {"NOME_BANCO", "Banco", nullptr},
         {"NUMERO_CONTRATO", "Contrato Câmbio", nullptr},
         {"DATA_MOVIMENTO", "Data Vinculação", nullptr},
         {"VALOR", "Valor", ",0.00"},
         {"ADIANTAMENTO", "Adiantamento", nullptr},
         {"DATA_LIQUIDACAO", "Data Liquidação", nullptr},
         {"VALOR_LIQUIDACAO_MOV", "Valor Liquidação", ",0.00"},
         {"VALOR_ORIGINAL", "Valor Original (R$)", ",0.00"},
         {"VALOR_LIQUIDACAO_MOEDA", "Valor Liquidação (R$)", ",0.00"},
         {"VARIACAO_CAMBIO", "Variação Cambio", ",0.00;(,0.00)"}})
      ->ColumnByField("ADIANTAMENTO")
      ->Properties.Kind = ui::EditorKind::CheckBox;
  // The total is the same on all rows of the query, so it does not matter which one is current.
  dbtTotalVinculado->Bind(&DS_ContratoCambio, "VALOR_TOTAL_APLICADO");
  // A single summary row feeds both the expected and received figures and the payment order panel,
  // which is why VALOR_ADTO_RECEBIDO is bound to two controls.
  const std::pair<ui::DBText*, const char*> resumo[] = {
      {dbtValorEstimadoPrevisto, "VALOR_ESTIMADO_PREVISTO"}, {dbtValorAdtoPrevisto, "VALOR_ADTO_PREVISTO"},
      {dbtValorAdtoRecebido, "VALOR_ADTO_RECEBIDO"},         {dbtValorSaldoPrevisto, "VALOR_SALDO_PREVISTO"},
      {dbtValorSaldoRecebido, "VALOR_SALDO_RECEBIDO"},       {dbtAdiantamentos, "VALOR_ADTO_RECEBIDO"},
      {dbtSaldoBalance, "VALOR_SLD_RECEBIDO"},               {dbtMovimentacoesDebito, "VALOR_MOV_DEBITO"},
      {dbtMovimentacoesCredito, "VALOR_MOV_CREDITO"},        {dbtTotalLiquido, "VALOR_TOTAL_LIQUIDO_OP"}};
  for (const auto& [control, field] : resumo) control->Bind(&DS_ResumoFinanceiro, field);

  ui::GridView* ordens = Visao(cxGridOrdensPagamento, "cxGridOrdensPagamentoDBBandedTableView1", &DS_OrdensPagamento,
                               {{"DATA", "Data", nullptr},
                                {"NUMERO_ORDEM_PAGAMENTO", "Número", nullptr},
                                {"CODIGO_BANCO", "Banco Recebedor", nullptr},
                                {"DESCRICAO_BANCO", "Nome", nullptr},
                                {"NUMERO_CONTA", "Conta Corrente", nullptr},
                                {"DESCRICAO_MOEDA", "Moeda", nullptr},
                                {"VALOR", "Valor", ",0.00"}});
  ordens->Bands = {" Ordem Pagamento "};
  // The index refers to the band set just above, so the band comes first; a column added to the
  // list joins it without further work.
  for (int i = 0; i < ordens->ColumnCount(); ++i) ordens->Column(i)->Band = 0;
  ordens->OptionsView.Footer = true;
  ordens->AddFooterSummary("VALOR", ui::SummaryKind::Sum, ",0.00");
  // cxGridOrdensPagamentoDBBandedTableView1CellClick
  ordens->OnCellClick = [this](ui::ViewColumn&) { AtualizaDetalhesOrdemPagamento(); };
  // cxGridOrdensPagamentoDBBandedTableView1DataControllerDataChanged
  ordens->OnDataChanged = [this] { AtualizaDetalhesOrdemPagamento(); };

  ui::GridView* invoices = Visao(grdInvoice, "grdInvoiceDBTableView1", &dsOPInvoice,
                                 {{"NUMERO_INVOICE", "Invoice", nullptr},
                                  {"DESCRICAO_CLASSE", "Classe", nullptr},
                                  {"VALOR_VINCULADO_INVOICE", "Valor Vinculado", ",0.00"}});
  // This key ties the contracts view created below to its invoice line and has to match the key
  // name passed for that view.
  invoices->KeyField = "ID_ORDEM_PAGAMENTO_ITEM";
  invoices->OptionsView.Footer = true;
  invoices->AddFooterSummary("VALOR_VINCULADO_INVOICE", ui::SummaryKind::Sum, ",0.00");
  // The key handler receives a key and no record, so the record taking the focus is remembered
  // here for it.
  invoices->OnCanFocusRecord = [this](ui::GridView&, const ui::GridRecord& record, bool&) { RecordInvoiceOP = record; };
  invoices->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { grdInvoiceDBTableView1KeyDown(key); };
  ui::GridView* contratos = Visao(grdInvoice, "grdInvoiceDBTableView2", &dsInvoiceContrato,
                                  {{"NUMERO_CONTRATO", "Número Contrato Câmbio", nullptr},
                                   {"VALOR_VINCULADO_CONTRATO", "Valor Vinculado", ",0.00"}},
                                  invoices, "ID_ORDEM_PAGAMENTO_ITEM");
  contratos->OptionsView.Footer = true;
  contratos->AddFooterSummary("VALOR_VINCULADO_CONTRATO", ui::SummaryKind::Sum, ",0.00");
  Visao(grdMovimentacaoFinanceira, "grdMovimentacaoFinanceiraDBTableView1", &dsMovimentacaoFinanceira,
        {{"DESC_HISTORICO", "Histórico", nullptr},
         {"DESC_TIPO_ESPECIE", "Tipo", nullptr},
         {"DATA", "Data", nullptr},
         {"NUMERO_CONTA", "Conta", nullptr},
         {"VALOR", "Valor", ",0.00"}});
  Visao(grdResumoFinanceiroHistorico, "grdResumoFinanceiroHistoricoDBTableView1", &dsResumoFinanceiroHistorico,
        {{"DESC_HISTORICO", "Histórico", nullptr}, {"DESC_TIPO_ESPECIE", "Tipo", nullptr}, {"VALOR", "Valor", ",0.00"}});
}

// One switch governs the account column, the summary panel and the reading of the summary. While
// it is off, the query is not opened from here; AbreFinanceiro opens it regardless of the switch.
void TF_OrdemVendaExportacaoDetalhe::ReabreResumoFinanceiro() {
  cxGridOrdensPagamento->RootView()->ColumnByField("NUMERO_CONTA")->SetVisible(vAtivaControleFinanceiroNaOrdemPagamento);
  pnlResumoFinanceiroOP->setVisible(vAtivaControleFinanceiroNaOrdemPagamento);
  if (vAtivaControleFinanceiroNaOrdemPagamento) Reabre(Q_ResumoFinanceiro, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
}

void TF_OrdemVendaExportacaoDetalhe::ReabreResumoFinanceiroHistorico() {
  // The parameter is filled in BeforeOpen, so the query is closed first: opening it anew is what
  // makes it pick up the current order.
  qryResumoFinanceiroHistorico.Close();
  qryResumoFinanceiroHistorico.Open();
}

// The exchange contracts have to be reread before the balance is worked out, because the total
// applied is taken from that query.
void TF_OrdemVendaExportacaoDetalhe::AbreFinanceiro() {
  const Variant ordem = Campo("ID_ORDEM_VENDA").Value();
  Reabre(Q_Desconto, {{"id_ordem_venda", ordem}});
  Reabre(Q_ContratoCambio, {{"id_ordem_Venda", ordem}});
  Reabre(Q_ResumoFinanceiro, {{"ID_ORDEM_VENDA", ordem}});
  // The invoices' sum as their grid has it, read whether or not their tab was
  // shown (no invoice sums 0). Invoices that were not read, or a sum that
  // cannot be, show no balance rather than a wrong one.
  // The grid's sum is nothing over invoices when one of their values cannot
  // be read.
  QString saldo;
  try {
    // Index 0 is the sum of VALOR_MOEDA_VENDA, the footer summary that PreparaInvoices adds to the
    // invoice view. Another summary added ahead of it would silently change what is subtracted
    // from.
    const Variant soma = Q_Invoice.Active() ? DTVInvoice->FooterSummaryValue(0) : Variant();
    // A null sum is accepted when there are no invoices and counts as 0; with invoices present it
    // leaves the text empty. For example, invoices of 10000.00 with 7500.50 applied to contracts
    // leave 2499.50 to apply.
    if (Q_Invoice.Active() && (!soma.IsNull() || Q_Invoice.IsEmpty()))
      saldo = QString::fromStdString(dataset::FormatFloat(
          ",0.00", soma.AsFloat() - Parametro(Q_ContratoCambio, "VALOR_TOTAL_APLICADO").AsFloat()));
  } catch (const std::exception&) {
  }
  // The text is still empty if the query was closed, the sum was missing or a value could not be
  // read, and setting it also wipes the balance of the order shown before.
  lbSaldoAplicacaoContrato->setText(saldo);
  AjustaColunas(DTV_Desconto);
  AjustaColunas(cxGridContrato->RootView());
}

void TF_OrdemVendaExportacaoDetalhe::AbreOrdensPagamento() {
  Reabre(Q_OrdensPagamento, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
  // The captions below take their currency from the first payment order in date order, so the
  // query is put on its first row before CIFRA is read.
  Q_OrdensPagamento.First();
  const QString cifra = QString::fromStdString(Parametro(Q_OrdensPagamento, "CIFRA").AsText());
  const std::pair<QLabel*, const char*> rotulos[] = {{lblAdiantamentos, "Adiantamentos ("},
                                                     {lblSaldoBalance, "Saldo (Balance) ("},
                                                     {lblMovimentacoesDebito, "Movimentações Débito ("},
                                                     {lblMovimentacoesCredito, "Movimentações Crédito ("},
                                                     {lblTotalLiquido, "Total Líquido ("}};
  // The texts in the table end with an open bracket that is closed here: with US$ as the symbol
  // the first caption reads "Adiantamentos (US$)".
  for (const auto& [label, texto] : rotulos) label->setText(texto + cifra + ")");
  AjustaColunas(cxGridOrdensPagamento->RootView());
  AjustaColunas(grdResumoFinanceiroHistorico->RootView());
}

void TF_OrdemVendaExportacaoDetalhe::Q_ContratoCambioAfterOpen() {
  Formata(Q_ContratoCambio, {"VALOR", "VALOR_TOTAL_APLICADO", "VALOR_REAIS"}, ",0.00");
  // Exchange rates need four decimals, where the amounts have two.
  Formata(Q_ContratoCambio, {"VALOR_TAXA"}, ",0.0000");
  // The mask comes from the export parameters, so Q_ParametroExportacao has to be read before the
  // contracts are opened.
  Q_ContratoCambio.FieldByName("NUMERO_CONTRATO").EditMask = Mascara(Q_ParametroExportacao, "MASCARA_CONTRATO_CAMBIO");
}

void TF_OrdemVendaExportacaoDetalhe::Q_ResumoFinanceiroAfterOpen() {
  // The format goes to every column without naming them, which works because kResumoFinanceiro
  // returns nothing but amounts. A text or date added to that SELECT would get the number format
  // as well. The blank at the end is part of the format and keeps the figures off the edge.
  for (int i = 0; i < Q_ResumoFinanceiro.FieldCount(); ++i) Q_ResumoFinanceiro.Fields(i).DisplayFormat = ",0.00 ";
}

void TF_OrdemVendaExportacaoDetalhe::Q_OrdensPagamentoAfterOpen() {
  Formata(Q_OrdensPagamento, {"VALOR"}, ",0.00");
}

// Runs on a click in the payment orders and on a change of their data, so it has to cope with
// being called several times for the same row.
void TF_OrdemVendaExportacaoDetalhe::AtualizaDetalhesOrdemPagamento() {
  // Closing the payment orders asks for nothing.
  if (!Q_OrdensPagamento.Active()) return;
  // The summary by bank history is not in this list: it depends on the order alone and stays the
  // same when another payment order is selected. Closing and opening runs the BeforeOpen handler,
  // which passes on the payment order now current.
  for (dataset::Query* detalhe : {&qryOPInvoice, &qryInvoiceContrato, &qryMovimentacaoFinanceira}) {
    detalhe->Close();
    detalhe->Open();
  }
  for (ui::Grid* grid : {grdInvoice, grdMovimentacaoFinanceira}) AjustaColunas(grid->RootView());
  // RootView of grdInvoice is the invoice view, so the contracts view beneath it has to be fetched
  // by name.
  AjustaColunas(grdInvoice->View("grdInvoiceDBTableView2"));
}

// Left collapses and Right expands the invoice that last took the focus.
void TF_OrdemVendaExportacaoDetalhe::grdInvoiceDBTableView1KeyDown(int& Key) {
  // The remembered record may be unset, when no invoice has had the focus yet, or left over from
  // rows since read again. If folding it then fails, the key simply does nothing instead of ending
  // in an error message.
  try {
    if (Key == Qt::Key_Left) RecordInvoiceOP.Collapse(true);
    if (Key == Qt::Key_Right) RecordInvoiceOP.Expand(true);
  } catch (const std::exception&) {
  }
}

void TF_OrdemVendaExportacaoDetalhe::validaCambio(dataset::DataSet& DataSet) {
  // N marks a negotiated exchange; any other value, an empty one included, passes without further
  // checks.
  if (DataSet.FieldByName("CAMBIO").AsString() != "N") return;
  // Both have to be there: a date with a rate of 0 is refused just like a rate without a date.
  if (!DataSet.FieldByName("DATA_TAXA_CAMBIO").IsNull() && DataSet.FieldByName("VALOR_TAXA_CAMBIO").AsFloat() != 0)
    return;
  ui::MessageDlg("Atenção!  Para câmbio negociado é obrigatório informar a data e o valor do câmbio! Por favor, verifique!",
                 ui::mtWarning, {ui::mbOK});
  // Abort after the message stops the save that called this check; a plain return would let it go
  // on.
  dataset::Abort();
}

}  // namespace duvka::exportorder
