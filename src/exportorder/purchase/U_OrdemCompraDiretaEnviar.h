#pragma once
// Sending approved purchase orders to their suppliers ("Enviar Orden(s) de
// Compra"): the suppliers of the orders under keys 20 (numbers) and 21
// (years) of the keyed IN-list table, each with its delivery format and
// whether to send. An order delivered by e-mail or through the web portal
// becomes a PDF of the purchase order report, queued as a notification to
// the supplier's "CP" addresses and marked sent once queued; the orders
// delivered on paper are shown together in the report viewer and marked
// sent as the viewer lays them out. The form and its report speak
// Portuguese and Spanish.
#include <QFrame>
#include <QLabel>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "forms/xe/C_Single_FormXE.h"
#include "forms/xe/Notificacoes.h"
#include "platform/dataset/Query.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/SubReport.h"
#include "platform/report/banded/TextPrintables.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/dataaware/DataChoices.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "platform/ui/grid/GridView.h"

namespace duvka::exportorder {

class TF_OrdemCompraDiretaEnviar : public forms::TCF_Single_FormXE {
 public:
  explicit TF_OrdemCompraDiretaEnviar(QWidget* AOwner);
  ~TF_OrdemCompraDiretaEnviar() override;

  void FormShow();
  void b_EnviarClick();
  void Enviar1Click();
  void b_SelecionarTodosClick();
  void SelecionarTodos1Click();
  void DBTVFornecedorFORMATO_ENVIOPropertiesValidate(ui::ViewColumn& Sender, QString& DisplayValue);
  void DBTVFornecedorENVIAR_ORDEMPropertiesValidate(ui::ViewColumn& Sender, QString& DisplayValue);
  void Q_FornecedorGridAfterOpen(dataset::DataSet& DataSet);
  // Marks the order sent on the server's date; the list's current order, when
  // approved, becomes "Aguardando Recebimento".
  void AtualizarOrdemCompra(double Ano, double Numero);
  // Checks the e-mail data, the sender and the auto text of the current
  // supplier-order row (steps that abort the send) and whether the supplier
  // has "CP" addresses (warned; false leaves the order out).
  bool ConfereEnvioEmail();
  // The party's "CP" addresses joined with ";".
  std::string EmailsEntidade(double IdEntidade);
  // Queues the notification of the current supplier-order row; true when queued.
  bool GerarNotificacao(std::unique_ptr<forms::TEntidade> Entidade, const std::string& Anexo);

  // The report's handlers.
  void ppReport1BeforePrint();
  void Q_RelatorioAfterOpen(dataset::DataSet& DataSet);
  void ppShape3Print();
  void ppGroupHeaderBand1AfterPrint();
  void ppDetailBand1BeforePrint();
  void ppDetailBand2BeforePrint();
  void ppGroupFooterBand2BeforePrint();
  void ppGroupFooterBand1BeforePrint();
  void ppSummaryBand3BeforePrint();

  // Each query before its data source, which must not outlive it.
  dataset::Query Q_FornecedorGrid;
  ui::DataSource DS_FornecedorGrid;
  dataset::Query Q_FornecedorOrdem;
  dataset::Query Q_Remetente;
  ui::DataSource DS_Remetente;
  dataset::Query Q_DadosEmpresa;
  dataset::Query Q_DadosEmail;
  dataset::Query Q_EmailEntidade;
  dataset::Query Q_Relatorio;
  dataset::Query Q_Solicitacao;
  dataset::Query Q_Pagamento;
  dataset::Query Q_CondicaoFE;
  dataset::Query Q_CondicaoF;
  dataset::Query Q_Observacao;

  ui::SpeedButton* b_Enviar;
  ui::SpeedButton* b_SelecionarTodos;
  ui::MenuItem* Enviar1;
  ui::MenuItem* SelecionarTodos1;
  QFrame* pnlRemetente;
  QLabel* lblRemetente;
  ui::DBLookupComboBox* cmbRemetente;
  ui::Grid* cxGridFornecedor;
  ui::GridView* DBTVFornecedor;
  std::unique_ptr<ui::Translator> siLang_F_OrdemCompraDiretaEnviar;

  // The purchase order report and the pipelines it reads.
  report::banded::Report ppReport1;
  report::banded::Image* ppImageLogo = nullptr;
  report::banded::Label* lblTotal = nullptr;
  report::banded::Label* lblDataVencimento = nullptr;
  report::banded::Label* lblValorParcela = nullptr;
  report::banded::DataText* txtDataVencimento = nullptr;
  report::banded::Label* lblEmpenho = nullptr;
  report::banded::Rule* lnCondicaoFE = nullptr;
  report::banded::SubReport* SubReportParcelas = nullptr;
  report::banded::SubReport* SubReportSolicitacao = nullptr;
  report::banded::SubReport* SubReportCondicaoFE = nullptr;
  report::banded::SubReport* SubReportCondicaoF = nullptr;
  report::banded::SubReport* SubReportAssinaturas = nullptr;

 private:
  void Build();
  void BuildGrid();
  void BuildReport();
  void SetReportStatements();
  // Keeps the Portuguese caption of every fixed label of the report.
  void GuardaTextosRelatorio();
  // Captions the report's labels in the active language; the Spanish
  // document leaves out the state registrations and the postcode.
  void TraduzRelatorio();
  // Every supplier-order row of the grid row's supplier takes `value` in `field`.
  void PropagaFornecedor(const char* field, const QString& value);
  // Reopens the report dataset for `chave` (0: every number under it) and the year (0: every selected year).
  void AbreRelatorio(int chave, double numero, double ano);
  // The current order row's value, as the report reads it (a group footer
  // reads the last row of its order).
  QVariant Valor(const char* field) const;
  void EnviaEletronicos();
  void MostraImpressos();

  // A cursor per pipeline of the report.
  std::vector<std::unique_ptr<report::banded::DataSetCursor>> cursors_;
  // Orders are marked sent as their group header prints on the screen;
  // an electronic delivery is marked once its notification is queued.
  bool marcaAoImprimir_ = false;
  std::vector<std::pair<report::banded::Label*, QString>> textosRelatorio_;
};

// The sending form while it is in use.
extern TF_OrdemCompraDiretaEnviar* F_OrdemCompraDiretaEnviar;

}  // namespace duvka::exportorder
