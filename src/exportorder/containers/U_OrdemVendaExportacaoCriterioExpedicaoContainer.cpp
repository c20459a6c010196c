/*
 * Runs the dialog for one container line's criteria: the upper grid edits them, and the lower grid
 * spreads the current one to other lines of the same container. A post or delete in
 * Q_CriterioExpedicao goes through its update object to the database at once, and then the product
 * list is read again for the current criterion's dates and quantity. The line itself belongs to
 * the caller's dataset, so the dialog reads its keys and limit through Linha and writes the flags
 * and CRITERIOS back there. Criteria and copies meet the same kind of limit in VerificaSoma, which
 * refuses by an abort.
 */
#include "exportorder/containers/U_OrdemVendaExportacaoCriterioExpedicaoContainer.h"

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "forms/base/RecordProtocol.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoCriterioExpedicaoContainer* F_OrdemVendaExportacaoCriterioExpedicaoContainer = nullptr;

namespace {

using dataset::Variant;

constexpr const char* kCriterioExpedicao =
    "SELECT *\n"
    " FROM(\n"
    "      SELECT C.*\n"
    "        FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER C\n"
    "       WHERE C.ID_CONTAINER_PRODUTO       = :ID_CONTAINER_PRODUTO\n"
    "      )";

// The id is a parameter here, as Q_CriterioExpedicaoAfterInsert has already drawn it from the
// sequence; kCopiaCriterio draws its own inside the statement.
constexpr const char* kInsereCriterio =
    "INSERT INTO /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    "  (ID_CRITERIO_EXP_CONTAINER, ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO,\n"
    "   DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO)\n"
    " VALUES\n"
    "  (:ID_CRITERIO_EXP_CONTAINER, :ID_CONTAINER_PRODUTO, :ID_CONTAINER, :CODIGO_EMPRESA, :SEQUENCIAL_PRODUTO,\n"
    "   :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE, :USUARIO_CRIACAO)";
// Only the dates, quantity and user can change; the line, container, company and product stay
// those of the insert. The OLD_ parameter finds the row by the key it had before the edit.
constexpr const char* kAlteraCriterio =
    "UPDATE /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    "   SET DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL, QUANTIDADE = :QUANTIDADE,\n"
    "       USUARIO_CRIACAO = :USUARIO_CRIACAO\n"
    " WHERE ID_CRITERIO_EXP_CONTAINER = :OLD_ID_CRITERIO_EXP_CONTAINER";
constexpr const char* kExcluiCriterio =
    "DELETE /*PROG# 7537*/ FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    " WHERE ID_CRITERIO_EXP_CONTAINER = :OLD_ID_CRITERIO_EXP_CONTAINER";

// The container's lines; ALTERAR tells whether the line's container, company
// and product hold a criterion with the current one's dates and quantity.
constexpr const char* kProdutos =
    "SELECT * FROM(\n"
    "SELECT /*PROG# 7537*/ CP.ID_CONTAINER_PRODUTO, CP.id_container, CP.codigo_empresa, CP.sequencial_produto,\n"
    "       P.codigo_produto, P.descricao,\n"
    "       DECODE((SELECT COUNT(1) FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER CE\n"
    "                WHERE CE.ID_CONTAINER       = CP.ID_CONTAINER\n"
    "                  AND CE.CODIGO_EMPRESA     = CP.CODIGO_EMPRESA\n"
    "                  AND CE.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO\n"
    "                  AND CE.DATA_INICIAL       = :data_inicial\n"
    "                  AND CE.DATA_FINAL         = :data_final\n"
    "                  AND CE.QUANTIDADE         = :quantidade), 0, 0, 1) alterar\n"
    "  FROM DUVKA_VEN.CONTAINER_PRODUTO CP, DUVKA_VEN.PRODUTO P\n"
    " WHERE P.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO\n"
    "   AND CP.ID_CONTAINER      = :id_container\n"
    " ORDER BY CP.ID_CONTAINER, CP.CODIGO_EMPRESA, P.DESCRICAO\n"
    ")";

// Leaves out the criterion being saved, since the database may still hold its former quantity and
// the new one is added in VerificaSoma. With no other criteria SUM still gives one row, holding
// null.
constexpr const char* kSomaCriterios =
    "SELECT /*PROG# 7537*/ SUM(C.QUANTIDADE) QUANTIDADE\n"
    "  FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER C\n"
    " WHERE C.ID_CONTAINER_PRODUTO      = :ID_CONTAINER_PRODUTO\n"
    "   AND C.ID_CRITERIO_EXP_CONTAINER <> :ID_CRITERIO_EXP_CONTAINER";

// The limit for a copy: the quantity of the line that receives it, not of the line this dialog was
// opened for.
constexpr const char* kQuantidadeLinha =
    "SELECT /*PROG# 7537*/ QUANTIDADE FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = :ID_CONTAINER_PRODUTO";

constexpr const char* kCopiaCriterio =
    "INSERT INTO /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    "  (ID_CRITERIO_EXP_CONTAINER, ID_CONTAINER, ID_CONTAINER_PRODUTO, CODIGO_EMPRESA,\n"
    "   SEQUENCIAL_PRODUTO, DATA_INICIAL, DATA_FINAL, QUANTIDADE)\n"
    " VALUES\n"
    "  (DUVKA_VEN.SQ_CRITERIO_EXP_CONTAINER.NEXTVAL, :ID_CONTAINER, :ID_CONTAINER_PRODUTO, :CODIGO_EMPRESA,\n"
    "   :SEQUENCIAL_PRODUTO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE)";

// Finds the copy by its values, because its id is not kept. Every criterion of that line with the
// same dates and quantity goes with it.
constexpr const char* kRetiraCopia =
    "DELETE /*PROG# 7537*/ DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    " WHERE ID_CONTAINER = :ID_CONTAINER\n"
    "   AND ID_CONTAINER_PRODUTO      = :ID_CONTAINER_PRODUTO\n"
    "   AND CODIGO_EMPRESA      = :CODIGO_EMPRESA\n"
    "   AND SEQUENCIAL_PRODUTO  = :SEQUENCIAL_PRODUTO\n"
    "   AND DATA_INICIAL = :DATA_INICIAL\n"
    "   AND DATA_FINAL   = :DATA_FINAL\n"
    "   AND QUANTIDADE   = :QUANTIDADE";

constexpr const char* kAdvertencia = ".:: Advertência ::.";

// Shows the text and then aborts, so control does not come back to the caller: the code after a
// call may count on the condition having passed.
void Advertencia(const QString& texto) {
  ui::MessageBox(texto, kAdvertencia, ui::MB_ICONWARNING);
  dataset::Abort();
}

// The sum message when the criteria of line `linha` other than `criterio`,
// with `quantidade` more, go over `limite`.
void VerificaSoma(const Variant& linha, const Variant& criterio, double quantidade, double limite) {
  const auto soma = Consulta(kSomaCriterios, {{"ID_CONTAINER_PRODUTO", linha}, {"ID_CRITERIO_EXP_CONTAINER", criterio}});
  // Example: with 70 in the other criteria and a limit of 100, a quantity of 30 gives 100 and
  // passes, while 40 gives 110 and is refused. Reaching the limit exactly is allowed.
  const double total = (soma ? ValorOuZero(soma->FieldByName("QUANTIDADE")) : 0) + quantidade;
  if (limite < total)
    Advertencia(QString::fromStdString("A Soma das Quantidades informada nos critérios(" + dataset::FloatToStr(total) +
                                       ") ultrapassou a quantidade do item do container(" +
                                       dataset::FloatToStr(limite) + ")!"));
}

}  // namespace

// DS_ContainerProduto must be attached to a dataset that is a Query, as the static_cast does not
// check it. The reference to that dataset is kept, so it has to outlive the dialog.
TF_OrdemVendaExportacaoCriterioExpedicaoContainer::TF_OrdemVendaExportacaoCriterioExpedicaoContainer(
    QWidget* owner, ui::DataSource& DS_ContainerProduto)
    : forms::TF_Single_Form5(owner),
      Q_CriterioExpedicao(&data::DatabaseSession(), "Q_CriterioExpedicao"),
      Q_Produtos(&data::DatabaseSession(), "Q_Produtos"),
      Q_ContainerProduto(static_cast<dataset::Query&>(*DS_ContainerProduto.DataSet())) {
  setObjectName("F_OrdemVendaExportacaoCriterioExpedicaoContainer");
  setWindowTitle("Critério Expedição Container");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(620, 480);

  struct Flag {
    ui::DBCheckBox* check;
    const char* campo;
  };
  for (const Flag& flag : {Flag{cbPermiteCarregarProducaoDia, "PERMITE_CARREGAR_PRODUCAO_DIA"},
                           Flag{cbDesativarContrato, "DESATIVAR_CONTRATO"},
                           Flag{cbDesativarTolerancia, "DESATIVAR_TOLERANCIA_EXPEDICAO"}}) {
    flag.check->SetValues("1", "0");
    flag.check->Bind(&DS_ContainerProduto, flag.campo);
  }

  Q_CriterioExpedicao.SQL.SetText(kCriterioExpedicao);
  // With cached updates a post stays in memory until ApplyUpdates sends it through the three
  // statements of Upd_CriterioExpedicao; the AfterPost and AfterDelete handlers do that at once.
  Q_CriterioExpedicao.CachedUpdates = true;
  Q_CriterioExpedicao.UpdateObject = &Upd_CriterioExpedicao;
  Upd_CriterioExpedicao.InsertSQL.SetText(kInsereCriterio);
  Upd_CriterioExpedicao.ModifySQL.SetText(kAlteraCriterio);
  Upd_CriterioExpedicao.DeleteSQL.SetText(kExcluiCriterio);
  Q_CriterioExpedicao.AfterInsert = [this](dataset::DataSet&) { Q_CriterioExpedicaoAfterInsert(); };
  Q_CriterioExpedicao.BeforePost = [this](dataset::DataSet&) { Q_CriterioExpedicaoBeforePost(); };
  Q_CriterioExpedicao.AfterPost = [this](dataset::DataSet&) { Q_CriterioExpedicaoAfterPost(); };
  Q_CriterioExpedicao.AfterDelete = [this](dataset::DataSet&) { Q_CriterioExpedicaoAfterDelete(); };
  Q_CriterioExpedicao.AfterScroll = [this](dataset::DataSet&) { Q_CriterioExpedicaoAfterScroll(); };

  // The products list is never written.
  Q_Produtos.SQL.SetText(kProdutos);
  // Ticking ALTERAR edits a column computed by the query, so the change is cached and not applied;
  // the change handler writes the criterion table with its own command.
  Q_Produtos.CachedUpdates = true;
  Q_Produtos.UpdateObject = &Upd_Produtos;
  Q_Produtos.AfterScroll = [this](dataset::DataSet&) { cxGrid2DBTableView1FocusedRecordChanged(); };

  cxGrid1DBTableView1 = cxGrid1->AddView("cxGrid1DBTableView1", &DS_CriterioExpedicao);
  cxGrid1DBTableView1->KeyField = "ID_CRITERIO_EXP_CONTAINER";
  cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = true;
  cxGrid1DBTableView1->OptionsBehavior.GoToNextCellOnEnter = true;
  for (const char* data : {"DATA_INICIAL", "DATA_FINAL"})
    cxGrid1DBTableView1->AddColumn(QString("cxGrid1DBTableView1") + data, data,
                                   data == std::string("DATA_INICIAL") ? "Data Inicial" : "Data Final")
        ->Properties.Kind = ui::EditorKind::Date;
  cxGrid1DBTableView1->AddColumn("cxGrid1DBTableView1QUANTIDADE", "QUANTIDADE", "Quantidade");

  cxGrid2DBTableView1 = cxGrid2->AddView("cxGrid2DBTableView1", &DS_Produtos);
  cxGrid2DBTableView1->KeyField = "ID_CONTAINER_PRODUTO";
  cxGrid2DBTableView1->OptionsView.ColumnAutoWidth = true;
  cxGrid2DBTableView1->OptionsData.Inserting = cxGrid2DBTableView1->OptionsData.Appending = false;
  cxGrid2DBTableView1->OptionsData.Deleting = false;
  for (const auto& [campo, titulo] : {std::pair{"CODIGO_EMPRESA", "Empresa"}, std::pair{"CODIGO_PRODUTO", "Produto"},
                                      std::pair{"DESCRICAO", "Descrição"}})
    cxGrid2DBTableView1->AddColumn(QString("cxGrid2DBTableView1") + campo, campo, titulo)->SetEditing(false);
  ui::ViewColumn* alterar = cxGrid2DBTableView1->AddColumn("cxGrid2DBTableView1ALTERAR", "ALTERAR", "Alterar");
  alterar->Properties.Kind = ui::EditorKind::CheckBox;
  alterar->Properties.ValueChecked = "1";
  alterar->Properties.ValueUnchecked = "0";
  // The change handler takes the new tick from the ALTERAR field, so the value must reach the
  // dataset on the click and not when the row is left.
  alterar->Properties.ImmediatePost = true;
  alterar->OnChange = [this](ui::ViewColumn&) { cxGrid2DBTableView1ALTERARPropertiesChange(); };

  b_adiciona->OnClick([this] { b_adicionaClick(); });
  b_exclui->OnClick([this] { b_excluiClick(); });
  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

dataset::Field& TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Linha(const char* campo) {
  return Q_ContainerProduto.FieldByName(campo);
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::FormShow() {
  TF_Single_Form5::FormShow();
  Reabre(Q_CriterioExpedicao, {{"ID_CONTAINER_PRODUTO", Linha("ID_CONTAINER_PRODUTO").Value()}});
  AtualizaProdutos();
}

// Called on show, scroll, post and delete, because the ALTERAR column depends on the current
// criterion's dates and quantity. Without a criterion there is nothing to compare with, so the
// list is closed rather than shown with stale ticks.
void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::AtualizaProdutos() {
  if (Q_CriterioExpedicao.IsEmpty()) {
    Q_Produtos.Close();
    return;
  }
  Reabre(Q_Produtos, {{"data_inicial", Q_CriterioExpedicao.FieldByName("DATA_INICIAL").Value()},
                      {"data_final", Q_CriterioExpedicao.FieldByName("DATA_FINAL").Value()},
                      {"quantidade", Q_CriterioExpedicao.FieldByName("QUANTIDADE").Value()},
                      {"id_container", Linha("ID_CONTAINER").Value()}});
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::b_adicionaClick() {
  forms::ConfereDireito(*this, forms::RecordChange::Insert);
  Q_CriterioExpedicao.Insert();
  cxGrid1->setFocus();
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::b_excluiClick() {
  forms::ConfereDireito(*this, forms::RecordChange::Delete);
  cxGrid1->setFocus();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  // The question comes even with no criteria, so the empty case is caught here.
  if (!Q_CriterioExpedicao.IsEmpty()) Q_CriterioExpedicao.Delete();
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Q_CriterioExpedicaoAfterInsert() {
  auto campo = [this](const char* nome) -> dataset::Field& { return Q_CriterioExpedicao.FieldByName(nome); };
  // Drawn before the row is saved: the sum check needs an id to leave out. An insert given up
  // afterwards leaves a gap in the numbers.
  campo("ID_CRITERIO_EXP_CONTAINER")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_CRITERIO_EXP_CONTAINER"));
  for (const char* chave : {"ID_CONTAINER_PRODUTO", "ID_CONTAINER", "CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO"})
    campo(chave).SetValue(Linha(chave).Value());
  campo("USUARIO_CRIACAO").SetAsString(data::U_DUVKA::UsuarioBanco());
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Q_CriterioExpedicaoBeforePost() {
  auto campo = [this](const char* nome) -> dataset::Field& { return Q_CriterioExpedicao.FieldByName(nome); };
  // Null dates must be refused before the comparison below reads them. A quantity of zero or less
  // counts as not given.
  if (campo("DATA_INICIAL").IsNull() || campo("DATA_FINAL").IsNull() || ValorOuZero(campo("QUANTIDADE")) <= 0)
    Advertencia("Informe todos os dados para poder gravar o registro !");
  // Equal dates pass, so a criterion can cover one day.
  if (campo("DATA_INICIAL").AsDateTime() > campo("DATA_FINAL").AsDateTime()) {
    ui::MessageDlg("A Data Final deverá ser maior que a Data Inicial! ", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  // Comes last, as it needs a valid quantity and queries the database. The limit is the line's
  // QUANTIDADE as it stands in the caller's dataset, saved or not.
  VerificaSoma(campo("ID_CONTAINER_PRODUTO").Value(), campo("ID_CRITERIO_EXP_CONTAINER").Value(),
               campo("QUANTIDADE").AsFloat(), ValorOuZero(Linha("QUANTIDADE")));
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Q_CriterioExpedicaoAfterPost() {
  // The cached change has to be sent before it is marked as done. The list is read last, so that
  // its ALTERAR counts see what was just written.
  Q_CriterioExpedicao.ApplyUpdates();
  Q_CriterioExpedicao.CommitUpdates();
  AtualizaProdutos();
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Q_CriterioExpedicaoAfterDelete() {
  Q_CriterioExpedicao.ApplyUpdates();
  Q_CriterioExpedicao.CommitUpdates();
  AtualizaProdutos();
}

// Moving to another criterion changes what ALTERAR means for each product row, so the list follows
// the scroll.
void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::Q_CriterioExpedicaoAfterScroll() { AtualizaProdutos(); }

// Matches by product and company, not by line id, so a second line of the same product also counts
// as the line's own.
bool TF_OrdemVendaExportacaoCriterioExpedicaoContainer::LinhaPropria() {
  return Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").AsFloat() == Linha("SEQUENCIAL_PRODUTO").AsFloat() &&
         Q_Produtos.FieldByName("CODIGO_EMPRESA").AsFloat() == Linha("CODIGO_EMPRESA").AsFloat();
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::cxGrid2DBTableView1ALTERARPropertiesChange() {
  // The line already holds the criterion itself, so a tick there must neither add a copy nor
  // delete the original.
  if (LinhaPropria()) return;
  auto destino = [this](const char* campo) { return Q_Produtos.FieldByName(campo).Value(); };
  auto criterio = [this](const char* campo) { return Q_CriterioExpedicao.FieldByName(campo).Value(); };
  const bool marcado = Q_Produtos.FieldByName("ALTERAR").AsString() == "1";
  if (marcado) {
    // The copy is held to the same sum as a criterion of the line itself.
    const auto linha = Consulta(kQuantidadeLinha, {{"ID_CONTAINER_PRODUTO", destino("ID_CONTAINER_PRODUTO")}});
    try {
      // The copy has no id yet, so 0 is passed where an id to leave out is expected.
      VerificaSoma(destino("ID_CONTAINER_PRODUTO"), Variant::Integer(0),
                   Q_CriterioExpedicao.FieldByName("QUANTIDADE").AsFloat(),
                   linha ? ValorOuZero(linha->FieldByName("QUANTIDADE")) : 0);
    } catch (const dataset::EAbort&) {
      // Undoes the tick before the abort goes on, so that the box does not show a copy that was
      // never made.
      Q_Produtos.Cancel();
      throw;
    }
  }
  dataset::Query comando(&data::DatabaseSession());
  // Both statements take the same seven parameters, so one pair of loops fills either: four from
  // the target row, three from the current criterion.
  comando.SQL.SetText(marcado ? kCopiaCriterio : kRetiraCopia);
  for (const char* campo : {"ID_CONTAINER", "ID_CONTAINER_PRODUTO", "CODIGO_EMPRESA", "SEQUENCIAL_PRODUTO"})
    comando.ParamByName(campo).SetValue(destino(campo));
  for (const char* campo : {"DATA_INICIAL", "DATA_FINAL", "QUANTIDADE"}) comando.ParamByName(campo).SetValue(criterio(campo));
  comando.ExecSQL();
}

void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::cxGrid2DBTableView1FocusedRecordChanged() {
  if (!Q_Produtos.Active() || Q_Produtos.IsEmpty()) return;
  const bool propria = Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString() == Linha("CODIGO_PRODUTO").AsString() &&
                       Q_Produtos.FieldByName("CODIGO_EMPRESA").AsFloat() == Linha("CODIGO_EMPRESA").AsFloat();
  cxGrid2DBTableView1->ColumnByField("ALTERAR")->SetEditing(!propria);
}

// A criterion being typed (or refused) is asked about once: "Sim" writes it
// (a refusal keeps the window), "Não" drops it, "Cancela" stays.
void TF_OrdemVendaExportacaoCriterioExpedicaoContainer::FormClose(ui::CloseAction& Action) {
  // Settled first, so that "Cancela" returns before the line is posted and IsEmpty below reflects
  // the final set of criteria.
  if (Editing(Q_CriterioExpedicao)) {
    switch (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo, ui::mbCancel})) {
      case ui::mrYes: Q_CriterioExpedicao.Post(); break;
      case ui::mrNo: Q_CriterioExpedicao.Cancel(); break;
      default: Action = ui::caNone; return;
    }
  }
  if (Editing(Q_ContainerProduto)) {
    Q_ContainerProduto.Post();
    Q_ContainerProduto.ApplyUpdates();
    Q_ContainerProduto.CommitUpdates();
  }
  // The line goes back into editing because CRITERIOS is set after the post; the dataset is left
  // that way for the caller.
  Q_ContainerProduto.Edit();
  Linha("CRITERIOS").SetAsString(Q_CriterioExpedicao.IsEmpty() ? "Não" : "Sim");
}

}  // namespace duvka::exportorder
