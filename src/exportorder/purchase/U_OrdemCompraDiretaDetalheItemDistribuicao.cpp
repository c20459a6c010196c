/*
 * Builds and drives the form that edits one distribution line: its amount, its account and its
 * cost object. The controls are bound to data sources of the item editor, so typed values go into
 * that editor's Q_Distrib, while the form itself keeps the company, the unified-chart flag and the
 * last account settings read. FormShow must load the first two before the exit and search handlers
 * run, because they choose the account rule by them. A typed or picked account ends in
 * dbEmpenhoExit, which in a unified chart first lets verifica_conta_contabil settle the cost
 * object and then checks the account against the permitted ones.
 */
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItemDistribuicao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QShortcut>

#include "data/U_DUVKA7.h"
#include "data/U_Global_Library.h"
#include "exportorder/purchase/PurchaseAccounts.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalheItem.h"
#include "forms/base/C_PesquisaGlobalXE.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/sql/Quoting.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/RefusalFocus.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;
namespace U_DUVKA7 = data::U_DUVKA7;

const char* const kTituloAdvertencia = ".:: Advertência ::.";

// Indexed in dbEmpenhoExit by the integer value of CasoConta: the texts must stay in the order of
// its enumerators, and a further case needs a further text, or the index would run past the array.
const char* const kContaInvalida[] = {
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no grupo famila deste "
    "material! Verifique o cadastro de Conta Contábil!",
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o "
    "módulo financeiro! Verifique o cadastro de Conta Contábil!",
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
    "empenho financeiro! Verifique no cadastro de empenho!",
};

// Null and empty text both count as not filled in, so the exit handlers clear the description
// instead of looking up a blank code.
bool Vazio(const dataset::Field& field) { return field.IsNull() || field.AsString().empty(); }

}  // namespace

// `item` must be non-null and outlive the form: Build binds controls to its data sources, and the
// handlers reach its datasets through item_ later on.
TF_OrdemCompraDiretaDetalheItemDistribuicao::TF_OrdemCompraDiretaDetalheItemDistribuicao(
    TF_OrdemCompraDiretaDetalheItem* item)
    : forms::TCF_DetailGridXE(nullptr),
      qryContaContabil(&data::SecondConnectionSession(), "qryContaContabil"),
      item_(item) {
  Build();
  FormCreate();
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::Build() {
  setObjectName("F_OrdemCompraDiretaDetalheItemDistribuicao");
  setWindowTitle("Distribuição Financeira");
  resize(520, 230);
  // The statement is set once; verifica_conta_contabil only changes its parameters and reopens it,
  // so ConfiguracaoConta has to keep CODIGO_EMPENHO and EMPRESA as parameter names.
  qryContaContabil.SQL.SetText(ConfiguracaoConta());
  auto* body = new QWidget(this);
  auto* grade = new QGridLayout(body);
  const auto rotulo = [body](const char* text) { return new QLabel(QString::fromUtf8(text), body); };
  lblDistribuido = new ui::DBText(body, "lblDistribuido");
  lblADistribuir = new ui::DBText(body, "lblADistribuir");
  dbValor = new ui::DBNumericEdit(body, "dbValor");
  grade->addWidget(rotulo("Distribuído"), 0, 0);
  grade->addWidget(lblDistribuido, 0, 1);
  grade->addWidget(rotulo("A Distribuir"), 0, 2);
  grade->addWidget(lblADistribuir, 0, 3);
  grade->addWidget(rotulo("Valor"), 1, 0);
  grade->addWidget(dbValor, 1, 1);
  auto* destino = new QGroupBox("Destino", body);
  destino->setObjectName("grpDestino");
  auto* linhas = new QGridLayout(destino);
  lblEmpenho = new QLabel("Empenho", destino);
  dbEmpenho = new ui::DBEdit(destino, "dbEmpenho");
  b_Empenho = new QToolButton(destino);
  b_Empenho->setObjectName("b_Empenho");
  b_Empenho->setText("...");
  lblDescricaoEmpenho = new ui::DBText(destino, "lblDescricaoEmpenho");
  dbObjCusto = new ui::DBEdit(destino, "dbObjCusto");
  b_ObjCusto = new QToolButton(destino);
  b_ObjCusto->setObjectName("b_ObjCusto");
  b_ObjCusto->setText("...");
  lblDescricaoObjCusto = new ui::DBText(destino, "lblDescricaoObjCusto");
  // Both destinations share one row layout, the account in row 0 and the cost object in row 1. The
  // first label is a member because FormShow changes its text; the second is never touched again,
  // so it is created in place.
  const std::tuple<QLabel*, ui::DBEdit*, QToolButton*, ui::DBText*> destinos[] = {
      {lblEmpenho, dbEmpenho, b_Empenho, lblDescricaoEmpenho},
      {new QLabel("Objeto Custo", destino), dbObjCusto, b_ObjCusto, lblDescricaoObjCusto}};
  int linha = 0;
  for (const auto& [titulo, edit, botao, descricao] : destinos) {
    edit->setMaximumWidth(90);
    linhas->addWidget(titulo, linha, 0);
    linhas->addWidget(edit, linha, 1);
    linhas->addWidget(botao, linha, 2);
    linhas->addWidget(descricao, linha, 3);
    ++linha;
  }
  // The description column takes the spare width, while the code edits stay at 90 pixels or less.
  linhas->setColumnStretch(3, 1);
  grade->addWidget(destino, 2, 0, 1, 4);
  grade->setRowStretch(3, 1);
  Body->addWidget(body, 1);

  const std::pair<ui::DataAware*, const char*> valores[] = {{dbValor, "VALOR"},
                                                            {dbEmpenho, "CODIGO_EMPENHO"},
                                                            {lblDescricaoEmpenho, "DESCRICAO_EMPENHO"},
                                                            {dbObjCusto, "CODIGO_OBJETO_CUSTO"},
                                                            {lblDescricaoObjCusto, "DESCRICAO_OBJ"}};
  for (const auto& [control, field] : valores) control->Bind(&item_->dsDistrib, field);
  // The two totals have a data source of their own, so an amount typed in dbValor does not change
  // them by itself; they follow the totals query when it is reopened.
  lblDistribuido->Bind(&item_->dsTotalDistrib, "VALOR_DISTRIBUIDO");
  lblADistribuir->Bind(&item_->dsTotalDistrib, "VALOR_A_DISTRIBUIR");

  // FormShow and B_NovoClick are this class's versions and call the base ones themselves, so the
  // inherited steps still run; FormActivate and FormClose are the inherited ones.
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  B_Novo->OnClick([this] { B_NovoClick(); });
  dbEmpenho->OnExit = [this] { dbEmpenhoExit(); };
  dbObjCusto->OnExit = [this] { dbObjCustoExit(); };
  connect(b_Empenho, &QToolButton::clicked, this, dataset::Dispatched([this] { b_EmpenhoClick(); }));
  connect(b_ObjCusto, &QToolButton::clicked, this, dataset::Dispatched([this] { b_ObjCustoClick(); }));
  // The shortcut has widget scope, so F3 fires only while its own edit has the focus. That lets
  // both edits use the same key without ambiguity.
  for (const auto& [edit, botao] : {std::pair{dbEmpenho, b_Empenho}, std::pair{dbObjCusto, b_ObjCusto}}) {
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    // F3 goes through the button's click and so takes the same path as the mouse; while
    // verifica_conta_contabil has the cost object button disabled, the key does nothing. The
    // capture copies the pointer because the loop's structured binding ends with each pass.
    connect(f3, &QShortcut::activated, botao, [botao = botao] {
      if (botao->isEnabled()) botao->click();
    });
  }
}

// Gives the field of the current line in the item editor's dataset. The method is const, yet the
// field can be written, since only the pointer item_ is const here.
dataset::Field& TF_OrdemCompraDiretaDetalheItemDistribuicao::Linha(const char* name) const {
  return item_->Q_Distrib.FieldByName(name);
}

// Read from the item's record at each call, so a change of application or material in the item
// takes effect at the next account check or search.
std::string TF_OrdemCompraDiretaDetalheItemDistribuicao::TipoAplicacao() const {
  return item_->MainTable->FieldByName("TIPO_APLICACAO").AsString();
}

std::string TF_OrdemCompraDiretaDetalheItemDistribuicao::Material() const {
  return item_->MainTable->FieldByName("CODIGO_MATERIAL").AsString();
}

// The first field is set before the base handler so that it is already known when that handler
// runs. Company and chart setting are read again at each showing, which keeps the form in step
// with the order on screen.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::FormShow() {
  FirstTabField = dbValor;
  forms::TCF_DetailGridXE::FormShow();
  Empresa = static_cast<int>(F_OrdemCompraDireta->MainTable.FieldByName("CODIGO_EMPRESA").AsInteger());
  const Variant plano = U_DUVKA7::ConfigSistema("PLANO_CONTAS_UNIFICADO");
  // A missing setting counts as 0, that is, not a unified chart.
  plano_contas_unificado = plano.IsNull() ? 0 : static_cast<int>(plano.AsInteger());
  // A line opened for editing may already have an account, so the lock on its cost object is
  // worked out at once. A new line gets this later, when its account is left or a cost object is
  // searched for.
  if (item_->Q_Distrib.State() == dataset::DataSetState::Edit && plano_contas_unificado == 1)
    verifica_conta_contabil(Linha("CODIGO_EMPENHO").AsFloat());
  lblEmpenho->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::B_NovoClick() {
  forms::TCF_DetailGridXE::B_NovoClick();
  // Reopened after the base step so that the totals are read as they stand then. No parameter is
  // set: the query still has the item number that AtualizarTotalDistribuicao gave it before the
  // form was opened.
  item_->Q_TotalDistrib.Close();
  item_->Q_TotalDistrib.Open();
}

// Writes to the line as well as reading the settings. Cost centre flag 1 with exactly one object
// fills in that object and locks the field; any other nonzero flag frees the field; flag 0 or no
// settings row clears and locks it. For example, flag 1 with 3 objects leaves the choice to the
// user, while flag 0 with 1 object clears it.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::verifica_conta_contabil(double codigo_empenho) {
  qryContaContabil.Close();
  qryContaContabil.ParamByName("CODIGO_EMPENHO").SetAsFloat(codigo_empenho);
  qryContaContabil.ParamByName("EMPRESA").SetAsInteger(Empresa);
  qryContaContabil.Open();
  dataset::Query& linhas = item_->Q_Distrib;
  // Fields can only be written in insert or edit state. When Q_DistribBeforePost calls this the
  // line is already in one of them, so no new edit starts and the old amount remembered for the
  // check is kept.
  if (linhas.State() != dataset::DataSetState::Insert && linhas.State() != dataset::DataSetState::Edit) linhas.Edit();
  const std::int64_t centroCusto =
      qryContaContabil.IsEmpty() ? 0 : qryContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger();
  const std::int64_t objetos =
      qryContaContabil.IsEmpty() ? 0 : qryContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger();
  if (centroCusto == 1 && objetos == 1) {
    Linha("CODIGO_OBJETO_CUSTO").SetValue(qryContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    Linha("DESCRICAO_OBJ").SetValue(qryContaContabil.FieldByName("DESCRICAO_OBJ").Value());
    b_ObjCusto->setEnabled(false);
    dbObjCusto->SetReadOnly(true);
  } else if (centroCusto != 0) {
    // A cost object already in the line is left as it is, even after a change of account; whether
    // it belongs to the new account is checked when the line is posted.
    b_ObjCusto->setEnabled(true);
    dbObjCusto->SetReadOnly(false);
  } else {
    Linha("CODIGO_OBJETO_CUSTO").Clear();
    Linha("DESCRICAO_OBJ").Clear();
    b_ObjCusto->setEnabled(false);
    dbObjCusto->SetReadOnly(true);
  }
}

// Runs when the account is left and is also called by b_EmpenhoClick. A blank account only clears
// its description, with no check and no change to the cost object.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::dbEmpenhoExit() {
  if (Vazio(Linha("CODIGO_EMPENHO"))) {
    Linha("DESCRICAO_EMPENHO").Clear();
    return;
  }
  if (plano_contas_unificado == 1) verifica_conta_contabil(Linha("CODIGO_EMPENHO").AsFloat());
  const CasoConta caso = CasoDaConta(TipoAplicacao(), plano_contas_unificado);
  dataset::Query valida(&data::SecondConnectionSession(), "qryValidaEmpenho");
  // The account condition is appended with AND, so the text from ContasPermitidas has to end
  // inside a WHERE clause.
  valida.SQL.SetText("SELECT /*PRG# 5049*/ E.CODIGO_EMPENHO\n" + ContasPermitidas(caso, false) +
                     "   AND E.CODIGO_EMPENHO = :EMPENHO");
  valida.ParamByName("EMPENHO").SetValue(Linha("CODIGO_EMPENHO").Value());
  // The rule's text depends on the case and may lack either parameter, so each is looked up and
  // set only if present.
  if (dataset::Param* empresa = valida.Params().FindParam("EMPRESA")) empresa->SetAsInteger(Empresa);
  if (dataset::Param* material = valida.Params().FindParam("CODIGO_MATERIAL")) material->SetAsString(Material());
  valida.Open();
  if (valida.IsEmpty()) {
    ui::MessageDlg(kContaInvalida[static_cast<int>(caso)], ui::mtWarning, {ui::mbOK});
    // Abort does not return, so a refused account never gets a description.
    dataset::Abort();
  }
  Linha("DESCRICAO_EMPENHO")
      .SetValue(U_DUVKA7::BuscaValor("DUVKA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                     Linha("CODIGO_EMPENHO").Value()));
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::b_EmpenhoClick() {
  dbEmpenho->setFocus();
  const CasoConta caso = CasoDaConta(TipoAplicacao(), plano_contas_unificado);
  const char* const titulo = caso == CasoConta::Funcionario ? "Código Empenho" : "Conta Contábil";
  QString sql = QString::fromStdString("SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"" +
                                       std::string(titulo) + "\"\n" + ContasPermitidas(caso, true));
  // The search dialog takes the statement whole: the company and the
  // material go in as literals.
  sql.replace(":EMPRESA", QString::number(Empresa));
  // Quoted as a literal so that an apostrophe in the material code cannot end the string early.
  sql.replace(":CODIGO_MATERIAL", QString::fromStdString(sql::QuoteLiteral(Material())));
  const Variant escolhido = forms::F_PesquisaGlobalXE->Open(sql.toStdString(), 2, 1, 1, forms::pgWordSearch, "");
  // A null choice leaves the line as it was.
  if (escolhido.IsNull()) return;
  Linha("CODIGO_EMPENHO").SetValue(escolhido);
  Linha("DESCRICAO_EMPENHO")
      .SetValue(U_DUVKA7::BuscaValor("DUVKA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "ATIVO = 1", escolhido));
  // Setting the field from code does not leave the edit, so the exit handler is called directly: a
  // picked account goes through the same checks as a typed one.
  dbEmpenhoExit();
}

// Checks only that the cost object exists and is active; its link to the account is checked in
// Q_DistribBeforePost. A refusal here does not abort: it warns, sends the focus back and leaves
// the description unchanged.
void TF_OrdemCompraDiretaDetalheItemDistribuicao::dbObjCustoExit() {
  if (Vazio(Linha("CODIGO_OBJETO_CUSTO"))) {
    Linha("DESCRICAO_OBJ").Clear();
    return;
  }
  dataset::Query objeto(&data::SecondConnectionSession(), "qryObjetoCusto");
  objeto.SQL.SetText(
      "SELECT /*PRG #7575*/ O.DESCRICAO, NVL(O.ATIVO, 0) ATIVO FROM DUVKA_GER.OBJETO_CUSTO O\n"
      " WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO");
  objeto.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(Linha("CODIGO_OBJETO_CUSTO").Value());
  objeto.Open();
  if (objeto.IsEmpty() || objeto.FieldByName("ATIVO").AsInteger() == 0) {
    ui::MessageBox(objeto.IsEmpty() ? "\"Objeto de Custo\" não encontrado!" : "\"Objeto de Custo\" não ativado!",
                   kTituloAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
    ui::SendFocusTo(dbObjCusto);
    return;
  }
  Linha("DESCRICAO_OBJ").SetValue(objeto.FieldByName("DESCRICAO").Value());
}

void TF_OrdemCompraDiretaDetalheItemDistribuicao::b_ObjCustoClick() {
  dbObjCusto->setFocus();
  std::string sql =
      "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"\n"
      "  FROM DUVKA_GER.OBJETO_CUSTO O\n"
      " WHERE O.ATIVO = 1\n"
      " ORDER BY O.CODIGO_OBJETO_CUSTO";
  if (plano_contas_unificado == 1) {
    // The query holds the last account checked, perhaps that of another line, so it is read again
    // for this one. More than one linked object narrows the list to the linked ones; otherwise the
    // search offers every active object.
    verifica_conta_contabil(Linha("CODIGO_EMPENHO").AsFloat());
    if (!qryContaContabil.IsEmpty() && qryContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() > 1)
      sql = "SELECT O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", O.DESCRICAO \"Descrição\"\n"
            "  FROM DUVKA_GER.OBJETO_CUSTO O, DUVKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
            " WHERE O.ATIVO = 1\n"
            "   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
            "   AND X.CODIGO_CONTA_CONTABIL = " +
            sql::QuoteLiteral(qryContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").AsString());
  }
  const Variant escolhido = forms::F_PesquisaGlobalXE->Open(sql, 1, 2, 1, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  Linha("CODIGO_OBJETO_CUSTO").SetValue(escolhido);
  Linha("DESCRICAO_OBJ")
      .SetValue(U_DUVKA7::BuscaValor("DUVKA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", " ATIVO = 1 ",
                                     escolhido));
}

}  // namespace duvka::exportorder
