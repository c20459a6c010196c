/*
 * Shows bank remarks in a read-only grid and routes every change through a separate detail form
 * that edits the current row of the same MainTable. The constructor sets the SQL, the events and
 * the grid first, and creates the detail form last. Saving a row runs the checks here, whichever
 * form started it: AfterInsert supplies the key and BeforePost refuses a bank code without a
 * matching bank row.
 */
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBanco.h"

#include "data/U_DUVKA.h"
#include "exportorder/ColunasGrade.h"
#include "exportorder/editor/U_OrdemVendaExportacaoObservacaoBancoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// NOME_BANCO comes from the join and is for display only, so the insert and update statements
// below leave it out.
constexpr const char* kMainTable =
    "SELECT /*PRG# 8212*/ * FROM(\n"
    " SELECT O.*,\n"
    "        B.NOME NOME_BANCO\n"
    "   FROM DUVKA_VEN.ORDEM_VENDA_OBS_BANCO O,\n"
    "        DUVKA_FIN.BANCO B\n"
    "  WHERE O.CODIGO_BANCO = B.CODIGO_BANCO\n"
    ")";

constexpr ColunaGrade kColunasBanco[] = {{"Banco", "CODIGO_BANCO", 70}, {"Nome", "NOME_BANCO", 400}};

}  // namespace

TF_OrdemVendaExportacaoObservacaoBanco::TF_OrdemVendaExportacaoObservacaoBanco(QWidget* owner)
    : TF_EntryGrid5(owner) {
  setObjectName("F_OrdemVendaExportacaoObservacaoBanco");
  setWindowTitle("Observação Banco Exportação");
  resize(620, 360);

  MainTable.SQL.SetText(kMainTable);
  // The key is matched by its OLD_ value and is not in the set list, so an update can change the
  // bank and the text but not the row's identity.
  UPD_MainTable.ModifySQL.SetText(
      "update /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO\n"
      "set\n"
      "  CODIGO_BANCO = :CODIGO_BANCO,\n"
      "  OBSERVACAO = :OBSERVACAO\n"
      "where\n"
      "  ID_ORDEM_VENDA_OBS_BANCO = :OLD_ID_ORDEM_VENDA_OBS_BANCO");
  UPD_MainTable.InsertSQL.SetText(
      "insert into /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO\n"
      "  (ID_ORDEM_VENDA_OBS_BANCO, CODIGO_BANCO, OBSERVACAO)\n"
      "values\n"
      "  (:ID_ORDEM_VENDA_OBS_BANCO, :CODIGO_BANCO, :OBSERVACAO)");
  UPD_MainTable.DeleteSQL.SetText(
      "delete from /*PRG# 8212*/ DUVKA_VEN.ORDEM_VENDA_OBS_BANCO\n"
      "where\n"
      "  ID_ORDEM_VENDA_OBS_BANCO = :OLD_ID_ORDEM_VENDA_OBS_BANCO");
  MainTable.AfterInsert = [this](dataset::DataSet&) { MainTableAfterInsert(); };
  MainTable.BeforePost = [this](dataset::DataSet&) { MainTableBeforePost(); };

  DBGrid1 = new ui::DBGrid(this, "DBGrid1");
  DBGrid1->SetDataSource(&DS_MainTable);
  DBGrid1->SetColumns(ColunasSomenteLeitura(kColunasBanco));
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnDblClick = [this] { dataset::DispatchEvent([this] { B_AlteraClick(); }); };
  Body->addWidget(DBGrid1);
  // The base form works with the grid through this pointer.
  Grid = DBGrid1;
  B_Localiza->setVisible(false);
  B_Print->setVisible(false);

  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Altera->OnClick([this] { B_AlteraClick(); });
  B_Exclui->OnClick([this] { B_ExcluiClick(); });
  OnShow = [this] { FormShow(); };
  // Must stay last: the detail form created here binds its controls to DS_MainTable.
  FormCreate();
}

// Defined here because the unique_ptr needs the complete detail type to delete it, and the header
// only forward-declares that type.
TF_OrdemVendaExportacaoObservacaoBanco::~TF_OrdemVendaExportacaoObservacaoBanco() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_OrdemVendaExportacaoObservacaoBanco::FormCreate() {
  TF_EntryGrid5::FormCreate();
  F_OrdemVendaExportacaoObservacaoBancoDetalhe = std::make_unique<TF_OrdemVendaExportacaoObservacaoBancoDetalhe>(*this);
}

void TF_OrdemVendaExportacaoObservacaoBanco::FormDestroy() {
  TF_EntryGrid5::FormDestroy();
  // The detail form keeps a reference to this list, so it is released while the list's dataset
  // still exists.
  F_OrdemVendaExportacaoObservacaoBancoDetalhe.reset();
}

void TF_OrdemVendaExportacaoObservacaoBanco::FormShow() {
  TF_EntryGrid5::FormShow();
  // Closing first makes Open run the query again, so each showing reads the current rows.
  MainTable.Close();
  MainTable.Open();
}

void TF_OrdemVendaExportacaoObservacaoBanco::B_NovoClick() {
  F_OrdemVendaExportacaoObservacaoBancoDetalhe->NovoRegistro(MainTable);
}

void TF_OrdemVendaExportacaoObservacaoBanco::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  F_OrdemVendaExportacaoObservacaoBancoDetalhe->AlteraRegistro(MainTable);
}

void TF_OrdemVendaExportacaoObservacaoBanco::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  F_OrdemVendaExportacaoObservacaoBancoDetalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_OrdemVendaExportacaoObservacaoBanco::MainTableAfterInsert() {
  // The key is set as soon as the row is inserted, because InsertSQL passes it as a parameter.
  MainTable.FieldByName("ID_ORDEM_VENDA_OBS_BANCO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_OBS_BANCO"));
}

// A remark of a bank that is not registered would vanish from the list.
void TF_OrdemVendaExportacaoObservacaoBanco::MainTableBeforePost() {
  const dataset::Field& banco = MainTable.FieldByName("CODIGO_BANCO");
  // The null test comes first so that an empty code skips the lookup. The lookup asks for the code
  // itself, not the name, so a bank with an empty name still counts as registered. A code such as
  // 999 with no bank row yields null and falls through to the message.
  if (!banco.IsNull() && !data::U_DUVKA::BuscaValor("duvka_fin.banco", "codigo_banco", "codigo_banco", "", banco.Value()).IsNull())
    return;
  ui::MessageDlg("Informe um banco válido!", ui::mtError, {ui::mbOK});
  dataset::Abort();
}

}  // namespace duvka::exportorder
