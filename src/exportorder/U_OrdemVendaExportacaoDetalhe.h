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
// edit opens its search (U_OrdemVendaExportacaoDetalheCabecalho.cpp).
#include <QWidget>
#include <string>

#include "exportorder/U_OrdemVendaExportacaoComplemento.h"
#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/DataSource.h"
#include "ui_U_OrdemVendaExportacaoDetalhe.h"

namespace duvka::exportorder {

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
  void B_SairClick();
  void PageControl1Change();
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
  // The order's latest row of the integration outbox.
  dataset::Query Q_Integracao_OSGT;
  ui::DataSource DS_Integracao_OSGT{&Q_Integracao_OSGT};
  // The order's invoices.
  dataset::Query Q_Invoice;
  ui::DataSource DS_Invoice{&Q_Invoice};
  dataset::Query qryAgenteTipoComissao;

  TF_OrdemVendaExportacaoComplemento* F_OrdemVendaExportacaoComplemento = nullptr;
  ui::SpeedButton* B_Imprimir;
  ui::SpeedButton* B_Integrar_OSGT;

  std::string numeroProformaOld;
  bool vUtilizaAprovacaoWorkflow = false;
  bool vUtilizaProcessoAceiteWEB = false;
  bool abriuProdutosInvoice = false;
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
  void PesquisaObservacaoBanco(QWidget* memo, const std::string& sql, const char* memoField);
  void MostraEndereco(QGroupBox* shown);
  // Posts the detail rows still being edited.
  void PostaDetalhes();
  void AtualizaAtivaControleFinanceiro();
  void PreparaPastas();
  void ReabreInvoice();
  // The order row's field `name`.
  dataset::Field& Campo(const char* name) const;
  bool OrdemEditando() const;
};

extern TF_OrdemVendaExportacaoDetalhe* F_OrdemVendaExportacaoDetalhe;

}  // namespace duvka::exportorder
