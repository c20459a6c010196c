/*
 * Drives the list window of export orders: it loads the headers of one company into a grid and
 * opens the editor form to create, change or delete one. The filters are held by the controls
 * alone; a search binds them to MainTable's parameters and reopens it, and MainTable's open event
 * then sets the formats, masks and the integration column. The constructor wires queries, buttons
 * and events and creates the editor last. That editor is given this window's data sources, so the
 * window destroys it before its own members go. After an order is created or changed, the list is
 * read again with the current filters.
 */
#include "exportorder/list/U_OrdemVendaExportacao.h"

#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <utility>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ColunasGrade.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Application.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacao* F_OrdemVendaExportacao = nullptr;

namespace {

constexpr const char* kExcluiEmpresasProducao =
    "DELETE FROM DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA";

// An order deleted from the list takes its production companies' release
// rows with it, in the delete's transaction (the editor's commit hook): a
// new order's releases are written before the order itself, so no foreign
// key can tie them to it.
void ExcluiComAsEmpresasProducao(dataset::Query& ordens, TF_OrdemVendaExportacaoDetalhe& editor) {
  // Both handlers outlive this call, so they share the order number through a shared_ptr captured
  // by value; a reference to a local would dangle.
  auto excluida = std::make_shared<dataset::Variant>();
  // MainTableBeforeDelete
  ordens.BeforeDelete = [excluida](dataset::DataSet& ordem) { *excluida = ordem.FieldByName("ID_ORDEM_VENDA").Value(); };
  // By the time the hook runs, the deleted row can no longer be relied on for its number, hence
  // the copy taken before the delete.
  editor.OnCommit = [excluida](bool excluindo) {  // the editor's OnCommit
    // With `excluindo` false, as on an ordinary save, the production companies' rows must stay.
    if (!excluindo) return;
    dataset::Query empresas(&data::DatabaseSession());
    empresas.SQL.SetText(kExcluiEmpresasProducao);
    empresas.ParamByName("ID_ORDEM_VENDA").SetValue(*excluida);
    empresas.ExecSQL();
  };
}

// The order headers of one company; each name may stand several times and
// takes the value bound to it everywhere.
constexpr const char* kMainTable = R"(SELECT /*PROG# 7314*/ *
 FROM(
      SELECT O.ID_ORDEM_VENDA,
            O.CODIGO_EMPRESA,
            O.DESCRICAO,
            O.NUMERO_REFERENCIA_FRIGORIFICO,
            O.NUMERO_REFERENCIA_CLIENTE,
            O.CODIGO_CLIENTE,
            O.CODIGO_CONSIGNATARIO,
            O.TIPO_CONSIGNATARIO,
            O.CODIGO_NOTIFICADO,
            O.PAIS_DESTINO,
            O.PORTO_DESTINO,
            O.ID_INCOTERMS,
            O.SHIPPING_MARKS,
            O.ID_FORMA_PAGAMENTO_EXPORTACAO,
            O.CODIGO_MOEDA,
            O.CODIGO_AGENTE,
            O.PERCENTUAL_COMISSAO,
            O.TIPO_COMISSAO,
            O.DADOS_BANCO,
            O.CODIGO_DESPACHANTE,
            O.CODIGO_BANCO,
            O.OBSERVACAO,
            O.BANCO_EXTERIOR,
            O.BANCO_CO_RESPONSAVEL,
            O.OBSERVACAO_INCOTERMS,
            O.VALOR_ADIANTAMENTO,
            O.ENDERECO_CLIENTE,
            O.ENDERECO_NOTIFICADO,
            O.ENDERECO_CONSIGNATARIO,
            O.ID_CONTRATO_CAMBIO_PREFERENCIA,
            O.ID_DESTINO_ABATE,
            O.TEXTO_ETIQUETA_INTERNA,
            O.BANCO_BRASIL,
            O.USUARIO_CONCLUSAO_EXPEDICAO,
            O.DATA_CONCLUSAO_EXPEDICAO,
            O.SITUACAO_CONCLUSAO_EXPEDICAO,
            O.SHIPPER_BL,
            O.DATA_CRIACAO,
            O.USUARIO_CRIACAO,
            O.VALIDITY,
            O.TEMPERATURE,
            O.PACKING,
            O.SHIPMENTS_DATE,
            O.INSURANCE,
            O.EXIGENCIA,
            O.REQUER_INSPECAO,
            O.INSPETOR,
            O.LICENCA_IMPORTACAO,
            O.OUTRAS_INSTRUCOES,
            O.OBSERVACAO_EXIGENCIA,
            O.OBSERVACAO_CONDICAO,
            O.SHIP_ANO_INICIO,
            O.SHIP_SEMANA_INICIO,
            O.SHIP_ANO_FINAL,
            O.SHIP_SEMANA_FINAL,
            O.ID_PROFORMA,
            O.CATEGORIA,
            O.MARCA,
            DECODE(O.TIPO_EXPORTACAO_OSGT, NULL, '08', O.TIPO_EXPORTACAO_OSGT) TIPO_EXPORTACAO_OSGT,
            DECODE( PE.VALIDA_PRE_PAGTO_FATURAMENTO , 1, NVL( O.PRE_PAGAMENTO , 'P' ) , O.PRE_PAGAMENTO ) PRE_PAGAMENTO ,
            O.ID_IDIOMA ,
            O.TIPO,
            C.razao_social razao_social_cliente,
            N.razao_social razao_social_consignatario,
            T.razao_social razao_social_notificado,
            P.codigo_pais,
            P.descricao descricao_pais,
            R.descricao descricao_porto,
            I.codigo_incoterms,
            I.descricao descricao_incoterms,
            F.codigo_forma_pagamento,
            F.descricao descricao_forma_pagamento,
            M.descricao descricao_moeda,
            M.cifra cifra_moeda,
            A.razao_social razao_social_agente,
            D.razao_social razao_social_despachante,
            decode(O.tipo_consignatario, 'N', 'Nominal', 'Ao Portador') descricao_tipo_consignatario,
            decode(O.tipo_comissao, 'G', 'Conta Gráfica', 'R', 'Remeter', 'S','Sem Comissão', 'P', 'Pago em Território Nacional', 'D', 'Deduzido da Fatura') descricao_tipo_comissao,
            B.nome nome_banco,
            IG.cifra cifra_moeda_nacional,
            CB.numero_contrato numero_contrato_preferencia,
            CB.codigo_banco codigo_banco_preferencia,
            CBB.nome nome_banco_preferencia,
            DEST.descricao descricao_destino_abate,
            (SELECT COUNT(1) FROM duvka_ven.invoice IV WHERE IV.id_ordem_venda = O.id_ordem_venda ) qtd_invoice,
            nvl((SELECT COUNT(1) FROM duvka_ven.container CO, duvka_ven.invoice IV WHERE CO.id_invoice = IV.id_invoice AND IV.ID_ORDEM_VENDA = O.Id_Ordem_Venda),0) container,
            E.razao_social desc_empresa_faturamento,
            E.nome_fantasia,
            decode(o.data_conclusao_expedicao, null, null, o.usuario_conclusao_expedicao || ' - ' || to_char(data_conclusao_expedicao, 'DD/MM/YYYY HH24:MI:SS')) fechamento,
            pf.numero_proforma ,
            pf.customers_number ,
            nvl(pf.importador, epf.nome) importador_proforma ,
            (SELECT CAST( SUBSTR( WM_CONCAT( P.descricao ) , 1, 500 ) AS VARCHAR2(500) ) desc_produto
            FROM duvka_ven.produto P,
            duvka_ven.ordem_venda_item OI
            WHERE P.sequencial_produto = OI.sequencial_produto
            AND OI.id_ordem_venda = o.id_ordem_venda ) descricao_produto ,
            idioma.descricao descricao_idioma,
            pe.utiliza_integracao_osgt,
            (select decode(io.status_integracao,'P','PENDENTE','I','REALIZADA','E','ERRO')
            from duvka_ven.integracao_osgt io
            where io.codigo_empresa = o.codigo_empresa
            and io.tabela = 'ORDEM_VENDA'
            and io.chave = o.id_ordem_venda
            and io.data_transacao = (select max(it.data_transacao)
            from duvka_ven.integracao_osgt it
            where it.codigo_empresa = o.codigo_empresa
            and it.tabela = 'ORDEM_VENDA'
            and it.chave = o.id_ordem_venda)
            and rownum = 1) status_integracao ,
            dest.exige_controle_contra_marca ,
            dest.volume_maximo_contra_marca quantidade_maxima_volume ,
            dest.peso_maximo_contra_marca quantidade_maxima_peso,
            o.codigo_comprador,
            comprador.nome NOME_comprador
        FROM duvka_fin.indice IG,
            duvka.config_duvka G,
            duvka_fin.cliente C,
            duvka_fin.cliente N,
            duvka_fin.cliente T,
            duvka_fis.pais P,
            duvka_ven.porto R,
            duvka_ven.incoterms I,
            duvka_ven.forma_pagamento_exportacao F,
            duvka_fin.indice M,
            duvka_fin.representante A,
            duvka_mat.fornecedor D,
            duvka_fin.banco B,
            duvka_fin.banco CBB,
            duvka_fin.contrato_cambio CB,
            duvka_pec.destino_abate DEST,
            duvka_fis.empresa E,
            duvka_ven.ordem_venda O ,
            duvka_ven.proforma pf ,
            duvka_ven.entidade epf ,
            duvka_pcp.idioma idioma ,
            duvka_ven.parametro_exportacao pe,
            duvka_ven.entidade comprador
       WHERE COMPRADOR.ID_ENTIDADE(+) = O.Codigo_Comprador
         AND IG.codigo_indice = G.moeda_nacional
         AND C.codigo_cliente (+) = O.codigo_cliente
         AND N.codigo_cliente (+) = O.codigo_consignatario
         AND T.codigo_cliente (+) = O.codigo_notificado
         AND P.id_pais (+) = O.pais_destino
         AND R.sequencial_porto (+) = O.porto_destino
         AND I.id_incoterms (+) = O.id_incoterms
         AND F.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao
         AND M.codigo_indice (+) = O.codigo_moeda
         AND A.codigo_representante (+) = O.codigo_agente
         AND D.codigo_fornecedor (+) = O.codigo_despachante
         AND B.codigo_banco (+) = O.codigo_banco
         AND CB.id_contrato_cambio (+) = O.id_contrato_cambio_preferencia
         AND DEST.id_destino_abate(+) = O.id_destino_abate
         AND CBB.codigo_banco (+) = CB.codigo_banco
         AND E.codigo_empresa = O.codigo_empresa
         AND O.codigo_empresa = :codigo_empresa
         and pf.codigo_importador = epf.codigo_entidade(+)
         AND pf.id_proforma(+) = o.id_proforma
         AND o.id_idioma = idioma.id_idioma(+)
         AND pe.codigo_empresa = o.codigo_empresa
         AND O.ID_ORDEM_VENDA = DECODE(:CHAVE,0,O.ID_ORDEM_VENDA,:CHAVE)
         AND O.CATEGORIA = :CATEGORIA
         /*AB Ambas, A Aberta, F Fechada*/
         AND (((:Situacao = 'AB')OR(:Situacao = 'F')) OR ((:Situacao = 'A') AND (o.data_conclusao_expedicao IS NULL)))
         AND (((:Situacao = 'AB')OR(:Situacao = 'A')) OR ((:Situacao = 'F') AND (o.data_conclusao_expedicao IS NOT NULL)))
         ORDER BY O.id_ordem_venda DESC
     ))";

// The columns of DUVKA_VEN.ORDEM_VENDA that a header's insert and update write, in order.
constexpr ColunaGravada kColunasGravadas[] = {
    "ID_ORDEM_VENDA",         "CODIGO_EMPRESA",
    "DESCRICAO",              "NUMERO_REFERENCIA_FRIGORIFICO",
    "NUMERO_REFERENCIA_CLIENTE", "CODIGO_CLIENTE",
    "CODIGO_CONSIGNATARIO",   "TIPO_CONSIGNATARIO",
    "CODIGO_NOTIFICADO",      "PAIS_DESTINO",
    "PORTO_DESTINO",          "ID_INCOTERMS",
    "SHIPPING_MARKS",         "ID_FORMA_PAGAMENTO_EXPORTACAO",
    "CODIGO_MOEDA",           "CODIGO_AGENTE",
    "PERCENTUAL_COMISSAO",    "TIPO_COMISSAO",
    "DADOS_BANCO",            "CODIGO_DESPACHANTE",
    "CODIGO_BANCO",           "OBSERVACAO",
    "BANCO_EXTERIOR",         "BANCO_CO_RESPONSAVEL",
    "OBSERVACAO_INCOTERMS",   "VALOR_ADIANTAMENTO",
    "ENDERECO_CLIENTE",       "ENDERECO_NOTIFICADO",
    "ENDERECO_CONSIGNATARIO", "ID_CONTRATO_CAMBIO_PREFERENCIA",
    "ID_DESTINO_ABATE",       "TEXTO_ETIQUETA_INTERNA",
    "BANCO_BRASIL",           "SHIPPER_BL",
    "VALIDITY",               "TEMPERATURE",
    "PACKING",                "SHIPMENTS_DATE",
    "INSURANCE",              "EXIGENCIA",
    "REQUER_INSPECAO",        "INSPETOR",
    "LICENCA_IMPORTACAO",     "OUTRAS_INSTRUCOES",
    "OBSERVACAO_EXIGENCIA",   "OBSERVACAO_CONDICAO",
    "USUARIO_CRIACAO",        "SHIP_ANO_INICIO",
    "SHIP_ANO_FINAL",         "SHIP_SEMANA_INICIO",
    "SHIP_SEMANA_FINAL",      "ID_PROFORMA",
    "ID_IDIOMA",              "PRE_PAGAMENTO",
    "CATEGORIA",              "MARCA",
    "TIPO_EXPORTACAO_OSGT",   "TIPO",
    "CODIGO_COMPRADOR"};

// The grid's columns.
constexpr ColunaGrade kColunasGrade[] = {
    {"Integração", "STATUS_INTEGRACAO", 80},
    {"Nº. Ordem V.", "ID_ORDEM_VENDA", 85},
    {"Descrição", "DESCRICAO", 260},
    {"Cliente", "CODIGO_CLIENTE", 60},
    {"Razão Social", "RAZAO_SOCIAL_CLIENTE", 220},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", 170},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 150},
    {"Data Criação", "DATA_CRIACAO", 90},
    {"Containers", "CONTAINER", 75},
    {"Consignatário", "CODIGO_CONSIGNATARIO", 95},
    {"Razão Social", "RAZAO_SOCIAL_CONSIGNATARIO", 220},
    {"Notificado", "CODIGO_NOTIFICADO", 80},
    {"Razão Social", "RAZAO_SOCIAL_NOTIFICADO", 220},
    {"País", "DESCRICAO_PAIS", 130},
    {"Porto", "DESCRICAO_PORTO", 160},
    {"Fechamento", "FECHAMENTO", 170},
    {"Produtos", "descricao_produto", 140},
};
// Position of STATUS_INTEGRACAO in kColunasGrade; MainTableAfterOpen shows or hides the column by
// this number, so moving that entry means changing it here.
constexpr int kColunaIntegracao = 0;

// Each entry gives the name of a control and its text in Portuguese, Spanish and English; an &
// marks the shortcut letter, which differs between the languages.
const std::vector<ui::TranslatedText> kCaptions{
    {"F_OrdemVendaExportacao", "Ordem Venda de Exportação", "Orden de Venta de Exportación", "Export Sales Order"},
    {"GroupBox_Empresa", "Empresa", "Empresa", "Company"},
    {"GroupBox_Situacao", "Situação", "Situación", "Status"},
    {"RdBtnAbertas", "Abertas", "Abiertas", "Open"},
    {"RdBtnFechadas", "Fechadas", "Cerradas", "Closed"},
    {"RdBtnAmbas", "Ambas", "Ambas", "Both"},
    {"GroupBox_Categoria", "Categoria", "Categoría", "Category"},
    {"rbComContrato", "Com Contrato", "Con Contrato", "With Contract"},
    {"rbSemContrato", "Sem Contrato", "Sin Contrato", "Without Contract"},
    {"B_LocalizaInvoice", "Pes&quisa Avançada", "&Búsqueda Avanzada", "Advanced Se&arch"},
};

const std::vector<ui::TranslatedText> kHints{
    {"B_LocalizaInvoice", "Localizar Invoice", "Localizar Factura", "Find Invoice"},
};

}  // namespace

// Sets up the window in dependency order: controls, then the statements and events of MainTable,
// the toolbar, the grid and the translations, and FormCreate last, because the editor it creates
// receives data sources that must be ready by then. The search for the first list is made in
// FormShow.
TF_OrdemVendaExportacao::TF_OrdemVendaExportacao(QWidget* owner)
    : TF_EntryGrid5(owner),
      Q_Empresa(&data::DatabaseSession(data::kDataBaseAlias), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      cdsSemanas("cdsSemanas"),
      dsSemanas(&cdsSemanas),
      Default{.Titulo = QColor(0xd4, 0xd0, 0xc8), .Linha = Qt::white, .LinhaAlternada = QColor(0xf2, 0xf5, 0xfa),
              .Selecao = QColor(0x0a, 0x24, 0x6a)},
      Default2{.Titulo = QColor(0xc8, 0xd0, 0xd4), .Linha = Qt::white, .LinhaAlternada = QColor(0xee, 0xf2, 0xee),
               .Selecao = QColor(0x0a, 0x24, 0x6a)},
      Q_AtualizaDistribuicao(&data::DatabaseSession(data::kDataBaseAlias), "Q_AtualizaDistribuicao"),
      Q_VerificaDistribuicao(&data::DatabaseSession(data::kDataBaseAlias), "Q_VerificaDistribuicao"),
      Q_InseriProdutosProforma(&data::DatabaseSession(data::kDataBaseAlias), "Q_InseriProdutosProforma") {
  setObjectName("F_OrdemVendaExportacao");
  setWindowTitle("Ordem Venda de Exportação");
  resize(1000, 600);
  // setupUi places the form's controls in this panel, so it has to run before the lines below that
  // use them.
  auto* painel = new QWidget(this);
  setupUi(painel);
  Body->addWidget(painel);

  MainTable.SQL.SetText(kMainTable);
  // Only the columns in kColunasGravadas are written. The joined names and descriptions in
  // kMainTable are for display, and DATA_CRIACAO and the three CONCLUSAO_EXPEDICAO columns are
  // read by the list but not saved with a header.
  MontaAtualizacao(UPD_MainTable, "DUVKA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA", kColunasGravadas, "/*PRG #7314*/");
  MainTable.AfterInsert = [this](dataset::DataSet& dataSet) { MainTableAfterInsert(dataSet); };
  MainTable.AfterOpen = [this](dataset::DataSet& dataSet) { MainTableAfterOpen(dataSet); };
  MainTable.BeforePost = [this](dataset::DataSet& dataSet) { MainTableBeforePost(dataSet); };
  MainTable.AfterPost = [this](dataset::DataSet& dataSet) { MainTableAfterPost(dataSet); };
  PreparaRegras();

  // Lists only companies for which duvka.permissao_empresa returns 1. The shown text puts the
  // two-digit code before the name, so company 3 appears as "( 03) " and its name: to_char keeps a
  // place for the sign. The outer select sorts by this composed text, which puts company 3 before
  // company 12 whatever their names.
  Q_Empresa.SQL.SetText(
      "select * from(\n"
      "select codigo_empresa,\n"
      "       uf,\n"
      "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,\n"
      "       razao_social desc_empresa_faturamento,\n"
      "       nome_fantasia\n"
      "from duvka_fis.empresa\n"
      "where duvka.permissao_empresa(empresa.codigo_empresa) = 1\n"
      ")order by razao_social");
  DBLookupComboBox1->SetList(&DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
  DBLookupComboBox1->OnCloseUp = [this] { DBLookupComboBox1CloseUp(); };

  // Only describes the two columns; PreencheSemanas creates the data set from them and fills it
  // each time the window is shown.
  cdsSemanas.FieldDefs = {{"NUMERO_SEMANA", dataset::FieldType::Integer}, {"SEMANA", dataset::FieldType::String, 20}};

  B_LocalizaInvoice = new ui::SpeedButton(ToolBar1, "B_LocalizaInvoice", "Pes&quisa Avançada", "Localizar Invoice");
  B_LocalizaInvoice->setFixedWidth(140);
  toolBar_->Add(B_LocalizaInvoice);
  SeparadorInvoice = toolBar_->AddDivider("SeparadorInvoice");
  B_Print->setVisible(false);
  Imprime1->setVisible(false);
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Altera->OnClick([this] { B_AlteraClick(); });
  B_Exclui->OnClick([this] { B_ExcluiClick(); });
  B_LocalizaInvoice->OnClick([this] { B_LocalizaInvoiceClick(); });

  MontaGrade();
  // clicked is sent for the user's clicks and not for setChecked, and unlike toggled it does not
  // fire a second time for the button that goes off, so one choice makes one search.
  for (QRadioButton* botao : {RdBtnAbertas, rbComContrato})
    connect(botao, &QRadioButton::clicked, this, dataset::Dispatched([this] { RdBtnAbertasClick(); }));
  for (QRadioButton* botao : {RdBtnFechadas, rbSemContrato})
    connect(botao, &QRadioButton::clicked, this, dataset::Dispatched([this] { RdBtnFechadasClick(); }));
  connect(RdBtnAmbas, &QRadioButton::clicked, this, dataset::Dispatched([this] { RdBtnAmbasClick(); }));

  siLang_F_OrdemVendaExportacao = std::make_unique<ui::Translator>(this, kCaptions, std::vector<ui::TranslatedText>{},
                                                                    kHints);
  OnShow = [this] { FormShow(); };
  FormCreate();
}

// The editor is deleted here, in the body, while the data sources it was given still exist;
// members of this class are destroyed only after the body ends.
TF_OrdemVendaExportacao::~TF_OrdemVendaExportacao() {
  dataset::CleanUp([this] { FormDestroy(); });
  // Another window may have taken the global pointer; it is cleared only if it is still this
  // one's.
  if (F_OrdemVendaExportacao == this) F_OrdemVendaExportacao = nullptr;
}

void TF_OrdemVendaExportacao::MontaGrade() {
  std::vector<ui::GridColumn> colunas = ColunasSomenteLeitura(kColunasGrade);
  grdOV->SetDataSource(&DS_MainTable);
  grdOV->SetColumns(colunas);
  grdOV->SetReadOnly(true);
  grdOV->OnDblClick = [this] { grdOVDblClick(); };
  grdOV->OnTitleClick = [this](int coluna) { CliqueTitulo(grdOV, coluna); };
  Default.Aplica(*grdOV);
  Grid = grdOV;
}

// The base class goes first, then the editor, then the delete handling, which sets a hook on the
// editor and so needs it to exist. The editor is given DS_MainTable, the same source the grid
// shows.
void TF_OrdemVendaExportacao::FormCreate() {
  TF_EntryGrid5::FormCreate();
  F_OrdemVendaExportacaoDetalhe =
      ui::Application::Instance().CreateForm<TF_OrdemVendaExportacaoDetalhe>(DS_MainTable, DS_Empresa, dsSemanas);
  ExcluiComAsEmpresasProducao(MainTable, *F_OrdemVendaExportacaoDetalhe);
}

// The order matters: the companies must be open before the current one is selected in the combo,
// and the selection must stand before B_LocalizaClick, which reads the combo to load the first
// list.
void TF_OrdemVendaExportacao::FormShow() {
  PreencheSemanas();
  toolBar_->PlaceAfter(B_Sair, SeparadorInvoice);
  // 0 means all orders: the query compares ID_ORDEM_VENDA with itself when CHAVE is 0 and with
  // CHAVE otherwise. The parameter is bound before the base class's FormShow runs.
  MainTable.ParamByName("CHAVE").SetAsInteger(0);
  TF_EntryGrid5::FormShow();
  Q_Empresa.Close();
  Q_Empresa.Open();
  DBLookupComboBox1->SetKeyValue(QString::fromStdString(data::U_DUVKA::EmpresaAtual().AsText()));
  B_LocalizaClick();
  setWindowState(windowState() | Qt::WindowMaximized);
}

// std::exchange empties the global pointer before the editor's destructor runs, so code reached
// from that destructor finds null and not a form half destroyed; deleting null on a second call
// does nothing.
void TF_OrdemVendaExportacao::FormDestroy() {
  TF_EntryGrid5::FormDestroy();
  delete std::exchange(F_OrdemVendaExportacaoDetalhe, nullptr);
}

// Rebuilds the 52 weeks at each show; starting from an empty data set keeps a second show from
// doubling them. SEMANA holds the text and NUMERO_SEMANA the plain number, and the editor receives
// both through dsSemanas.
void TF_OrdemVendaExportacao::PreencheSemanas() {
  cdsSemanas.Close();
  cdsSemanas.CreateDataSet();
  cdsSemanas.EmptyDataSet();
  for (int semana = 52; semana >= 1; --semana) {
    // Room for the 20 characters of the SEMANA field and the terminating zero. The number is
    // padded to two digits, so week 7 gives "Week 07".
    char texto[21];
    std::snprintf(texto, sizeof texto, "Week %.2d", semana);
    cdsSemanas.Insert();
    cdsSemanas.FieldByName("SEMANA").SetAsString(texto);
    cdsSemanas.FieldByName("NUMERO_SEMANA").SetAsInteger(semana);
    cdsSemanas.Post();
  }
}

// MainTable is closed before its parameters change and opened after, so that the new filters take
// effect; the open event then calls MainTableAfterOpen.
void TF_OrdemVendaExportacao::B_LocalizaClick() {
  TF_EntryGrid5::B_LocalizaClick();
  MainTable.Close();
  VinculaFiltros();
  MainTable.Open();
}

// Reads the list again after the editor closes, with the filters as they stand now. It calls the
// base class's B_LocalizaClick by its qualified name, since this class's own version would close
// and open MainTable itself instead of leaving that to ReopenAfterSaving.
void TF_OrdemVendaExportacao::AtualizaAposEdicao() {
  TF_EntryGrid5::B_LocalizaClick();
  VinculaFiltros();
  MainTable.ReopenAfterSaving();
}

// Both the search and the refresh after editing bind their filters here, so that they cannot drift
// apart. A new parameter in kMainTable has to be bound here too.
void TF_OrdemVendaExportacao::VinculaFiltros() {
  MainTable.ParamByName("codigo_empresa").SetAsString(DBLookupComboBox1->KeyValue().toStdString());
  // "A" keeps orders without a conclusion date, "F" those with one, and "AB" makes both conditions
  // of the query true. With "F", the first condition holds for every row and the second demands
  // data_conclusao_expedicao.
  MainTable.ParamByName("situacao").SetAsString(RdBtnAbertas->isChecked()    ? "A"
                                                : RdBtnFechadas->isChecked() ? "F"
                                                                             : "AB");
  MainTable.ParamByName("chave").SetAsInteger(0);
  MainTable.ParamByName("categoria").SetAsString(rbComContrato->isChecked() ? "C" : "S");
}

// These handlers take no notice of which control was used: B_LocalizaClick reads the state of all
// filters anew, so the category buttons can share the handlers of the status buttons.
void TF_OrdemVendaExportacao::DBLookupComboBox1CloseUp() { B_LocalizaClick(); }
void TF_OrdemVendaExportacao::RdBtnAbertasClick() { B_LocalizaClick(); }
void TF_OrdemVendaExportacao::RdBtnFechadasClick() { B_LocalizaClick(); }
void TF_OrdemVendaExportacao::RdBtnAmbasClick() { B_LocalizaClick(); }

// Follows the button, so that when changing is disabled a double click does nothing either.
void TF_OrdemVendaExportacao::grdOVDblClick() {
  if (B_Altera->isEnabled()) B_Altera->Click();
}

void TF_OrdemVendaExportacao::B_NovoClick() {
  F_OrdemVendaExportacaoDetalhe->NovoRegistro(MainTable);
  AtualizaAposEdicao();
}

void TF_OrdemVendaExportacao::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  // The integration query is opened for the current row's order and company before the editor is
  // called; the close comes first because it may still be open from the order edited before.
  dataset::Query& integracao = F_OrdemVendaExportacaoDetalhe->Q_Integracao_OSGT;
  integracao.Close();
  integracao.ParamByName("chave").SetValue(MainTable.FieldByName("id_ordem_venda").Value());
  integracao.ParamByName("codigo_empresa").SetValue(MainTable.FieldByName("codigo_empresa").Value());
  integracao.Open();
  F_OrdemVendaExportacaoDetalhe->AlteraRegistro(MainTable);
  AtualizaAposEdicao();
}

// The production companies' rows go too: BeforeDelete on MainTable notes the order number and the
// editor's commit hook deletes them, both set in FormCreate.
void TF_OrdemVendaExportacao::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  F_OrdemVendaExportacaoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// Gives a new header the values the user starts from. The descriptions that belong to
// tipo_consignatario "N" and tipo_comissao "G" are not set here; RegrasCabecalho derives them as
// "Nominal" and "Conta Gráfica".
void TF_OrdemVendaExportacao::MainTableAfterInsert(dataset::DataSet& DataSet) {
  // The number is drawn now and not at the post, because the production companies' rows are saved
  // under it before the order itself.
  DataSet.FieldByName("id_ordem_venda").SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_ordem_venda"));
  DataSet.FieldByName("codigo_empresa").SetAsString(DBLookupComboBox1->KeyValue().toStdString());
  DataSet.FieldByName("tipo_consignatario").SetAsString("N");
  DataSet.FieldByName("tipo_comissao").SetAsString("G");
  DataSet.FieldByName("percentual_comissao").SetAsFloat(0);
  DataSet.FieldByName("valor_adiantamento").SetAsFloat(0);
  DataSet.FieldByName("exigencia").SetAsInteger(0);
  DataSet.FieldByName("usuario_criacao").SetAsString(data::U_DUVKA::UsuarioBanco());
  DataSet.FieldByName("pre_pagamento").SetAsString("P");
  DataSet.FieldByName("categoria").SetAsString("C");
  DataSet.FieldByName("TIPO").SetAsString("ED");
  // Reads the editor's combo, so the editor must exist before a row can be inserted; FormCreate
  // sees to that.
  DataSet.FieldByName("TIPO_EXPORTACAO_OSGT")
      .SetAsString(F_OrdemVendaExportacaoDetalhe->dbTipoExportacao->KeyValue().toStdString());
  // Rows read from the database get cifra_moeda_nacional from the join in kMainTable; a row in
  // insert has no such join, so the value is fetched here. It is for display and is not among the
  // columns written.
  dataset::Query moeda(&data::DatabaseSession(data::kDataBaseAlias));
  moeda.SQL.Add("select /*PROG# 7314*/  I.cifra from duvka.config_duvka C, duvka_fin.indice I");
  moeda.SQL.Add(" where I.codigo_indice = C.moeda_nacional ");
  moeda.Open();
  DataSet.FieldByName("cifra_moeda_nacional").SetAsString(moeda.FieldByName("cifra").AsString());
  F_OrdemVendaExportacaoDetalhe->reiniciaControlesTela();
}

// Runs after each open of MainTable, so what it sets on fields and grid is put in place again for
// every search, and a change of company in the combo also brings that company's masks and
// integration setting.
void TF_OrdemVendaExportacao::MainTableAfterOpen(dataset::DataSet& DataSet) {
  TF_EntryGrid5::MainTableAfterOpen(DataSet);
  DataSet.FieldByName("percentual_comissao").DisplayFormat = ",0.00";
  DataSet.FieldByName("valor_adiantamento").DisplayFormat = ",0.00";
  dataset::Query mascaras(&data::DatabaseSession(data::kDataBaseAlias));
  // The DECODE keeps an absent contract mask empty: without it the concatenation would give ";0",
  // which the test below would take for a mask.
  mascaras.SQL.Add(
      "select mascara_referencia_frigorifico, "
      "       DECODE(mascara_contrato_cambio,null,'',mascara_contrato_cambio||';0') MASCARA_CONTRATO_CAMBIO "
      "  from duvka_ven.parametro_exportacao "
      " where codigo_empresa = :codigo_empresa ");
  mascaras.ParamByName("codigo_empresa").SetValue(DataSet.FieldByName("codigo_empresa").Value());
  mascaras.Open();
  const auto aparado = [&](const char* campo) {
    return QString::fromStdString(mascaras.FieldByName(campo).AsString()).trimmed().toStdString();
  };
  // A company without a parameter row, or with a mask that is blank after trimming, leaves the
  // field's EditMask as it is.
  if (!mascaras.IsEmpty()) {
    if (const std::string mascara = aparado("mascara_referencia_frigorifico"); !mascara.empty())
      DataSet.FieldByName("numero_referencia_frigorifico").EditMask = mascara;
    if (const std::string mascara = aparado("MASCARA_CONTRATO_CAMBIO"); !mascara.empty())
      DataSet.FieldByName("NUMERO_CONTRATO_PREFERENCIA").EditMask = mascara;
  }
  // The setting comes from the parameters of the order's company; as the query loads one company
  // at a time, the current row speaks for the whole list.
  const bool integracao = DataSet.FieldByName("utiliza_integracao_osgt").AsInteger() == 1;
  grdOV->Column(kColunaIntegracao).Visible = integracao;
  grdOV->setColumnHidden(kColunaIntegracao, !integracao);
}

}  // namespace duvka::exportorder
