/*
 * Edits one invoice of an export order directly on the order editor's Q_Invoice, so typing,
 * searches and defaults change the editor's dataset and not a copy. The constructor binds the
 * controls once; FormShow then reloads the data around the current invoice, applies the
 * integration parameters and fills in a missing agent. A search button stores the chosen code and
 * runs the exit handler of its edit, which looks up the name, so typed and searched codes take the
 * same path. Totals are calculated by Q_Total from the grid footers, and some tabs load their data
 * when they are entered.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"

#include <QApplication>
#include <tuple>
#include <utility>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/sql/Quoting.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

constexpr const char* kOrdemVenda =
    "SELECT /*PRG #7309*/\n"
    "       (e.codigo_empresa || ' - ' || e.razao_social) empresa,\n"
    "       o.codigo_empresa,\n"
    "       o.id_ordem_venda,\n"
    "       o.descricao,\n"
    "       o.numero_referencia_frigorifico,\n"
    "       o.numero_referencia_cliente,\n"
    "       o.shipping_marks\n"
    "  from duvka_ven.ordem_venda o,\n"
    "       duvka_fis.empresa e\n"
    " where o.codigo_empresa = e.codigo_empresa\n"
    "   and o.id_ordem_venda = :id_ordem_venda";

// A fixed list, selected from DUAL. The quoted aliases are the column names that DBLookupComboBox1
// is given in SetList, so both places must change together; the code chosen goes into
// TIPO_DECLARACAO_EXP.
constexpr const char* kTipoExportacaoInvoice =
    "SELECT 0 \"Código\", 'Declaração de Exportação' \"Descrição\" FROM DUAL\n"
    "UNION ALL SELECT 1, 'Declaração Simplificada de Exportação' FROM DUAL\n"
    "UNION ALL SELECT 2, 'Declaração Única de Exportação' FROM DUAL";

// With an invoice of 10000, advances of 2000, a commission of 5 percent and applications of 3000,
// the net value is 8000, the commission 400, the total 7600 and the balance 4600. A null operand
// makes its whole expression null, which NVL shows as 0: without a percentage the net value is
// still 8000, but commission, total and balance are 0.
constexpr const char* kTotal =
    "SELECT NVL(:valor_adiantamento,0) valor_adiantamento,\n"
    "       NVL((:valor_invoice - :valor_adiantamento),0) valor_liquido,\n"
    "       NVL(((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100)),0) valor_comissao,\n"
    "       NVL((\n"
    "            (:valor_invoice - :valor_adiantamento) -\n"
    "            ((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100))\n"
    "           ),0) valor_total,\n"
    "       NVL((\n"
    "            (:valor_invoice - :valor_adiantamento) -\n"
    "            ((:valor_invoice - :valor_adiantamento) * (:percentual_comissao / 100)) -\n"
    "            (:valor_aplicacao)\n"
    "          ),0) valor_saldo\n"
    "  FROM DUAL";

// Containers reach their orders in two ways, one for each half of the union: through the items
// listed in container_produto, or through the order number on the container itself, which brings
// in all items of that order. The outer DISTINCT drops rows that both halves return. The outer
// join to nota_saida keeps orders that have no such note yet. Both halves must select the same
// columns in the same order, and kColunasPedido names the ones shown.
constexpr const char* kPedidosGerados =
    "SELECT DISTINCT /*PRG #7309*/ *\n"
    " FROM(\n"
    "      SELECT c.id_container, c.numero_container, ns.nota_saida, p.data_emissao, p.sequencial_romaneio, "
    "cp.codigo_empresa,  cp.sequencial_pedido, rep.codigo_representante, rep.razao_social "
    "razao_social_representante, "
    "cl.codigo_cliente, cl.razao_social razao_social_cliente, cp.sequencial_item_pedido, "
    "cp.sequencial_produto, "
    "pr.codigo_produto, pr.descricao descricao_produto, ip.quantidade, ip.quantidade_expedido, "
    "ip.quantidade_peso, "
    "ip.tipo_unidade_medida\n"
    "        FROM duvka_ven.produto pr,\n"
    "             duvka_ven.item_pedido ip,\n"
    "             duvka_mat.nota_saida ns,\n"
    "             duvka_fin.cliente cl,\n"
    "             duvka_fin.representante rep,\n"
    "             duvka_ven.pedido p,\n"
    "             duvka_ven.container_produto cp,\n"
    "             duvka_ven.container c,\n"
    "             duvka_ven.invoice i\n"
    "       WHERE i.id_invoice              = c.id_invoice\n"
    "         AND c.id_container            = cp.id_container\n"
    "         AND cp.sequencial_pedido      = p.sequencial_pedido\n"
    "         AND p.sequencial_pedido       = ip.sequencial_pedido\n"
    "         AND ip.sequencial_item_pedido = cp.sequencial_item_pedido\n"
    "         AND p.sequencial_pedido       = ns.sequencial_pedido(+)\n"
    "         AND ip.sequencial_produto     = pr.sequencial_produto\n"
    "         AND p.codigo_cliente          = cl.codigo_cliente\n"
    "         AND p.codigo_representante    = rep.codigo_representante\n"
    "         AND i.id_invoice              = :ID_INVOICE\n"
    "      UNION ALL\n"
    "      SELECT c.id_container, c.numero_container, ns.nota_saida, p.data_emissao, p.sequencial_romaneio, "
    "p.codigo_empresa, c.sequencial_pedido, rep.codigo_representante, rep.razao_social "
    "razao_social_representante, "
    "cl.codigo_cliente, cl.razao_social razao_social_cliente, ip.sequencial_item_pedido, "
    "ip.sequencial_produto, "
    "pr.codigo_produto, pr.descricao descricao_produto, ip.quantidade, ip.quantidade_expedido, "
    "ip.quantidade_peso, "
    "ip.tipo_unidade_medida\n"
    "        FROM duvka_mat.nota_saida ns,\n"
    "             duvka_fin.cliente cl,\n"
    "             duvka_fin.representante rep,\n"
    "             duvka_ven.pedido p,\n"
    "             duvka_ven.produto pr,\n"
    "             duvka_ven.item_pedido ip,\n"
    "             duvka_ven.container c,\n"
    "             duvka_ven.invoice i\n"
    "       WHERE i.id_invoice           = c.id_invoice\n"
    "         AND p.sequencial_pedido    = ns.sequencial_pedido(+)\n"
    "         AND c.sequencial_pedido    = p.sequencial_pedido\n"
    "         AND p.sequencial_pedido    = ip.sequencial_pedido\n"
    "         AND ip.sequencial_produto  = pr.sequencial_produto\n"
    "         AND p.codigo_cliente       = cl.codigo_cliente\n"
    "         AND p.codigo_representante = rep.codigo_representante\n"
    "         AND i.id_invoice           = :ID_INVOICE\n"
    "     )\n"
    "ORDER BY data_emissao";

constexpr const char* kSituacaoInvoice =
    "SELECT /*PRG #7309*/ i.id_situacao_invoice, s.descricao   FROM duvka_ven.invoice i                "
    ",duvka_ven.situacao_invoice s  WHERE i.id_invoice          = :id_invoice              AND "
    "i.id_situacao_invoice = s.id_situacao_invoice ";

// Ends at the equals sign on purpose: SpeedButton1Click appends the invoice's transport mode as a
// literal. kPesquisaPorto is completed in the same way by the two port searches, so nothing may be
// added after the condition.
constexpr const char* kPesquisaCompanhia =
    "SELECT /*PROG# 7309*/ c.Id_Companhia_Transporte \"Código\", c.descricao \"Companhia de Transporte\" "
    "FROM "
    "duvka_ven.companhia_transporte c WHERE c.tipo = ";
constexpr const char* kPesquisaPorto =
    "SELECT /*PROG# 7309*/ c.sequencial_porto \"Código\", c.descricao \"Porto\" FROM duvka_ven.porto c WHERE "
    "c.modo_transporte = ";
constexpr const char* kPesquisaDespachante =
    "SELECT /*PRG# 7309*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\" FROM "
    "duvka_mat.fornecedor F, "
    "duvka_ven.v_entidade e where F.id_entidade = e.id_entidade ";
// Lists the companies for which permissao_empresa returns 1. The filter belongs to the search
// alone: a code typed into DBEdit10 is looked up by DBEdit10Exit without it.
constexpr const char* kPesquisaEmpresa =
    "select /*PROG# 7309*/ codigo_empresa, razao_social from duvka_fis.empresa where "
    "duvka.permissao_empresa(empresa.codigo_empresa) = 1 order by razao_social";
constexpr const char* kPesquisaAgente =
    "SELECT /*PRG# 7313*/ R.codigo_representante \"Código\", R.razao_social \"Razão Social\"  FROM "
    "duvka_fin.representante R, duvka_ven.v_entidade e where r.id_entidade = e.id_entidade  ORDER BY "
    "razao_social ";

// BuscaAgentePadrao appends the company code as a quoted literal, so the text must end with the
// open condition.
constexpr const char* kAgentePadrao =
    "SELECT codigo_agente_padrao             FROM duvka_ven.parametro_exportacao  where codigo_empresa = ";

constexpr const char* kDespachanteInativo =
    "Atenção! Esse Despachante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
constexpr const char* kAgenteInativo =
    "Atenção! Esse Comag encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// Captions by transport mode: carrier, origin, destination, vehicle,
// document number and date, and whether "Dead Line Carga" shows.
struct RotulosModo {
  // Compared with the invoice's MODO_TRANSPORTE. A mode without a row here leaves the captions as
  // they were.
  const char* modo;
  const char* companhia;
  const char* origem;
  const char* destino;
  const char* veiculo;
  const char* numero;
  const char* data;
  bool deadLine;
};

constexpr RotulosModo kRotulosModo[] = {
    {"M", "Companhia Marítima", "Porto Origem", "Porto Destino", "Navio", "Número BL", "Data BL", true},
    {"A", "Companhia Aérea", "Aeroporto Origem", "Aeroporto Destino", "No. Vôo", "Número AWB", "Data AWB",
     true},
    {"R", "Transportadora", "Local Embarque", "Local Desembarque", "No. Veículo", "Número Doc. Transporte",
     "Data Doc. Transporte", false},
};

// The code and description that a click on the transport mode writes into the invoice. The entries
// stand in the order of the radio group's items, because cxDBRadioGroup1Click uses the item's
// position as the index.
struct ModoTransporte {
  const char* codigo;
  const char* descricao;
};
constexpr ModoTransporte kModos[] = {{"M", "Marítimo"}, {"A", "Aéreo"}, {"R", "Rodoviário"}};

// Position of "Sem Comissão" among the items of RadioGroupTipoComissao, counted from 0. It must
// follow if the items given in the constructor are reordered.
constexpr int kSemComissao = 2;


// One column of the generated orders' grid. The band is an index into the view's Bands: 0 is the
// band without a caption and 1 is "Expedido", which is how two columns can both be titled "Qtd".
struct ColunaPedido {
  const char* campo;
  const char* titulo;
  int banda;
};
// The order matters beyond the display: PreparaPedidosGerados groups the grid by the first three
// entries, so a column put before them would change the grouping.
constexpr ColunaPedido kColunasPedido[] = {
    {"NUMERO_CONTAINER", "N° Container", 0},
    {"SEQUENCIAL_ROMANEIO", "Romaneio", 0},
    {"SEQUENCIAL_PEDIDO", "N° Pedido", 0},
    {"CODIGO_EMPRESA", "Empresa", 0},
    {"NOTA_SAIDA", "NF", 0},
    {"DATA_EMISSAO", "Data Emissão Ped", 0},
    {"CODIGO_CLIENTE", "Cliente", 0},
    {"RAZAO_SOCIAL_CLIENTE", "Razão Social Cliente", 0},
    {"CODIGO_REPRESENTANTE", "Agente", 0},
    {"RAZAO_SOCIAL_REPRESENTANTE", "Razão Social Agente", 0},
    {"CODIGO_PRODUTO", "Produto", 0},
    {"DESCRICAO_PRODUTO", "Descrição Produto", 0},
    {"TIPO_UNIDADE_MEDIDA", "Und", 0},
    {"QUANTIDADE", "Qtd", 0},
    {"QUANTIDADE_EXPEDIDO", "Qtd", 1},
    {"QUANTIDADE_PESO", "Peso", 1},
};

}  // namespace

// setupUi creates the controls, so it runs before anything that binds or fills them. The queries
// get their SQL here but are opened later, since their parameters depend on the invoice being
// shown.
TF_OrdemVendaExportacaoDetalheInvoice::TF_OrdemVendaExportacaoDetalheInvoice(
    TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor),
      Q_OrdemVenda(&data::DatabaseSession(), "Q_OrdemVenda"),
      Q_TipoExportacao(&data::DatabaseSession(), "Q_TipoExportacao"),
      Q_Total(&data::DatabaseSession(), "Q_Total"),
      Q_PedidosGerados(&data::DatabaseSession(), "Q_PedidosGerados"),
      Q_Adiantamento(&data::DatabaseSession(), "Q_Adiantamento"),
      Q_Aplicacao(&data::DatabaseSession(), "Q_Aplicacao"),
      Q_InvoiceEnvioBanco(&data::DatabaseSession(), "Q_InvoiceEnvioBanco"),
      Q_DespesasPrevisao(&data::DatabaseSession(), "Q_DespesasPrevisao"),
      Q_NotasDespesa(&data::DatabaseSession(), "Q_NotasDespesa"),
      Q_Despesas(&data::DatabaseSession(), "Q_Despesas"),
      Q_OrdemVendaHistorico(&data::DatabaseSession(), "Q_OrdemVendaHistorico"),
      Q_Proforma(&data::DatabaseSession(), "Q_Proforma"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheInvoice");
  setWindowTitle("Detalhes Invoice");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(900, 640);

  Q_OrdemVenda.SQL.SetText(kOrdemVenda);
  Q_TipoExportacao.SQL.SetText(kTipoExportacaoInvoice);
  Q_Total.SQL.SetText(kTotal);
  // Set on opening because AtualizaTotais reopens the query whenever the totals are recalculated,
  // and the formats have to be there each time.
  Q_Total.AfterOpen = [](dataset::DataSet& total) {
    for (const char* field :
         {"VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_COMISSAO", "VALOR_TOTAL", "VALOR_SALDO"})
      total.FieldByName(field).DisplayFormat = ",0.00";
  };
  cxDBRadioGroup1->setTitle("Modo de Transporte");
  // Captions and stored values are matched by position: "Aéreo" stores A. Both lists, and kModos
  // with them, must keep the same order.
  cxDBRadioGroup1->SetItems({"Marítimo", "Aéreo", "Rodoviário"}, {"M", "A", "R"}, 3);
  RadioGroupTipoComissao->setTitle("Tipo");
  RadioGroupTipoComissao->SetItems(
      {"Conta Gráfica", "Remeter", "Sem Comissão", "Pago em Território Nacional", "Deduzido da Fatura"},
      {"G", "R", "S", "P", "D"}, 2);
  DBLookupComboBox1->SetList(&DS_TipoExportacao, "Código", "Descrição");
  BindControls();
  PreparaPedidosGerados();
  PreparaContratos();
  PreparaEnvioBanco();
  PreparaDespesas();
  PreparaHistorico();
  PreparaProformas();
  ConnectHandlers();
  SetActiveControl(DBEdit3);
}

void TF_OrdemVendaExportacaoDetalheInvoice::BindControls() {
  struct Ligacao {
    QWidget* control;
    const char* field;
  };
  // These controls write to the editor's own invoice row. The second group below shows names and
  // values of that same row, among them the names that BuscaNome stores after a code is entered.
  ui::DataSource* invoice = &editor_.DS_Invoice;
  const Ligacao editaveis[] = {
      {DBEdit3, "NUMERO_INVOICE"},
      {DBEdit1, "NUMERO_RESERVA"},
      {cxDBRadioGroup1, "MODO_TRANSPORTE"},
      {DBEdit2, "ID_COMPANHIA_TRANSPORTE"},
      {DBEdit4, "PORTO_ORIGEM"},
      {DBEdit5, "PORTO_DESTINO"},
      {DBEdit6, "NOME_NAVIO"},
      {DBDateEdit1, "DEAD_LINE_CARGA"},
      {DBEdit7, "NUMERO_BL"},
      {DBDateEdit2, "DATA_BL"},
      {DBDateEdit3, "DATA_EXPECTATIVA_SAIDA"},
      {DBDateEdit4, "DATA_EXPECTATIVA_CHEGADA"},
      {DBDateEdit5, "DEAD_LINE_DRAFT"},
      {DBDateEdit6, "DATA_ENTREGA_DOCUMENTO"},
      {DBEdit8, "VALOR_PREVISTO"},
      {DBEdit9, "CODIGO_DESPACHANTE"},
      {DBEdit10, "CODIGO_EMPRESA_FATURAMENTO"},
      {DBMemo1, "OBSERVACAO"},
      {DBEdit11, "NUMERO_DECLARACAO_EXP"},
      {DBLookupComboBox1, "TIPO_DECLARACAO_EXP"},
      {DBDateEdit7, "DATA_DECLARACAO_EXP"},
      {DBDateEdit8, "DATA_AVERBACAO_SD"},
      {DBEdit12, "NUMERO_RUC"},
      {DBEdit13, "PERCENTUAL_COMISSAO"},
      {RadioGroupTipoComissao, "TIPO_COMISSAO"},
      {DBMemo2, "DADOS_BANCO_COMISSAO"},
      {DBEdit14, "CODIGO_AGENTE"},
      {DBDateEdit9, "DATA_APROVACAO_DOCUMENTO"},
      {DBDateEdit10, "DATA_ASSINATURA_DOCUMENTO"},
  };
  for (const Ligacao& each : editaveis) ui::DataAware::Of(each.control)->Bind(invoice, each.field);
  const Ligacao nomes[] = {
      {dbtCompanhia, "COMPANHIA_TRANSPORTE"},
      {dbtPortoOrigem, "DESC_PORTO_ORIGEM"},
      {dbtPortoDestino, "DESC_PORTO_DESTINO"},
      {dbtDespachante, "RAZAO_SOCIAL_DESPACHANTE"},
      {dbtEmpresaFaturamento, "DESC_EMPRESA_FATURAMENTO"},
      {dbtSituacao, "DESCRICAO_SITUACAO"},
      {dbtFrete, "VALOR_FRETE"},
      {dbtValorMoedaVenda, "VALOR_MOEDA_VENDA"},
      {dbtAgente, "RAZAO_SOCIAL"},
  };
  for (const Ligacao& each : nomes) ui::DataAware::Of(each.control)->Bind(invoice, each.field);
  // The order's heading is read through this form's Q_OrdemVenda, which FormShow reopens for the
  // order of the current invoice.
  const Ligacao ordem[] = {
      {dbtOrdem, "ID_ORDEM_VENDA"},
      {dbtOrdemDescricao, "DESCRICAO"},
      {dbtOrdemEmpresa, "EMPRESA"},
      {dbtRefFrigorifico, "NUMERO_REFERENCIA_FRIGORIFICO"},
      {dbtRefCliente, "NUMERO_REFERENCIA_CLIENTE"},
      {dbtShippingMarks, "SHIPPING_MARKS"},
  };
  for (const Ligacao& each : ordem) ui::DataAware::Of(each.control)->Bind(&DS_OrdemVenda, each.field);
  // Calculated values, bound to the result of kTotal and not to the invoice; they change when
  // AtualizaTotais runs.
  const Ligacao totais[] = {
      {dbtAdiantamento, "VALOR_ADIANTAMENTO"},
      {dbtValorLiquido, "VALOR_LIQUIDO"},
      {dbtComissao, "VALOR_COMISSAO"},
      {dbtValorTotal, "VALOR_TOTAL"},
      {dbtSaldo, "VALOR_SALDO"},
  };
  for (const Ligacao& each : totais) ui::DataAware::Of(each.control)->Bind(&DS_Total, each.field);
}

void TF_OrdemVendaExportacaoDetalheInvoice::ConnectHandlers() {
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { FormKeyDown(key); };
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Grava->OnClick([this] { B_GravaClick(); });
  B_Sair->OnClick([this] { B_SairClick(); });
  QObject::connect(PageControl1, &QTabWidget::currentChanged, this,
                   dataset::Dispatched([this] { PageControl1Change(); }));
  cxDBRadioGroup1->OnClick = [this] { cxDBRadioGroup1Click(); };
  RadioGroupTipoComissao->OnChange = [this] { RadioGroupTipoComissaoPropertiesChange(); };

  struct Saida {
    ui::DBEdit* edit;
    ui::SpeedButton* button;
    void (TF_OrdemVendaExportacaoDetalheInvoice::*exit)();
    void (TF_OrdemVendaExportacaoDetalheInvoice::*click)();
  };
  using F = TF_OrdemVendaExportacaoDetalheInvoice;
  // Joins each code edit to its search button and handlers. The numbers do not run in parallel:
  // DBEdit9 goes with SpeedButton5 and DBEdit10 with SpeedButton4. FormKeyDown repeats the same
  // pairs for F3, so a new code edit has to be added in both.
  for (const Saida& each : {Saida{DBEdit2, SpeedButton1, &F::DBEdit2Exit, &F::SpeedButton1Click},
                            Saida{DBEdit4, SpeedButton2, &F::DBEdit4Exit, &F::SpeedButton2Click},
                            Saida{DBEdit5, SpeedButton3, &F::DBEdit5Exit, &F::SpeedButton3Click},
                            Saida{DBEdit9, SpeedButton5, &F::DBEdit9Exit, &F::SpeedButton5Click},
                            Saida{DBEdit10, SpeedButton4, &F::DBEdit10Exit, &F::SpeedButton4Click},
                            Saida{DBEdit14, SpeedButton6, &F::DBEdit14Exit, &F::SpeedButton6Click}}) {
    // The member pointers are copied into the lambdas because the list being walked is a temporary
    // that is gone once the loop ends.
    each.edit->OnExit = [this, exit = each.exit] { (this->*exit)(); };
    each.button->OnClick([this, click = each.click] { (this->*click)(); });
  }
}

// Builds the grid of orders generated for the invoice. It is for viewing: editing, inserting,
// appending and deleting are switched off for the view, and editing again for each column. The
// query is left closed until its tab is entered.
void TF_OrdemVendaExportacaoDetalheInvoice::PreparaPedidosGerados() {
  Q_PedidosGerados.SQL.SetText(kPedidosGerados);
  DTVPedidosGerados = cxGridPedidosGerados->AddView("DTVPedidosGerados", &DS_PedidosGerados);
  DTVPedidosGerados->Bands = {"", "Expedido"};
  DTVPedidosGerados->OptionsData.Editing = DTVPedidosGerados->OptionsData.Inserting = false;
  DTVPedidosGerados->OptionsData.Appending = DTVPedidosGerados->OptionsData.Deleting = false;
  int grupo = 0;
  for (const ColunaPedido& coluna : kColunasPedido) {
    ui::ViewColumn* added = DTVPedidosGerados->AddColumn(QString("DTVPedidosGerados") + coluna.campo,
                                                         coluna.campo, coluna.titulo);
    added->Band = coluna.banda;
    added->SetEditing(false);
    // Gives group indexes 0, 1 and 2 to the first three columns, so rows are nested by container,
    // then by romaneio, then by order number; the rest stay ordinary columns.
    if (grupo < 3) added->SetGroupIndex(grupo++);
  }
  for (const char* campo : {"QUANTIDADE", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
    DTVPedidosGerados->ColumnByField(campo)->Properties.DisplayFormat = ",0.000;- ,0.000";
}

// Field of the editor's current invoice row. Reads and writes through it act on the same dataset
// that the controls are bound to.
dataset::Field& TF_OrdemVendaExportacaoDetalheInvoice::Invoice(const char* field) const {
  return editor_.Q_Invoice.FieldByName(field);
}

// Field of the order itself, taken from the editor's MainTable, which is not the MainTable of this
// form.
dataset::Field& TF_OrdemVendaExportacaoDetalheInvoice::Ordem(const char* field) const {
  return editor_.MainTable->FieldByName(field);
}

Variant TF_OrdemVendaExportacaoDetalheInvoice::ParametroExportacao(const char* column) const {
  return Parametro(editor_.Q_ParametroExportacao, column);
}

// The form is used again for one invoice after another, so everything that depends on the current
// row or on the parameters is set anew here, including the states that an earlier showing may have
// changed.
void TF_OrdemVendaExportacaoDetalheInvoice::FormShow() {
  TF_DetailGrid5::FormShow();
  lblValorMoedaVenda->setText("Valor (" + QString::fromStdString(Ordem("CIFRA_MOEDA").AsString()) + ")");
  atualiza_labels();
  ReabreContratos();
  Reabre(Q_OrdemVenda, {{"id_ordem_venda", Invoice("ID_ORDEM_VENDA").Value()}});
  ReabreDespesas();
  ReabreProformas();
  Q_TipoExportacao.Close();
  Q_TipoExportacao.Open();
  // Reads the footers of the grids and counts a closed dataset as 0, so it comes after the calls
  // that reopen the data.
  AtualizaTotais();
  const bool automatica = ParametroExportacao("NUMERACAO_AUTOMATICA_INVOICE").AsFloat() == 1;
  Trava(DBEdit3, automatica, QPalette::Button);
  AplicaIntegracao();
  HabilitaContratos();
  // When proformas are in use, a port that is already filled in is locked together with its search
  // button, while an empty one can still be chosen. Otherwise both ports are enabled explicitly,
  // because the previous showing may have locked them.
  if (ParametroExportacao("UTILIZA_PROFORMA").AsFloat() == 1) {
    for (const auto& [edit, botao, campo] : {std::tuple{DBEdit4, SpeedButton2, "PORTO_ORIGEM"},
                                             std::tuple{DBEdit5, SpeedButton3, "PORTO_DESTINO"}}) {
      const bool livre = Vazio(Invoice(campo));
      edit->setEnabled(livre);
      botao->setEnabled(livre);
    }
  } else {
    for (QWidget* control : std::initializer_list<QWidget*>{DBEdit4, SpeedButton2, DBEdit5, SpeedButton3})
      control->setEnabled(true);
  }
  // Filling in the agent writes to the invoice, so it is left out for a user who may not change
  // it.
  if (Permite(forms::RecordChange::Update)) AgentePadrao();
}

// The invoice's agent: the order's, else the company's default agent.
void TF_OrdemVendaExportacaoDetalheInvoice::AgentePadrao() {
  // An agent already on the invoice is kept, so showing the form again does not replace a choice.
  if (!Vazio(Invoice("CODIGO_AGENTE"))) return;
  const QString agenteOrdem = editor_.DBEdit12->text().trimmed();
  if (!agenteOrdem.isEmpty()) {
    Invoice("CODIGO_AGENTE").SetAsString(agenteOrdem.toStdString());
    // Looks up the name as if the code had been typed. It also refuses an inactive agent with a
    // message and an abort, in which case the company's default below is not tried.
    DBEdit14Exit();
  }
  if (!Vazio(Invoice("CODIGO_AGENTE"))) return;
  Invoice("CODIGO_AGENTE").SetAsInteger(BuscaAgentePadrao(Ordem("CODIGO_EMPRESA").AsString()));
  // BuscaAgentePadrao answers 0 when the company has no default. The 0 has just been stored and is
  // read back through the bound edit; it is cleared again, name included, so that it does not stay
  // on the invoice as an agent code.
  if (DBEdit14->text().trimmed() == "0") {
    Invoice("CODIGO_AGENTE").Clear();
    Invoice("RAZAO_SOCIAL").Clear();
    ui::MessageDlg("Agente Padrão não parametrizado no Parametros de Exportação!", ui::mtConfirmation,
                   {ui::mbOK});
  } else {
    DBEdit14Exit();
  }
}

// Integration off: everything may be changed. On: invoice editing and
// contract editing each by their own parameter; the grids are read-only
// while the invoice may not be changed.
void TF_OrdemVendaExportacaoDetalheInvoice::AplicaIntegracao() {
  const double integracao = ParametroExportacao("UTILIZA_INTEGRACAO_OSGT").AsFloat();
  const bool integrada = integracao == 1;
  // Is 1 while the integration is on and 0 otherwise. B_SairClick reads it: with the integration
  // on, leaving the form does not store the invoice by itself.
  Parametro_OSGT = integrada ? integracao : 0;
  const bool editaInvoice = PermiteEditarInvoice();
  // The contract buttons do not follow the invoice's permission: with the integration on, a
  // company can have contracts open to change while the invoice is locked, or the reverse.
  const bool editaContrato = !integrada || ParametroExportacao("OSGT_PERMITE_EDITAR_CONTRATO").AsFloat() == 1;
  for (QWidget* control : std::initializer_list<QWidget*>{B_Novo, B_Grava, TabSheet1, TabSheet2})
    control->setEnabled(editaInvoice);
  for (QAction* item : {Novo1, Grava1}) item->setEnabled(editaInvoice);
  for (ui::PopupMenu* menu : {PopupMenu2, PopupMenuAplicacao, PopupMenuEnvio})
    if (menu) menu->setEnabled(editaInvoice);
  for (QWidget* control :
       std::initializer_list<QWidget*>{btnIncluirAdiantamentoContrato, btnExcluirAdiantamentoContrato,
                                       btnIncluirAplicacoesContrato, btnExcluirAplicacoesContrato})
    control->setEnabled(editaContrato);
  for (QWidget* control : std::initializer_list<QWidget*>{b_adiciona, b_exclui, btnInserirDespesasPrevisao,
                                                          btnExcluirDespesasPrevisao, b_Add_Documento,
                                                          b_exl_Documento})
    control->setEnabled(editaInvoice);
  // Adds to the disabled controls above: the grids can still be opened and read but not changed.
  // They become editable again when the next showing permits it.
  for (ui::GridView* view : {DTVAdiantamento, DTVAplicacao, DTVPedidosGerados, DTVEnvioBanco})
    if (view) view->SetReadOnly(!editaInvoice);
}

bool TF_OrdemVendaExportacaoDetalheInvoice::PermiteEditarInvoice() const {
  // Integration off gives true whatever the second parameter holds. With it on, only a 1 in
  // OSGT_PERMITE_EDITAR_INVOICE gives true.
  return ParametroExportacao("UTILIZA_INTEGRACAO_OSGT").AsFloat() != 1 ||
         ParametroExportacao("OSGT_PERMITE_EDITAR_INVOICE").AsFloat() == 1;
}

// Each showing starts on "Geral"; coming back from a message keeps the tab.
void TF_OrdemVendaExportacaoDetalheInvoice::FormActivate() {
  RecordProtocol::FormActivate();
  // The exchange reads the flag and clears it in one step, so the first activation after a close
  // selects the tab and later ones leave it alone. FormClose sets the flag again.
  if (std::exchange(abaInicialPendente, false)) PageControl1->SetActivePage(TabSheet1);
}

void TF_OrdemVendaExportacaoDetalheInvoice::FormClose(ui::CloseAction& Action) {
  RecordProtocol::FormClose(Action);
  // The base can refuse the close. The form then stays in use, so its loaded orders and its
  // current tab must not be reset.
  if (Action == ui::caNone) return;
  // PageControl1Change loads the generated orders only while this query is closed. Left open, it
  // would show this invoice's orders for the next one.
  Q_PedidosGerados.Close();
  abaInicialPendente = true;
}

void TF_OrdemVendaExportacaoDetalheInvoice::B_GravaClick() {
  // Takes the focus off the current edit before the base starts saving. B_NovoClick and
  // B_SairClick keep the same order.
  SetActiveControl(nullptr);
  RecordProtocol::B_GravaClick();
}

void TF_OrdemVendaExportacaoDetalheInvoice::B_NovoClick() {
  SetActiveControl(nullptr);
  RecordProtocol::B_NovoClick();
}

// What "Sair" stores goes through the rights check, as a save does. After a
// refusal, "Sair" leaves through the base close: one question, and after
// another user's change nothing is written.
void TF_OrdemVendaExportacaoDetalheInvoice::B_SairClick() {
  SaiConferindo([this] {
    // If another user has changed the record, the step ends before anything is written.
    if (AlteradoPorOutro() != dataset::AnotherUsersChange::None) return;
    SetActiveControl(nullptr);
    // Stores the invoice only with the integration off, a row really in editing and the right to
    // update. In the other cases this step writes nothing and leaving goes on.
    if (Parametro_OSGT != 0 || !Editing(editor_.Q_Invoice) || !Permite(forms::RecordChange::Update)) return;
    try {
      // Post ends the editing of the row, and ApplyUpdates then sends the change to the database.
      // Their order cannot be swapped, as an unposted row is not yet among the pending updates.
      editor_.Q_Invoice.Post();
      editor_.Q_Invoice.ApplyUpdates();
    } catch (const dataset::ERecordChanged& error) {
      RecusaAlteradoPorOutro(error);
    }
  });
}

// The tabs differ in when they load. The generated orders are read once per showing, on the first
// visit, and keep their rows until FormClose; TabSheet4 and TabSheet5 are reloaded on every visit;
// TabSheet7 returns to its expected expenses page.
void TF_OrdemVendaExportacaoDetalheInvoice::PageControl1Change() {
  if (PageControl1->ActivePage() == TabSheet6 && !Q_PedidosGerados.Active()) {
    Q_PedidosGerados.ParamByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
    Q_PedidosGerados.Open();
    DTVPedidosGerados->FullExpand();
  }
  if (PageControl1->ActivePage() == TabSheet4) ReabreEnvioBanco();
  if (PageControl1->ActivePage() == TabSheet5) ReabreHistorico();
  if (PageControl1->ActivePage() == TabSheet7) PageControl2->SetActivePage(TabDespesasPrevistas);
}

void TF_OrdemVendaExportacaoDetalheInvoice::cxDBRadioGroup1Click() {
  const int item = cxDBRadioGroup1->ItemIndex();
  // Anything other than item 0 or 1 counts as road transport, including a group with nothing
  // selected, so the index into kModos is never out of range. Item 1 gives A and "Aéreo".
  const ModoTransporte& modo = kModos[item == 0 || item == 1 ? item : 2];
  // The fields can only be set on a row in editing, and a click may come while it is just being
  // viewed.
  if (!Editing(editor_.Q_Invoice)) editor_.Q_Invoice.Edit();
  Invoice("MODO_TRANSPORTE").SetAsString(modo.codigo);
  Invoice("DESC_MODO_TRANSPORTE").SetAsString(modo.descricao);
  atualiza_labels();
}

// Sets the captions for the mode stored in the invoice. Mode R, for example, shows
// "Transportadora" and "No. Veículo" and hides the cargo dead line with its caption, which M and A
// bring back.
void TF_OrdemVendaExportacaoDetalheInvoice::atualiza_labels() {
  const std::string modo = Invoice("MODO_TRANSPORTE").AsString();
  for (const RotulosModo& rotulos : kRotulosModo) {
    if (modo != rotulos.modo) continue;
    lblCompanhia->setText(rotulos.companhia);
    lblPortoOrigem->setText(rotulos.origem);
    lblPortoDestino->setText(rotulos.destino);
    lblNavio->setText(rotulos.veiculo);
    lblNumeroBL->setText(rotulos.numero);
    lblDataBL->setText(rotulos.data);
    lblDeadLineCarga->setVisible(rotulos.deadLine);
    DBDateEdit1->setVisible(rotulos.deadLine);
  }
}

// Advances reduce the invoice's net value; the commission is the order's
// percentage of it; applications consume what is left.
void TF_OrdemVendaExportacaoDetalheInvoice::AtualizaTotais() {
  // Sum of a grid, taken from its first footer summary; the first summary of both grids therefore
  // has to stay the amount. A missing view, a closed or empty dataset, a null sum and an error all
  // count as 0, so the totals can be calculated before the grids hold data.
  auto soma = [](ui::GridView* view) {
    try {
      if (!view || !view->DataSet()->Active() || view->DataSet()->IsEmpty()) return 0.0;
      const Variant valor = view->FooterSummaryValue(0);
      return valor.IsNull() ? 0.0 : valor.AsFloat();
    } catch (const std::exception&) {
      return 0.0;
    }
  };
  // Nulls are passed on as nulls and become 0 through the NVL of kTotal. The percentage comes from
  // the order; the one edited on the invoice takes no part in this calculation.
  const Variant valorInvoice = Invoice("VALOR_MOEDA_VENDA").Value();
  const Variant percentual = Ordem("PERCENTUAL_COMISSAO").ReadableValue();
  Reabre(Q_Total,
         {{"valor_adiantamento", Variant::Float(soma(DTVAdiantamento))},
          {"valor_invoice", valorInvoice.IsNull() ? valorInvoice : Variant::Float(valorInvoice.AsFloat())},
          {"percentual_comissao", percentual.IsNull() ? percentual : Variant::Float(percentual.AsFloat())},
          {"valor_aplicacao", Variant::Float(soma(DTVAplicacao))}});
}

// Reads the invoice's status from the database by its id and copies code and description into the
// row in the screen. With no active table or no status found, the row stays as it is. The row is
// put into editing for this and is not posted here.
void TF_OrdemVendaExportacaoDetalheInvoice::AtualizaSituacaoInvoice() {
  if (!MainTable || !MainTable->Active()) return;
  const auto situacao =
      Consulta(kSituacaoInvoice, {{"id_invoice", Variant::Float(Invoice("ID_INVOICE").AsFloat())}});
  if (!situacao) return;
  if (!Editing(*MainTable)) {
    try {
      MainTable->Edit();
    } catch (const std::exception&) {
    }
  }
  Invoice("ID_SITUACAO_INVOICE").SetValue(situacao->FieldByName("ID_SITUACAO_INVOICE").Value());
  Invoice("DESCRICAO_SITUACAO").SetValue(situacao->FieldByName("DESCRICAO").Value());
}

void TF_OrdemVendaExportacaoDetalheInvoice::RadioGroupTipoComissaoPropertiesChange() {
  // The handler also runs when the group changes without the user's doing, such as on moving to
  // another row; outside editing nothing may be written.
  if (!Editing(editor_.Q_Invoice)) return;
  const bool semComissao = RadioGroupTipoComissao->ItemIndex() == kSemComissao;
  // An invoice without commission carries no percentage and no bank details, so both are reset at
  // once. The two edits are then locked, and they open again when another type is chosen; the
  // values cleared are not restored.
  if (semComissao) {
    Invoice("PERCENTUAL_COMISSAO").SetAsInteger(0);
    Invoice("DADOS_BANCO_COMISSAO").Clear();
  }
  DBEdit13->SetReadOnly(semComissao);
  DBMemo2->SetReadOnly(semComissao);
}

// Returns the company's default agent, or 0 when the company has no parameter row or the column is
// empty. AgentePadrao relies on that 0.
int TF_OrdemVendaExportacaoDetalheInvoice::BuscaAgentePadrao(const std::string& Empresa) {
  dataset::Query agente(&data::DatabaseSession());
  agente.SQL.SetText(kAgentePadrao + sql::QuoteLiteral(Empresa));
  agente.Open();
  if (agente.IsEmpty() || Vazio(agente.FieldByName("CODIGO_AGENTE_PADRAO"))) return 0;
  return static_cast<int>(agente.FieldByName("CODIGO_AGENTE_PADRAO").AsInteger());
}

// F3 in a code edit clicks its search button (the agent's only while it is
// enabled).
void TF_OrdemVendaExportacaoDetalheInvoice::FormKeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  const std::pair<QWidget*, ui::SpeedButton*> teclas[] = {{DBEdit2, SpeedButton1},  {DBEdit4, SpeedButton2},
                                                          {DBEdit5, SpeedButton3},  {DBEdit9, SpeedButton5},
                                                          {DBEdit10, SpeedButton4}, {DBEdit14, SpeedButton6}};
  for (const auto& [edit, botao] : teclas) {
    if (edit != QApplication::focusWidget()) continue;
    // The key is consumed before the search opens, so F3 is not handled a second time.
    Key = 0;
    // The enabled state is tested here for the agent alone. The port searches test their own
    // buttons in their click handlers, and the others open regardless.
    if (botao != SpeedButton6 || botao->isEnabled()) botao->Click();
    return;
  }
}

void TF_OrdemVendaExportacaoDetalheInvoice::Pesquisa(QWidget* edit, const std::string& sql, const char* field,
                                                     void (TF_OrdemVendaExportacaoDetalheInvoice::*exit)()) {
  SetActiveControl(edit);
  // A null answer means that nothing was chosen; the invoice is then neither put into editing nor
  // changed.
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  // A choice edits the invoice as typing does, when the invoice may be changed.
  if (!Editing(editor_.Q_Invoice)) {
    // The right is checked before Edit, so a row that may not be changed is not put into editing
    // first.
    ConfereDireito(forms::RecordChange::Update);
    editor_.Q_Invoice.Edit();
  }
  // The value must be stored before the exit handler is called, because the handler reads the code
  // from the field and not from the search.
  Invoice(field).SetValue(escolhido);
  (this->*exit)();
}

// Looks up the name for the code in one field and stores it in another. The optional condition
// narrows the lookup, and a message makes it also refuse codes whose entity is inactive. The name
// is stored before that check, so both code and name are already in the row when the check aborts.
void TF_OrdemVendaExportacaoDetalheInvoice::BuscaNome(const char* field, const char* table,
                                                      const char* nameColumn, const char* keyColumn,
                                                      const std::string& condition, const char* nameField,
                                                      const char* mensagemInativa) {
  dataset::Field& codigo = Invoice(field);
  const Variant nome =
      U_DUVKA::BuscaValor(table, nameColumn, keyColumn, condition, Variant::Text(codigo.AsString()));
  Invoice(nameField).SetValue(nome);
  // The activity check needs a message, a code other than 0 and a name that was found; otherwise
  // there is nothing to check and the method ends quietly.
  if (!mensagemInativa || Vazio(codigo) || codigo.AsFloat() == 0 || Vazio(nome))
    return;
  const Variant entidade = U_DUVKA::BuscaValor(table, "id_entidade", keyColumn, "", codigo.Value());
  // The activity belongs to the entity behind the supplier or agent, so the code is first turned
  // into its id_entidade. A null id is passed as 0.
  if (U_DUVKA::EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsFloat()) == 0) {
    ui::MessageDlg(mensagemInativa, ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
}

// Offers the carriers of the invoice's current transport mode, so the list changes when the mode
// does.
void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton1Click() {
  Pesquisa(DBEdit2, kPesquisaCompanhia + LiteralSql(Invoice("MODO_TRANSPORTE")), "ID_COMPANHIA_TRANSPORTE",
           &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit2Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton2Click() {
  // FormKeyDown clicks this button without looking at its state. The test keeps F3 from changing a
  // port that FormShow has locked; SpeedButton3Click does the same for the destination.
  if (!SpeedButton2->isEnabled()) return;
  Pesquisa(DBEdit4, kPesquisaPorto + LiteralSql(Invoice("MODO_TRANSPORTE")), "PORTO_ORIGEM",
           &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit4Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton3Click() {
  if (!SpeedButton3->isEnabled()) return;
  Pesquisa(DBEdit5, kPesquisaPorto + LiteralSql(Invoice("MODO_TRANSPORTE")), "PORTO_DESTINO",
           &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit5Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton4Click() {
  Pesquisa(DBEdit10, kPesquisaEmpresa, "CODIGO_EMPRESA_FATURAMENTO",
           &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit10Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton5Click() {
  Pesquisa(DBEdit9, kPesquisaDespachante, "CODIGO_DESPACHANTE",
           &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit9Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::SpeedButton6Click() {
  Pesquisa(DBEdit14, kPesquisaAgente, "CODIGO_AGENTE", &TF_OrdemVendaExportacaoDetalheInvoice::DBEdit14Exit);
}

void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit2Exit() {
  // An empty code is not looked up, so the name field is left untouched.
  if (Invoice("ID_COMPANHIA_TRANSPORTE").IsNull()) return;
  // The mode is part of the lookup, as it is in the search: a carrier's code is matched only among
  // the carriers of the invoice's mode. The ports below follow the same rule.
  BuscaNome("ID_COMPANHIA_TRANSPORTE", "duvka_ven.companhia_transporte", "descricao",
            "Id_Companhia_Transporte", "tipo = " + LiteralSql(Invoice("MODO_TRANSPORTE")),
            "COMPANHIA_TRANSPORTE");
}

void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit4Exit() {
  if (Invoice("PORTO_ORIGEM").IsNull()) return;
  BuscaNome("PORTO_ORIGEM", "duvka_ven.porto", "descricao", "sequencial_porto",
            "modo_transporte = " + LiteralSql(Invoice("MODO_TRANSPORTE")), "DESC_PORTO_ORIGEM");
}

void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit5Exit() {
  if (Invoice("PORTO_DESTINO").IsNull()) return;
  BuscaNome("PORTO_DESTINO", "duvka_ven.porto", "descricao", "sequencial_porto",
            "modo_transporte = " + LiteralSql(Invoice("MODO_TRANSPORTE")), "DESC_PORTO_DESTINO");
}

// Unlike the carrier and the ports, this runs for an empty code too, so the stored name is renewed
// when the code is erased. The message passed here turns on the check for an inactive entity.
void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit9Exit() {
  BuscaNome("CODIGO_DESPACHANTE", "duvka_mat.fornecedor", "razao_social", "codigo_fornecedor", "",
            "RAZAO_SOCIAL_DESPACHANTE", kDespachanteInativo);
}

void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit10Exit() {
  // No message is passed, so the billing company gets its name without a check of its activity.
  BuscaNome("CODIGO_EMPRESA_FATURAMENTO", "duvka_fis.empresa", "razao_social", "codigo_empresa", "",
            "DESC_EMPRESA_FATURAMENTO");
}

// Also called by AgentePadrao, so an agent taken from the order or from the company's default
// passes the same activity check as one that was typed, already while the form is being shown.
void TF_OrdemVendaExportacaoDetalheInvoice::DBEdit14Exit() {
  BuscaNome("CODIGO_AGENTE", "duvka_fin.representante", "razao_social", "codigo_representante", "",
            "RAZAO_SOCIAL", kAgenteInativo);
}

}  // namespace duvka::exportorder
