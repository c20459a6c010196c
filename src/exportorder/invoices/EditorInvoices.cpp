// The "Invoices" tab of the export order editor: the order's invoices with
// their money columns, their defaults and checks, the automatic number drawn
// from the head office's counter, and the buttons that open the invoice form.
// Each invoice row is written as soon as it is posted or deleted.
#include <QApplication>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/NumeracaoInvoice.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::DataSet;
using dataset::Variant;

// The money columns are subqueries, so an invoice stays one row however many containers it has.
// Freight is unit freight times quantity on the FOB basis, otherwise the containers' own freight.
// The sale value takes the shipped weight cut to two decimals for type P, or the shipped quantity,
// and falls back on the ordered quantity: 10.129 at 3.00 gives 10.12 x 3.00 = 30.36. The national
// value adds up the outgoing notes of the containers' orders. A null :id_invoice lists the whole
// order, a given one narrows it to that invoice.
constexpr const char* kInvoice =
    "SELECT /*PROG# 7313*/ I.*,\n"
    "       NVL(DECODE(:utiliza_valor_base_fob, 1,\n"
    "                  (SELECT SUM(CP.valor_frete * CP.quantidade)\n"
    "                     FROM duvka_ven.container C, duvka_ven.container_produto CP\n"
    "                    WHERE CP.id_container = C.id_container AND C.id_invoice = I.id_invoice),\n"
    "                  (SELECT SUM(C.valor_frete) FROM duvka_ven.container C WHERE C.id_invoice = I.id_invoice)),\n"
    "           0) VALOR_FRETE,\n"
    "       NVL((SELECT SUM(ROUND(NVL(DECODE(CP.tipo_unidade, 'P', TRUNC(CP.peso_expedido, 2), CP.quantidade_expedido),\n"
    "                                 CP.quantidade) * CP.valor, 2))\n"
    "              FROM duvka_ven.container C, duvka_ven.container_produto CP\n"
    "             WHERE CP.id_container = C.id_container AND C.id_invoice = I.id_invoice), 0) VALOR_MOEDA_VENDA,\n"
    "       NVL((SELECT SUM(N.valor_total) FROM duvka_mat.nota_saida N\n"
    "             WHERE N.sequencial_pedido IN (SELECT C.sequencial_pedido FROM duvka_ven.container C\n"
    "                                            WHERE C.id_invoice = I.id_invoice)), 0) VALOR_MOEDA_NACIONAL,\n"
    "       CT.descricao COMPANHIA_TRANSPORTE, PO.descricao DESC_PORTO_ORIGEM, PD.descricao DESC_PORTO_DESTINO,\n"
    "       DECODE(I.modo_transporte, 'M', 'Marítimo', 'A', 'Aéreo', 'R', 'Rodoviário') DESC_MODO_TRANSPORTE,\n"
    "       F.razao_social RAZAO_SOCIAL_DESPACHANTE, E.razao_social DESC_EMPRESA_FATURAMENTO,\n"
    "       S.descricao DESCRICAO_SITUACAO, R.razao_social RAZAO_SOCIAL\n"
    "  FROM duvka_ven.invoice I, duvka_ven.companhia_transporte CT, duvka_ven.porto PO, duvka_ven.porto PD,\n"
    "       duvka_mat.fornecedor F, duvka_fis.empresa E, duvka_ven.situacao_invoice S, duvka_fin.representante R\n"
    " WHERE CT.id_companhia_transporte (+) = I.id_companhia_transporte\n"
    "   AND PO.sequencial_porto (+) = I.porto_origem\n"
    "   AND PD.sequencial_porto (+) = I.porto_destino\n"
    "   AND F.codigo_fornecedor (+) = I.codigo_despachante\n"
    "   AND E.codigo_empresa (+) = I.codigo_empresa_faturamento\n"
    "   AND S.id_situacao_invoice (+) = I.id_situacao_invoice\n"
    "   AND R.codigo_representante (+) = I.codigo_agente\n"
    "   AND I.ID_ORDEM_VENDA = :id_ordem_venda\n"
    "   AND I.ID_INVOICE = NVL(:id_invoice, I.ID_INVOICE)\n"
    " ORDER BY I.ID_INVOICE";

// The columns the update object writes, in its order. The dispatcher goes
// with them: the invoice form edits it.
constexpr ColunaGravada kColunasInvoice[] = {
    "ID_INVOICE", "NUMERO_INVOICE", "ID_ORDEM_VENDA", "NUMERO_RESERVA", "NOME_NAVIO", "DEAD_LINE_CARGA", "NUMERO_BL",
    "DATA_BL", "DATA_EXPECTATIVA_SAIDA", "DATA_EXPECTATIVA_CHEGADA", "DADOS_BANCO", "NUMERO_CONTRATO",
    "DATA_TAXA_CAMBIO", "VALOR_TAXA_CAMBIO", "BANCO_CO_RESPONSAVEL", "NUMERO_SD", "NUMERO_RE", "MODO_TRANSPORTE",
    "ID_COMPANHIA_TRANSPORTE", "PORTO_ORIGEM", "PORTO_DESTINO", "OBSERVACAO", "DATA_SD", "DATA_AVERBACAO_SD",
    "DATA_APROVACAO_DOCUMENTO", "DATA_ASSINATURA_DOCUMENTO", "CODIGO_EMPRESA_FATURAMENTO", "DEAD_LINE_DRAFT",
    "PERCENTUAL_COMISSAO", "TIPO_COMISSAO", "DADOS_BANCO_COMISSAO", "CODIGO_AGENTE", "TIPO_DECLARACAO_EXP",
    "NUMERO_DECLARACAO_EXP", "DATA_DECLARACAO_EXP", "DATA_ENTREGA_DOCUMENTO", "VALOR_PREVISTO", "NUMERO_RUC",
    "CODIGO_DESPACHANTE"};

// Transport data of the order's last invoice; nothing when it lacks its
// transport company or either port.
constexpr const char* kUltimaInvoice =
    "SELECT /*PRG# 7313*/ I.MODO_TRANSPORTE, I.ID_COMPANHIA_TRANSPORTE, I.PORTO_ORIGEM, I.PORTO_DESTINO,\n"
    "       I.DADOS_BANCO, I.BANCO_CO_RESPONSAVEL,\n"
    "       DECODE(I.MODO_TRANSPORTE, 'M', 'Marítimo', 'A', 'Aéreo', 'R', 'Rodoviário') DESC_MODO_TRANSPORTE,\n"
    "       CT.DESCRICAO COMPANHIA_TRANSPORTE, PO.DESCRICAO DESC_PORTO_ORIGEM, PD.DESCRICAO DESC_PORTO_DESTINO\n"
    "  FROM duvka_ven.invoice I, duvka_ven.companhia_transporte CT, duvka_ven.porto PO, duvka_ven.porto PD\n"
    " WHERE CT.id_companhia_transporte = I.id_companhia_transporte\n"
    "   AND PO.sequencial_porto = I.porto_origem\n"
    "   AND PD.sequencial_porto = I.porto_destino\n"
    "   AND I.id_invoice = (SELECT MAX(U.id_invoice) FROM duvka_ven.invoice U WHERE U.id_ordem_venda = :id_ordem_venda)";

// The ports of the order's proforma.
constexpr const char* kPortosProforma =
    "SELECT /*PRG# 7313*/ P.PORTO_ORIGEM, P.PORTO_DESTINO,\n"
    "       PO.DESCRICAO DESCRICAO_PORTO_ORIGEM, PD.DESCRICAO DESCRICAO_PORTO_DESTINO\n"
    "  FROM duvka_ven.proforma P, duvka_ven.porto PO, duvka_ven.porto PD\n"
    " WHERE PO.sequencial_porto (+) = P.porto_origem\n"
    "   AND PD.sequencial_porto (+) = P.porto_destino\n"
    "   AND P.codigo_empresa = :codigo_empresa\n"
    "   AND P.numero_proforma = :numero_proforma";

// Billed containers of the invoice whose order and invoice pay commission.
constexpr const char* kVerificaPedFaturado =
    "SELECT /*PRG# 7313*/ C.ID_CONTAINER, C.SEQUENCIAL_PEDIDO, G.ID_GERA_COMISSAO\n"
    "  FROM duvka_ven.container C, duvka_ven.invoice I, duvka_ven.ordem_venda O, duvka_ven.gera_comissao G\n"
    " WHERE C.situacao = 'F'\n"
    "   AND I.id_invoice = C.id_invoice\n"
    "   AND O.id_ordem_venda = I.id_ordem_venda\n"
    "   AND NVL(O.tipo_comissao, 'S') <> 'S'\n"
    "   AND NVL(I.tipo_comissao, 'S') <> 'S'\n"
    "   AND O.codigo_empresa = :codigo_empresa\n"
    "   AND G.sequencial_pedido (+) = C.sequencial_pedido\n"
    "   AND C.id_invoice = :id_invoice\n"
    " ORDER BY G.id_gera_comissao DESC";

// The inner query first brings the products of a container down to one line, so the container's
// own freight is not repeated per product: three products in a container with freight 500 still
// count 500, not 1500. The outer one adds the lines up and picks the freight by the same switch as
// kInvoice. Having no outer grouping, it returns one row of zeros for an invoice without
// containers.
constexpr const char* kTotalInvoice =
    "SELECT /*PRG# 7313*/ NVL(SUM(valor_total), 0) valor_total, NVL(SUM(valor_total_nf), 0) valor_total_nf,\n"
    "       NVL(SUM(DECODE(:utiliza_valor_base_fob, 1, valor_frete_item, valor_frete_container)), 0) valor_frete\n"
    "  FROM (SELECT /*PRG# 7313*/ C.id_container, C.sequencial_pedido, N.sequencial_nota_saida,\n"
    "               SUM(CP.quantidade * CP.valor) valor_total, SUM(CP.quantidade * CP.valor_frete) valor_frete_item,\n"
    "               NVL(N.valor_total, 0) valor_total_nf, C.valor_frete valor_frete_container\n"
    "          FROM duvka_ven.container C, duvka_ven.container_produto CP, duvka_mat.nota_saida N\n"
    "         WHERE CP.id_container (+) = C.id_container\n"
    "           AND N.sequencial_pedido (+) = C.sequencial_pedido\n"
    "           AND C.id_invoice = :id_invoice\n"
    "         GROUP BY C.id_container, C.sequencial_pedido, N.sequencial_nota_saida, C.valor_frete, N.valor_total)";

// A count comes back even when nothing is billed, so the reader has to test QTD and not whether
// there is a row.
constexpr const char* kContainerFaturado =
    "SELECT /*PRG# 7313*/ COUNT(*) QTD FROM duvka_ven.container C, duvka_ven.pedido P\n"
    " WHERE P.sequencial_pedido = C.sequencial_pedido AND P.situacao = 'F' AND C.id_invoice = :id_invoice";

// Ties a transport mode's stored letter to the text the user sees and to the captions the grid
// uses for it.
struct ModoTransporte {
  const char* codigo;
  const char* descricao;
  const char* navio;
  const char* numeroBl;
  const char* dataBl;
  // Whether the grid shows the dead line column for this mode.
  bool deadLine;
};

// The descriptions have to match the texts of the DECODE in kInvoice and kUltimaInvoice letter for
// letter: Q_InvoiceBeforePost finds the code to store by comparing them.
constexpr ModoTransporte kModosTransporte[] = {
    {"M", "Marítimo", "Navio", "Número BL", "Data BL", true},
    {"A", "Aéreo", "No. Vôo", "Número AWB", "Data AWB", true},
    {"R", "Rodoviário", "No. Veículo", "Número Doc. Transporte", "Data Doc. Transporte", false},
};

struct ColunaInvoice {
  const char* campo;
  const char* titulo;
  // Null leaves the column without a display format of its own.
  const char* formato;
};

// The grid shows the columns in this order. The captions for ship, bill of lading and its date are
// the sea ones to start with; AjustaRotulosModoTransporte replaces them for the current invoice.
constexpr ColunaInvoice kColunasGrade[] = {
    {"ID_INVOICE", "ID_INVOICE", nullptr},
    {"NUMERO_INVOICE", "Invoice", nullptr},
    {"NUMERO_RESERVA", "No. Reserva", nullptr},
    {"DESC_MODO_TRANSPORTE", "Modo de Transporte", nullptr},
    {"NOME_NAVIO", "Navio", nullptr},
    {"DEAD_LINE_CARGA", "Dead Line", nullptr},
    {"NUMERO_BL", "No. BL", nullptr},
    {"DATA_BL", "Data BL", nullptr},
    {"DATA_EXPECTATIVA_SAIDA", "Expectativa Saída", nullptr},
    {"DATA_EXPECTATIVA_CHEGADA", "Expectativa Chegada", nullptr},
    {"VALOR_FRETE", "Frete", ",0.000;(,0.000)"},
    {"VALOR_MOEDA_VENDA", "Valor Moeda Venda", ",0.00;(,0.00)"},
    {"VALOR_MOEDA_NACIONAL", "Valor Moeda Nacional", ",0.00;(,0.00)"},
};

// The invoice form's control `name`, once the form is there.
QWidget* ControleInvoice(forms::TF_DetailGrid5* form, const char* name) {
  // Null comes back both when the form has not been created and when it has no such control, so
  // callers test for it.
  return form ? form->findChild<QWidget*>(name) : nullptr;
}

// A name that is not found is passed over without a word, so a control renamed in the invoice form
// would just stop being switched.
void Habilita(forms::TF_DetailGrid5* form, const char* name, bool enabled) {
  if (QWidget* control = ControleInvoice(form, name)) control->setEnabled(enabled);
}

bool Igual(const Variant& a, const Variant& b) {
  // Two nulls are equal, while a null and a value are not, so filling in or emptying a field
  // counts as a change.
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
  // Comparing as text lets values of different types match, such as the number 5 and the text 5.
  return a.AsText() == b.AsText();
}

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaInvoices() {
  Q_Invoice.SQL.SetText(kInvoice);
  Q_Invoice.CachedUpdates = true;
  Q_Invoice.UpdateObject = &Upd_Invoice;
  // The update statements are built from kColunasInvoice. The calculated columns, such as
  // VALOR_MOEDA_VENDA and VALOR_FRETE, are not in it, so values set in them are shown but not
  // stored.
  MontaAtualizacao(Upd_Invoice, "DUVKA_VEN.INVOICE", "ID_INVOICE", kColunasInvoice, "/*PROG# 7313*/");
  Q_VerificaPedFaturado.SQL.SetText(kVerificaPedFaturado);

  // The checks and defaults sit on the dataset's events, so they apply to the invoice form as
  // well, which works on this same query.
  Q_Invoice.AfterOpen = [this](DataSet&) { Q_InvoiceAfterOpen(); };
  Q_Invoice.BeforeInsert = [this](DataSet&) { Q_InvoiceBeforeInsert(); };
  Q_Invoice.AfterInsert = [this](DataSet&) { Q_InvoiceAfterInsert(); };
  Q_Invoice.BeforeEdit = [this](DataSet&) { Q_InvoiceBeforeEdit(); };
  Q_Invoice.AfterEdit = [this](DataSet&) { Q_InvoiceAfterEdit(); };
  Q_Invoice.BeforePost = [this](DataSet&) { Q_InvoiceBeforePost(); };
  Q_Invoice.AfterPost = [this](DataSet&) { Q_InvoiceAfterPost(); };
  Q_Invoice.AfterDelete = [this](DataSet&) { Q_InvoiceAfterDelete(); };
  Q_Invoice.AfterScroll = [this](DataSet&) { Q_InvoiceAfterScroll(); };

  DTVInvoice = cxGrid1->AddView("DTVInvoice", &DS_Invoice);
  DTVInvoice->KeyField = "ID_INVOICE";
  // The grid itself neither adds nor edits rows; both go through the buttons and the invoice form.
  DTVInvoice->OptionsData.Inserting = DTVInvoice->OptionsData.Appending = false;
  DTVInvoice->OptionsData.Editing = false;
  DTVInvoice->OptionsBehavior.GoToNextCellOnEnter = true;
  for (const ColunaInvoice& coluna : kColunasGrade) {
    ui::ViewColumn* column = DTVInvoice->AddColumn(QString("DTVInvoice") + coluna.campo, coluna.campo, coluna.titulo);
    column->SetEditing(false);
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
  }
  DTVInvoice->ColumnByField("ID_INVOICE")->SetVisible(false);
  // Has to stay the view's first footer summary: AbreFinanceiro reads it by index 0 for the
  // balance still to be applied to contracts.
  DTVInvoice->AddFooterSummary("VALOR_MOEDA_VENDA", ui::SummaryKind::Sum, ",0.00");
  DTVInvoice->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { DTVInvoiceKeyDown(key); };
  DTVInvoice->OnCanFocusRecord = [this](ui::GridView&, const ui::GridRecord& record, bool&) {
    DTVInvoiceCanFocusRecord(record);
  };
  b_adiciona->OnClick([this] { b_adicionaClick(); });
  b_modifica->OnClick([this] { b_modificaClick(); });
  b_exclui->OnClick([this] { b_excluiClick(); });
  pmInvoice = new ui::PopupMenu(this, "pmInvoice");
  // The menu entries are tied to the buttons, so both ways lead to the same handlers.
  MenuDosBotoes(pmInvoice, {{"Adiciona1", "Adiciona", {}, b_adiciona},
                            // Modifica1Click
                            {"Modifica1", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), b_modifica},
                            {"Exclui1", "Exclui", {}, b_exclui}});
  pmInvoice->AttachTo(cxGrid1);
}

// Formats are set again after an opening because they belong to the fields. The grid's freight
// column has its own format with three decimals, next to the two given to the field here.
void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterOpen() {
  for (const char* field : {"VALOR_FRETE", "VALOR_MOEDA_VENDA", "VALOR_MOEDA_NACIONAL", "PERCENTUAL_COMISSAO",
                            "VALOR_PREVISTO"})
    Q_Invoice.FieldByName(field).DisplayFormat = ",0.00";
  Q_Invoice.FieldByName("VALOR_TAXA_CAMBIO").DisplayFormat = ",0.0000";
  // Both masks are read from the export parameters, which therefore have to be open before the
  // invoices.
  Q_Invoice.FieldByName("NUMERO_RE").EditMask = Mascara(Q_ParametroExportacao, "MASCARA_NUMERO_RE");
  Q_Invoice.FieldByName("NUMERO_SD").EditMask = Mascara(Q_ParametroExportacao, "MASCARA_NUMERO_SD");
}

void TF_OrdemVendaExportacaoDetalhe::b_adicionaClick() {
  // A pending change to the order is saved first, so the new invoice refers to an order that is
  // already stored.
  if (OrdemEditando()) GravaOrdemEditada();
  // S is the commission type that pays none. With another type the invoice's commission needs an
  // agent, so adding is stopped until the order names one.
  if (Campo("TIPO_COMISSAO").AsString() != "S" && Vazio(Campo("CODIGO_AGENTE"))) {
    ui::MessageDlg("Para inserir uma Invoice é necessário informar um Agente na Ordem de Venda para calcular comissão.",
                   ui::mtInformation, {ui::mbOK});
    dataset::Abort();
  }
  // The button serves both levels of the grid. The focus goes to the grid first, and the view that
  // then holds it decides whether an invoice or a container is added.
  cxGrid1->setFocus();
  if (cxGrid1->FocusedView() == DTVInvoice && F_OrdemVendaExportacaoDetalheInvoice)
    F_OrdemVendaExportacaoDetalheInvoice->NovoRegistro(Q_Invoice);
  if (cxGrid1->FocusedView() == DTVContainer && F_OrdemVendaExportacaoDetalheContainer)
    F_OrdemVendaExportacaoDetalheContainer->NovoRegistro(Q_Container);
}

void TF_OrdemVendaExportacaoDetalhe::b_modificaClick() {
  // Under the integration, parameters decide what may be changed in the invoice form, so its
  // controls are switched before it opens.
  const bool integrada = Parametro(Q_ParametroExportacao, "UTILIZA_INTEGRACAO_OSGT").AsFloat() != 0;
  if (integrada) {
    cxGrid1->setFocus();
    // Containers leave here because their form settles its own permissions.
    if (cxGrid1->FocusedView() == DTVContainer) return AlteraContainer();
    if (cxGrid1->FocusedView() != DTVInvoice) return;
    const bool editaInvoice = Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_INVOICE").AsFloat() == 1;
    const bool editaContrato = Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_CONTRATO").AsFloat() == 1;
    forms::TF_DetailGrid5* form = F_OrdemVendaExportacaoDetalheInvoice;
    if (form) form->setProperty("Parametro_OSGT", 1);
    // The controls are switched on as well as off, since the same form object is used again and
    // may still carry the state of an earlier opening.
    for (const char* name : {"B_Novo", "B_Grava", "Novo1", "Grava1", "TabSheet1", "TabSheet2",
                             "btnInserirDespesasPrevisao", "btnExcluirDespesasPrevisao", "b_adiciona", "b_exclui",
                             "b_Add_Documento", "b_exl_Documento", "PopupMenu2", "PopupMenuAplicacao"})
      Habilita(form, name, editaInvoice);
    // The contract buttons follow a permission of their own, apart from the one for the rest of
    // the invoice.
    for (const char* name : {"btnIncluirAdiantamentoContrato", "btnExcluirAdiantamentoContrato",
                             "btnIncluirAplicacoesContrato", "btnExcluirAplicacoesContrato"})
      Habilita(form, name, editaContrato);
  }
  // From here on the steps are the same with or without the integration; saving the order may move
  // the focus, so it is put back on the grid before the view is tested.
  if (OrdemEditando()) GravaOrdemEditada();
  cxGrid1->setFocus();
  if (cxGrid1->FocusedView() == DTVInvoice && F_OrdemVendaExportacaoDetalheInvoice)
    F_OrdemVendaExportacaoDetalheInvoice->AlteraRegistro(Q_Invoice);
  if (cxGrid1->FocusedView() == DTVContainer) AlteraContainer();
}

// The container form works out at each showing what the integration lets it change.
void TF_OrdemVendaExportacaoDetalhe::AlteraContainer() {
  if (!F_OrdemVendaExportacaoDetalheContainer) return;
  F_OrdemVendaExportacaoDetalheContainer->AlteraRegistro(Q_Container);
  // The form may have changed the container's products, so they are read again when it returns.
  ReabreContainerProduto();
}

void TF_OrdemVendaExportacaoDetalhe::b_excluiClick() {
  // The right to delete is checked before the user is asked, so nobody confirms a deletion that is
  // then refused.
  ConfereDireito(forms::RecordChange::Delete);
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  // Deletes from whichever level of the grid has the focus. For an invoice the deletion is written
  // at once by Q_InvoiceAfterDelete.
  cxGrid1->FocusedView()->DeleteSelection();
}

void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceBeforeInsert() {
  // Before the first invoice the order itself may still be unsaved; once it has invoices, this
  // step is skipped.
  if (OrdemEditando() && Q_Invoice.IsEmpty()) GravaOrdemEditada();
  if (Vazio(Campo("CODIGO_CLIENTE"))) {
    ui::MessageDlg("É necessário informar o importador!", ui::mtInformation, {ui::mbOK});
    // The importer's field is on another tab, which has to be brought forward before the field can
    // take the focus. Abort comes last, as nothing after it would run.
    PageControl1->SetActivePage(TabDados);
    if (DBEdit4->isEnabled()) ui::SendFocusTo(DBEdit4);
    dataset::Abort();
  }
}

// Defaults are laid down in layers, and a later one overwrites an earlier one: first the order's
// values, then the transport data of its last invoice or else the ports of the proforma, and
// finally the rule for automatic numbers. Moving a step changes which source wins.
void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterInsert() {
  auto campo = [this](const char* name) -> dataset::Field& { return Q_Invoice.FieldByName(name); };
  campo("PERCENTUAL_COMISSAO").SetValue(Campo("PERCENTUAL_COMISSAO").ReadableValue());
  campo("TIPO_COMISSAO").SetValue(Campo("TIPO_COMISSAO").Value());
  campo("DADOS_BANCO_COMISSAO").SetValue(Campo("DADOS_BANCO").Value());
  campo("ID_INVOICE").SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_invoice"));
  campo("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
  // The calculated columns have no value in a new row, because the subqueries of kInvoice did not
  // run for it, so they start at 0.
  for (const char* name : {"VALOR_TAXA_CAMBIO", "VALOR_MOEDA_VENDA", "VALOR_MOEDA_NACIONAL", "VALOR_FRETE",
                           "TIPO_DECLARACAO_EXP"})
    campo(name).SetAsInteger(0);
  campo("NUMERO_INVOICE").SetValue(Campo("NUMERO_REFERENCIA_FRIGORIFICO").Value());
  // Sea is the starting mode and the last invoice may replace it. Its description is not set here;
  // as long as that stays empty, Q_InvoiceBeforePost matches no mode and M is kept.
  campo("MODO_TRANSPORTE").SetAsString("M");
  campo("CODIGO_EMPRESA_FATURAMENTO").SetValue(Campo("CODIGO_EMPRESA").Value());
  campo("DESC_EMPRESA_FATURAMENTO").SetValue(Parametro(*DS_Empresa.DataSet(), "DESC_EMPRESA_FATURAMENTO"));
  if (!Vazio(Campo("CODIGO_DESPACHANTE"))) {
    campo("CODIGO_DESPACHANTE").SetValue(Campo("CODIGO_DESPACHANTE").Value());
    campo("RAZAO_SOCIAL_DESPACHANTE").SetValue(Campo("RAZAO_SOCIAL_DESPACHANTE").Value());
  }
  // The query looks at the newest invoice of the order alone. If that one lacks its transport
  // company or a port, no row comes back and the ports are taken from the proforma, not from an
  // older invoice.
  if (const auto ultima = Consulta(kUltimaInvoice, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}})) {
    // Descriptions are copied along with the codes because the new row has not been through the
    // joins that would supply them.
    for (const char* name : {"MODO_TRANSPORTE", "ID_COMPANHIA_TRANSPORTE", "PORTO_ORIGEM", "PORTO_DESTINO",
                             "DADOS_BANCO", "BANCO_CO_RESPONSAVEL", "DESC_MODO_TRANSPORTE", "COMPANHIA_TRANSPORTE",
                             "DESC_PORTO_ORIGEM", "DESC_PORTO_DESTINO"})
      campo(name).SetValue(ultima->FieldByName(name).Value());
  } else if (const auto proforma = Consulta(kPortosProforma, {{"codigo_empresa", Campo("CODIGO_EMPRESA").Value()},
                                                               {"numero_proforma", Campo("NUMERO_PROFORMA").Value()}})) {
    campo("PORTO_ORIGEM").SetValue(proforma->FieldByName("PORTO_ORIGEM").Value());
    campo("PORTO_DESTINO").SetValue(proforma->FieldByName("PORTO_DESTINO").Value());
    // The proforma query names its descriptions differently from the invoice, so they are copied
    // one by one instead of by a shared list.
    campo("DESC_PORTO_ORIGEM").SetValue(proforma->FieldByName("DESCRICAO_PORTO_ORIGEM").Value());
    campo("DESC_PORTO_DESTINO").SetValue(proforma->FieldByName("DESCRICAO_PORTO_DESTINO").Value());
  }
  QWidget* numero = ControleInvoice(F_OrdemVendaExportacaoDetalheInvoice, "DBEdit3");
  // The field is unlocked first and locked again below if needed, so a lock from an earlier insert
  // does not stay behind when numbering is manual.
  if (numero) ui::DataAware::Of(numero)->SetReadOnly(false);
  if (Parametro(Q_ParametroExportacao, "NUMERACAO_AUTOMATICA_INVOICE").AsFloat() == 1) {
    // The reference number set above is taken out again. The real number is drawn when the row is
    // posted, so an insert given up does not use one.
    campo("NUMERO_INVOICE").Clear();
    if (numero) ui::DataAware::Of(numero)->SetReadOnly(true);
  }
}

// RecalculaTotalInvoice writes fresh totals to the grid and not to the dataset, so the grid can be
// ahead of the row. They are picked up here before the edit starts, for Q_InvoiceAfterEdit to put
// into the row.
void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceBeforeEdit() {
  const ui::GridRecord record = DTVInvoice->FindRecordByKey(Q_Invoice.FieldByName("ID_INVOICE").Value());
  if (!record.IsValid()) return;
  ValorMoedaVenda = record.Value("VALOR_MOEDA_VENDA");
  ValorMoedaNacional = record.Value("VALOR_MOEDA_NACIONAL");
  ValorFrete = record.Value("VALOR_FRETE");
}

void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterEdit() {
  // The dataset accepts values only once it is in edit state, hence the split between the two
  // handlers. The three columns are not among those written, so this changes what the form shows
  // and nothing in the database.
  Q_Invoice.FieldByName("VALOR_MOEDA_VENDA").SetValue(ValorMoedaVenda);
  Q_Invoice.FieldByName("VALOR_MOEDA_NACIONAL").SetValue(ValorMoedaNacional);
  Q_Invoice.FieldByName("VALOR_FRETE").SetValue(ValorFrete);
  const auto faturado = Consulta(kContainerFaturado, {{"id_invoice", Q_Invoice.FieldByName("ID_INVOICE").Value()}});
  // One billed order among the containers is enough to lock the invoicing company.
  const bool travada = faturado && faturado->FieldByName("QTD").AsInteger() > 0;
  QWidget* empresa = ControleInvoice(F_OrdemVendaExportacaoDetalheInvoice, "DBEdit10");
  // What remains concerns the form's controls, so without them there is nothing left to do.
  if (!empresa) return;
  empresa->setEnabled(!travada);
  // The window colour behind the field shows that it is locked, the normal input colour that it
  // can be changed.
  PintaFundo(empresa, travada ? QPalette::Window : QPalette::Base);
  Habilita(F_OrdemVendaExportacaoDetalheInvoice, "SpeedButton4", !travada);
}

void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceBeforePost() {
  auto campo = [this](const char* name) -> dataset::Field& { return Q_Invoice.FieldByName(name); };
  // For example, 1000.00 at a rate of 5.25 gives 5250.00. The column is a calculated one, so the
  // product is shown until the query is read again.
  campo("VALOR_MOEDA_NACIONAL").SetAsFloat(campo("VALOR_MOEDA_VENDA").AsFloat() * campo("VALOR_TAXA_CAMBIO").AsFloat());
  // The user chooses a description, while the table stores the letter. If no description matches,
  // the letter already in the row stays.
  for (const ModoTransporte& modo : kModosTransporte)
    if (campo("DESC_MODO_TRANSPORTE").AsString() == modo.descricao) campo("MODO_TRANSPORTE").SetAsString(modo.codigo);

  // Numbers are drawn for new invoices alone; an edited one keeps the number it has.
  if (Q_Invoice.State() == dataset::DataSetState::Insert &&
      Parametro(Q_ParametroExportacao, "NUMERACAO_AUTOMATICA_INVOICE").AsFloat() == 1) {
    const std::string numero = SorteiaNumeroInvoice(data::DatabaseSession(), empresaMatriz);
    // Drawing moves the head office's counter on, so the parameters read earlier are out of date.
    // Which query holds them depends on whether the order belongs to the head office itself or to
    // another company.
    if (Campo("CODIGO_EMPRESA").AsFloat() != empresaMatriz)
      Reabre(Q_ParametroMatriz, {{"codigo_empresa_matriz", Variant::Float(empresaMatriz)}});
    else
      Reabre(Q_ParametroExportacao, {{"codigo_empresa", Campo("CODIGO_EMPRESA").Value()}});
    campo("NUMERO_INVOICE").SetAsString(numero);
  }

  if (Q_Invoice.State() == dataset::DataSetState::Edit) {
    bool mudou = false;
    // These are the fields on which the commission depends. They are compared with their values
    // from before the edit, so typing the same value again asks nothing.
    for (const char* name : {"ID_INVOICE", "PERCENTUAL_COMISSAO", "TIPO_COMISSAO", "CODIGO_AGENTE"})
      mudou = mudou || !Igual(campo(name).Value(), campo(name).OldValue());
    if (mudou) {
      Reabre(Q_VerificaPedFaturado,
             {{"id_invoice", campo("ID_INVOICE").Value()}, {"codigo_empresa", Campo("CODIGO_EMPRESA").Value()}});
      // The question comes up when the invoice has a billed container and both order and invoice
      // pay commission. Yes lets the post go on; No gives up the whole edit, not just the
      // commission fields.
      if (!Q_VerificaPedFaturado.IsEmpty() &&
          ui::MessageDlg("Deseja calcular comissão?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) {
        ui::MessageDlg("Operação cancelada pelo Usuário", ui::mtConfirmation, {ui::mbOK});
        // Cancel has to come before Abort: it drops the changes and takes the row out of edit
        // state, whereas Abort leaves the method at once.
        Q_Invoice.Cancel();
        dataset::Abort();
      }
    }
  }

  // Describes one party to check: the invoice field with its code, the table and key column where
  // it is looked up, and the message shown when it is inactive.
  struct Parte {
    const char* campo;
    const char* tabela;
    const char* chave;
    const char* mensagem;
  };
  static constexpr Parte kPartes[] = {
      {"CODIGO_AGENTE", "duvka_fin.representante", "codigo_representante",
       "Atenção! Esse Comag encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"CODIGO_DESPACHANTE", "duvka_mat.fornecedor", "codigo_fornecedor",
       "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
  };
  for (const Parte& parte : kPartes) {
    const dataset::Field& codigo = campo(parte.campo);
    // An empty code and 0 both mean that the invoice has no such party, so there is nothing to
    // check.
    if (Vazio(codigo) || codigo.AsFloat() == 0) continue;
    if (!ParteAtiva(parte.tabela, parte.chave, codigo.Value())) {
      ui::MessageDlg(parte.mensagem, ui::mtError, {ui::mbOK});
      // The post stops at the first inactive party. With both inactive the user sees the agent's
      // message first, and the dispatcher's on the next try.
      dataset::Abort();
    }
  }
}

// ApplyUpdates sends the cached change to the database and CommitUpdates then clears it from the
// cache. In this order a failed write does not reach the second call, and the change is not taken
// as done.
void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterPost() {
  Q_Invoice.ApplyUpdates();
  Q_Invoice.CommitUpdates();
}

// A deletion is cached like any other change, so it needs the same two calls to reach the
// database.
void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterDelete() { Q_InvoiceAfterPost(); }

void TF_OrdemVendaExportacaoDetalhe::Q_InvoiceAfterScroll() { AjustaRotulosModoTransporte(); }

void TF_OrdemVendaExportacaoDetalhe::AjustaRotulosModoTransporte() {
  // The query can scroll before the view is created or while it is being closed; there are no
  // columns or values to work with then.
  if (!DTVInvoice || !Q_Invoice.Active()) return;
  DTVInvoice->ColumnByField("NOME_NAVIO")->SetWidth(110);
  // An empty list gives an empty mode that matches no entry, so the captions stay as they were.
  const std::string modo = Q_Invoice.IsEmpty() ? std::string() : Q_Invoice.FieldByName("MODO_TRANSPORTE").AsString();
  for (const ModoTransporte& each : kModosTransporte) {
    if (modo != each.codigo) continue;
    // A column has one caption for the whole grid, so it follows the current invoice: on a road
    // invoice the ship column reads "No. Veículo" for the other rows too.
    DTVInvoice->ColumnByField("NOME_NAVIO")->SetCaption(each.navio);
    DTVInvoice->ColumnByField("NUMERO_BL")->SetCaption(each.numeroBl);
    DTVInvoice->ColumnByField("DATA_BL")->SetCaption(each.dataBl);
    // Visibility is set both ways, so the column hidden for a road invoice comes back on moving to
    // a sea or air one.
    DTVInvoice->ColumnByField("DEAD_LINE_CARGA")->SetVisible(each.deadLine);
  }
}

// Refreshes the current invoice's totals in the grid without reading the invoice query again,
// which would lose the place in the list.
void TF_OrdemVendaExportacaoDetalhe::RecalculaTotalInvoice() {
  const auto total = Consulta(
      kTotalInvoice, {{"id_invoice", Q_Invoice.FieldByName("ID_INVOICE").Value()},
                      {"utiliza_valor_base_fob",
                       Variant::Integer(Parametro(Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB").AsInteger())}});
  const ui::GridRecord record = DTVInvoice->FindRecordByKey(Q_Invoice.FieldByName("ID_INVOICE").Value());
  if (!total || !record.IsValid()) return;
  const double valorTotal = total->FieldByName("valor_total").AsFloat();
  const double valorNota = total->FieldByName("valor_total_nf").AsFloat();
  // The notes' value wins as soon as there is one: notes of 5300.00 are shown as they are, while
  // without notes 1000.00 at a rate of 5.25 gives 5250.00.
  const double nacional = valorNota > 0 ? valorNota : valorTotal * Q_Invoice.FieldByName("VALOR_TAXA_CAMBIO").AsFloat();
  // These are display values in the grid. The dataset is not put into edit state, so no post and
  // none of its checks are set off; the next edit takes them over in Q_InvoiceBeforeEdit.
  DTVInvoice->SetDisplayValue(record, DTVInvoice->ColumnByField("VALOR_MOEDA_VENDA"), Variant::Float(valorTotal));
  DTVInvoice->SetDisplayValue(record, DTVInvoice->ColumnByField("VALOR_MOEDA_NACIONAL"), Variant::Float(nacional));
  DTVInvoice->SetDisplayValue(record, DTVInvoice->ColumnByField("VALOR_FRETE"), total->FieldByName("valor_frete").Value());
}

// The record is kept because the key handler is given a key and nothing about the row.
void TF_OrdemVendaExportacaoDetalhe::DTVInvoiceCanFocusRecord(const ui::GridRecord& ARecord) { RecordInvoice = ARecord; }

// Left collapses and Right expands the record that last took the focus, with
// every level below it.
void TF_OrdemVendaExportacaoDetalhe::DTVInvoiceKeyDown(int& Key) {
  // The kept record may be unset or belong to rows since read again. A failure to fold it is
  // dropped here, so the arrow key then has no effect.
  try {
    if (Key == Qt::Key_Left) RecordInvoice.Collapse(true);
    if (Key == Qt::Key_Right) RecordInvoice.Expand(true);
  } catch (const std::exception&) {
  }
}

}  // namespace duvka::exportorder
