#pragma once
// The invoice form of the export order editor ("Detalhes Invoice"): the
// current row of the editor's Q_Invoice, edited through its DS_Invoice. The
// editor owns one instance and hands it Q_Invoice with NovoRegistro or
// AlteraRegistro; the invoice's own rules at posting time are the editor's.
// Besides the shipping, declaration, billing and commission data it shows the
// order's summary, the totals of the invoice after its advances, commission
// and applications, and the sales orders generated for its containers.
//
// The tab "Contrato de Câmbio" ties exchange contracts to the invoice as
// advances and applications (InvoiceFormContratos.cpp); "Envio de
// Documentos" keeps the courier shipments of the invoice's documents to the
// bank (InvoiceFormEnvio.cpp); "Histórico" the invoice's dated situations and
// the proformas tied to it (InvoiceFormHistoricos.cpp,
// InvoiceFormProformas.cpp); "Despesas" what is planned to be spent on the
// invoice against what was spent (InvoiceFormDespesas.cpp).
// Each opening locks or frees the form by the outbox integration's
// parameters of the order's company.
#include <string>

#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/windows/Menus.h"
#include "ui_U_OrdemVendaExportacaoDetalheInvoice.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;
class TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao;
class TF_OrdemVendaExportacaoDetalheInvoiceHistorico;

class TF_OrdemVendaExportacaoDetalheInvoice : public forms::TF_DetailGrid5,
                                              public Ui::OrdemVendaExportacaoDetalheInvoice {
 public:
  explicit TF_OrdemVendaExportacaoDetalheInvoice(TF_OrdemVendaExportacaoDetalhe& editor);

  void FormShow();
  void FormActivate();
  void FormClose(ui::CloseAction& Action);
  void FormKeyDown(int& Key);
  void B_GravaClick();
  void B_NovoClick();
  void B_SairClick();
  void PageControl1Change();
  void cxDBRadioGroup1Click();
  void atualiza_labels();
  void AtualizaTotais();
  void AtualizaSituacaoInvoice();
  void RadioGroupTipoComissaoPropertiesChange();
  int BuscaAgentePadrao(const std::string& Empresa);

  // The lookups: each search button and the exit of its edit.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void DBEdit2Exit();
  void DBEdit4Exit();
  void DBEdit5Exit();
  void DBEdit9Exit();
  void DBEdit10Exit();
  void DBEdit14Exit();

  // Advances and applications of exchange contracts.
  void btnIncluirAdiantamentoContratoClick();
  void btnIncluirAplicacoesContratoClick();
  void btnAlteraAdiantamentoContratoClick();
  void btnAlterarAplicacoesContratoClick();
  void btnExcluirAdiantamentoContratoClick();
  void btnExcluirAplicacoesContratoClick();
  void AbreMovimentoContratoCambio(int Operacao, int Adiantamento, dataset::Query& DataSet);
  void Q_AdiantamentoAfterInsert();
  void Q_AplicacaoAfterInsert();
  void Q_AdiantamentoBeforePost();
  void Q_AplicacaoBeforePost();
  void Q_AdiantamentoAfterPost();
  void Q_AplicacaoAfterPost();
  void Q_AdiantamentoAfterOpen();
  void Q_AplicacaoAfterOpen();
  void DTVAdiantamentoCODIGO_BANCOPropertiesButtonClick();
  void DTVAplicacaoCODIGO_BANCOPropertiesButtonClick();
  void DTVAdiantamentoCODIGO_BANCOPropertiesValidate();
  void DTVAplicacaoCODIGO_BANCOPropertiesValidate();
  void DTVAdiantamentoNUMERO_CONTRATOPropertiesButtonClick();
  void DTVAplicacaoNUMERO_CONTRATOPropertiesButtonClick();
  void DTVAplicacaoNUMERO_CONTRATOPropertiesValidate();
  void DTVAplicacaoVALORPropertiesValidate();

  // Courier shipments of the documents to the bank.
  void b_adicionaClick();
  void b_excluiClick();
  void Q_InvoiceEnvioBancoAfterInsert();
  void Q_InvoiceEnvioBancoAfterPost();
  void Q_InvoiceEnvioBancoAfterDelete();

  // Planned and realised expenses, and their summary by ledger account.
  void btnInserirDespesasPrevisaoClick(ui::SpeedButton* Sender);
  void Q_DespesasPrevisaoAfterInsert();
  void Q_DespesasPrevisaoBeforePost();
  void Q_DespesasPrevisaoAfterPost();
  void Q_DespesasPrevisaoAfterDelete();
  void Q_DespesasPrevisaoAfterOpen();
  void Q_NotasDespesaAfterOpen();
  void Q_DespesasBeforeOpen();
  void Q_DespesasAfterOpen();
  void cxGridDBResumoDespesasCustomDrawCell(const ui::GridRecord& record, const ui::ViewColumn& column,
                                            QColor& fontColor);

  // The situation history.
  void b_Add_DocumentoClick(ui::SpeedButton* Sender);
  void DBTVHistoricoInvoiceDblClick();
  void Q_OrdemVendaHistoricoAfterInsert();
  void Q_OrdemVendaHistoricoAfterEdit();
  void Q_OrdemVendaHistoricoBeforePost();

  // The proformas tied to the invoice.
  void btnIncluirProformaClick();
  void btnExcluirProformaClick();

  // The outbox integration's switch of the order's company while it is on
  // (0 when off); each opening sets it.
  double Parametro_OSGT = 0;

  dataset::Query Q_OrdemVenda;
  ui::DataSource DS_OrdemVenda{&Q_OrdemVenda};
  dataset::Query Q_TipoExportacao;
  ui::DataSource DS_TipoExportacao{&Q_TipoExportacao};
  dataset::Query Q_Total;
  ui::DataSource DS_Total{&Q_Total};
  dataset::Query Q_PedidosGerados;
  ui::DataSource DS_PedidosGerados{&Q_PedidosGerados};
  ui::GridView* DTVPedidosGerados = nullptr;

  dataset::Query Q_Adiantamento;
  dataset::UpdateSQL Upd_Adiantamento;
  ui::DataSource DS_Adiantamento{&Q_Adiantamento};
  dataset::Query Q_Aplicacao;
  dataset::UpdateSQL Upd_Aplicacao;
  ui::DataSource DS_Aplicacao{&Q_Aplicacao};
  ui::GridView* DTVAdiantamento = nullptr;
  ui::GridView* DTVAplicacao = nullptr;
  ui::PopupMenu* PopupMenuAplicacao = nullptr;

  dataset::Query Q_InvoiceEnvioBanco;
  dataset::UpdateSQL Upd_InvoiceEnvioBanco;
  ui::DataSource DS_InvoiceEnvioBanco{&Q_InvoiceEnvioBanco};
  ui::GridView* DTVEnvioBanco = nullptr;
  ui::PopupMenu* PopupMenuEnvio = nullptr;

  dataset::Query Q_DespesasPrevisao;
  dataset::UpdateSQL Upd_DespesasPrevisao;
  ui::DataSource DS_DespesasPrevisao{&Q_DespesasPrevisao};
  dataset::Query Q_NotasDespesa;
  ui::DataSource DS_NotasDespesa{&Q_NotasDespesa};
  dataset::Query Q_Despesas;
  ui::DataSource DS_Despesas{&Q_Despesas};
  ui::GridView* cxGridDBDespesasPrevisao = nullptr;
  ui::GridView* cxGridDBNotasDespesa = nullptr;
  ui::GridView* cxGridDBResumoDespesas = nullptr;
  // The planned-expense dialog while one operation runs.
  TF_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao* F_OrdemVendaExportacaoDetalheInvoiceDespesasPrevisao = nullptr;

  dataset::Query Q_OrdemVendaHistorico;
  dataset::UpdateSQL Upd_OrdemVendaHistorico;
  ui::DataSource DS_OrdemVendaHistorico{&Q_OrdemVendaHistorico};
  ui::GridView* DBTVHistoricoInvoice = nullptr;
  ui::PopupMenu* PopupMenuHistorico = nullptr;
  // The history dialog while one operation runs.
  TF_OrdemVendaExportacaoDetalheInvoiceHistorico* F_OrdemVendaExportacaoDetalheInvoiceHistorico = nullptr;

  dataset::Query Q_Proforma;
  ui::DataSource DS_Proforma{&Q_Proforma};
  ui::GridView* DTVProforma = nullptr;

 private:
  // The next activation is a new showing: it starts on "Geral".
  bool abaInicialPendente = true;
  void BindControls();
  void ConnectHandlers();
  void PreparaPedidosGerados();
  void PreparaContratos();
  void ReabreContratos();
  void HabilitaContratos();
  void PreparaEnvioBanco();
  void ReabreEnvioBanco();
  void PreparaDespesas();
  void ReabreDespesas();
  void PreparaHistorico();
  void ReabreHistorico();
  void PreparaProformas();
  void ReabreProformas();
  // Whether the outbox integration lets the invoice be changed here.
  bool PermiteEditarInvoice() const;
  // The locks of the outbox integration, from the order company's parameters.
  void AplicaIntegracao();
  void AgentePadrao();
  // Searches with `sql`, writes the chosen code into `field` and runs `exit`.
  void Pesquisa(QWidget* edit, const std::string& sql, const char* field,
                void (TF_OrdemVendaExportacaoDetalheInvoice::*exit)());
  // Fills `nameField` from the code in `field`; for a party, refuses an
  // inactive entity with `mensagemInativa`.
  void BuscaNome(const char* field, const char* table, const char* nameColumn, const char* keyColumn,
                 const std::string& condition, const char* nameField, const char* mensagemInativa = nullptr);
  dataset::Field& Invoice(const char* field) const;
  dataset::Field& Ordem(const char* field) const;
  dataset::Variant ParametroExportacao(const char* column) const;
  bool PermiteVincularContrato() const;
  // The checks and values of a posted advance or application.
  void ValidaMovimento(dataset::Query& DataSet, bool adiantamento);
  void GravaMovimento(dataset::Query& DataSet);
  void PesquisaBanco(dataset::Query& DataSet);
  void BancoDigitado(dataset::Query& DataSet);
  void PesquisaContrato(dataset::Query& DataSet, bool adiantamento);
  void FormataMovimentos(dataset::Query& DataSet);
  void IncluiMovimento(int Adiantamento, dataset::Query& DataSet);
  void ExcluiMovimento(int Adiantamento, dataset::Query& DataSet);
  void NovoMovimento(dataset::Query& DataSet, int Adiantamento);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
