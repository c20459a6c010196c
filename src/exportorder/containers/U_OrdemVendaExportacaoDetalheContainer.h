#pragma once
// The container form of the export order editor ("Detalhes Container"): one
// container of the editor's Q_Container, edited through the editor's
// DS_Container, so the editor's own container rules run when it is posted.
// Each showing reads the container's certificates, shipping marks and
// indirect-export notes and works out again, from scratch, which controls
// the container leaves open: its billing, its remittance note, its shipping
// order and that order's situation, its exchange, and the integration lock
// of the company's export parameters.
#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/UpdateSQL.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/grid/Grid.h"
#include "ui_U_OrdemVendaExportacaoDetalheContainer.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;
class TF_OrdemVendaExportacaoDetalheContainerProduto;

class TF_OrdemVendaExportacaoDetalheContainer : public forms::TF_DetailGrid5,
                                                public Ui::OrdemVendaExportacaoDetalheContainer {
 public:
  explicit TF_OrdemVendaExportacaoDetalheContainer(TF_OrdemVendaExportacaoDetalhe& editor);
  ~TF_OrdemVendaExportacaoDetalheContainer() override;

  void FormCreate();
  void FormShow();
  void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
  void B_GravaClick();
  void B_SairClick();
  void AtualizaTipoEstufagem();
  void HabilitaBotoesProduto();
  void cxDBRadioGroup1Click();
  void cxDBRadioGroup2Click();
  void SpeedButton1Click();
  void SpeedButton3Click();
  void b_FornecedorClick();
  void DBEdit2Exit();
  void DBEdit10Exit();
  void DBEditFornecedorExit();
  void btnAddContainerCertificadoClick();
  void btnExcluiContainerCertificadoClick();
  void SpeedButton4Click();
  void btnExcluirShipingClick();
  void Q_ContainerCertificadoAfterInsert();
  void Q_ShipingMarksAfterInsert();
  void Q_ShipingMarksBeforePost();
  void DBCB_ExportacaoIndiretaClick();
  void B_IncluiNotaClick();
  void B_ExcluiNotaClick();
  void Q_ExportIndiretaAfterInsert();
  void Q_ExportIndiretaAfterPost();
  void Q_ExportIndiretaAfterDelete();

  // --- The container's product lines ---
  // The four totals of the line being edited, unrounded; nothing otherwise.
  void CalculaTotalProduto();
  void setaSequenciaEmbarque();
  // The company's loading sequence in the container: its own when it has
  // lines there, else one past the container's highest.
  int SugereSequenciaEmpresa(const dataset::Variant& codigoEmpresa, const dataset::Variant& idContainer);
  void GeraIdContainerProduto();
  void Q_ContainerProdutoAfterOpen();
  void Q_ContainerProdutoAfterInsert();
  void Q_ContainerProdutoBeforePost();
  void Q_ContainerProdutoAfterPost();
  void Q_ContainerProdutoBeforeDelete();
  void b_adicionaClick();
  void b_alteraClick();
  void b_excluiClick();
  void DBTVContainerProdutoDetalheDblClick();
  void Adiciona1Click();
  void Exclui1Click();
  void cxGrid2DBTableView1CellClick();

  dataset::Query Q_ContainerCertificado;
  dataset::UpdateSQL Upd_ContainerCertificado;
  ui::DataSource DS_ContainerCertificado{&Q_ContainerCertificado};
  dataset::Query Q_ShipingMarks;
  dataset::UpdateSQL updShipingMarks;
  ui::DataSource dsShipingMarks{&Q_ShipingMarks};
  dataset::Query Q_ExportIndireta;
  dataset::UpdateSQL Upd_ExportIndireta;
  ui::DataSource DS_ExportIndireta{&Q_ExportIndireta};
  dataset::Query Q_ContainerProduto;
  dataset::UpdateSQL Upd_ContainerProduto;
  ui::DataSource DS_ContainerProduto{&Q_ContainerProduto};
  dataset::Query Q_DescricaoLocal;
  ui::DataSource dsDescricaoLocal{&Q_DescricaoLocal};
  ui::GridView* DBTVContainerProdutoDetalhe = nullptr;
  TF_OrdemVendaExportacaoDetalheContainerProduto* F_OrdemVendaExportacaoDetalheContainerProduto = nullptr;
  dataset::Query Q_TituloPagar;
  dataset::Query Q_Consulta_Pedido;
  ui::GridView* cxGrid2DBTableView1 = nullptr;
  ui::GridView* cxGrid3DBTableView1 = nullptr;
  ui::GridView* cxGrid4DBTableView1 = nullptr;
  ui::PopupMenu* pmExportIndireta = nullptr;

 private:
  dataset::Field& Campo(const char* nome);
  // The check of closing (ConfereSaida): an indirect export needs an entry note.
  bool NotasExportacaoIndiretaInformadas();
  // The integration lock, then the opening's own states over it.
  void AplicaTravaIntegracao();
  // "Altera Item" changes a line the container lists: off without one, and
  // off for a container of a shipping order.
  void HabilitaAlteraItem();
  void HabilitaExportacaoIndireta(bool habilita);
  void AplicaCambioEFrete();
  void AplicaTituloPagar();
  // The exchange date and rate follow the exchange and the shipping order.
  void AplicaDataCambio();
  bool PedidoFaturado();
  void MontaGrades();
  void MontaFilhos();
  void MontaExportacaoIndireta();
  void MontaContainerProduto();
  void MontaGradeProdutos();
  void AplicaColunasProduto();
  void AplicaColunaExpedir();
  // The container's lines read again; lines without a key get theirs.
  void ReabreContainerProduto();
  dataset::Field& Linha(const char* nome);
  // What a line's totals multiply.
  double BaseTotal();
  // The row is saved, then kept in editing, before a note changes.
  void GravaContainer();
  // The supplier is open only while the container has no note of it.
  void HabilitaFornecedor();
  // A container never saved is saved before its first child row.
  void GravaContainerNovo();
  // Inserts a row into `filhos` from its grid.
  void IncluiFilho(dataset::Query& filhos, ui::Grid* grade);
  void ExcluiFilho(dataset::Query& filhos);

  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
