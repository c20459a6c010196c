#pragma once
// The direct purchase order header editor ("Detalhes Compra Direta"): edits
// the record of the list that created it, with five code look-ups, the items
// and their totals, the commercial conditions and instalments, delivery,
// justification, and the receipt divergences of the order.
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "exportorder/purchase/PurchaseAmounts.h"
#include "forms/xe/C_DetailGridXE.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataChoices.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/Grid.h"

namespace Ui {
class TF_OrdemCompraDiretaDetalhe;
}

namespace duvka::exportorder {

class TF_OrdemCompraDireta;
class TF_OrdemCompraDiretaDetalheItem;

class TF_OrdemCompraDiretaDetalhe : public forms::TCF_DetailGridXE {
 public:
  // `lista` is the list whose record the editor edits; it owns the editor.
  explicit TF_OrdemCompraDiretaDetalhe(TF_OrdemCompraDireta* lista);
  ~TF_OrdemCompraDiretaDetalhe() override;

  void FormShow();
  void PageControl1Change();
  void DBCkB_RedespachoClick();
  void HabilitaEdicao();
  void AtualizaCorSituacao();
  bool ValidaOrdemCompra();
  TF_OrdemCompraDireta* Lista() const { return lista_; }

  // Closing (approval within the user's limit, else release to the
  // workflow) and reopening.
  void B_FecharReabrirClick();
  bool VerificaAlcada();

  // Code look-ups: search buttons, F3 in the edits, exit checks.
  void btnFornecedorClick();
  void btnCategoriaClick();
  void btnMoedaClick();
  void btnLocalEntregaClick();
  void btnTransportadoraClick();
  void edtFornecedorExit();
  void edtCategoriaExit();
  void edtMoedaExit();
  void edtLocalEntregaExit();
  void edtTransportadoraExit();

  // Totals, commercial conditions and instalments.
  void CalculaTotalCompra();
  // The header's discount and surcharge conditions, as typed.
  CommercialConditions CondicoesComerciais() const;
  void AbreCondicoesPagamento();
  void GeraParcelas();
  void cmbPrazoPagamentoEnter();
  void cmbPrazoPagamentoCloseUp();
  void btnGeraParcelasClick();
  void btnAlteraParcelaClick();
  void Q_CondicaoPagamentoAfterOpen(dataset::DataSet& DataSet);
  void Q_CondicaoPagamentoAfterPost(dataset::DataSet& DataSet);

  // Items and their traceability rules.
  void B_AdicionaClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void Q_ItemCompraAfterOpen(dataset::DataSet& DataSet);
  void Q_ItemCompraAfterInsert(dataset::DataSet& DataSet);
  void Q_ItemCompraBeforePost(dataset::DataSet& DataSet);
  // Refuses an item whose values would carry the order's total, as
  // CalculaTotalCompra makes it, beyond the total's column, so that the
  // stored total never disagrees with the items.
  void ConfereTotalDaOrdem(const dataset::DataSet& item);

  int FItensRastreados = -1;
  double condicaoPagamentoCompraOld = 0;
  bool permiteAlteracao = false;

  ui::SpeedButton* B_FecharReabrir;
  // The item editor, created with this form and released with it.
  TF_OrdemCompraDiretaDetalheItem* F_OrdemCompraDiretaDetalheItem = nullptr;

  // Each query before its data source, which must not outlive it.
  dataset::Query Q_ItemCompra;
  ui::DataSource dsItemCompra;
  dataset::Query Q_FornecedorHomologBRC;
  dataset::Query Q_TipoMaterialHomologBRC;
  dataset::Query Q_ListaCondicaoPagamento;
  ui::DataSource dsListaCondicaoPagamento;
  dataset::Query Q_TipoAcrescimoDesconto;
  ui::DataSource dsTipoAcrescimoDesconto;
  dataset::Query Q_CondicaoPagamento;
  ui::DataSource dsCondicaoPagamento;
  dataset::Query Q_GeraParcelasPagamento;
  dataset::Query Q_ItensOcorencias;
  ui::DataSource dsItensOcorencias;
  dataset::Query Q_Historico;
  ui::DataSource dsHistorico;

  // The controls of the Designer form.
  ui::DBEdit* edtFornecedor;
  QToolButton* btnFornecedor;
  ui::DBEdit* edtCategoria;
  QToolButton* btnCategoria;
  ui::DBDateEdit* edtEmissao;
  ui::DBDateEdit* edtFaturamento;
  ui::DBEdit* edtMoeda;
  QToolButton* btnMoeda;
  ui::DBCheckBox* DBCkB_Redespacho;
  QLabel* lblDestino;
  QLabel* txtDestino;
  ui::DBEdit* txtSituacao;
  QLabel* lblOrdemVenda;
  ui::DBEdit* txtOrdemVenda;
  QLabel* imgBRCFOOD;
  QTabWidget* PageControl1;
  QWidget* tabItens;
  QWidget* tabCondicoes;
  QWidget* tabEntrega;
  QWidget* tabObservacao;
  QWidget* tabDivergencias;
  ui::DBGrid* grdItens;
  QToolButton* B_Adiciona;
  QToolButton* B_Altera;
  QToolButton* B_Exclui;
  ui::DBLookupComboBox* cmbPrazoPagamento;
  ui::DBNumericEdit* edtDesconto;
  ui::DBLookupComboBox* cmbTipoDesconto;
  ui::DBNumericEdit* edtAcrescimo;
  ui::DBLookupComboBox* cmbTipoAcrescimo;
  ui::DBDateEdit* edtPrevisaoEntrega;
  // The instalments, edited in place after "Altera Parcela".
  ui::Grid* grdParcelas;
  ui::GridView* tvParcelas;
  QToolButton* btnAlteraParcela;
  QToolButton* btnGeraParcelas;
  ui::DBEdit* edtLocalEntrega;
  QToolButton* btnLocalEntrega;
  ui::DBEdit* edtTransportadora;
  QToolButton* btnTransportadora;
  ui::DBRadioGroup* rgFretePorConta;
  ui::DBNumericEdit* edtValorFrete;
  ui::DBMemo* edtJustificativa;
  // The divergences and their history, banded and grouped by occurrence and
  // its situation.
  ui::Grid* grdOcorrencias;
  ui::GridView* tvOcorrencias;
  ui::Grid* grdHistorico;
  ui::GridView* tvHistorico;

 private:
  void Build();
  void BuildDatasets();
  void BindControls();
  void ConnectHandlers();
  dataset::Query& Ordem() const;
  dataset::Field& Campo(const char* name) const;
  bool Editando() const;
  // The order is saved and put back into editing when it is being edited.
  void GravaOrdemEmEdicao();
  // The search of a look-up: the chosen code goes into `field`, then the exit check runs.
  void Pesquisa(QToolButton* button, ui::DBEdit* edit, const char* field, const std::string& sql,
                void (TF_OrdemCompraDiretaDetalhe::*exitCheck)());
  // The exit check of a code: the row of the code in `table`, or none when
  // the code is empty or 0 (the dependent fields cleared); a code not found
  // is refused.
  std::unique_ptr<dataset::ParamList> ConfereCodigo(ui::DBEdit* edit, const char* field, const char* table,
                                                    const char* columns, const char* keyColumn, const char* message,
                                                    std::initializer_list<const char*> dependentes);
  // A look-up's refusal: the message, the dependent fields cleared, a silent abort.
  [[noreturn]] void RecusaLookup(const QString& message, std::initializer_list<const char*> dependentes);
  // Runs an item operation with the order saved first and the totals recomputed after.
  void OperacaoItem(QToolButton* button, const std::function<void()>& operation);
  bool RegrasRastreabilidade() const;
  // The close/reopen button as the order's situation sets it.
  void AjustaFecharReabrir();
  // Closing steps 5 and 6 and reopening step 2-3: the header's save (over
  // the order as this user read it) and the server block `bloco` commit
  // together; anything failing rolls both back and puts the header's
  // situation fields back.
  void GravaComBloco(const std::string& bloco, const std::function<void()>& preenche);
  // The button reads "&Fechar" and the order may be changed, or "&Reabrir" and not.
  void MarcaAberta(bool aberta);
  void Aprova();
  void LiberaWorkflow();
  void Reabre();
  void ReabreParcelas();

  TF_OrdemCompraDireta* lista_;
  std::unique_ptr<Ui::TF_OrdemCompraDiretaDetalhe> ui_;
};

}  // namespace duvka::exportorder
