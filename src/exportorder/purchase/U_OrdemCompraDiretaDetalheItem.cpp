/*
 * Edits one item of a direct purchase order, working straight on the item dataset of the header
 * editor that owns the form. Leaving an amount field recalculates the IPI and the item value, and
 * leaving the material field looks the code up and fills the fields that depend on it. The
 * application type decides whether the distribution group is shown. For a direct application, the
 * lines stored in ITEM_COMPRA_CUSTO must add up to the item value before the form saves, starts a
 * new item or closes. The header editor's permiteAlteracao governs whether the fields and buttons
 * can be used, and FormShow must settle the application type before the distribution is shown and
 * the controls are locked.
 */
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"

#include <QKeySequence>
#include <QShortcut>

#include "data/U_Global_Library.h"
#include "exportorder/purchase/PurchaseAmounts.h"
#include "exportorder/purchase/PurchaseGrid.h"
#include "exportorder/purchase/PurchaseMessages.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItemDistribuicao.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"
#include "ui_U_OrdemCompraDiretaDetalheItem.h"

namespace duvka::exportorder {

// Owned by the item editor through this global: ExibirDistribuicao deletes and recreates it, and
// FormDestroy deletes it for good. It is null while the item shown is a stock item, so test it
// before use.
TF_OrdemCompraDiretaDetalheItemDistribuicao* F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;

namespace {

// Index of "Aplicação Direta" in the application radio group.
constexpr int kAplicacaoDireta = 1;

// Shared by the VALOR of the lines and by both totals, so these amounts show with the same two
// decimals.
const char* const kFormatoValorItem = "###,###,##0.00";

}  // namespace

TF_OrdemCompraDiretaDetalheItem::TF_OrdemCompraDiretaDetalheItem(TF_OrdemCompraDiretaDetalhe* detalhe)
    : forms::TCF_DetailGridXE(detalhe),
      Q_TipoIPI(&data::SecondConnectionSession(), "Q_TipoIPI"),
      dsTipoIPI(&Q_TipoIPI),
      Q_Distrib(&data::SecondConnectionSession(), "Q_Distrib"),
      dsDistrib(&Q_Distrib),
      Q_TotalDistrib(&data::SecondConnectionSession(), "Q_TotalDistrib"),
      dsTotalDistrib(&Q_TotalDistrib),
      detalhe_(detalhe) {
  // The order matters: Build assigns the control pointers that BindControls and ConnectHandlers
  // dereference, so it has to come first.
  Build();
  BuildDatasets();
  BindControls();
  ConnectHandlers();
  FormCreate();
  // A stock item keeps no distribution: its lines go with the save that
  // makes it one, in that save's transaction.
  SetCommitHookUse(forms::CommitHookUse::Called);
  OnCommit = [this](bool deleting) {
    // A direct application keeps its lines, and a deletion is not handled here. What remains is an
    // item saved as stock, whose lines are removed by its key.
    if (deleting || rgAplicacao->ItemIndex() == kAplicacaoDireta) return;
    dataset::Query apaga(&data::SecondConnectionSession(), "Q_ApagaDistribuicao");
    apaga.SQL.SetText("DELETE FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = :ID_ITEM_COMPRA");
    apaga.ParamByName("ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
    apaga.ExecSQL();
  };
  // Both heights are taken once, before ExibirDistribuicao resizes anything. The compact height is
  // always worked out from them, so switching the type back and forth does not shrink the form
  // further each time. With a form 520 high and a group 200 high, a stock item would show at 320.
  tamanhoOriginalTela = height();
  tamanhoOriginalGrupoDistribuicao = grpDistribuicao->height();
}

// Runs while the members still exist, so the line editor, which was built on this form, goes
// before the queries and controls do.
TF_OrdemCompraDiretaDetalheItem::~TF_OrdemCompraDiretaDetalheItem() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_OrdemCompraDiretaDetalheItem::Build() {
  setObjectName("F_OrdemCompraDiretaDetalheItem");
  setWindowTitle("Detalhes Itens Compra Direta");
  resize(640, 520);
  auto* body = new QWidget(this);
  ui_ = std::make_unique<Ui::TF_OrdemCompraDiretaDetalheItem>();
  ui_->setupUi(body);
  Body->addWidget(body, 1);
  Ui::TF_OrdemCompraDiretaDetalheItem& u = *ui_;
  rgAplicacao = new ui::DBRadioGroup(u.pnlSuperior, "rgAplicacao", "", {}, {});
  // The positions count: kAplicacaoDireta is the index of the second caption, and the stored
  // values E and A pair with the captions in the same order. Reordering one list means changing
  // the others.
  rgAplicacao->SetItems({"Estoque", "Aplicação Direta"}, {"E", "A"}, 2);
  rgAplicacao->setEnabled(false);
  u.layAplicacao->addWidget(rgAplicacao);
  edtMaterial = u.edtMaterial;
  btnMaterial = u.btnMaterial;
  edtQuantidade = u.edtQuantidade;
  edtValorUnitario = u.edtValorUnitario;
  edtIPI = u.edtIPI;
  cmbTipo = u.cmbTipo;
  edtST = u.edtST;
  edtAcrescimo = u.edtAcrescimo;
  edtDesconto = u.edtDesconto;
  lblValorTotal = u.lblValorTotal;
  grpDistribuicao = u.grpDistribuicao;
  edtTabelaDistribuicao = u.edtTabelaDistribuicao;
  btnTabelaDistribuicao = u.btnTabelaDistribuicao;
  btnGerarDistribuicao = u.btnGerarDistribuicao;
  lblTabelaDistribuicao = u.lblTabelaDistribuicao;
  grdDistribuicao = u.grdDistribuicao;
  B_Adiciona = u.B_Adiciona;
  B_Altera = u.B_Altera;
  B_Exclui = u.B_Exclui;
  // setTabOrder links just two widgets per call, so each control is chained to the one before it,
  // starting from the application group.
  QWidget* anterior = rgAplicacao;
  for (QWidget* proximo : std::initializer_list<QWidget*>{edtMaterial, edtQuantidade, edtValorUnitario, edtIPI, cmbTipo,
                                                          edtST, edtAcrescimo, edtDesconto}) {
    setTabOrder(anterior, proximo);
    anterior = proximo;
  }
}

void TF_OrdemCompraDiretaDetalheItem::BuildDatasets() {
  // A fixed two-row list for the IPI type. CalcularValorItem compares the stored code with 'P', so
  // the codes here and the test there must change together.
  Q_TipoIPI.SQL.SetText(
      "SELECT 'P' TIPO, '%' DESCRICAO FROM DUAL\n"
      "UNION ALL\n"
      "SELECT 'V' TIPO, '$' DESCRICAO FROM DUAL");

  Q_Distrib.CachedUpdates = true;
  Q_Distrib.UpdateOptions.UpdateTableName = "DUVKA_MAT.ITEM_COMPRA_CUSTO";
  // The descriptions come from subqueries instead of joins, so a line whose cost object or account
  // has no match is still listed, with an empty description. They are not columns of the table
  // that UpdateTableName says is written.
  Q_Distrib.SQL.SetText(
      "SELECT IT.ID_ITEM_COMPRA_CUSTO, IT.ID_ITEM_COMPRA, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, IT.VALOR,\n"
      "       (SELECT O.DESCRICAO FROM DUVKA_GER.OBJETO_CUSTO O\n"
      "         WHERE O.CODIGO_OBJETO_CUSTO = IT.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJ,\n"
      "       (SELECT E.DESCRICAO FROM DUVKA_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = IT.CODIGO_EMPENHO) DESCRICAO_EMPENHO\n"
      "  FROM DUVKA_MAT.ITEM_COMPRA_CUSTO IT\n"
      " WHERE IT.ID_ITEM_COMPRA = :ID_ITEM_COMPRA\n"
      " ORDER BY IT.ID_ITEM_COMPRA_CUSTO");
  Q_Distrib.AfterOpen = [](dataset::DataSet& d) {
    SetFlagKey(d, {"ID_ITEM_COMPRA_CUSTO"});
    SetFlagField(d, {"DESCRICAO_OBJ", "DESCRICAO_EMPENHO"}, 0);
    d.FieldByName("VALOR").DisplayFormat = kFormatoValorItem;
  };
  Q_Distrib.BeforeInsert = [this](dataset::DataSet& d) { Q_DistribBeforeInsert(d); };
  Q_Distrib.AfterInsert = [this](dataset::DataSet& d) { Q_DistribAfterInsert(d); };
  Q_Distrib.BeforeEdit = [this](dataset::DataSet& d) { Q_DistribBeforeEdit(d); };
  Q_Distrib.BeforePost = [this](dataset::DataSet& d) { Q_DistribBeforePost(d); };

  // Gives one row even when the item has no lines, because it selects from DUAL and NVL turns
  // missing sums into 0. An item of 100.00 with lines of 60.00 gives 60.00 distributed and 40.00
  // left; without lines it gives 0 and 100.00. The item value is the one stored in ITEM_COMPRA, so
  // a change still being edited does not count until it is saved.
  Q_TotalDistrib.SQL.SetText(
      "SELECT NVL(T.DISTRIBUIDO, 0) VALOR_DISTRIBUIDO,\n"
      "       NVL(T.TOTAL_ITEM, 0) - NVL(T.DISTRIBUIDO, 0) VALOR_A_DISTRIBUIR\n"
      "  FROM (SELECT (SELECT SUM(IT.VALOR) FROM DUVKA_MAT.ITEM_COMPRA_CUSTO IT\n"
      "                 WHERE IT.ID_ITEM_COMPRA = :ID_ITEM_COMPRA) DISTRIBUIDO,\n"
      "               (SELECT I.VALOR_TOTAL FROM DUVKA_MAT.ITEM_COMPRA I\n"
      "                 WHERE I.ID_ITEM_COMPRA = :ID_ITEM_COMPRA) TOTAL_ITEM\n"
      "          FROM DUAL) T");
  Q_TotalDistrib.AfterOpen = [](dataset::DataSet& d) {
    for (const char* name : {"VALOR_DISTRIBUIDO", "VALOR_A_DISTRIBUIR"}) d.FieldByName(name).DisplayFormat = kFormatoValorItem;
  };
}

void TF_OrdemCompraDiretaDetalheItem::BindControls() {
  // The controls are bound to the header editor's data source, so what is typed here goes into its
  // item dataset and no copy has to be carried back.
  ui::DataSource* item = &detalhe_->dsItemCompra;
  Ui::TF_OrdemCompraDiretaDetalheItem& u = *ui_;
  const std::pair<ui::DataAware*, const char*> bindings[] = {
      {rgAplicacao, "TIPO_APLICACAO"},
      {edtMaterial, "CODIGO_MATERIAL"},
      {u.lblDescricaoMaterial, "DESCRICAO_MATERIAL"},
      {edtQuantidade, "QUANTIDADE"},
      {u.lblUnidade, "CODIGO_UNIDADE_MEDIDA"},
      {edtValorUnitario, "VALOR_UNITARIO"},
      {edtIPI, "IPI"},
      {cmbTipo, "TIPO_IPI"},
      {edtST, "VALOR_ICMS_ST"},
      {edtAcrescimo, "ACRESCIMO_VALOR"},
      {edtDesconto, "DESCONTO_VALOR"},
      {lblValorTotal, "VALOR_TOTAL"},
  };
  for (const auto& [control, field] : bindings) control->Bind(item, field);
  cmbTipo->SetList(&dsTipoIPI, "TIPO", "DESCRICAO");
  // The unit price takes four decimals, while the amounts calculated from it are rounded to cents
  // in CalcularValorItem.
  edtValorUnitario->SetDecimals(4);
  grdDistribuicao->SetDataSource(&dsDistrib);
  // Lines are not typed in the grid; adding, changing and deleting them goes through the three
  // buttons.
  grdDistribuicao->SetReadOnly(true);
  grdDistribuicao->SetColumns({Coluna("CODIGO_OBJETO_CUSTO", "Objeto Custo", 80),
                               Coluna("DESCRICAO_EMPENHO", "Descrição", 160),
                               Coluna("CODIGO_EMPENHO", "Conta Contábil", 90),
                               Coluna("DESCRICAO_OBJ", "Descrição", 160),
                               Coluna("VALOR", "Valor", 90)});
}

void TF_OrdemCompraDiretaDetalheItem::ConnectHandlers() {
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  // Closing is put to the distribution check first. On a refusal caNone keeps the form open, and
  // FormClose does not run.
  OnClose = [this](ui::CloseAction& action) {
    bool canClose = true;
    FormCloseQuery(canClose);  // refused once, the next way out of the showing leaves
    if (!canClose) {
      action = ui::caNone;
      return;
    }
    FormClose(action);
  };
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Grava->OnClick([this] { B_GravaClick(); });
  rgAplicacao->OnExit = [this] { rgAplicacaoExit(); };
  edtMaterial->OnExit = [this] { edtMaterialExit(); };
  connect(btnMaterial, &QToolButton::clicked, this, dataset::Dispatched([this] { btnMaterialClick(); }));
  // These are the fields whose exit recalculates the item, so the derived IPI and total follow as
  // soon as the user moves on.
  for (ui::DataAware* edit : std::initializer_list<ui::DataAware*>{edtQuantidade, edtValorUnitario, edtIPI, edtST,
                                                                   edtAcrescimo, edtDesconto})
    edit->OnExit = [this] { CalcularValorItem(); };
  // Recalculates both when the list closes and when the combo is left, so a type changed without
  // opening the list counts as well.
  cmbTipo->OnCloseUp = [this] { cmbTipoCloseUp(); };
  cmbTipo->OnExit = [this] { cmbTipoCloseUp(); };
  // F3 in an edit clicks its search button.
  const auto f3 = [](QWidget* edit, QToolButton* button) {
    // With WidgetShortcut the key works only while that edit has the focus, which lets two edits
    // on the same form both use F3.
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
  };
  f3(edtMaterial, btnMaterial);
  f3(edtTabelaDistribuicao, btnTabelaDistribuicao);
  connect(B_Adiciona, &QToolButton::clicked, this, dataset::Dispatched([this] { B_AdicionaClick(); }));
  connect(B_Altera, &QToolButton::clicked, this, dataset::Dispatched([this] { B_AlteraClick(); }));
  connect(B_Exclui, &QToolButton::clicked, this, dataset::Dispatched([this] { B_ExcluiClick(); }));
  connect(btnTabelaDistribuicao, &QToolButton::clicked, this, dataset::Dispatched([this] { btnTabelaDistribuicaoClick(); }));
  connect(btnGerarDistribuicao, &QToolButton::clicked, this, dataset::Dispatched([this] { btnGerarDistribuicaoClick(); }));
  // This is a plain line edit without OnExit, so editingFinished stands in for it; Qt also emits
  // that signal on Enter, not just when the focus leaves.
  connect(edtTabelaDistribuicao, &QLineEdit::editingFinished, this, dataset::Dispatched([this] { edtTabelaDistribuicaoExit(); }));
}

dataset::Query& TF_OrdemCompraDiretaDetalheItem::Item() const { return detalhe_->Q_ItemCompra; }

dataset::Field& TF_OrdemCompraDiretaDetalheItem::Campo(const char* name) const { return Item().FieldByName(name); }

// A new item counts as being edited too. Code that writes fields asks this first, or puts the
// dataset into editing itself.
bool TF_OrdemCompraDiretaDetalheItem::ItemEditando() const {
  const dataset::DataSetState state = Item().State();
  return state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert;
}

bool TF_OrdemCompraDiretaDetalheItem::PermiteAlteracao() const { return detalhe_->permiteAlteracao; }

std::string TF_OrdemCompraDiretaDetalheItem::AplicacaoOrdem() const {
  return detalhe_->Lista()->MainTable.FieldByName("APLICACAO").AsString();
}

// Calls Grava directly and not B_GravaClick, so the distribution check of that button is not
// applied here and the lines need not add up yet.
void TF_OrdemCompraDiretaDetalheItem::GravaItemEmEdicao() {
  if (!ItemEditando()) return;
  Grava();
  Item().Edit();
}

void TF_OrdemCompraDiretaDetalheItem::FormShow() {
  FirstTabField = edtMaterial;
  forms::TCF_DetailGridXE::FormShow();
  Q_TipoIPI.Close();
  Q_TipoIPI.Open();
  const std::string aplicacao = AplicacaoOrdem();
  // The order's code is not read like the item's. An order with A leaves the choice to the user,
  // an order with E forces the item to E, and any other order value forces the item to A.
  if (aplicacao == "A") {
    rgAplicacao->setEnabled(true);
  } else {
    rgAplicacao->setEnabled(false);
    // Written only while the item is being edited, so just viewing an item does not change it.
    if (ItemEditando()) Campo("TIPO_APLICACAO").SetAsString(aplicacao == "E" ? "E" : "A");
  }
  // Comes after the type has been settled, because it reads the radio group to decide what to
  // show.
  ExibirDistribuicao();
  // Comes last, so that on an order closed to changes it can disable the radio group that was
  // enabled above.
  ControlarEdicao();
}

void TF_OrdemCompraDiretaDetalheItem::FormCloseQuery(bool& CanClose) {
  CanClose = ConfereUmaVez([this] { return ValidarDistribuicao(); });
}

void TF_OrdemCompraDiretaDetalheItem::FormDestroy() {
  delete F_OrdemCompraDiretaDetalheItemDistribuicao;
  F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;
}

void TF_OrdemCompraDiretaDetalheItem::rgAplicacaoExit() { ExibirDistribuicao(); }

// The query is closed before its parameter is set, so that reopening fetches the lines of the
// current item and not those of the item shown before.
void TF_OrdemCompraDiretaDetalheItem::ReabreDistribuicao() {
  Q_Distrib.Close();
  Q_Distrib.ParamByName("ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
  Q_Distrib.Open();
}

// Runs when the form is shown and when the application group is left. The old line editor is
// discarded first in either case, so none stays behind for a stock item and a direct application
// gets a fresh one.
void TF_OrdemCompraDiretaDetalheItem::ExibirDistribuicao() {
  delete F_OrdemCompraDiretaDetalheItemDistribuicao;
  F_OrdemCompraDiretaDetalheItemDistribuicao = nullptr;
  if (rgAplicacao->ItemIndex() == kAplicacaoDireta) {
    ReabreDistribuicao();
    F_OrdemCompraDiretaDetalheItemDistribuicao = new TF_OrdemCompraDiretaDetalheItemDistribuicao(this);
    grpDistribuicao->setVisible(true);
    resize(width(), tamanhoOriginalTela);
  } else {
    grpDistribuicao->setVisible(false);
    resize(width(), tamanhoOriginalTela - tamanhoOriginalGrupoDistribuicao);
  }
  // Painted at once, without running the other pending events.
  if (isVisible()) repaint();
}

// Applies the order's permission to the controls. The radio group is only ever disabled here,
// never enabled, because FormShow decides whether the order leaves the type open.
void TF_OrdemCompraDiretaDetalheItem::ControlarEdicao() {
  const bool editavel = PermiteAlteracao();
  if (!editavel) rgAplicacao->setEnabled(false);
  for (ui::DataAware* edit : std::initializer_list<ui::DataAware*>{edtMaterial, edtQuantidade, edtValorUnitario, edtIPI,
                                                                   edtST, edtAcrescimo, edtDesconto, cmbTipo})
    edit->SetReadOnly(!editavel);
  // Not a data-aware control like those above, so its read-only state and its background are set
  // separately.
  edtTabelaDistribuicao->setReadOnly(!editavel);
  edtTabelaDistribuicao->setBackgroundRole(editavel ? QPalette::Base : QPalette::Button);
  for (QWidget* button : std::initializer_list<QWidget*>{btnMaterial, btnTabelaDistribuicao, btnGerarDistribuicao,
                                                         B_Adiciona, B_Altera, B_Exclui, B_Novo, B_Grava})
    button->setEnabled(editavel);
}

// The text starts with AND and uses the aliases M, F and G, so the caller's query must already
// have a WHERE and must name MATERIAL, FAMILIA and GRUPO that way. A direct application narrows
// the list further, to two purchase forms and to groups in which the connected database user may
// buy directly.
std::string TF_OrdemCompraDiretaDetalheItem::CondicaoMaterial() const {
  std::string condicao =
      "   AND M.SITUACAO = 'D'\n"
      "   AND F.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
      "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n";
  if (Campo("TIPO_APLICACAO").AsString() == "A")
    condicao +=
        "   AND M.FORMA_COMPRA IN ('DI', 'AM')\n"
        "   AND EXISTS (SELECT 1 FROM DUVKA_MAT.GRUPO_USUARIO GU\n"
        "                WHERE GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
        "                  AND GU.USERNAME = USER AND GU.PERMITE_COMPRA_DIRETA = 1)\n";
  return condicao;
}

void TF_OrdemCompraDiretaDetalheItem::btnMaterialClick() {
  if (!btnMaterial->isEnabled()) return;
  edtMaterial->setFocus();
  const dataset::Variant escolhido = forms::F_PesquisaGlobalXE->Open(
      "SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\", M.CODIGO_UNIDADE_MEDIDA \"Unidade Medida\"\n"
      "  FROM DUVKA_MAT.MATERIAL M, DUVKA_MAT.FAMILIA F, DUVKA_MAT.GRUPO G\n"
      " WHERE 1 = 1\n" +
          CondicaoMaterial() + " ORDER BY M.NOME",
      1, 2, 1, forms::pgWordSearch, "");
  // A null answer means nothing was chosen, and the item stays as it was.
  if (escolhido.IsNull()) return;
  if (!ItemEditando()) Item().Edit();
  Campo("CODIGO_MATERIAL").SetValue(escolhido);
  // Runs the same lookup as leaving the field, so a material picked from the search fills its
  // description and unit at once.
  edtMaterialExit();
}

void TF_OrdemCompraDiretaDetalheItem::edtMaterialExit() {
  // The search button's state doubles as the permission test, since ControlarEdicao disables it
  // when the order may not be changed.
  if (!btnMaterial->isEnabled() || !ItemEditando()) return;
  const char* const dependentes[] = {"DESCRICAO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "ID_TIPO_MATERIAL_BRC",
                                     "DESCRICAO_TIPO_MATERIAL_BRC"};
  const dataset::Field& codigo = Campo("CODIGO_MATERIAL");
  // An empty code and "0" both count as no material: the dependent fields are cleared and no
  // message appears.
  if (codigo.IsNull() || codigo.AsString().empty() || codigo.AsString() == "0") {
    for (const char* name : dependentes) Campo(name).Clear();
    return;
  }
  dataset::Query material(&data::SecondConnectionSession(), "Q_Material");
  // The outer join keeps a material that has no BRC type, which then gets 0 and '-'. The family
  // and group are joined by CondicaoMaterial.
  material.SQL.SetText(
      "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA, NVL(M.ID_TIPO_MATERIAL_BRC, 0) ID_TIPO_MATERIAL_BRC,\n"
      "       NVL(B.DESCRICAO, '-') DESCRICAO_TIPO_MATERIAL_BRC\n"
      "  FROM DUVKA_MAT.MATERIAL M, DUVKA_MAT.FAMILIA F, DUVKA_MAT.GRUPO G, DUVKA_MAT.BRC_TIPO_MATERIAL B\n"
      " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
      "   AND B.ID_TIPO_MATERIAL_BRC(+) = M.ID_TIPO_MATERIAL_BRC\n" +
      CondicaoMaterial());
  material.ParamByName("CODIGO_MATERIAL").SetAsString(codigo.AsString());
  material.Open();
  // Also reached for a material that exists but does not meet CondicaoMaterial, for instance one
  // in a group this user may not buy directly. The typed code stays in the field while its
  // dependent fields are cleared, and Abort keeps the code below from reading an empty result.
  if (material.IsEmpty()) {
    ui::MessageDlg("ATENÇÃO! Material não localizada. Por favor verifique.", ui::mtError, {ui::mbOK});
    for (const char* name : dependentes) Campo(name).Clear();
    dataset::Abort();
  }
  // Copied on its own because the query calls this column NOME; the other three have the same name
  // on both sides.
  Campo("DESCRICAO_MATERIAL").SetValue(material.FieldByName("NOME").Value());
  for (const char* name : {"CODIGO_UNIDADE_MEDIDA", "ID_TIPO_MATERIAL_BRC", "DESCRICAO_TIPO_MATERIAL_BRC"})
    Campo(name).SetValue(material.FieldByName(name).Value());
}

void TF_OrdemCompraDiretaDetalheItem::cmbTipoCloseUp() { CalcularValorItem(); }

// Derives both forms of the IPI and the item value from the fields. Quantity 2.5 at 10.00 gives a
// gross of 25.00. IPI 10 of type P then stores 10 percent and 2.50; IPI 5 of type V stores 20
// percent and 5.00. Any type other than P, an empty one included, is treated as a value.
void TF_OrdemCompraDiretaDetalheItem::CalcularValorItem() {
  if (!PermiteAlteracao() || !ItemEditando()) return;
  // Rounded before anything else uses it, so the IPI and the total both start from the same gross
  // in cents.
  const double bruto = RoundCents(Campo("QUANTIDADE").AsFloat() * Campo("VALOR_UNITARIO").AsFloat());
  const double ipi = Campo("IPI").AsFloat();
  if (Campo("TIPO_IPI").AsString() == "P") {
    Campo("PERCENTUAL_IPI").SetAsFloat(ipi);
    Campo("VALOR_IPI").SetAsFloat(RoundCents(ipi * bruto / 100.0));
  } else {
    // A value of IPI on nothing bought is no percentage of it.
    Campo("PERCENTUAL_IPI").SetAsFloat(bruto == 0 ? 0.0 : RoundCents(ipi / bruto * 100.0));
    Campo("VALOR_IPI").SetAsFloat(ipi);
  }
  // Neither IPI nor ST enters this value. A gross of 25.00 with a surcharge of 2.00 and a discount
  // of 1.00 gives 26.00, and this is the figure the distribution has to match.
  Campo("VALOR_TOTAL").SetAsFloat(
      RoundCents(bruto + Campo("ACRESCIMO_VALOR").AsFloat() - Campo("DESCONTO_VALOR").AsFloat()));
}

// Passes at once for a stock item or an order closed to changes. Otherwise it compares the lines
// stored in the database with the item value held in the dataset, which may not have been saved
// yet. With no lines the sum is 0, so only an item worth 0 passes.
bool TF_OrdemCompraDiretaDetalheItem::ValidarDistribuicao() {
  if (rgAplicacao->ItemIndex() != kAplicacaoDireta || !PermiteAlteracao()) return true;
  dataset::Query soma(&data::SecondConnectionSession(), "Q_SomaDistribuicao");
  // The sum is fetched twice: as a number for the comparison and as text for the message, with a
  // point for thousands and a comma for decimals, so 1234.5 reads 1.234,50.
  soma.SQL.SetText(
      "SELECT ROUND(NVL(SUM(IT.VALOR),0), 2) VALOR,\n"
      "       TO_CHAR(NVL(SUM(IT.VALOR),0), 'FM999G999G990D00','NLS_NUMERIC_CHARACTERS=,.') VALOR_FORMATADO\n"
      "  FROM DUVKA_MAT.ITEM_COMPRA_CUSTO IT\n"
      " WHERE IT.ID_ITEM_COMPRA = :ID_ITEM_COMPRA");
  soma.ParamByName("ID_ITEM_COMPRA").SetValue(Campo("ID_ITEM_COMPRA").Value());
  soma.Open();
  const double distribuido = soma.FieldByName("VALOR").AsFloat();
  const double valorItem = Campo("VALOR_TOTAL").AsFloat();
  // Compared as text with 15 significant digits, so binary noise in a double does not count as a
  // difference: 0.30000000000000004 and 0.3 both become "0.3". A difference of one cent still
  // fails.
  if (QString::number(distribuido, 'g', 15) == QString::number(valorItem, 'g', 15)) return true;
  ui::MessageDlg(QString::fromStdString("Valor da distribuição divergente!\nValor do Item: " +
                                        dataset::FormatFloat("##,###,###,##0.00", valorItem) +
                                        " , Valor distribuido: " + soma.FieldByName("VALOR_FORMATADO").AsString()),
                 ui::mtError, {ui::mbOK});
  return false;
}

// Moving on to a new item leaves the current one, so its distribution has to add up first.
void TF_OrdemCompraDiretaDetalheItem::B_NovoClick() {
  if (ValidarDistribuicao()) forms::TCF_DetailGridXE::B_NovoClick();
}

// When the check fails the inherited save is not called; the user has already seen both amounts in
// the message.
void TF_OrdemCompraDiretaDetalheItem::B_GravaClick() {
  if (ValidarDistribuicao()) forms::TCF_DetailGridXE::B_GravaClick();
}

}  // namespace duvka::exportorder
