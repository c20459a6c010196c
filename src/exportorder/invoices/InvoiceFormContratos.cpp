// The tab "Contrato de Câmbio" of the invoice form: the invoice's advances
// and applications of exchange contracts, edited in place in their grids or
// through the exchange-contract movement screens, which the form drives
// without showing their list. Every posted or deleted row is written at once;
// the totals follow.
#include <QDate>
#include <memory>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/contracts/U_MovimentoContratoCambio.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// Select list shared by both grids. MIN and MAX with an empty OVER() repeat the earliest and
// latest movement date of the whole result on each row, so AbreMovimentoContratoCambio can read
// the full period from whichever row is current. A movement without a date counts with the day it
// was created.
constexpr const char* kMovimentos =
    "SELECT T.ID_MOVIMENTO_CONTRATO_CAMBIO\n"
    "      ,T.ID_CONTRATO_CAMBIO\n"
    "      ,T.ID_INVOICE\n"
    "      ,T.CODIGO_EMPRESA\n"
    "      ,T.DATA_CRIACAO\n"
    "      ,T.USUARIO_CRIACAO\n"
    "      ,T.VALOR\n"
    "      ,T.ADIANTAMENTO\n"
    "      ,T.OBSERVACAO\n"
    "      ,T.DATA_LIQUIDACAO\n"
    "      ,NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO)) DATA_MOVIMENTO\n"
    "      ,C.NUMERO_CONTRATO\n"
    "      ,B.CODIGO_BANCO\n"
    "      ,B.NOME NOME_BANCO\n"
    "      ,MIN(NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO))) OVER() MENOR_DATA_MOVIMENTO\n"
    "      ,MAX(NVL(T.DATA_MOVIMENTO, TRUNC(T.DATA_CRIACAO))) OVER() MAIOR_DATA_MOVIMENTO\n";

// Added to the list for applications only. VALOR_TAXA and VALOR_REAIS therefore exist in
// Q_Aplicacao and not in Q_Adiantamento, and code shared by both grids must check which one it
// serves before it touches them. A movement of 1000 at a rate of 5.25 reads as 5250 in reais.
constexpr const char* kColunasAplicacao =
    "      ,C.VALOR_CAMBIO VALOR_TAXA\n"
    "      ,(T.VALOR * C.VALOR_CAMBIO) VALOR_REAIS\n";

// Inner joins: a movement shows only if its contract and that contract's bank both exist. The text
// ends inside the WHERE clause, so further conditions must be appended with AND.
constexpr const char* kOrigemMovimentos =
    "  FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO T\n"
    "      ,DUVKA_FIN.BANCO                     B\n"
    "      ,DUVKA_FIN.CONTRATO_CAMBIO           C\n"
    " WHERE B.CODIGO_BANCO = C.CODIGO_BANCO\n"
    "   AND C.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO\n";

// Writes the movement table alone. The contract number, bank, rate and value in reais shown in the
// grid are not stored here; the movement is tied to its contract by ID_CONTRATO_CAMBIO, which
// ValidaMovimento fills before the post completes.
constexpr const char* kInsereMovimento =
    "insert into duvka_fin.movimento_contrato_cambio\n"
    "  (ID_MOVIMENTO_CONTRATO_CAMBIO,\n"
    "   ID_CONTRATO_CAMBIO,\n"
    "   ID_INVOICE,\n"
    "   CODIGO_EMPRESA,\n"
    "   DATA_MOVIMENTO,\n"
    "   VALOR,\n"
    "   ADIANTAMENTO,\n"
    "   OBSERVACAO)\n"
    "values\n"
    "  (:ID_MOVIMENTO_CONTRATO_CAMBIO,\n"
    "   :ID_CONTRATO_CAMBIO,\n"
    "   :ID_INVOICE,\n"
    "   :CODIGO_EMPRESA,\n"
    "   :DATA_MOVIMENTO,\n"
    "   :VALOR,\n"
    "   :ADIANTAMENTO,\n"
    "   :OBSERVACAO)";

// Invoice, company and ADIANTAMENTO are not updated, so an edit cannot turn an advance into an
// application or move it to another invoice. The OLD_ parameter carries the key as it was before
// the edit.
constexpr const char* kAlteraMovimento =
    "update duvka_fin.movimento_contrato_cambio\n"
    "set\n"
    "  ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO,\n"
    "  DATA_MOVIMENTO = :DATA_MOVIMENTO,\n"
    "  VALOR = :VALOR,\n"
    "  OBSERVACAO = :OBSERVACAO\n"
    "where\n"
    "  ID_MOVIMENTO_CONTRATO_CAMBIO = \n"
    ":OLD_ID_MOVIMENTO_CONTRATO_CAMBIO";

constexpr const char* kExcluiMovimento =
    "delete from duvka_fin.movimento_contrato_cambio\n"
    "where\n"
    "  ID_MOVIMENTO_CONTRATO_CAMBIO = :OLD_ID_MOVIMENTO_CONTRATO_CAMBIO";

constexpr const char* kPesquisaBanco =
    "SELECT /*PRG# 7309*/ codigo_banco \"Código\", nome \"Nome\" FROM duvka_fin.banco ";

// The list covers the company itself, the companies it is a branch of, and all branches of those.
// If company 1 has branches 2 and 3, a search from 2 covers 1, 2 and 3, while one from 1 covers
// just 1 unless filial also lists 1 as a branch. PesquisaContrato puts the numbers in place of
// {empresa}, which occurs three times, and {banco}, which occurs once.
constexpr const char* kPesquisaContrato =
    "SELECT /*PRG# 7309*/ c.numero_contrato \"Número\", DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', "
    "'ACE') "
    "\"Operação\"\n"
    "  FROM DUVKA_FIN.Contrato_Cambio C\n"
    " where c.codigo_empresa in (SELECT codigo_empresa FROM duvka_fis.empresa WHERE codigo_empresa = "
    "{empresa}\n"
    "                             UNION\n"
    "                            SELECT codigo_empresa FROM duvka_fis.filial WHERE codigo_empresa_filial = "
    "{empresa}\n"
    "                             UNION\n"
    "                            SELECT codigo_empresa_filial FROM duvka_fis.filial\n"
    "                             WHERE codigo_empresa IN (SELECT codigo_empresa FROM duvka_fis.filial\n"
    "                                                       WHERE codigo_empresa_filial = {empresa}))\n"
    "   AND C.codigo_banco = {banco}";

// Reads the rate of a contract just picked from the search. Both number and bank are matched,
// since the pick was made within one bank.
constexpr const char* kContratoPorBanco =
    "select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio, B.nome nome_banco \n"
    " from duvka_fin.contrato_cambio C, duvka_fin.banco B \n"
    "where B.codigo_banco    = C.codigo_banco \n"
    "  and C.numero_contrato = :numero_contrato \n"
    "  and C.codigo_banco  = :codigo_banco ";

// Unlike kGrupoCompleto, this leaves out the parent company itself: with branches 2 and 3 under
// company 1, a lookup from 2 finds contracts of 2 and 3, and those of 1 only if filial lists 1 as
// a branch too.
constexpr const char* kContratoDoGrupoReduzido =
    "select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio, B.nome nome_banco \n"
    " from duvka_fin.contrato_cambio C, duvka_fin.banco B \n"
    "where B.codigo_banco    = C.codigo_banco \n"
    "  and C.numero_contrato = :numero_contrato \n"
    "  and c.codigo_empresa in (SELECT codigo_empresa  \n"
    "                             FROM duvka_fis.empresa  \n"
    "                            WHERE codigo_empresa = :codigo_empresa \n"
    "                            UNION \n"
    "                           SELECT codigo_empresa_filial \n"
    "                             FROM duvka_fis.filial \n"
    "                            WHERE codigo_empresa IN (SELECT codigo_empresa \n"
    "                                                       FROM duvka_fis.filial \n"
    "                                                      WHERE codigo_empresa_filial = :codigo_empresa )) ";

// Condition to append to a query that already has a WHERE clause. The outer codigo_empresa carries
// no table alias, so the same text fits kContratoAdiantamento, which uses none, and
// kContratoAplicacao, which names its table C.
constexpr const char* kGrupoCompleto =
    "   and codigo_empresa in ( SELECT codigo_empresa  \n"
    "                             FROM duvka_fis.empresa  \n"
    "                            WHERE codigo_empresa = :codigo_empresa \n"
    "                            UNION \n"
    "                           SELECT codigo_empresa  \n"
    "                             FROM duvka_fis.filial  \n"
    "                            WHERE codigo_empresa_filial = :codigo_empresa \n"
    "                            UNION \n"
    "                           SELECT codigo_empresa_filial \n"
    "                             FROM duvka_fis.filial \n"
    "                            WHERE codigo_empresa IN (SELECT codigo_empresa \n"
    "                                                       FROM duvka_fis.filial \n"
    "                                                      WHERE codigo_empresa_filial = :codigo_empresa )) ";

constexpr const char* kContratoAdiantamento =
    "SELECT /*PRG# 7309*/ id_contrato_cambio FROM duvka_fin.contrato_cambio \n"
    " WHERE codigo_banco    = :codigo_banco \n"
    "   AND numero_contrato = :numero_contrato \n";

// Returns the rate besides the id, because an application shows its value in reais; the query for
// advances needs the id alone.
constexpr const char* kContratoAplicacao =
    "select /*PRG# 7309*/ C.id_contrato_cambio, C.valor_cambio \n"
    " from duvka_fin.contrato_cambio C \n"
    "where C.numero_contrato = :numero_contrato \n"
    "  and C.codigo_banco    = :codigo_banco \n";

constexpr const char* kSaldoContrato =
    "SELECT DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_CONTRATO(:id_movimento, :id_contrato) "
    "SALDO FROM DUAL";

constexpr const char* kSemSaldo = "Operação não permitida! A Invoice não possui Saldo.";
constexpr const char* kLiquidado =
    "Operação não permitida! O Movimento de Contratos de Câmbio já foi liquidado.";

// Describes one grid column. A single list of these builds both views, so a column added to it
// appears in both grids unless soAplicacao is set.
struct ColunaMovimento {
  const char* campo;
  const char* titulo;
  ui::EditorKind editor;
  // Null leaves the column's display format as the grid has it.
  const char* formato;
  // False for what is looked up or calculated from other columns: bank name, rate and value in
  // reais.
  bool editavel;
  // Must be true for a field that only the applications query selects; otherwise the advances view
  // would get a column bound to a field its query does not have.
  bool soAplicacao;
  int largura;  // 0: the grid's own width
};
// The order here is the order on screen. The second section of the VALOR format, after the
// semicolon, shows negative amounts in parentheses.
constexpr ColunaMovimento kColunasMovimento[] = {
    {"DATA_MOVIMENTO", "Data", ui::EditorKind::Date, nullptr, true, false, 0},
    {"CODIGO_BANCO", "Banco", ui::EditorKind::Button, nullptr, true, false, 0},
    {"NOME_BANCO", "Nome", ui::EditorKind::Text, nullptr, false, false, 0},
    {"NUMERO_CONTRATO", "Contrato Câmbio", ui::EditorKind::Button, nullptr, true, false, 130},
    {"VALOR_TAXA", "Taxa", ui::EditorKind::Text, ",0.0000", false, true, 0},
    {"VALOR", "Valor", ui::EditorKind::Text, ",0.00;(,0.00)", true, false, 0},
    {"VALOR_REAIS", "Valor (R$)", ui::EditorKind::Text, ",0.00", false, true, 0},
    {"OBSERVACAO", "Observação", ui::EditorKind::Memo, nullptr, true, false, 0},
};

// Shows the error, then leaves by exception. Called from a dataset's Before event, this stops the
// insert, post or delete that raised it, and callers may rely on nothing after the call being run.
[[noreturn]] void Recusa(const QString& texto) {
  ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
  dataset::Abort();
}


}  // namespace

// Sets up both grids in one pass, then wires the buttons and menus. It must run before
// ReabreContratos, which opens the queries with the SQL given here, and only once per form, since
// each run adds views and connects the menu items again.
void TF_OrdemVendaExportacaoDetalheInvoice::PreparaContratos() {
  using F = TF_OrdemVendaExportacaoDetalheInvoice;
  // What differs between the two grids: datasets, widgets and handlers. The entries in the loop
  // below are positional, so a field added or moved here must be added or moved there as well.
  struct Grade {
    dataset::Query& query;
    dataset::UpdateSQL& update;
    ui::DataSource& source;
    ui::Grid* grid;
    const char* nome;
    bool aplicacao;
    // Reference to the form's own view pointer. Assigning through it in the loop is what gives
    // DTVAdiantamento and DTVAplicacao their values.
    ui::GridView*& view;
    void (F::*afterInsert)();
    void (F::*beforePost)();
    void (F::*afterPost)();
    void (F::*afterOpen)();
    void (F::*bancoClick)();
    void (F::*bancoValidate)();
    void (F::*contratoClick)();
  };
  for (const Grade& grade :
       {Grade{Q_Adiantamento, Upd_Adiantamento, DS_Adiantamento, cxGridAdiantamento, "DTVAdiantamento", false,
              DTVAdiantamento, &F::Q_AdiantamentoAfterInsert, &F::Q_AdiantamentoBeforePost,
              &F::Q_AdiantamentoAfterPost, &F::Q_AdiantamentoAfterOpen,
              &F::DTVAdiantamentoCODIGO_BANCOPropertiesButtonClick,
              &F::DTVAdiantamentoCODIGO_BANCOPropertiesValidate,
              &F::DTVAdiantamentoNUMERO_CONTRATOPropertiesButtonClick},
        Grade{Q_Aplicacao, Upd_Aplicacao, DS_Aplicacao, cxGridAplicacao, "DTVAplicacao", true, DTVAplicacao,
              &F::Q_AplicacaoAfterInsert, &F::Q_AplicacaoBeforePost, &F::Q_AplicacaoAfterPost,
              &F::Q_AplicacaoAfterOpen, &F::DTVAplicacaoCODIGO_BANCOPropertiesButtonClick,
              &F::DTVAplicacaoCODIGO_BANCOPropertiesValidate,
              &F::DTVAplicacaoNUMERO_CONTRATOPropertiesButtonClick}}) {
    // The pieces must join in this order: common columns, the extra columns of applications, then
    // FROM and WHERE, then the filters. ADIANTAMENTO splits one table between the grids, 1 for
    // advances and 0 for applications.
    grade.query.SQL.SetText(
        std::string(kMovimentos) + (grade.aplicacao ? kColunasAplicacao : "") + kOrigemMovimentos +
        (grade.aplicacao ? "   AND T.ADIANTAMENTO = 0\n" : "   AND T.ADIANTAMENTO = 1\n") +
        "   AND T.ID_INVOICE = :ID_INVOICE");
    // A post or delete first stays in the dataset's cache, and GravaMovimento then sends it
    // through the statements below. These are needed because the query joins three tables while
    // only the movement table is to be written.
    grade.query.CachedUpdates = true;
    grade.query.UpdateObject = &grade.update;
    grade.update.InsertSQL.SetText(kInsereMovimento);
    grade.update.ModifySQL.SetText(kAlteraMovimento);
    grade.update.DeleteSQL.SetText(kExcluiMovimento);
    // A row started in the grid needs a balance to apply, as "Inclui Item" does.
    grade.query.BeforeInsert = [this](dataset::DataSet&) {
      // While the totals query is closed there is no balance to test and the insert goes ahead.
      // Once it is open, a balance of 0 is refused and 0.01 is enough.
      if (Q_Total.Active() && ValorOuZero(Q_Total.FieldByName("VALOR_SALDO")) <= 0) Recusa(kSemSaldo);
    };
    // The handler is copied into each lambda because the Grade entries are temporaries that end
    // with the loop, while the events fire for as long as the form lives.
    grade.query.AfterInsert = [this, handler = grade.afterInsert](dataset::DataSet&) { (this->*handler)(); };
    grade.query.BeforePost = [this, handler = grade.beforePost](dataset::DataSet&) { (this->*handler)(); };
    grade.query.AfterPost = [this, handler = grade.afterPost](dataset::DataSet&) { (this->*handler)(); };
    // A settled movement, one with DATA_LIQUIDACAO filled, cannot be deleted from the grid. The
    // delete button repeats this test in ExcluiMovimento, because it works through the movement
    // screen and not through this dataset.
    grade.query.BeforeDelete = [](dataset::DataSet& DataSet) {
      if (!DataSet.FieldByName("DATA_LIQUIDACAO").IsNull()) Recusa(kLiquidado);
    };
    // Q_AdiantamentoAfterDelete, Q_AplicacaoAfterDelete
    grade.query.AfterDelete = [this, handler = grade.afterPost](dataset::DataSet&) { (this->*handler)(); };
    grade.query.AfterOpen = [this, handler = grade.afterOpen](dataset::DataSet&) { (this->*handler)(); };

    ui::GridView* view = grade.grid->AddView(grade.nome, &grade.source);
    grade.view = view;
    view->OptionsView.Footer = true;
    view->OptionsView.NewItemRowInfoText = "Clique aqui para incluir um novo Registro";
    for (const ColunaMovimento& coluna : kColunasMovimento) {
      // The advances query does not select these fields.
      if (coluna.soAplicacao && !grade.aplicacao) continue;
      // Column names join view and field, as in DTVAdiantamentoVALOR, which keeps them distinct
      // between the two views.
      ui::ViewColumn* added =
          view->AddColumn(QString(grade.nome) + coluna.campo, coluna.campo, coluna.titulo);
      added->Properties.Kind = coluna.editor;
      if (coluna.formato) added->Properties.DisplayFormat = coluna.formato;
      if (coluna.largura) added->SetWidth(coluna.largura);
      added->SetEditing(coluna.editavel);
    }
    view->AddFooterSummary("VALOR", ui::SummaryKind::Sum, ",0.00");
    // The totals take the footer sums once the grid has read the rows again:
    // after each post or delete, and after the movement screens.
    view->OnDataChanged = [this] {
      // Changes that arrive while the form is hidden leave the totals as they are.
      if (isVisible()) AtualizaTotais();
    };
    if (grade.aplicacao) view->AddFooterSummary("VALOR_REAIS", ui::SummaryKind::Sum, ",0.00");
    view->ColumnByField("CODIGO_BANCO")->OnButtonClick = [this, handler = grade.bancoClick](ui::ViewColumn&) {
      (this->*handler)();
    };
    // Typing a bank code and picking one with the button take different paths: this one only
    // refreshes the name, while the button opens the bank search.
    view->ColumnByField("CODIGO_BANCO")->OnChange = [this, handler = grade.bancoValidate](ui::ViewColumn&) {
      (this->*handler)();
    };
    view->ColumnByField("NUMERO_CONTRATO")->OnButtonClick =
        // F3 in the cell too: DTVAdiantamentoKeyDown, DTVAplicacaoKeyDown
        [this, handler = grade.contratoClick](ui::ViewColumn&) { (this->*handler)(); };
  }
  // Applications alone recalculate when the contract or value changes, since advances have no rate
  // and no value in reais. These lines must stay after the loop, which is what sets DTVAplicacao.
  DTVAplicacao->ColumnByField("NUMERO_CONTRATO")->OnChange = [this](ui::ViewColumn&) {
    DTVAplicacaoNUMERO_CONTRATOPropertiesValidate();
  };
  DTVAplicacao->ColumnByField("VALOR")->OnChange = [this](ui::ViewColumn&) {
    DTVAplicacaoVALORPropertiesValidate();
  };

  const std::pair<ui::SpeedButton*, void (F::*)()> botoes[] = {
      {btnIncluirAdiantamentoContrato, &F::btnIncluirAdiantamentoContratoClick},
      {btnIncluirAplicacoesContrato, &F::btnIncluirAplicacoesContratoClick},
      {btnAlteraAdiantamentoContrato, &F::btnAlteraAdiantamentoContratoClick},
      {btnAlterarAplicacoesContrato, &F::btnAlterarAplicacoesContratoClick},
      {btnExcluirAdiantamentoContrato, &F::btnExcluirAdiantamentoContratoClick},
      {btnExcluirAplicacoesContrato, &F::btnExcluirAplicacoesContratoClick},
  };
  // The method pointer is copied into the lambda, because the array it comes from ends with this
  // method.
  for (const auto& [botao, clique] : botoes) botao->OnClick([this, clique = clique] { (this->*clique)(); });

  // The form's menu works the advances, PopupMenuAplicacao the applications.
  const std::pair<QAction*, ui::SpeedButton*> itens[] = {{Adiciona1, btnIncluirAdiantamentoContrato},
                                                         // Modifica1Click
                                                         {Modifica1, btnAlteraAdiantamentoContrato},
                                                         {Exclui1, btnExcluirAdiantamentoContrato}};
  for (const auto& [item, botao] : itens)
    QObject::connect(item, &QAction::triggered, this, [botao = botao] {
      // The menu goes through the button instead of calling the handler, so an item does exactly
      // what its button does and does nothing while the button is disabled.
      if (botao->isEnabled()) botao->Click();
    });
  PopupMenu2->AttachTo(cxGridAdiantamento);
  PopupMenuAplicacao = new ui::PopupMenu(this, "PopupMenuAplicacao");
  MenuDosBotoes(PopupMenuAplicacao, {{"IncluiAplicacao1", "Inclui Item", {}, btnIncluirAplicacoesContrato},
                                     {"AlteraAplicacao1", "Altera Item", {}, btnAlterarAplicacoesContrato},
                                     {"ExcluiAplicacao1", "Exclui Item", {}, btnExcluirAplicacoesContrato}});
  PopupMenuAplicacao->AttachTo(cxGridAplicacao);
}

// Binds both grids to the current invoice. AbreMovimentoContratoCambio later closes and opens a
// grid's query without binding the invoice again, so it depends on the value already being there.
void TF_OrdemVendaExportacaoDetalheInvoice::ReabreContratos() {
  for (dataset::Query* query : {&Q_Adiantamento, &Q_Aplicacao})
    Reabre(*query, {{"ID_INVOICE", Invoice("ID_INVOICE").Value()}});
}

// The company decides whether contracts may be tied to its invoices (the
// user's rights still apply in place).
void TF_OrdemVendaExportacaoDetalheInvoice::HabilitaContratos() {
  // Without permission the panels are hidden and the views are also closed to new rows, edits and
  // deletes. With it, both are given back, so the method can be called again whenever the company
  // changes. Changed comes last, when all the options are set.
  const bool permite = PermiteVincularContrato();
  for (QWidget* painel : std::initializer_list<QWidget*>{pnlAdiantamento, pnlAplicacao}) {
    painel->setEnabled(permite);
    painel->setVisible(permite);
  }
  for (ui::GridView* view : {DTVAdiantamento, DTVAplicacao}) {
    view->OptionsView.NewItemRow = permite;
    view->OptionsData.Inserting = view->OptionsData.Appending = permite;
    view->OptionsData.Editing = permite;
    view->OptionsData.Deleting = permite;
    view->Changed();
  }
}

bool TF_OrdemVendaExportacaoDetalheInvoice::PermiteVincularContrato() const {
  // Only the value 1 permits; the test is for equality, not for being other than zero.
  return ParametroExportacao("PERMITE_VINC_CONTRATO_INVOICE").AsFloat() == 1;
}

// Applies the balance rule of the grids' BeforeInsert, which does not run here because the
// movement screen creates the row. A plain return is enough, as there is no dataset operation to
// cancel. Adiantamento is 1 for an advance and 0 for an application.
void TF_OrdemVendaExportacaoDetalheInvoice::IncluiMovimento(int Adiantamento, dataset::Query& DataSet) {
  if (ValorOuZero(Q_Total.FieldByName("VALOR_SALDO")) <= 0) {
    ui::MessageDlg(kSemSaldo, ui::mtError, {ui::mbOK});
    return;
  }
  AbreMovimentoContratoCambio(0, Adiantamento, DataSet);
}

void TF_OrdemVendaExportacaoDetalheInvoice::ExcluiMovimento(int Adiantamento, dataset::Query& DataSet) {
  if (DataSet.IsEmpty()) return;
  // The movement screen does the deleting, so the grid's BeforeDelete never sees it and the
  // settled test has to be made here.
  if (!DataSet.FieldByName("DATA_LIQUIDACAO").IsNull()) Recusa(kLiquidado);
  AbreMovimentoContratoCambio(2, Adiantamento, DataSet);
}

void TF_OrdemVendaExportacaoDetalheInvoice::btnIncluirAdiantamentoContratoClick() {
  IncluiMovimento(1, Q_Adiantamento);
}
void TF_OrdemVendaExportacaoDetalheInvoice::btnIncluirAplicacoesContratoClick() {
  IncluiMovimento(0, Q_Aplicacao);
}

void TF_OrdemVendaExportacaoDetalheInvoice::btnAlteraAdiantamentoContratoClick() {
  // The first 1 asks for a change, the second marks an advance. An empty grid has no movement to
  // change, so the click does nothing.
  if (!Q_Adiantamento.IsEmpty()) AbreMovimentoContratoCambio(1, 1, Q_Adiantamento);
}

void TF_OrdemVendaExportacaoDetalheInvoice::btnAlterarAplicacoesContratoClick() {
  if (!Q_Aplicacao.IsEmpty()) AbreMovimentoContratoCambio(1, 0, Q_Aplicacao);
}

void TF_OrdemVendaExportacaoDetalheInvoice::btnExcluirAdiantamentoContratoClick() {
  ExcluiMovimento(1, Q_Adiantamento);
}
void TF_OrdemVendaExportacaoDetalheInvoice::btnExcluirAplicacoesContratoClick() {
  ExcluiMovimento(0, Q_Aplicacao);
}

// The movement list, never shown, restricted to this invoice (and, for a
// change or a delete, to the grid's movement), opens its movement editor.
void TF_OrdemVendaExportacaoDetalheInvoice::AbreMovimentoContratoCambio(int Operacao, int Adiantamento,
                                                                        dataset::Query& DataSet) {
  // The invoice is saved before the movement screen opens, so that the screen, which reads the
  // database through its own queries, finds it there. Edit then puts the invoice back in the state
  // the user left it in. If Grava throws, no screen is opened.
  if (Editing(editor_.Q_Invoice)) {
    Grava();
    editor_.Q_Invoice.Edit();
  }
  auto lista = std::make_unique<TF_MovimentoContratoCambio>(this);
  // Runs on success and on failure alike. The hidden list is destroyed first, then the grid's
  // query is reopened to show whatever the screen wrote.
  auto fim = [&] {
    lista.reset();
    DataSet.Close();
    DataSet.Open();
  };
  try {
    const Variant invoice = Invoice("ID_INVOICE").Value();
    const std::string idInvoice = dataset::FloatToStr(invoice.AsFloat());
    lista->CadastroInvoice = true;
    lista->vId_Invoice = invoice.AsFloat();
    lista->vAdiantamentoInvoice = Adiantamento;
    lista->vPermitirLiquidar = ParametroExportacao("PERMITE_LIQ_CONTRATO_INVOICE").AsFloat() == 1;
    // The query is closed before its text changes. This WHERE has to be added before the AND that
    // the branch below may append, and the parameters are set after the last change to the text.
    lista->MainTable.Close();
    lista->MainTable.SQL.Add("WHERE ID_INVOICE = " + idInvoice);
    // The companies are loaded before the combo box receives its key, so that the key can be
    // matched to a row.
    lista->Q_Empresa.Close();
    lista->Q_Empresa.Open();
    lista->DBLookupComboBox1->SetKeyValue(
        QString::fromStdString(editor_.MainTable->FieldByName("CODIGO_EMPRESA").AsString()));
    // Day 0 of a TDateTime is 30 December 1899, and the cast drops the time of day. Both 45000 and
    // 45000.75 give 15 March 2023.
    auto dia = [](dataset::TDateTime data) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(data)); };
    // With no movement to take a period from, the list covers the last 30 days up to the server's
    // date, for the order's company. The branch depends on the grid having rows, not on Operacao,
    // so a new movement started from a filled grid takes the other one.
    if (DataSet.IsEmpty()) {
      const dataset::TDateTime hoje = U_DUVKA::DataServidor();
      lista->cxDateEdit1->setDate(dia(hoje - 30));
      lista->cxDateEdit2->setDate(dia(hoje));
      lista->MainTable.ParamByName("CODIGO_EMPRESA")
          .SetValue(editor_.MainTable->FieldByName("CODIGO_EMPRESA").Value());
    } else {
      // The period spans all the invoice's movements in this grid. With rows dated 3, 10 and 20
      // May, it runs from 3 to 20 May whichever row is current, so the date filter cannot exclude
      // the movement chosen by id below.
      lista->cxDateEdit1->setDate(dia(DataSet.FieldByName("MENOR_DATA_MOVIMENTO").AsDateTime()));
      lista->cxDateEdit2->setDate(dia(DataSet.FieldByName("MAIOR_DATA_MOVIMENTO").AsDateTime()));
      lista->MainTable.SQL.Add(
          "AND ID_MOVIMENTO_CONTRATO_CAMBIO = " +
          dataset::FloatToStr(DataSet.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").AsFloat()));
      lista->MainTable.ParamByName("CODIGO_EMPRESA").SetAsInteger(0);
    }
    // Read back from the date edits so that the query uses the very period the list's own controls
    // hold.
    const QDate inicio = lista->cxDateEdit1->date();
    const QDate fimPeriodo = lista->cxDateEdit2->date();
    lista->MainTable.ParamByName("DATA_INICIAL")
        .SetAsDate(dataset::EncodeDate(inicio.year(), inicio.month(), inicio.day()));
    lista->MainTable.ParamByName("DATA_FINAL")
        .SetAsDate(dataset::EncodeDate(fimPeriodo.year(), fimPeriodo.month(), fimPeriodo.day()));
    lista->MainTable.Open();
    lista->InverterCamposInvoiceContratoCambio();
    // Calls the list's own button handlers, as if the user had clicked them there: 0 creates, 1
    // changes, and every other value deletes.
    switch (Operacao) {
      case 0:
        lista->B_NovoClick();
        break;
      case 1:
        lista->B_AlteraClick();
        break;
      default:
        lista->B_ExcluiClick();
        break;
    }
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

// Fills a row just started in a grid. The id is drawn at once because ValidaMovimento needs it for
// the balance query; a row then cancelled leaves a gap in the sequence. The value starts at 0,
// which ValidaMovimento refuses, so the user has to enter one.
void TF_OrdemVendaExportacaoDetalheInvoice::NovoMovimento(dataset::Query& DataSet, int Adiantamento) {
  DataSet.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO")
      .SetAsFloat(U_DUVKA::ProximoSequencial("duvka_fin.sq_movimento_contrato_cambio"));
  DataSet.FieldByName("CODIGO_EMPRESA").SetValue(Ordem("CODIGO_EMPRESA").Value());
  DataSet.FieldByName("ADIANTAMENTO").SetAsInteger(Adiantamento);
  DataSet.FieldByName("ID_INVOICE").SetValue(Invoice("ID_INVOICE").Value());
  DataSet.FieldByName("VALOR").SetAsInteger(0);
  // Only advances take the order's preferred contract, and a number made up of blanks counts as
  // none. The contract id is not set here; it is found from bank and number when the row is
  // posted.
  if (Adiantamento != 1 ||
      QString::fromStdString(Ordem("NUMERO_CONTRATO_PREFERENCIA").AsString()).trimmed().isEmpty())
    return;
  DataSet.FieldByName("CODIGO_BANCO").SetValue(Ordem("CODIGO_BANCO_PREFERENCIA").Value());
  DataSet.FieldByName("NOME_BANCO").SetValue(Ordem("NOME_BANCO_PREFERENCIA").Value());
  DataSet.FieldByName("NUMERO_CONTRATO").SetValue(Ordem("NUMERO_CONTRATO_PREFERENCIA").Value());
}

void TF_OrdemVendaExportacaoDetalheInvoice::Q_AdiantamentoAfterInsert() { NovoMovimento(Q_Adiantamento, 1); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AplicacaoAfterInsert() { NovoMovimento(Q_Aplicacao, 0); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AdiantamentoBeforePost() {
  ValidaMovimento(Q_Adiantamento, true);
}
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AplicacaoBeforePost() { ValidaMovimento(Q_Aplicacao, false); }
// Also runs after a delete, as PreparaContratos gives AfterDelete the same handler as AfterPost.
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AdiantamentoAfterPost() { GravaMovimento(Q_Adiantamento); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AplicacaoAfterPost() { GravaMovimento(Q_Aplicacao); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AdiantamentoAfterOpen() { FormataMovimentos(Q_Adiantamento); }
void TF_OrdemVendaExportacaoDetalheInvoice::Q_AplicacaoAfterOpen() { FormataMovimentos(Q_Aplicacao); }

// Applied after every open, so the format and the mask are also set again when the query is
// reopened after a movement screen. The contract mask comes from the export parameters.
void TF_OrdemVendaExportacaoDetalheInvoice::FormataMovimentos(dataset::Query& DataSet) {
  DataSet.FieldByName("VALOR").DisplayFormat = ",0.00";
  DataSet.FieldByName("NUMERO_CONTRATO").EditMask =
      Mascara(editor_.Q_ParametroExportacao, "MASCARA_CONTRATO_CAMBIO");
}

// The contract must be one of the company group's at the row's bank; its
// value must be above 0 and within what the contract has left, as the
// movement screens require.
void TF_OrdemVendaExportacaoDetalheInvoice::ValidaMovimento(dataset::Query& DataSet, bool adiantamento) {
  // A movement must not be written before the invoice it points to. An invoice still being
  // inserted is saved first and then returned to editing; one already stored needs no save here.
  if (editor_.Q_Invoice.State() == dataset::DataSetState::Insert) {
    Grava();
    editor_.Q_Invoice.Edit();
  }
  // The steps below depend on their order: the contract lookup supplies the id, and the balance
  // query needs that id. Each refusal leaves by exception, so a failed test keeps the row from
  // being posted.
  const std::string sql =
      std::string(adiantamento ? kContratoAdiantamento : kContratoAplicacao) + kGrupoCompleto;
  const Variant empresa =
      adiantamento ? DataSet.FieldByName("CODIGO_EMPRESA").Value() : Ordem("CODIGO_EMPRESA").Value();
  const auto contrato =
      Consulta(sql.c_str(), {{"codigo_banco", DataSet.FieldByName("CODIGO_BANCO").Value()},
                             {"numero_contrato", DataSet.FieldByName("NUMERO_CONTRATO").Value()},
                             {"codigo_empresa", empresa}});
  if (contrato) {
    // Turns the typed bank and number into the id that is stored. Without it the insert or update
    // would write whatever contract the row pointed to before.
    DataSet.FieldByName("ID_CONTRATO_CAMBIO").SetValue(contrato->FieldByName("ID_CONTRATO_CAMBIO").Value());
    if (!adiantamento) {
      // The rate is taken again from the contract found, so the value in reais agrees with it even
      // if the grid held an older rate. For example, 1000 at 5.25 becomes 5250.
      DataSet.FieldByName("VALOR_TAXA").SetValue(contrato->FieldByName("VALOR_CAMBIO").Value());
      DataSet.FieldByName("VALOR_REAIS")
          .SetAsFloat(ValorOuZero(DataSet.FieldByName("VALOR")) * ValorOuZero(DataSet.FieldByName("VALOR_TAXA")));
    }
  } else {
    Recusa("Contrato Câmbio inexistente !");
  }
  const double valor = ValorOuZero(DataSet.FieldByName("VALOR"));
  // Catches the 0 that NovoMovimento puts in a new row, as well as an emptied cell and negative
  // amounts.
  if (DataSet.FieldByName("VALOR").IsNull() || valor <= 0) Recusa("Informe o Valor Maior que 0.");
  const auto saldo =
      Consulta(kSaldoContrato, {{"id_movimento", DataSet.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").Value()},
                                {"id_contrato", DataSet.FieldByName("ID_CONTRATO_CAMBIO").Value()}});
  // No answer counts as a balance of 0, which refuses every value that reaches this point.
  const double saldoContrato = saldo ? ValorOuZero(saldo->FieldByName("SALDO")) : 0;
  // Using up the whole balance is allowed: with 500 left, 500 passes and 500.01 is refused.
  if (valor > saldoContrato)
    Recusa(QString::fromStdString("O  valor vinculado (" + dataset::FloatToStr(valor) +
                                  ")ultrapassa o Saldo disponível do Contrato (" +
                                  dataset::FloatToStr(saldoContrato) + ")."));
}

void TF_OrdemVendaExportacaoDetalheInvoice::GravaMovimento(dataset::Query& DataSet) {
  // Sends the cached insert, update or delete to the database. CommitUpdates then clears the
  // cache, so the next post does not send the same change again; if ApplyUpdates throws, that line
  // is not reached and the change stays pending.
  DataSet.ApplyUpdates();
  DataSet.CommitUpdates();
}

void TF_OrdemVendaExportacaoDetalheInvoice::PesquisaBanco(dataset::Query& DataSet) {
  const Variant banco = forms::F_PesquisaGlobal5->Open(kPesquisaBanco, 1, 1, 3, forms::pgWordSearch, "");
  // Null means nothing was picked. The row is put into edit only after this test, so a cancelled
  // search leaves it untouched.
  if (banco.IsNull()) return;
  if (!Editing(DataSet)) DataSet.Edit();
  DataSet.FieldByName("CODIGO_BANCO").SetValue(banco);
  DataSet.FieldByName("NOME_BANCO")
      .SetValue(U_DUVKA::BuscaValor("duvka_fin.banco", "nome", "codigo_banco", "", banco));
}

// A typed bank code brings its name (none for an unknown code).
void TF_OrdemVendaExportacaoDetalheInvoice::BancoDigitado(dataset::Query& DataSet) {
  // The change event can fire when the row is not being edited, and a field may only be set while
  // it is.
  if (!Editing(DataSet)) return;
  DataSet.FieldByName("NOME_BANCO")
      .SetValue(U_DUVKA::BuscaValor("duvka_fin.banco", "nome", "codigo_banco", "",
                                    DataSet.FieldByName("CODIGO_BANCO").Value()));
}

void TF_OrdemVendaExportacaoDetalheInvoice::DTVAdiantamentoCODIGO_BANCOPropertiesButtonClick() {
  PesquisaBanco(Q_Adiantamento);
}
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAplicacaoCODIGO_BANCOPropertiesButtonClick() {
  PesquisaBanco(Q_Aplicacao);
}
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAdiantamentoCODIGO_BANCOPropertiesValidate() {
  BancoDigitado(Q_Adiantamento);
}
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAplicacaoCODIGO_BANCOPropertiesValidate() {
  BancoDigitado(Q_Aplicacao);
}

void TF_OrdemVendaExportacaoDetalheInvoice::PesquisaContrato(dataset::Query& DataSet, bool adiantamento) {
  const dataset::Field& banco = DataSet.FieldByName("CODIGO_BANCO");
  // The contract search filters by bank, so it cannot be built without one. Abort ends the click
  // after the warning.
  if (banco.IsNull()) {
    ui::MessageBox("Informe o Banco do Contrato de Câmbio!", "Atenção", ui::MB_ICONWARNING);
    dataset::Abort();
  }
  std::string sql = kPesquisaContrato;
  const std::string empresa = dataset::FloatToStr(Ordem("CODIGO_EMPRESA").AsFloat());
  // Replaces each occurrence in turn; 9 is the length of "{empresa}". The loop ends because the
  // number put in its place never contains the placeholder. For company 12 the first condition
  // becomes codigo_empresa = 12.
  for (std::size_t at = sql.find("{empresa}"); at != std::string::npos; at = sql.find("{empresa}"))
    sql.replace(at, 9, empresa);
  sql.replace(sql.find("{banco}"), 7, dataset::FloatToStr(banco.AsFloat()));
  const Variant numero = forms::F_PesquisaGlobal5->Open(sql, 1, 1, 3, forms::pgWordSearch, "");
  if (numero.IsNull()) return;
  if (!Editing(DataSet)) DataSet.Edit();
  DataSet.FieldByName("NUMERO_CONTRATO").SetValue(numero);
  // Advances stop here, as their query has no rate or reais fields to fill.
  if (adiantamento) return;
  const auto contrato =
      Consulta(kContratoPorBanco, {{"numero_contrato", numero}, {"codigo_banco", banco.Value()}});
  // If the picked contract cannot be read back, the rate and the value in reais become 0 and the
  // bank name is cleared. The rate must be set first, because the next statement multiplies by it.
  DataSet.FieldByName("VALOR_TAXA").SetAsFloat(contrato ? ValorOuZero(contrato->FieldByName("VALOR_CAMBIO")) : 0);
  DataSet.FieldByName("VALOR_REAIS")
      .SetAsFloat(ValorOuZero(DataSet.FieldByName("VALOR")) * ValorOuZero(DataSet.FieldByName("VALOR_TAXA")));
  DataSet.FieldByName("NOME_BANCO")
      .SetValue(contrato ? contrato->FieldByName("NOME_BANCO").Value() : Variant());
}

void TF_OrdemVendaExportacaoDetalheInvoice::DTVAdiantamentoNUMERO_CONTRATOPropertiesButtonClick() {
  PesquisaContrato(Q_Adiantamento, true);
}
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAplicacaoNUMERO_CONTRATOPropertiesButtonClick() {
  PesquisaContrato(Q_Aplicacao, false);
}

// A typed contract of an application is looked up by number in the order
// company's reduced group, at any bank; its rate gives the value in reais.
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAplicacaoNUMERO_CONTRATOPropertiesValidate() {
  if (!Editing(Q_Aplicacao)) return;
  const auto contrato = Consulta(kContratoDoGrupoReduzido,
                                 {{"numero_contrato", Q_Aplicacao.FieldByName("NUMERO_CONTRATO").Value()},
                                  {"codigo_empresa", Ordem("CODIGO_EMPRESA").Value()}});
  // An unknown number gives a rate of 0. The row is not refused while the user is still typing;
  // ValidaMovimento does that on post.
  Q_Aplicacao.FieldByName("VALOR_TAXA")
      .SetAsFloat(contrato ? ValorOuZero(contrato->FieldByName("VALOR_CAMBIO")) : 0);
  // Must follow the new rate, which it reads from the row to recalculate the value in reais.
  DTVAplicacaoVALORPropertiesValidate();
  // Only the name follows the contract found. CODIGO_BANCO stays as it was, and on post
  // ValidaMovimento looks for the number at that bank.
  Q_Aplicacao.FieldByName("NOME_BANCO")
      .SetValue(contrato ? contrato->FieldByName("NOME_BANCO").Value() : Variant());
}

// Keeps the value in reais in step while the user types, both for a new value and, through the
// contract handler, for a new rate. At a rate of 5.5, a value of 200 shows 1100. The result is for
// display only; the insert and update statements do not store it.
void TF_OrdemVendaExportacaoDetalheInvoice::DTVAplicacaoVALORPropertiesValidate() {
  if (!Editing(Q_Aplicacao)) return;
  Q_Aplicacao.FieldByName("VALOR_REAIS")
      .SetAsFloat(ValorOuZero(Q_Aplicacao.FieldByName("VALOR")) * ValorOuZero(Q_Aplicacao.FieldByName("VALOR_TAXA")));
}

}  // namespace duvka::exportorder
