#pragma once
// The editor of one export sales order. The order list creates it once and
// hands it its own order rows (NovoRegistro, AlteraRegistro, ExcluiRegistro);
// every header control is bound to the list's DS_MainTable, the company to
// its DS_Empresa and the shipment weeks to its dsSemanas. Each showing
// prepares the header and the tabs for the order in hand; a tab reads its
// data the first time it is shown for that order. "Grava" saves the order
// row in one transaction through the list's update object.
//
// The header fields look their codes up when they are left, and F3 in a code
// edit opens its search (editor/EditorCabecalho.cpp). Every other part of the
// editor is a file Editor<part>.cpp in the folder of what it shows: the
// proforma link, the requirement remarks, the integration outbox, the
// "Ordem Compra" tab and the printed sales confirmation with its layouts in
// editor/; the items, their pictures and the counter-marks in items/; the
// invoices, the discounts, the money views of the "Financeiro" and "Ordens
// Pagamento" tabs, the document models and the attached documents in
// invoices/; the containers, their products and their release in
// containers/; the production companies and labels in production/.
#include <QWidget>
#include <functional>
#include <string>
#include <QPointer>
#include <vector>

#include "data/U_DataModule_Library.h"
#include "exportorder/editor/U_OrdemVendaExportacaoComplemento.h"
#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Report.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/grid/GridStyle.h"
#include "platform/ui/windows/Menus.h"
#include "ui_U_OrdemVendaExportacaoDetalhe.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoCopia;
class TF_OrdemVendaExportacaoDetalheContraMarca;
class TF_OrdemVendaExportacaoDetalheProduto;
class TF_OrdemVendaExportacaoDetalheDocsAnexos;

class TF_OrdemVendaExportacaoDetalhe : public forms::TF_DetailGrid5, public Ui::OrdemVendaExportacaoDetalhe {
 public:
  // A party of the order; the party exits share one rule.
  struct Parte;

  TF_OrdemVendaExportacaoDetalhe(QWidget* owner, ui::DataSource& DS_MainTable, ui::DataSource& DS_Empresa,
                                 ui::DataSource& dsSemanas);
  ~TF_OrdemVendaExportacaoDetalhe() override;

  // The form and its save cycle.
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormClose(ui::CloseAction& Action);
  void FormDestroy();
  void B_NovoClick();
  void B_GravaClick();
  void PageControl1Change();
  // Reads what `page` shows the first time it is shown; saves nothing (a
  // refusal of the save that opening "Produtos" makes sends the user here).
  void AbreAba(ui::TabSheet* page);
  void TabDadosShow();
  void rgCategoriaClick();
  void rdgTipoClick();
  void rgCategoriaPropertiesChange();
  void ConfiguraAbasCategoria();
  void buscaParametrosExp();
  void reiniciaControlesTela();

  // The header's lookups.
  void DBEdit4Exit();
  void DBEdit5Exit();
  void DBEdit15Exit();
  void DBEdit14Exit();
  void DBEdit12Exit();
  void dbeCompradorExit();
  void DBEdit6Exit();
  void dbedtDestinoAbateExit();
  void DBEdit10Exit();
  void DBEdit11Exit();
  void DBEdit8Exit();
  void DBEdit16Exit();
  void edtIdiomaExit();
  void edtPortoDestinoExit();
  void b_clienteClick();
  void b_consignatarioClick();
  void b_notificadoClick();
  void b_despachanteClick();
  void b_CompradorClick();
  void b_agenteClick();
  void b_paisClick();
  void b_moedaClick();
  void b_incotermsClick();
  void b_FormaPagamentoClick();
  void b_bancoClick();
  void btnDestinoAbateClick();
  void btnIdiomaClick();
  void btnPortoDestinoClick();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton11Click();
  void SpeedButton13Click();
  void btnBancoClienteClick();
  void SpeedButton14Click();
  // The list of the standard remarks per bank, for one modal showing.
  void btnObservacaoBancoClick();
  void GroupBoxComissaoEnter();
  // F3 in a code edit clicks its search button.
  void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);

  bool AgentePossuiTipoComissao(double CodigoAgente);
  void ConfiguraCamposComissao(bool OnOff);
  void HabilitaMoeda(double vIdOrdemVenda);
  void ConfiguraPrePagamento();

  // The order list's order rows and companies.
  ui::DataSource& DS_MainTable;
  ui::DataSource& DS_Empresa;
  // The export parameters of the order's company, and those of its head office.
  dataset::Query Q_ParametroExportacao;
  dataset::Query Q_ParametroMatriz;
  // The order's latest row of the integration outbox; its new rows are
  // written at once (editor/EditorIntegracao.cpp).
  void B_Integrar_OSGTClick();
  void Q_Integracao_OSGTAfterOpen();
  void Q_Integracao_OSGTAfterInsert();
  void Q_Integracao_OSGTAfterPost();
  // No update row of the order waits in the outbox.
  bool SemAtualizacaoPendente(double idOrdemVenda);
  dataset::Query Q_Integracao_OSGT;
  dataset::UpdateSQL upd_Integracao_OSGT;
  ui::DataSource DS_Integracao_OSGT{&Q_Integracao_OSGT};
  // The export types of the outside system.
  dataset::Query Q_TipoExportacao{&data::DatabaseSession(), "Q_TipoExportacao"};
  ui::DataSource DS_TipoExportacao{&Q_TipoExportacao};
  // The order's invoices.
  dataset::Query Q_Invoice;
  ui::DataSource DS_Invoice{&Q_Invoice};
  dataset::Query qryAgenteTipoComissao;

  // The proforma link.
  void edtProformaExit();
  void edtProformaKeyDown(int& Key);
  void btnProformaClick();
  bool permiteAlterarProforma();
  void AplicaProforma(const std::string& numeroNovo, const std::string& numeroAnterior);
  void ConfiguraCamposProforma();
  // The proforma of the order's company with the number given, released
  // and used by no other order.
  dataset::Query Q_Proforma;

  // The order's items ("Produtos").
  void Q_ProdutoBeforeOpen();
  void Q_ProdutoAfterOpen();
  void Q_ProdutoBeforeInsert();
  void Q_ProdutoAfterInsert();
  void Q_ProdutoBeforePost();
  void Q_ProdutoAfterPost();
  void Q_ProdutoAfterDelete();
  void CalculaTotalProdutoOrdem();
  // Writes `conteudo` as the label file of the order item `item`, inside the
  // transaction of the item's save (dataset::SaveWith, GravaJa).
  void GravaArquivoEtiqueta(const dataset::Variant& item, sql::Bytes conteudo);
  void ValidaQuantidadeProduzida();
  void DTVProdutoKeyDown(int& Key);
  void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
  void DTVProdutoCODIGO_PRODUTOPropertiesValidate();
  void DTVProdutoQUANTIDADEPropertiesValidate();
  void DTVProdutoVALOR_UNITARIO_FOBPropertiesValidate();
  void DTVProdutoVALOR_FRETEPropertiesValidate();
  void DTVProdutoVALOR_UNITARIOPropertiesValidate();
  void b_ExcluiProdutoClick();
  // "Copia Itens": the item-copy dialog, then the items read again.
  void btnCopiarClick();
  void Adiciona3Click();
  void Exclui3Click();
  dataset::Query Q_Produto;
  dataset::UpdateSQL Upd_Produto;
  ui::DataSource DS_Produto{&Q_Produto};
  dataset::Query Q_LookupProduto;
  ui::DataSource DS_LookupProduto{&Q_LookupProduto};
  ui::GridView* DTVProduto = nullptr;
  ui::PopupMenu* PopupMenu3 = nullptr;
  // Item grid cells: read-only and grey, or editable.
  ui::GridStyle* cxStyle15 = nullptr;
  ui::GridStyle* cxStyle20 = nullptr;
  // The item form, on the current row of Q_Produto.
  void b_AdicionaProdutoClick();
  void SpeedButton8Click();
  TF_OrdemVendaExportacaoDetalheProduto* F_OrdemVendaExportacaoDetalheProduto = nullptr;

  // The order's counter-marks ("Contra Marca").
  void AddContraMarcaClick();
  void AltContraMarcaClick();
  void ExclContraMarcaClick();
  void Q_ContraMarcaAfterOpen();
  // Every counter-mark item of the order, a counter-mark without items as one row.
  dataset::Query Q_ContraMarca;
  dataset::UpdateSQL upd_ContraMarca;
  ui::DataSource DS_ContraMarca{&Q_ContraMarca};
  ui::GridView* grdContraMarcaDBBandedTableView1 = nullptr;
  TF_OrdemVendaExportacaoDetalheContraMarca* F_OrdemVendaExportacaoDetalheContraMarca = nullptr;
  TF_OrdemVendaExportacaoCopia* F_OrdemVendaExportacaoCopia = nullptr;
  // --- Invoices ---
  void Q_InvoiceAfterOpen();
  void Q_InvoiceBeforeInsert();
  void Q_InvoiceAfterInsert();
  void Q_InvoiceBeforeEdit();
  void Q_InvoiceAfterEdit();
  void Q_InvoiceBeforePost();
  void Q_InvoiceAfterPost();
  void Q_InvoiceAfterDelete();
  void Q_InvoiceAfterScroll();
  void b_adicionaClick();
  void b_modificaClick();
  void b_excluiClick();
  void AlteraContainer();
  void DTVInvoiceKeyDown(int& Key);
  void DTVInvoiceCanFocusRecord(const ui::GridRecord& ARecord);
  void RecalculaTotalInvoice();
  void AjustaRotulosModoTransporte();
  dataset::UpdateSQL Upd_Invoice;
  dataset::Query Q_VerificaPedFaturado{&data::DatabaseSession(), "Q_VerificaPedFaturado"};
  ui::GridView* DTVInvoice = nullptr;
  ui::PopupMenu* pmInvoice = nullptr;
  ui::GridRecord RecordInvoice;
  dataset::Variant ValorMoedaVenda, ValorMoedaNacional, ValorFrete;
  // The invoice form and the discount form edit the current row of Q_Invoice
  // and Q_Desconto; the editor's create step makes them.
  forms::TF_DetailGrid5* F_OrdemVendaExportacaoDetalheInvoice = nullptr;
  forms::TF_DetailGrid5* F_OrdemVendaExportacaoDetalheDesconto = nullptr;

  // --- Containers of the invoices ---
  void Q_ContainerAfterOpen();
  void Q_ContainerBeforeInsert();
  void Q_ContainerAfterInsert();
  void Q_ContainerBeforePost();
  void Q_ContainerAfterPost();
  void Q_ContainerAfterDelete();
  void Q_ContainerAfterScroll();
  void DTVContainerKeyDown(int& Key);
  void DTVContainerTIPO_ESTUFAGEMPropertiesChange();
  void DTVContainerID_ARMAZEM_EXPORTACAOPropertiesButtonClick();
  void DTVContainerID_ARMAZEM_EXPORTACAOPropertiesValidate(const QString& DisplayValue);
  void DTVContainerNOTA_SAIDAPropertiesButtonClick();
  void DTVContainerNOTA_SAIDAPropertiesValidate(const QString& DisplayValue);
  void DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesButtonClick();
  void DTVContainerSEQUENCIAL_TRANSPORTADORAPropertiesValidate(const QString& DisplayValue);
  void b_MoverContainerClick();
  void b_CopiarContainerClick();
  void MoverContainer1Click();
  void CopiarContainer1Click();
  // Every container of the order's invoices, read again.
  void ReabreContainer();
  dataset::Query Q_Container{&data::DatabaseSession(), "Q_Container"};
  dataset::UpdateSQL Upd_Container;
  ui::DataSource DS_Container{&Q_Container};
  dataset::Query Q_VerificaProduto{&data::DatabaseSession(), "Q_VerificaProduto"};
  ui::GridView* DTVContainer = nullptr;
  // The container view's own colour; grey (cxStyle15) is the other.
  ui::GridStyle* cxStyle21 = nullptr;
  ui::GridRecord RecordContainer;
  // The container form edits the current row of Q_Container; the move and
  // copy dialogs act on it; the create step makes them.
  forms::TF_DetailGrid5* F_OrdemVendaExportacaoDetalheContainer = nullptr;
  ui::Form* F_OrdemVendaExportacaoDetalheMoverContainer = nullptr;
  ui::Form* F_OrdemVendaExportacaoDetalheCopiarContainer = nullptr;
  // The container form's product lines of its container, and its totals of
  // the current line.
  dataset::Query* Q_ContainerProdutoContainer = nullptr;
  std::function<void()> CalculaTotalProduto;

  // --- Release of containers for expedition and billing, closing of the expedition ---
  void setaBotaoLiberarExpedicao(const dataset::Variant& vTipoEstufagem, const dataset::Variant& vIniciouExpedicao,
                                 const dataset::Variant& vNumeroNota, const dataset::Variant& vSequencialPedido);
  void DTVContainerCanFocusRecord(const ui::GridRecord& ARecord);
  void DTVContainerProdutoCanFocusRecord();
  void b_LiberarExpedicaoClick();
  void b_LiberarFaturamentoClick();
  void LiberarDesfazerLiberaodaExpedio1Click();
  void LiberarDesfazerLiberaodaFaturamentoClick();
  void SpeedButton15Click();

  // --- Products of the containers ---
  void Q_ContainerProdutoAfterOpen();
  void DTVContainerProdutoCODIGO_EMPRESAPropertiesButtonClick();
  void DTVContainerProdutoCODIGO_EMPRESAPropertiesValidate(const QString& DisplayValue);
  void DTVContainerProdutoCODIGO_PRODUTOPropertiesButtonClick();
  void DTVContainerProdutoCODIGO_PRODUTOPropertiesValidate(const QString& DisplayValue);
  void DTVContainerProdutoVALOR_UNITARIO_FOBPropertiesInitPopup();
  void BuscaDadosProduto();
  void BuscaDadosProdutoNFRemessa();
  void ReabreContainerProduto();
  dataset::Query Q_ContainerProduto{&data::DatabaseSession(), "Q_ContainerProduto"};
  dataset::UpdateSQL Upd_ContainerProduto;
  ui::DataSource DS_ContainerProduto{&Q_ContainerProduto};
  dataset::Query Q_LocalizaItem{&data::DatabaseSession(), "Q_LocalizaItem"};
  ui::DataSource DS_LocalizaItem{&Q_LocalizaItem};
  dataset::Query Q_LocalizaProduto{&data::DatabaseSession(), "Q_LocalizaProduto"};
  ui::DataSource dsLocalizaProduto{&Q_LocalizaProduto};
  ui::GridView* DTVContainerProduto = nullptr;

  // --- Discounts ---
  void Q_DescontoAfterOpen();
  void Q_DescontoAfterInsert();
  void Q_DescontoBeforePost();
  void Q_DescontoAfterPost();
  void b_AdicionaDescontoClick();
  void b_ModificaDescontoClick();
  void b_ExcluiDescontoClick();
  void DTV_DescontoNUMERO_INVOICEPropertiesButtonClick();
  void DTV_DescontoNUMERO_TITULOPropertiesButtonClick();
  void Adiciona2Click();
  void Modifica2Click();
  void Exclui2Click();
  dataset::Query Q_Desconto{&data::DatabaseSession(), "Q_Desconto"};
  dataset::UpdateSQL Upd_Desconto;
  ui::DataSource DS_Desconto{&Q_Desconto};
  ui::GridView* DTV_Desconto = nullptr;
  ui::PopupMenu* pmDesconto = nullptr;

  // The "Documentos" tab.
  void B_AdicionaDocumentoClick();
  void B_ExcluiDocumentoClick();
  // Shows the documents dialog (also the grid's item "Imprime Documento").
  void B_ImprimeDocumentoClick();
  void cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesButtonClick();
  void cxGrid6DBTableView1ID_MODELO_DOCUMENTOPropertiesValidate(const QString& valor);
  void Q_OrdemVendaDocumentoAfterInsert();
  void Q_OrdemVendaDocumentoBeforePost();
  void Q_OrdemVendaDocumentoAfterPost();
  dataset::Query Q_OrdemVendaDocumento{&data::DatabaseSession(), "Q_OrdemVendaDocumento"};
  dataset::UpdateSQL upd_OrdemVendaDocumento;
  ui::DataSource DS_OrdemVendaDocumento{&Q_OrdemVendaDocumento};
  ui::GridView* cxGrid6DBTableView1 = nullptr;
  ui::PopupMenu* PopupMenuDocumento = nullptr;

  // The "Documentos Anexos" tab: files of any type attached to the order,
  // edited in the attachment form and opened from the document folder.
  void btnAdicionarDocClick();
  void btnAlterarDocClick();
  void btnExcluirDocClick();
  void grdDocsAnexosDBTableView1Column2PropertiesStartClick();
  void AbreDocumentoAnexo();
  void qryDocsAnexosAfterInsert();
  void qryDocsAnexosBeforePost();
  dataset::Query qryDocsAnexos{&data::DatabaseSession(), "qryDocsAnexos"};
  dataset::UpdateSQL updDocsAnexos;
  ui::DataSource dsDocsAnexos{&qryDocsAnexos};
  ui::GridView* grdDocsAnexosDBTableView1 = nullptr;
  TF_OrdemVendaExportacaoDetalheDocsAnexos* F_OrdemVendaExportacaoDetalheDocsAnexos = nullptr;

  // The order's pictures ("Anexos" on the "Produtos" tab), written at once.
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton7Click();
  void cxGrid5DBTableView1DESCRICAOPropertiesButtonClick();
  void Q_AnexosBeforeInsert();
  void Q_AnexosAfterInsert();
  void Q_AnexosAfterPost();
  dataset::Query Q_Anexos{&data::DatabaseSession(), "Q_Anexos"};
  dataset::UpdateSQL upd_Anexos;
  ui::DataSource DS_Anexos{&Q_Anexos};
  // One picture of the order with its content.
  dataset::Query Q_LocalizaAnexo{&data::DatabaseSession(), "Q_LocalizaAnexo"};
  ui::GridView* cxGrid5DBTableView1 = nullptr;

  // --- Exchange contracts, financial summary and payment orders ---
  void Q_ContratoCambioAfterOpen();
  void Q_ResumoFinanceiroAfterOpen();
  void Q_OrdensPagamentoAfterOpen();
  void AtualizaDetalhesOrdemPagamento();
  void grdInvoiceDBTableView1KeyDown(int& Key);
  // Aborts silently, after its warning, a container of negotiated exchange
  // without the exchange date or rate.
  void validaCambio(dataset::DataSet& DataSet);
  dataset::Query Q_ContratoCambio{&data::DatabaseSession(), "Q_ContratoCambio"};
  ui::DataSource DS_ContratoCambio{&Q_ContratoCambio};
  dataset::Query Q_ResumoFinanceiro{&data::DatabaseSession(), "Q_ResumoFinanceiro"};
  ui::DataSource DS_ResumoFinanceiro{&Q_ResumoFinanceiro};
  dataset::Query qryResumoFinanceiroHistorico{&data::DatabaseSession(), "qryResumoFinanceiroHistorico"};
  ui::DataSource dsResumoFinanceiroHistorico{&qryResumoFinanceiroHistorico};
  dataset::Query Q_OrdensPagamento{&data::DatabaseSession(), "Q_OrdensPagamento"};
  ui::DataSource DS_OrdensPagamento{&Q_OrdensPagamento};
  dataset::Query qryOPInvoice{&data::DatabaseSession(), "qryOPInvoice"};
  ui::DataSource dsOPInvoice{&qryOPInvoice};
  dataset::Query qryInvoiceContrato{&data::DatabaseSession(), "qryInvoiceContrato"};
  ui::DataSource dsInvoiceContrato{&qryInvoiceContrato};
  dataset::Query qryMovimentacaoFinanceira{&data::DatabaseSession(), "qryMovimentacaoFinanceira"};
  ui::DataSource dsMovimentacaoFinanceira{&qryMovimentacaoFinanceira};
  ui::GridRecord RecordInvoiceOP;

  // The purchase orders of the order ("Ordem Compra"): created, changed and
  // deleted through the purchase order list, shown nowhere, or tied to the
  // order and untied when the company creates them elsewhere.
  void Q_OrdemCompraAfterOpen();
  void b_IncluirOrdemCompraClick();
  void b_AlteraOrdemCompraClick();
  void B_ExcluirOrdemCompraClick();
  void ReabreOrdemCompra();
  dataset::Query Q_OrdemCompra{&data::DatabaseSession(), "Q_OrdemCompra"};
  ui::DataSource DS_OrdemCompra{&Q_OrdemCompra};
  ui::GridView* cxgOrdemCompraTBView = nullptr;

  // The order's production companies and labels ("Produção").
  void Q_OrdemLinhaOPBeforeInsert();
  void Q_OrdemLinhaOPBeforePost();
  void DbtvProducaoLIBERADOPropertiesEditValueChanged();
  void ExcluiDistribuicaoEmpresa(const dataset::Variant& ordem, const dataset::Variant& empresa);
  // Leaving either grid posts a pending release.
  void cxGrdProducaoExit();
  static void DbtvEtiquetasTcxGridDBDataControllerTcxDataSummaryDefaultGroupSummaryItems0GetText(
      const dataset::Variant& value, QString& text);
  void b_SelecionarTodosEtqOVClick();
  void b_DesmarcarTodosEtqOvClick();
  void b_InverterSelecaoEtqOVClick();
  void btnTransfEtqOVClick();
  void AbreLinhasProducao();
  void AbreEtiquetasOrdem();
  // Every company with an active production line, released for the order or not.
  dataset::Query Q_OrdemLinhaOP;
  ui::DataSource DS_OrdemLinhaOP{&Q_OrdemLinhaOP};
  // The order's boxes produced and not shipped; SELECIONADO lives in memory.
  dataset::Query Q_EtqOv;
  dataset::UpdateSQL Upd_EtqOv;
  ui::DataSource DS_EtqOv{&Q_EtqOv};
  ui::GridView* DbtvProducao = nullptr;
  ui::ViewColumn* DbtvProducaoLIBERADO = nullptr;
  ui::GridView* DbtvEtiquetas = nullptr;

  // The printed sales confirmation: one row per item of the order, in
  // layout A (with the agent's block) or B, through the print dialog.
  void B_ImprimirClick();
  void RB_RelatorioBeforePrint();
  void ppRep_LayoutBBeforePrint();
  void ppHeaderBand1BeforePrint();
  void ppHeaderBand3BeforePrint();
  // What a layout's rules change: its logo, and per party its free address
  // and the registered lines that the free address replaces.
  struct EnderecoLivre {
    const char* campo = nullptr;
    report::banded::Printable* memo = nullptr;
    std::vector<report::banded::Printable*> registrados;
  };
  struct LayoutOrdemVenda {
    report::banded::Image* logo = nullptr;
    std::vector<EnderecoLivre> enderecos;
  };
  dataset::Query Q_Relatorio{&data::DatabaseSession(), "Q_Relatorio"};
  report::banded::DataSetCursor ppDBEPrincipal{Q_Relatorio};
  report::banded::Report RB_Relatorio;
  report::banded::Report ppRep_LayoutB;

  // The importer's requirements: a remark copied from the catalogue, and the catalogue.
  void btnObservacaoExigenciaClick();
  void btnAddObservacaoExigenciaClick();

  TF_OrdemVendaExportacaoComplemento* F_OrdemVendaExportacaoComplemento = nullptr;
  ui::SpeedButton* B_Imprimir;
  ui::SpeedButton* B_Integrar_OSGT;

  std::string numeroProformaOld;
  bool vUtilizaAprovacaoWorkflow = false;
  bool vUtilizaProcessoAceiteWEB = false;
  bool abriuProdutosInvoice = false;
  // The items' and pictures' buttons that wait, disabled, for the "Produtos"
  // tab to have read its rows.
  std::vector<QPointer<QWidget>> botoesAguardandoProdutos;
  bool abriuProducao = false;
  bool abriuInvoice = false;
  bool abriuFinanceiro = false;
  bool abriuRemessaArmazem = false;
  bool abriuDocumentos = false;
  bool abriuDocsAnexos = false;
  double empresaMatriz = 0;
  bool vAtivaControleFinanceiroNaOrdemPagamento = false;
  bool obrigaInformarProforma = false;
  // The user's private temporary folder and, below it, the folder "DUVKA/" of
  // the generated and attached documents; both end with '/'.
  std::string TempDir;
  std::string PastaDocumentos;

 private:
  void BindControls(ui::DataSource& dsSemanas);
  void ConnectHandlers();
  void ConnectHeaderHandlers();
  // The category radio shows "Com Contrato".
  bool ComContrato() const;
  void SaiParte(const Parte& parte);
  // Focuses `edit`, opens the search over `sql` and, on a choice, writes it
  // into `field` and runs `exit`.
  void Pesquisa(QWidget* edit, const std::string& sql, const char* field, void (TF_OrdemVendaExportacaoDetalhe::*exit)(),
                int defaultField = 2);
  // Focuses `memo`, opens the search over `sql` and, on a choice, replaces
  // `memoField` with the whole remark `coluna` of the row of `tabela` whose
  // `chave` was chosen.
  void PesquisaObservacao(QWidget* memo, const std::string& sql, const char* memoField, const char* tabela,
                          const char* coluna, const char* chave);
  void PreparaImpressao();
  void MontaLayout(report::banded::Report& report, LayoutOrdemVenda& layout, bool comTrader);
  void MostraEnderecos(const LayoutOrdemVenda& layout);
  void MostraLogotipo(const LayoutOrdemVenda& layout);
  LayoutOrdemVenda layoutA_;
  LayoutOrdemVenda layoutB_;
  void MostraEndereco(QGroupBox* shown);
  // Posts the detail rows still being edited.
  void PostaDetalhes();
  void PreparaProforma();
  void PreparaProdutos();
  void PreparaContraMarcas();
  void PreparaProducao();
  void PreparaOrdemCompra();
  // Runs a purchase-order button: nothing while it is disabled or, when
  // `precisaLinha`, without a purchase order; the order saved first, the
  // tab read again after.
  void OperacaoOrdemCompra(QAbstractButton* botao, bool precisaLinha, const std::function<void()>& operacao);
  // The purchase order list on the second connection, logged in with the
  // main connection's values, loaded with this order's purchase orders and
  // never shown; released with `lista` once the current event is over.
  void ComListaOrdemCompra(const std::function<void()>& operacao);
  bool InformaOrdemCompra();
  void PreparaIntegracao();
  // Show step of the outbox controls, with the integration on or off.
  void MostraIntegracao();
  void MostraEstadoIntegracao(const std::string& status, const std::string& operacao);
  // Inserts and writes an outbox row of type `tipo`.
  void InsereIntegracao(const char* tipo);
  // Save step: the update row of an order whose inclusion was processed.
  void EnfileiraAtualizacaoIntegracao();
  // Sets SELECIONADO of every label of the current label's production line
  // to `marca` of its value.
  void MarcaEtiquetasDaLinha(int (*marca)(int atual));
  // Step 12 of the show: the price columns of the company's FOB base.
  void AjustaColunasValorBaseFob();
  // The items of the order, read again.
  void ReabreProdutos();
  void BotoesProdutosAguardam(bool aguardam);
  void ReabreContraMarcas();
  // Posts the order row into the list's cache (and, when `gravaJa`, writes
  // it to the database at once) and keeps it in editing.
  void PostaOrdem(bool gravaJa = false);
  // Adds or changes a counter-mark in the counter-mark dialog.
  void MostraContraMarca(void (forms::RecordProtocol::*registro)(dataset::Query&));
  // The produced-labels check of the counter-marks; raises after its message.
  void VerificaEtiquetasProduzidas(const char* mensagem);
  void AtualizaAtivaControleFinanceiro();
  void PreparaPastas();
  void ReabreInvoice();
  // The invoices', discounts' and money views' datasets, grids and buttons.
  void PreparaInvoices();
  void PreparaContainers();
  void PreparaContainerProdutos();
  void PreparaLiberacao();
  // The container row's column states for its stuffing code.
  void TravaColunasArmazem(bool armazemAberto, bool notaAberta);
  // Reads the order's containers again, runs their scroll step and shows `mensagem`.
  void ReabreContainerLiberado(const char* mensagem);
  // Undoes the release of the current container on the server and reads the
  // containers again.
  void DesfazLiberacao(const char* mensagem);
  // Saves the order being edited and keeps it in editing.
  void GravaOrdemEditada();
  void PreparaDescontos();
  // The "Documentos" tab: its dataset, grid, buttons and menu.
  void PreparaDocumentos();
  // The order's document rows, read again; the print button follows them.
  void ReabreDocumentos();
  void HabilitaImprimeDocumento();
  // The model `modelo` when the user may list it on the current row: one of
  // the user's document groups holds it and no other row of the order lists it.
  std::unique_ptr<dataset::Query> ModeloDocumentoPermitido(const dataset::Variant& modelo);
  // The row's "Modelo" and "Tipo" of model `modelo`; empty when it may not be listed.
  void MostraModeloDocumento(const dataset::Variant& modelo);
  void PreparaDocsAnexos();
  void ReabreDocsAnexos();
  void PreparaAnexos();
  // The order's pictures, read again.
  void ReabreAnexos();
  void PreparaFinanceiro();
  // The first showing of the "Financeiro" tab for the order, and every
  // showing of the "Ordens Pagamento" tab.
  void AbreFinanceiro();
  void AbreOrdensPagamento();
  // Opens the money views the show step reads.
  void ReabreResumoFinanceiro();
  void ReabreResumoFinanceiroHistorico();
  // The order row's field `name`.
  dataset::Field& Campo(const char* name) const;
  bool OrdemEditando() const;
};

extern TF_OrdemVendaExportacaoDetalhe* F_OrdemVendaExportacaoDetalhe;

}  // namespace duvka::exportorder
