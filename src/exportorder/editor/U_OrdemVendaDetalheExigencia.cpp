/*
 * Lists the rows of DUVKA_VEN.ORDEM_VENDA_EXIGENCIA in a read-only grid and hands adding, changing
 * and deleting them to a detail dialog. The constructor sets the query, the update statements and
 * the handlers, then runs FormCreate, which builds the dialog on the same DS_MainTable, so grid
 * and dialog share one current row. Each button passes MainTable to the dialog, and an inserted
 * row takes its code from a database sequence in MainTableAfterInsert.
 */
#include "exportorder/editor/U_OrdemVendaDetalheExigencia.h"

#include "data/U_DUVKA.h"
#include "exportorder/ColunasGrade.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/editor/U_OrdemVendaDetalheExigenciaDetalhe.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::exportorder {
namespace {

constexpr ColunaGrade kColunas[] = {{"Código", "ID_ORDEM_VENDA_EXIGENCIA", 70}, {"Observação", "OBSERVACAO", 600}};

}  // namespace

TF_OrdemVendaDetalheExigencia::TF_OrdemVendaDetalheExigencia(QWidget* owner) : TF_EntryGrid5(owner) {
  setObjectName("F_OrdemVendaDetalheExigencia");
  setWindowTitle("Exigências Ordem Venda");
  resize(760, 420);
  MainTable.SQL.SetText(
      "SELECT /*PRG# 7313*/ ID_ORDEM_VENDA_EXIGENCIA, OBSERVACAO\n"
      "  FROM DUVKA_VEN.ORDEM_VENDA_EXIGENCIA\n"
      " ORDER BY ID_ORDEM_VENDA_EXIGENCIA");
  MontaAtualizacao(UPD_MainTable, "DUVKA_VEN.ORDEM_VENDA_EXIGENCIA", "ID_ORDEM_VENDA_EXIGENCIA", {"OBSERVACAO"});
  MainTable.AfterInsert = [this](dataset::DataSet&) { MainTableAfterInsert(); };
  for (ui::SpeedButton* oculto : {B_Localiza, B_Filtro, B_Print}) oculto->setVisible(false);

  grdExigencia = new ui::DBGrid(this);
  grdExigencia->setObjectName("grdExigencia");
  grdExigencia->SetDataSource(&DS_MainTable);
  grdExigencia->SetColumns(ColunasSomenteLeitura(kColunas));
  grdExigencia->SetReadOnly(true);
  // A double-click ends in B_AlteraClick, so it opens the current row exactly as the change button
  // does.
  grdExigencia->OnDblClick = [this] { dataset::DispatchEvent([this] { grdExigenciaDblClick(); }); };
  Body->addWidget(grdExigencia);
  Grid = grdExigencia;

  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Altera->OnClick([this] { B_AlteraClick(); });
  B_Exclui->OnClick([this] { B_ExcluiClick(); });
  FormCreate();
}

TF_OrdemVendaDetalheExigencia::~TF_OrdemVendaDetalheExigencia() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_OrdemVendaDetalheExigencia::FormCreate() {
  TF_EntryGrid5::FormCreate();
  // The button handlers dereference this dialog, so it has to exist before the first click; that
  // is why the constructor itself runs FormCreate.
  F_OrdemVendaDetalheExigenciaDetalhe = std::make_unique<TF_OrdemVendaDetalheExigenciaDetalhe>(this, DS_MainTable);
}

void TF_OrdemVendaDetalheExigencia::FormDestroy() {
  // The dialog holds a reference to this form's DS_MainTable, so it is released here, while the
  // form's members are still alive.
  TF_EntryGrid5::FormDestroy();
  F_OrdemVendaDetalheExigenciaDetalhe.reset();
}

void TF_OrdemVendaDetalheExigencia::B_NovoClick() { F_OrdemVendaDetalheExigenciaDetalhe->NovoRegistro(MainTable); }

void TF_OrdemVendaDetalheExigencia::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  F_OrdemVendaDetalheExigenciaDetalhe->AlteraRegistro(MainTable);
}

void TF_OrdemVendaDetalheExigencia::grdExigenciaDblClick() { B_AlteraClick(); }

void TF_OrdemVendaDetalheExigencia::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  F_OrdemVendaDetalheExigenciaDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_OrdemVendaDetalheExigencia::MainTableAfterInsert() {
  MainTable.FieldByName("ID_ORDEM_VENDA_EXIGENCIA")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_PERMISSAO_PRODUTO"));
}

}  // namespace duvka::exportorder
