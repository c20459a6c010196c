#pragma once
// The item editor of a direct purchase order ("Detalhes Itens Compra
// Direta"): application type, material, quantity, unit price, IPI as a
// percentage or a value, ST, surcharge and discount, and the item value they
// give; for a direct-application item also the financial distribution of
// that value over ledger accounts and cost objects, which must add up before
// the item may be closed or saved. It edits the header editor's item
// dataset, whose rules run when an item is inserted and posted.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

#include "forms/xe/C_DetailGridXE.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataChoices.h"
#include "platform/ui/dataaware/DataEdits.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

namespace Ui {
class TF_OrdemCompraDiretaDetalheItem;
}

namespace duvka::exportorder {

class TF_OrdemCompraDiretaDetalhe;
class TF_OrdemCompraDiretaDetalheItemDistribuicao;

class TF_OrdemCompraDiretaDetalheItem : public forms::TCF_DetailGridXE {
 public:
  // `detalhe` owns the editor; its item dataset is what the editor edits.
  explicit TF_OrdemCompraDiretaDetalheItem(TF_OrdemCompraDiretaDetalhe* detalhe);
  ~TF_OrdemCompraDiretaDetalheItem() override;

  void FormShow();
  void FormCloseQuery(bool& CanClose);
  void FormDestroy();
  void rgAplicacaoExit();
  void edtMaterialExit();
  void btnMaterialClick();
  void cmbTipoCloseUp();
  void B_NovoClick();
  void B_GravaClick();

  // The distribution of a direct-application item.
  void B_AdicionaClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void Q_DistribBeforeInsert(dataset::DataSet& DataSet);
  void Q_DistribAfterInsert(dataset::DataSet& DataSet);
  void Q_DistribBeforeEdit(dataset::DataSet& DataSet);
  void Q_DistribBeforePost(dataset::DataSet& DataSet);
  void btnTabelaDistribuicaoClick();
  void edtTabelaDistribuicaoExit();
  void btnGerarDistribuicaoClick();

  void CalcularValorItem();
  void ExibirDistribuicao();
  void ControlarEdicao();
  bool ValidarDistribuicao();
  void AtualizarTotalDistribuicao();

  int tamanhoOriginalTela = 0;
  int tamanhoOriginalGrupoDistribuicao = 0;
  long double Valor_Antigo_Distrib = 0;

  // Each query before its data source, which must not outlive it.
  dataset::Query Q_TipoIPI;
  ui::DataSource dsTipoIPI;
  dataset::Query Q_Distrib;
  ui::DataSource dsDistrib;
  dataset::Query Q_TotalDistrib;
  ui::DataSource dsTotalDistrib;

  ui::DBRadioGroup* rgAplicacao;
  ui::DBEdit* edtMaterial;
  QToolButton* btnMaterial;
  ui::DBNumericEdit* edtQuantidade;
  ui::DBNumericEdit* edtValorUnitario;
  ui::DBNumericEdit* edtIPI;
  ui::DBLookupComboBox* cmbTipo;
  ui::DBNumericEdit* edtST;
  ui::DBNumericEdit* edtAcrescimo;
  ui::DBNumericEdit* edtDesconto;
  ui::DBText* lblValorTotal;
  QGroupBox* grpDistribuicao;
  QLineEdit* edtTabelaDistribuicao;
  QToolButton* btnTabelaDistribuicao;
  QToolButton* btnGerarDistribuicao;
  QLabel* lblTabelaDistribuicao;
  ui::DBGrid* grdDistribuicao;
  QToolButton* B_Adiciona;
  QToolButton* B_Altera;
  QToolButton* B_Exclui;

 private:
  void Build();
  void BuildDatasets();
  void BindControls();
  void ConnectHandlers();
  dataset::Query& Item() const;
  dataset::Field& Campo(const char* name) const;
  bool ItemEditando() const;
  bool PermiteAlteracao() const;
  std::string AplicacaoOrdem() const;
  // The materials the item may buy, as the search lists them and the
  // material edit's check reads them.
  std::string CondicaoMaterial() const;
  // Saves the item when it is being edited and puts it back into editing.
  void GravaItemEmEdicao();
  void ReabreDistribuicao();

  TF_OrdemCompraDiretaDetalhe* detalhe_;
  std::unique_ptr<Ui::TF_OrdemCompraDiretaDetalheItem> ui_;
};

// The distribution line editor of the item being shown, while it shows a
// direct-application item.
extern TF_OrdemCompraDiretaDetalheItemDistribuicao* F_OrdemCompraDiretaDetalheItemDistribuicao;

}  // namespace duvka::exportorder
