/*
 * Runs the life cycle of the export order editor: construction, each showing, the first opening of
 * a tab, saving and closing. One form instance serves many orders, so FormShow resets the abriu
 * flags, reads the company's parameters and sets which tabs and fields apply; AbreAba then reads a
 * tab's data when it is first opened. Category, type and parameters together decide visibility,
 * and rgCategoriaClick, rdgTipoClick, ConfiguraAbasCategoria and buscaParametrosExp recompute it
 * whenever one of them changes. Saving posts the pending detail rows before the base class saves
 * the order row.
 */
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"

#include <QApplication>
#include <QEvent>

#include "data/U_DataModule_Library.h"
#include "data/U_DUVKA.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheCopiarContainer.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheContraMarca.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDesconto.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheDocsAnexos.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheMoverContainer.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/files/PrivateFolder.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoDetalhe* F_OrdemVendaExportacaoDetalhe = nullptr;

namespace {

using dataset::DataSetState;
using dataset::Variant;

// Items of the type radio.
constexpr int kExportacaoDireta = 0;
// These are positions in the list given to rdgTipo->SetItems, not stored values: index 0 is stored
// as "ED" and index 2 as "IC". Reordering that list means changing both constants.
constexpr int kExportacaoIndiretaCompra = 2;

// One row of parameters for a company. The DECODE calls append ";0" only to a mask that exists:
// '999' becomes '999;0', while a missing mask stays null. Without them Oracle would turn NULL ||
// ';0' into a bare ';0', which would look like a mask.
constexpr const char* kParametroExportacao =
    "SELECT /*PRG# 7313*/ UTILIZA_VALOR_BASE_FOB, UTILIZA_ESPECIFICACAO_PRODUTO, MASCARA_CERTIFICADO_SANITARIO,\n"
    "       MASCARA_NUMERO_CONTAINER, MASCARA_NUMERO_INVOICE,\n"
    "       DECODE(MASCARA_CONTRATO_CAMBIO, NULL, '', MASCARA_CONTRATO_CAMBIO || ';0') MASCARA_CONTRATO_CAMBIO,\n"
    "       DECODE(MASCARA_NUMERO_RE, NULL, '', MASCARA_NUMERO_RE || ';0') MASCARA_NUMERO_RE,\n"
    "       DECODE(MASCARA_NUMERO_SD, NULL, '', MASCARA_NUMERO_SD || ';0') MASCARA_NUMERO_SD,\n"
    "       PERMITE_ALTERAR_VLR_CONTAINER, DISTRIBUI_PRODUCAO_ENCOMENDADA, TIPO_TRANSFERENCIA,\n"
    "       NUMERACAO_AUTOMATICA_INVOICE, ULTIMO_NUMERO_INVOICE, SUFIXO_NUMERACAO_INVOICE,\n"
    "       PREFIXO_NUMERACAO_PROFORMA, ULTIMO_NUMERO_PROFORMA, UTILIZA_PROFORMA, UTILIZA_INTEGRACAO_OSGT,\n"
    "       NVL(PERMITE_VINC_CONTRATO_INVOICE, 0) PERMITE_VINC_CONTRATO_INVOICE,\n"
    "       NVL(PERMITE_LIQ_CONTRATO_INVOICE, 0) PERMITE_LIQ_CONTRATO_INVOICE,\n"
    "       OSGT_PERMITE_EDITAR_INVOICE, OSGT_PERMITE_EDITAR_CONTAINER, OSGT_PERMITE_EDITAR_CONTRATO,\n"
    "       NVL(ATIVA_VENDA_FINS_EXPORTACAO, 0) ATIVA_VENDA_FINS_EXPORTACAO, INFORMAR_ORDEM_COMPRA\n"
    "  FROM duvka_ven.parametro_exportacao\n"
    " WHERE codigo_empresa = :codigo_empresa";

constexpr const char* kParametroMatriz =
    "SELECT /*PRG# 7313*/ MASCARA_NUMERO_INVOICE, PREFIXO_NUMERACAO_PROFORMA, ULTIMO_NUMERO_PROFORMA,\n"
    "       ULTIMO_NUMERO_INVOICE, SUFIXO_NUMERACAO_INVOICE\n"
    "  FROM duvka_ven.parametro_exportacao\n"
    " WHERE codigo_empresa = :codigo_empresa_matriz";

// Finds the order's newest transaction by MAX(DATA_TRANSACAO); ROWNUM = 1 keeps a single row when
// two share that date. TIPO and STATUS carry the raw codes for use in logic, while TIPO_TRANSACAO
// and STATUS_INTEGRACAO carry the text to show, null for a code that DECODE does not list.
constexpr const char* kIntegracaoOsgt =
    "SELECT /*PRG# 7313*/ ID_INTEGRACAO_OSGT, CHAVE, DATA_TRANSACAO, TABELA,\n"
    "       TIPO_TRANSACAO TIPO, STATUS_INTEGRACAO STATUS,\n"
    "       DECODE(TIPO_TRANSACAO, 'I', 'INCLUSÃO', 'U', 'ATUALIZAÇÃO', 'D', 'REMOÇÃO') TIPO_TRANSACAO,\n"
    "       DECODE(STATUS_INTEGRACAO, 'P', 'PENDENTE', 'I', 'REALIZADA', 'E', 'ERRO') STATUS_INTEGRACAO,\n"
    "       CODIGO_EMPRESA, USUARIO\n"
    "  FROM duvka_ven.integracao_osgt IO\n"
    " WHERE IO.CHAVE = :chave\n"
    "   AND IO.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND IO.TABELA = 'ORDEM_VENDA'\n"
    "   AND IO.DATA_TRANSACAO = (SELECT MAX(IT.DATA_TRANSACAO) FROM duvka_ven.integracao_osgt IT\n"
    "                             WHERE IT.CHAVE = IO.CHAVE AND IT.CODIGO_EMPRESA = IO.CODIGO_EMPRESA\n"
    "                               AND IT.TABELA = 'ORDEM_VENDA')\n"
    "   AND ROWNUM = 1";

// The outer join keeps the agent's row even when its commission type is not found, so an empty
// result means that the agent itself does not exist, and an agent without a type gives one row
// with a null ID_TIPO_COMISSAO.
constexpr const char* kAgenteTipoComissao =
    "SELECT R.ID_TIPO_COMISSAO\n"
    "  FROM duvka_fin.representante R, duvka_fin.tipo_comissao T\n"
    " WHERE T.id_tipo_comissao (+) = R.id_tipo_comissao\n"
    "   AND R.codigo_representante = :codigo_representante";

constexpr const char* kAtivaControleFinanceiro =
    "SELECT NVL(ATIVA_CONTROLE_FINANCEIRO_OP,0) ATIVA_CONTROLE_FINANCEIRO_OP\n"
    "  FROM duvka_ven.parametro_exportacao\n"
    " WHERE codigo_empresa = :codigo_empresa";


// The buttons move the focus to the description; the field being left runs
// its exit first, and a refusal there stops the button with the focus left in
// that field (the refusal is shown once, and nothing is saved past it).
void SaiParaDescricao(ui::Form& form, QWidget* descricao) {
  // Clearing the focus first covers the case where the description already has it: setting it
  // again would leave no field, so its exit would not run.
  form.SetActiveControl(nullptr);
  form.SetActiveControl(descricao);
}

}  // namespace

TF_OrdemVendaExportacaoDetalhe::TF_OrdemVendaExportacaoDetalhe(QWidget* owner, ui::DataSource& DS_MainTable,
                                                               ui::DataSource& DS_Empresa, ui::DataSource& dsSemanas)
    : forms::TF_DetailGrid5(owner),
      DS_MainTable(DS_MainTable),
      DS_Empresa(DS_Empresa),
      Q_ParametroExportacao(&data::DatabaseSession(), "Q_ParametroExportacao"),
      Q_ParametroMatriz(&data::DatabaseSession(), "Q_ParametroMatriz"),
      Q_Integracao_OSGT(&data::DatabaseSession(), "Q_Integracao_OSGT"),
      Q_Invoice(&data::DatabaseSession(), "Q_Invoice"),
      qryAgenteTipoComissao(&data::DatabaseSession(), "qryAgenteTipoComissao"),
      Q_Proforma(&data::DatabaseSession(), "Q_Proforma"),
      Q_Produto(&data::DatabaseSession(), "Q_Produto"),
      Q_LookupProduto(&data::DatabaseSession(), "Q_LookupProduto"),
      Q_ContraMarca(&data::DatabaseSession(), "Q_ContraMarca"),
      Q_OrdemLinhaOP(&data::DatabaseSession(), "Q_OrdemLinhaOP"),
      Q_EtqOv(&data::DatabaseSession(), "Q_EtqOv") {
  setObjectName("F_OrdemVendaExportacaoDetalhe");
  setWindowTitle("Detalhes Ordem Venda de Exportação");
  // The generated controls live in a widget of their own placed inside Body, which leaves the
  // toolbar and frame of the base form as they are.
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(1000, 720);

  Q_ParametroExportacao.SQL.SetText(kParametroExportacao);
  Q_ParametroMatriz.SQL.SetText(kParametroMatriz);
  Q_Integracao_OSGT.SQL.SetText(kIntegracaoOsgt);
  Q_Integracao_OSGT.CachedUpdates = true;
  qryAgenteTipoComissao.SQL.SetText(kAgenteTipoComissao);

  B_Imprimir = new ui::SpeedButton(ToolBar1, "B_Imprimir", "&Imprimir", "Imprimir Ordem de Venda");
  toolBar_.Add(B_Imprimir);
  toolBar_.PlaceAfter(B_Imprimir, B_Grava);
  B_Integrar_OSGT = new ui::SpeedButton(ToolBar1, "B_Integrar_OSGT", "Integrar OSGT");
  B_Integrar_OSGT->setFixedWidth(100);
  toolBar_.Add(B_Integrar_OSGT);
  toolBar_.PlaceAfter(B_Integrar_OSGT, B_Imprimir);

  // Labels and stored values are paired by position, here "Com Contrato" with "C" and "Sem
  // Contrato" with "S". ComContrato tests for index 0, so the first entry has to stay the one with
  // contract.
  rgCategoria->SetItems({"Com Contrato", "Sem Contrato"}, {"C", "S"}, 2);
  rdgTipo->SetItems({"Exportação Direta", "Exportação Indireta (Estoque)", "Exportação Indireta (Compra)",
                     "Venda Fins Exportação"},
                    {"ED", "IE", "IC", "FE"}, 4);
  rgTipoConsignatario->SetItems({"Normal", "Ao Portador", "A Ordem de"}, {"N", "P", "O"}, 3);
  rgTipoComissao->SetItems({"Conta Gráfica", "Remeter", "Sem Comissão", "Pago em Território Nacional",
                            "Deduzido da Fatura"},
                           {"G", "R", "S", "P", "D"}, 3);
  rgPrePagamento->SetItems({"Produção", "Faturamento"}, {"P", "F"}, 2);
  chkExigencia->SetValues("1", "0");
  chkRequerInspecao->SetValues("1", "0");

  BindControls(dsSemanas);
  PreparaInvoices();
  PreparaDescontos();
  PreparaDocumentos();
  PreparaDocsAnexos();
  PreparaAnexos();
  PreparaImpressao();
  PreparaFinanceiro();
  ConnectHandlers();
  PreparaProforma();
  PreparaProdutos();
  PreparaContraMarcas();
  PreparaProducao();
  PreparaContainers();
  PreparaContainerProdutos();
  PreparaLiberacao();
  PreparaOrdemCompra();
  PreparaIntegracao();
  SetActiveControl(edtDescricao);
  // Runs last because the dialogs it creates take a reference to this editor and should find its
  // datasets, grids and buttons already prepared.
  FormCreate();
}

TF_OrdemVendaExportacaoDetalhe::~TF_OrdemVendaExportacaoDetalhe() {
  // FormDestroy runs while this object's members still exist, since the dialogs it deletes hold
  // references to the editor and its data source.
  dataset::CleanUp([this] { FormDestroy(); });
  // Cleared only when it points to this instance, so destroying one editor does not wipe the
  // pointer to another.
  if (F_OrdemVendaExportacaoDetalhe == this) F_OrdemVendaExportacaoDetalhe = nullptr;
}

void TF_OrdemVendaExportacaoDetalhe::ConnectHandlers() {
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  // The key is passed by reference, so the proforma edit handles it first and FormKeyDown then
  // sees whatever value that handler left in it.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
    if (QApplication::focusWidget() == edtProforma) edtProformaKeyDown(key);
    FormKeyDown(key, shift);
  };
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Grava->OnClick([this] { B_GravaClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this,
          dataset::Dispatched([this] { PageControl1Change(); }));
  TabDados->OnShow = [this] { TabDadosShow(); };
  for (ui::DBRadioGroup* radio : {rgCategoria, rdgTipo}) radio->OnChange = [this] { rgCategoriaPropertiesChange(); };
  rgCategoria->OnClick = rgCategoria->OnEnter = [this] { rgCategoriaClick(); };
  rdgTipo->OnClick = rdgTipo->OnEnter = [this] { rdgTipoClick(); };
  rgCategoria->OnExit = [this] { rgCategoriaClick(); };
  rdgTipo->OnExit = [this] { rdgTipoClick(); };
  ConnectHeaderHandlers();
}

// Reads through MainTable, which is null until an order has been handed to the editor. Code that
// can run earlier, such as FormActivate or buscaParametrosExp, tests MainTable and Active() before
// calling this.
dataset::Field& TF_OrdemVendaExportacaoDetalhe::Campo(const char* name) const { return MainTable->FieldByName(name); }

bool TF_OrdemVendaExportacaoDetalhe::OrdemEditando() const { return Editing(*MainTable); }

void TF_OrdemVendaExportacaoDetalhe::GravaOrdemEditada() {
  Grava();
  MainTable->Edit();
}

void TF_OrdemVendaExportacaoDetalhe::FormCreate() {
  RecordProtocol::FormCreate();
  F_OrdemVendaExportacaoDetalheProduto = new TF_OrdemVendaExportacaoDetalheProduto(*this);
  F_OrdemVendaExportacaoComplemento = new TF_OrdemVendaExportacaoComplemento(this, DS_MainTable);
  F_OrdemVendaExportacaoDetalheContraMarca = new TF_OrdemVendaExportacaoDetalheContraMarca(*this);
  F_OrdemVendaExportacaoCopia = new TF_OrdemVendaExportacaoCopia(*this);
  F_OrdemVendaExportacaoDetalheInvoice = new TF_OrdemVendaExportacaoDetalheInvoice(*this);
  F_OrdemVendaExportacaoDetalheContainer = new TF_OrdemVendaExportacaoDetalheContainer(*this);
  F_OrdemVendaExportacaoDetalheMoverContainer = new TF_OrdemVendaExportacaoDetalheMoverContainer(*this);
  F_OrdemVendaExportacaoDetalheCopiarContainer = new TF_OrdemVendaExportacaoDetalheCopiarContainer(*this);
  F_OrdemVendaExportacaoDetalheDesconto = new TF_OrdemVendaExportacaoDetalheDesconto(*this);
  F_OrdemVendaExportacaoDetalheDocsAnexos = new TF_OrdemVendaExportacaoDetalheDocsAnexos(*this);
}

void TF_OrdemVendaExportacaoDetalhe::FormDestroy() {
  // std::exchange sets each pointer to null before the delete starts, so nothing that runs during
  // the deletion can reach a half-destroyed dialog through it, and a second call would only delete
  // null pointers.
  delete std::exchange(F_OrdemVendaExportacaoDetalheProduto, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoComplemento, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheContraMarca, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoCopia, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheInvoice, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheContainer, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheMoverContainer, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheCopiarContainer, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheDesconto, nullptr);
  delete std::exchange(F_OrdemVendaExportacaoDetalheDocsAnexos, nullptr);
  // The payment-order grid outlives the datasets its selection reopens.
  cxGridOrdensPagamento->RootView()->OnDataChanged = nullptr;
}

// Marks the tabs as not yet read, so AbreAba loads them again for the order now shown. The "Ordens
// Pagamento" tab has no flag because it is read at every opening.
void TF_OrdemVendaExportacaoDetalhe::reiniciaControlesTela() {
  abriuProdutosInvoice = abriuProducao = abriuInvoice = abriuFinanceiro = false;
  abriuRemessaArmazem = abriuDocumentos = abriuDocsAnexos = false;
}

// The order of steps matters. empresaMatriz is set before buscaParametrosExp compares the order's
// company with it, the flags are reset before tabs can be opened, and the parameters are read
// before the steps that test them. numeroProformaOld keeps the proforma number as it was when the
// form was shown.
void TF_OrdemVendaExportacaoDetalhe::FormShow() {
  TF_DetailGrid5::FormShow();
  numeroProformaOld = Campo("NUMERO_PROFORMA").AsString();
  empresaMatriz = static_cast<double>(data::U_DUVKA::EmpresaMatriz(Campo("CODIGO_EMPRESA").AsFloat()));
  SpeedButton15->setText(Vazio(Campo("FECHAMENTO")) ? "&Encerrar Expedição" : "&Desfazer Encerramento Expedição");
  reiniciaControlesTela();
  PageControl1->SetActivePage(TabDados);
  buscaParametrosExp();
  Q_Integracao_OSGT.Close();
  Q_Integracao_OSGT.Open();
  TabDocumento->SetTabVisible(false);
  // The previous order's document rows are no longer this order's.
  Q_OrdemVendaDocumento.Close();
  HabilitaImprimeDocumento();
  cxGrdProducao->setVisible(Parametro(Q_ParametroExportacao, "DISTRIBUI_PRODUCAO_ENCOMENDADA").AsFloat() == 1);
  AjustaColunasValorBaseFob();
  // The two value columns are named after the order's own currency symbols, so a CIFRA_MOEDA of
  // "US$" gives the caption "Valor US$". This is redone at each showing because the next order may
  // use another currency.
  for (const auto& [coluna, cifra] : {std::pair{"VALOR_MOEDA_NACIONAL", "CIFRA_MOEDA_NACIONAL"},
                                      std::pair{"VALOR_MOEDA_VENDA", "CIFRA_MOEDA"}})
    DTVInvoice->ColumnByField(coluna)->SetCaption("Valor " + QString::fromStdString(Campo(cifra).AsString()));
  PreparaPastas();
  TabDadosShow();
  HabilitaMoeda(Campo("ID_ORDEM_VENDA").AsFloat());
  DBEdit6Exit();
  ConfiguraPrePagamento();
  ConfiguraCamposProforma();
  // Category and type can be chosen only while the order is being inserted; for an existing order
  // both radios are locked.
  const bool novo = MainTable->State() == DataSetState::Insert;
  rgCategoria->setEnabled(novo);
  rdgTipo->setEnabled(novo);
  // Has to come before ConfiguraAbasCategoria, which uses the flag read here to decide whether the
  // "Financeiro" tab is shown.
  AtualizaAtivaControleFinanceiro();
  ReabreResumoFinanceiro();
  ConfiguraAbasCategoria();
  MostraIntegracao();
  if (novo) {
    Campo("MARCA").SetValue(Parametro(*DS_Empresa.DataSet(), "NOME_FANTASIA"));
    dbIntegracao->clear();
    dbOperacao->clear();
  }
  rgCategoriaClick();
  rdgTipoClick();
  tbContraMarca->SetTabVisible(Campo("EXIGE_CONTROLE_CONTRA_MARCA").AsFloat() == 1);
  ReabreContraMarcas();
  ReabreResumoFinanceiroHistorico();
  ReabreOrdemCompra();
}

// The generated and attached documents go to "DUVKA/" in the user's private
// temporary folder, which only this user may enter.
void TF_OrdemVendaExportacaoDetalhe::PreparaPastas() {
  TempDir = PastaTemporaria().toStdString();
  PastaDocumentos = files::PrivateFolder(QString::fromStdString(TempDir) + "DUVKA/").toStdString();
}

void TF_OrdemVendaExportacaoDetalhe::AtualizaAtivaControleFinanceiro() {
  dataset::Query query(&data::DatabaseSession());
  query.SQL.SetText(kAtivaControleFinanceiro);
  query.ParamByName("codigo_empresa").SetValue(Campo("CODIGO_EMPRESA").Value());
  query.Open();
  // A company without a parameter row counts as having the control off, as does a value other than
  // 1.
  vAtivaControleFinanceiroNaOrdemPagamento = !query.IsEmpty() && query.FieldByName("ATIVA_CONTROLE_FINANCEIRO_OP").AsFloat() == 1;
}

void TF_OrdemVendaExportacaoDetalhe::FormActivate() {
  RecordProtocol::FormActivate();
  // Purchase orders are read again each time the form becomes active, so changes made in another
  // window show up on return. Activation can also happen without an open order, hence the test.
  if (MainTable && MainTable->Active()) ReabreOrdemCompra();
}

void TF_OrdemVendaExportacaoDetalhe::TabDadosShow() {
  if (MainTable && MainTable->Active()) {
    // The parameters are opened first because ReabreInvoice takes UTILIZA_VALOR_BASE_FOB from
    // them. The invoice count then drives the commission fields: an order with no invoice passes
    // true, one with a single invoice or more passes false.
    Reabre(Q_ParametroExportacao, {{"codigo_empresa", Campo("CODIGO_EMPRESA").Value()}});
    ReabreInvoice();
    ConfiguraCamposComissao(Q_Invoice.RecordCount() < 1);
  }
  PageControl2->SetActivePage(tabNegociacao);
  // The tabs lay themselves out and paint; no other waiting event runs here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// All the order's invoices, their freight by the company's base.
void TF_OrdemVendaExportacaoDetalhe::ReabreInvoice() {
  Q_Invoice.Close();
  Q_Invoice.ParamByName("id_ordem_venda").SetValue(Campo("ID_ORDEM_VENDA").Value());
  Q_Invoice.ParamByName("id_invoice").Clear();
  Q_Invoice.ParamByName("utiliza_valor_base_fob").SetValue(Parametro(Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB"));
  Q_Invoice.Open();
}

void TF_OrdemVendaExportacaoDetalhe::PageControl1Change() {
  ui::TabSheet* page = PageControl1->ActivePage();
  if (page == TabProdutos) {
    // The item buttons are disabled before the order row is posted and enabled again by AbreAba
    // once the items are read. If the post raises, AbreAba is not reached from here, so
    // abriuProdutosInvoice stays false and the tab still counts as unread.
    if (!abriuProdutosInvoice) BotoesProdutosAguardam(true);
    if (OrdemEditando() && !NO_Update) PostaOrdem();
  }
  AbreAba(page);
}

// Each flag is set only after its reads have finished, so a read that raises is tried again at the
// next opening. Opening a tab a second time for the same order reads nothing, except for "Ordens
// Pagamento".
void TF_OrdemVendaExportacaoDetalhe::AbreAba(ui::TabSheet* page) {
  if (page == TabProdutos) {
    if (!abriuProdutosInvoice) {
      ReabreProdutos();
      ReabreAnexos();
      abriuProdutosInvoice = true;
      BotoesProdutosAguardam(false);
    }
  } else if (page == TabLinhaProducao) {
    if (!abriuProducao && TabLinhaProducao->TabVisible()) {
      AbreLinhasProducao();
      AbreEtiquetasOrdem();
      abriuProducao = true;
    }
  } else if (page == TabInvoices) {
    if (!abriuInvoice) {
      ReabreInvoice();
      ReabreContainer();
      ReabreContainerProduto();
      for (ui::GridView* view : {DTVInvoice, DTVContainer, DTVContainerProduto}) AjustaColunas(view);
      AjustaRotulosModoTransporte();
      const bool integrada = Parametro(Q_ParametroExportacao, "UTILIZA_INTEGRACAO_OSGT").AsFloat() == 1;
      // With the integration on and invoice editing not allowed by the parameter, the modify
      // button is still enabled when the order has an invoice and disabled when it has none.
      if (integrada && Parametro(Q_ParametroExportacao, "OSGT_PERMITE_EDITAR_INVOICE").AsFloat() == 0)
        b_modifica->setEnabled(!Q_Invoice.IsEmpty());
      abriuInvoice = true;
    }
  } else if (page == TabFinanceiro) {
    if (!abriuFinanceiro) {
      AbreFinanceiro();
      abriuFinanceiro = true;
    }
  } else if (page == TabDocumento) {
    if (!abriuDocumentos) {
      ReabreDocumentos();
      abriuDocumentos = true;
    }
  } else if (page == TabDocsAnexos) {
    if (!abriuDocsAnexos) {
      ReabreDocsAnexos();
      abriuDocsAnexos = true;
    }
  } else if (page == tabOrdensPagamento) {
    AbreOrdensPagamento();
  }
}

// Only widgets that were enabled are switched off and remembered, so the release does not enable
// one that was disabled for another reason. If btnCopiar was already off, the other four are
// stored and btnCopiar stays off afterwards. Calling it twice with true adds nothing, as the
// widgets are disabled by then, and QPointer turns null if a widget is deleted meanwhile.
void TF_OrdemVendaExportacaoDetalhe::BotoesProdutosAguardam(bool aguardam) {
  if (!aguardam) {
    for (const QPointer<QWidget>& botao : botoesAguardandoProdutos)
      if (botao) botao->setEnabled(true);
    botoesAguardandoProdutos.clear();
    return;
  }
  for (QWidget* botao : std::initializer_list<QWidget*>{b_AdicionaProduto, SpeedButton8, b_ExcluiProduto, btnCopiar, gbAnexos})
    if (botao->isEnabled()) {
      botao->setEnabled(false);
      botoesAguardandoProdutos.emplace_back(botao);
    }
}

bool TF_OrdemVendaExportacaoDetalhe::ComContrato() const { return rgCategoria->ItemIndex() == 0; }

void TF_OrdemVendaExportacaoDetalhe::ConfiguraAbasCategoria() {
  const bool comContrato = ComContrato();
  for (ui::TabSheet* tab : {TabInvoices, TabDocumento, TabDocsAnexos, tabOrdensPagamento})
    tab->SetTabVisible(comContrato);
  // "Financeiro" needs a contract and also the financial control not being active on the payment
  // orders; the other tabs above depend on the contract alone.
  TabFinanceiro->SetTabVisible(comContrato && !vAtivaControleFinanceiroNaOrdemPagamento);
  // The proforma fields depend on the category too, so they are worked out again whenever it
  // changes.
  buscaParametrosExp();
}

void TF_OrdemVendaExportacaoDetalhe::rgCategoriaPropertiesChange() { ConfiguraAbasCategoria(); }

void TF_OrdemVendaExportacaoDetalhe::rgCategoriaClick() {
  pnlTipo->setEnabled(ComContrato());
  pnlTipo->setVisible(ComContrato());
}

// The production tab belongs to direct exports with contract only.
void TF_OrdemVendaExportacaoDetalhe::rdgTipoClick() {
  const int tipo = rdgTipo->ItemIndex();
  TabLinhaProducao->SetTabVisible(ComContrato() && tipo == kExportacaoDireta);
  if (!ComContrato()) return;
  const bool informaOrdemCompra = Parametro(Q_ParametroExportacao, "INFORMAR_ORDEM_COMPRA").AsFloat() == 1;
  // With contract, the tab shows for type 2 or when INFORMAR_ORDEM_COMPRA is 1. A direct export,
  // type 0, therefore shows it only through the parameter.
  tabOrdemCompra->SetTabVisible(tipo == kExportacaoIndiretaCompra || informaOrdemCompra);
  b_AlteraOrdemCompra->setVisible(!informaOrdemCompra);
}

void TF_OrdemVendaExportacaoDetalhe::buscaParametrosExp() {
  if (!MainTable || !MainTable->Active()) return;
  Reabre(Q_ParametroExportacao, {{"codigo_empresa", Campo("CODIGO_EMPRESA").Value()}});
  // A proforma applies only when the company uses them and the order has a contract. The result
  // locks or opens the edit and its button, and is kept in obrigaInformarProforma.
  const bool proforma = Parametro(Q_ParametroExportacao, "UTILIZA_PROFORMA").AsFloat() == 1 && ComContrato();
  Trava(edtProforma, !proforma, QPalette::Button);
  btnProforma->setEnabled(proforma);
  obrigaInformarProforma = proforma;
  const bool distribui = Parametro(Q_ParametroExportacao, "DISTRIBUI_PRODUCAO_ENCOMENDADA").AsFloat() == 1;
  // The release column of the production grid is locked only when the proforma applies and the
  // ordered production is also distributed; either condition alone leaves it editable.
  DbtvProducaoLIBERADO->SetEditing(!(proforma && distribui));
  // An order to which no proforma applies must not keep a link to one, so switching to "Sem
  // Contrato" while editing empties the three fields. An order that is merely being viewed is left
  // untouched.
  if (!proforma && OrdemEditando())
    for (const char* field : {"NUMERO_PROFORMA", "ID_PROFORMA", "IMPORTADOR_PROFORMA"}) Campo(field).Clear();
  // The head office's parameters are read only for a branch: with company 5 and head office 1, the
  // row of company 1 is opened, while for company 1 itself Q_ParametroExportacao already holds
  // that row.
  if (Campo("CODIGO_EMPRESA").AsFloat() != empresaMatriz)
    Reabre(Q_ParametroMatriz, {{"codigo_empresa_matriz", Variant::Float(empresaMatriz)}});
}

void TF_OrdemVendaExportacaoDetalhe::PostaDetalhes() {
  for (dataset::Query* detalhe : {&Q_Invoice, &Q_Container, &Q_Desconto})
    if (Editing(*detalhe)) detalhe->Post();
}

// A row of a tab that another user changed stops the save, as a refused
// header does: the editor stays with what was typed.
void TF_OrdemVendaExportacaoDetalhe::B_GravaClick() {
  // Leaving the current field comes first, so that its exit step has run before anything is
  // posted. Detail rows, the production line and the outbox update then go ahead of the base save,
  // and an exception in any of these steps means that the base save does not run.
  SaiParaDescricao(*this, edtDescricao);
  try {
    PostaDetalhes();
  } catch (const dataset::ERecordChanged& error) {
    RecusaAlteradoPorOutro(error);
  }
  if (Editing(Q_OrdemLinhaOP)) Q_OrdemLinhaOP.Post();
  EnfileiraAtualizacaoIntegracao();
  RecordProtocol::B_GravaClick();
}

void TF_OrdemVendaExportacaoDetalhe::B_NovoClick() {
  SaiParaDescricao(*this, edtDescricao);
  // Pending detail rows belong to the order on screen, so they are posted before the base class
  // moves on to a new one.
  PostaDetalhes();
  RecordProtocol::B_NovoClick();
  // The state is read after the base call rather than assumed, so the radios open only if an
  // insertion really started.
  const bool novo = MainTable->State() == DataSetState::Insert;
  rgCategoria->setEnabled(novo);
  rdgTipo->setEnabled(novo);
  rgCategoriaClick();
  rdgTipoClick();
}

// "Cancel" on the unsaved-changes question keeps the form open with its data.
void TF_OrdemVendaExportacaoDetalhe::FormClose(ui::CloseAction& Action) {
  RecordProtocol::FormClose(Action);
  // Returning here leaves the three datasets open, as the form stays in use when the close was
  // cancelled.
  if (Action == ui::caNone) return;
  Q_Invoice.Close();
  Q_Container.Close();
  Q_ContainerProduto.Close();
}

}  // namespace duvka::exportorder
