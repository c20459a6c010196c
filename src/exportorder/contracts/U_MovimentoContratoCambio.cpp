/*
 * Lists exchange contract movements by company and period and holds the rules for saving and
 * deleting them. The filter controls feed the parameters of the main query, and a detail dialog
 * does the adding, changing and deleting on that same dataset. Its events therefore meet here: an
 * insert fills in defaults, a post is checked against contract, balances and fiscal note, and a
 * delete is refused once the movement is settled. Refusals show a message and abort by exception.
 * The dialog is created with the form and must exist before a record is posted, because the post
 * check reads its balance query.
 */
#include "exportorder/contracts/U_MovimentoContratoCambio.h"

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ColunasGrade.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/contracts/U_MovimentoContratoCambioDetalhe.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// The movements with their contract, invoice, order, currency and fiscal
// note; a caller appends a condition on these columns after the last line.
constexpr const char* kMainTable = R"(SELECT * FROM(
SELECT M.ID_MOVIMENTO_CONTRATO_CAMBIO,
       M.ID_CONTRATO_CAMBIO,
       M.ID_INVOICE,
       M.CODIGO_EMPRESA,
       M.DATA_CRIACAO,
       M.USUARIO_CRIACAO,
       NVL(M.DATA_MOVIMENTO, TRUNC(M.DATA_CRIACAO)) DATA_MOVIMENTO,
       M.VALOR,
       M.ADIANTAMENTO,
       M.OBSERVACAO,
       M.DATA_LIQUIDACAO,
       I.NUMERO_INVOICE,
       IND.CIFRA,
       DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE') || ' - ' || C.NUMERO_CONTRATO NUMERO_CONTRATO,
       O.NUMERO_REFERENCIA_FRIGORIFICO ORDEM_VENDA,
       IND.CODIGO_INDICE,
       DECODE(M.TAXA_CONVERSAO, NULL, (SELECT MI.VALOR FROM DUVKA_FIN.MOVIMENTO_INDICE MI WHERE MI.CODIGO_INDICE = IND.CODIGO_INDICE AND MI.DATA = M.DATA_LIQUIDACAO), M.TAXA_CONVERSAO) TAXA_CONVERSAO,
       M.SEQUENCIAL_NOTA_SAIDA,
       NS.NOTA_SAIDA,
       decode(nvl(NS.NOTA_SAIDA,0),0,'','NF: '||NS.NOTA_SAIDA||' Serie: '||NS.SERIE||' Valor: '||TO_CHAR(NS.VALOR_TOTAL, 'fm9G999G999G999D99')) DESC_NOTA_SAIDA
  FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO M,
       DUVKA_VEN.INVOICE I,
       DUVKA_FIN.CONTRATO_CAMBIO C,
       DUVKA_FIN.INDICE IND,
       DUVKA_VEN.ORDEM_VENDA O,
       DUVKA_MAT.NOTA_SAIDA NS
 WHERE M.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, M.CODIGO_EMPRESA, :CODIGO_EMPRESA)
   AND NVL(M.DATA_MOVIMENTO, TRUNC(M.DATA_CRIACAO)) BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND M.ID_INVOICE = I.ID_INVOICE
   AND C.MOEDA = IND.CODIGO_INDICE (+)
   AND M.ID_CONTRATO_CAMBIO = C.ID_CONTRATO_CAMBIO
   AND M.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA(+)
   AND I.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA
  ))";

// Used as the column list of the insert, whose values follow the same order. A column added here
// needs its value at the same place there and its own line in the update.
constexpr const char* kColunasGravadas =
    "ID_CONTRATO_CAMBIO, ID_INVOICE, DATA_MOVIMENTO, VALOR, ADIANTAMENTO, DATA_LIQUIDACAO, TAXA_CONVERSAO, "
    "SEQUENCIAL_NOTA_SAIDA";

// A company of 0 compares the column with itself and so accepts a contract of any company; another
// number must match exactly.
constexpr const char* kContratoDaEmpresa =
    "SELECT /*PRG# 7548*/ c.ID_CONTRATO_CAMBIO \"Código\", DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE')  "
    "|| ' - ' || C.NUMERO_CONTRATO \"Contrato\" FROM DUVKA_FIN.Contrato_Cambio c\n"
    "  where c.codigo_empresa = decode(:codigo_empresa, 0, c.codigo_empresa, :codigo_empresa) and "
    "c.ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO";

// The value column must stay last, because MontaGrade puts the sum footer on the last entry.
constexpr ColunaGrade kColunasGrade[] = {
    {"Data Movimento", "DATA_MOVIMENTO", 100}, {"Contrato Cambio", "NUMERO_CONTRATO", 180},
    {"Ordem de Venda", "ORDEM_VENDA", 120},    {"Invoice", "NUMERO_INVOICE", 110},
    {"Moeda", "CIFRA", 60},                    {"Valor", "VALOR", 120},
};

const std::vector<ui::TranslatedText> kCaptions{
    {"F_MovimentoContratoCambio", "Movimento de Contratos de Câmbio", "Movimiento de Contratos de Cambio",
     "Exchange Contract Movements"},
    {"GroupBox_Empresa", "Empresa", "Empresa", "Company"},
    {"GroupBox_Periodo", "Período", "Período", "Period"},
};

// Shows `text` in an error (or warning) box and stops the save, the record staying in editing.
[[noreturn]] void RecusaMovimento(const QString& text, ui::MsgDlgType type = ui::mtError) {
  ui::MessageDlg(text, type, {ui::mbOK});
  dataset::Abort();
}

}  // namespace

// The argument is spliced into the statement as an SQL expression and comes back as
// DESC_NOTA_SAIDA, so it must be SQL text written in the code, never typed input. Notes are
// reached from the invoice through its containers and their orders, so two containers on one order
// return the same note twice. A caller must bind ID_INVOICE and NOTA_SAIDA before opening it.
std::string NotaDaInvoice(std::string_view descricao) {
  return R"(SELECT NS.SEQUENCIAL_NOTA_SAIDA,
       NS.NOTA_SAIDA,
       )" + std::string(descricao) +
         R"( DESC_NOTA_SAIDA,
       NS.VALOR_TOTAL,
       C.VALOR_TAXA_CAMBIO
  FROM DUVKA_MAT.NOTA_SAIDA NS,
       DUVKA_VEN.PEDIDO P,
       DUVKA_VEN.CONTAINER C,
       DUVKA_VEN.INVOICE I
 WHERE I.ID_INVOICE = C.ID_INVOICE
   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.ID_INVOICE = :ID_INVOICE
   AND NS.NOTA_SAIDA = :NOTA_SAIDA)";
}

TF_MovimentoContratoCambio::TF_MovimentoContratoCambio(QWidget* owner)
    : TF_EntryGrid5(owner), Q_Empresa(&data::DatabaseSession(data::kDataBaseAlias), "Q_Empresa"), DS_Empresa(&Q_Empresa) {
  setObjectName("F_MovimentoContratoCambio");
  setWindowTitle("Movimento de Contratos de Câmbio");
  resize(800, 500);
  auto* painel = new QWidget(this);
  setupUi(painel);
  Body->addWidget(painel);

  MainTable.SQL.SetText(kMainTable);
  // Only columns of the movement table are written. Joined ones such as NOTA_SAIDA and
  // DESC_NOTA_SAIDA exist for display and for the checks before posting.
  UPD_MainTable.InsertSQL.SetText(
      "insert into /*PROG# 7548*/  DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO\n"
      "  (ID_MOVIMENTO_CONTRATO_CAMBIO, CODIGO_EMPRESA, " + std::string(kColunasGravadas) +
      ")\nvalues\n  (:ID_MOVIMENTO_CONTRATO_CAMBIO, :CODIGO_EMPRESA, :ID_CONTRATO_CAMBIO, :ID_INVOICE, "
      ":DATA_MOVIMENTO, :VALOR, :ADIANTAMENTO, :DATA_LIQUIDACAO, :TAXA_CONVERSAO, :SEQUENCIAL_NOTA_SAIDA)");
  // The company is absent from the update, so a movement keeps the one it was inserted with. The
  // row is found by the key's value from before the edit.
  UPD_MainTable.ModifySQL.SetText(
      "update /*PROG# 7548*/ DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO\nset\n"
      "  ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO,\n  ID_INVOICE = :ID_INVOICE,\n"
      "  DATA_MOVIMENTO = :DATA_MOVIMENTO,\n  VALOR = :VALOR,\n  ADIANTAMENTO = :ADIANTAMENTO,\n"
      "  DATA_LIQUIDACAO = :DATA_LIQUIDACAO,\n  TAXA_CONVERSAO = :TAXA_CONVERSAO,\n"
      "  SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
      "where\n  ID_MOVIMENTO_CONTRATO_CAMBIO = :OLD_ID_MOVIMENTO_CONTRATO_CAMBIO");
  UPD_MainTable.DeleteSQL.SetText(
      "delete /*PROG# 7548*/ from DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO\nwhere\n"
      "  ID_MOVIMENTO_CONTRATO_CAMBIO = :OLD_ID_MOVIMENTO_CONTRATO_CAMBIO");
  MainTable.AfterInsert = [this](dataset::DataSet& dataSet) { MainTableAfterInsert(dataSet); };
  MainTable.AfterOpen = [this](dataset::DataSet& dataSet) { MainTableAfterOpen(dataSet); };
  MainTable.BeforePost = [this](dataset::DataSet& dataSet) { MainTableBeforePost(dataSet); };
  MainTable.BeforeDelete = [this](dataset::DataSet& dataSet) { MainTableBeforeDelete(dataSet); };

  // Lists only companies the user has permission for. The outer select sorts by the composed text,
  // which starts with the code padded to two digits, so company 5 appears as "( 05) ..." and comes
  // before company 12.
  Q_Empresa.SQL.SetText(
      "select * from(\n"
      "select codigo_empresa,\n"
      "       uf,\n"
      "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
      "from duvka_fis.empresa\n"
      "where duvka.permissao_empresa(empresa.codigo_empresa) = 1\n"
      ")order by razao_social");
  DBLookupComboBox1->SetList(&DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
  DBLookupComboBox1->OnCloseUp = [this] { DBLookupComboBox1CloseUp(); };
  // Only leaving the end date is connected to a search here; a new start date takes effect with
  // the next search.
  connect(cxDateEdit2, &QDateEdit::editingFinished, this,
          dataset::Dispatched([this] { cxDateEdit2Exit(); }));

  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Altera->OnClick([this] { B_AlteraClick(); });
  B_Exclui->OnClick([this] { B_ExcluiClick(); });
  B_Localiza->OnClick([this] { B_LocalizaClick(); });
  MontaGrade();

  siLang_F_MovimentoContratoCambio =
      std::make_unique<ui::Translator>(this, kCaptions, std::vector<ui::TranslatedText>{});
  OnShow = [this] { FormShow(); };
  // Runs last because it hands this form to the detail dialog, and by then the queries, events and
  // controls are in place.
  FormCreate();
}

TF_MovimentoContratoCambio::~TF_MovimentoContratoCambio() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_MovimentoContratoCambio::MontaGrade() {
  std::vector<ui::GridColumn> colunas = ColunasSomenteLeitura(kColunasGrade);
  colunas.back().Footer = ui::FooterKind::Sum;
  colunas.back().FooterFormat = ",0.00";
  DBGrid1->SetDataSource(&DS_MainTable);
  DBGrid1->SetColumns(colunas);
  DBGrid1->SetReadOnly(true);
  DBGrid1->OnDblClick = dataset::Dispatched([this] { B_AlteraClick(); });
  Grid = DBGrid1;
}

// Creates the detail dialog and sets the starting state. While CadastroInvoice is false, a new
// movement starts without an invoice. Code that turns it on must also set vId_Invoice and
// vAdiantamentoInvoice before inserting, since MainTableAfterInsert copies both into the record.
void TF_MovimentoContratoCambio::FormCreate() {
  TF_EntryGrid5::FormCreate();
  F_MovimentoContratoCambioDetalhe = std::make_unique<TF_MovimentoContratoCambioDetalhe>(*this);
  CadastroInvoice = false;
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  OperacaoContrato = "C";
  DUVKA_FALSE_WARNING_END
  vId_Invoice = 0;
  vAdiantamentoInvoice = 0;
  vPermitirLiquidar = false;
}

// The dialog was built with a reference to this form, so it is released here, while the form still
// exists.
void TF_MovimentoContratoCambio::FormDestroy() {
  TF_EntryGrid5::FormDestroy();
  F_MovimentoContratoCambioDetalhe.reset();
}

// Each showing starts over with the current company and the last 30 days up to the server's date,
// then searches. The company list is opened before its key is set, and the search comes last
// because it reads all three controls.
void TF_MovimentoContratoCambio::FormShow() {
  TF_EntryGrid5::FormShow();
  Q_Empresa.Close();
  Q_Empresa.Open();
  DBLookupComboBox1->SetKeyValue(QString::fromStdString(data::U_DUVKA::EmpresaAtual().AsText()));
  // The server's date counts days from 30 December 1899, and the cast drops the time of day:
  // 45292.75 becomes 1 January 2024.
  const QDate hoje = QDate(1899, 12, 30).addDays(static_cast<qint64>(data::U_DUVKA::DataServidor()));
  cxDateEdit1->setDate(hoje.addDays(-30));
  cxDateEdit2->setDate(hoje);
  B_LocalizaClick();
}

// An empty or non-numeric key gives 0, which the main query takes as every company.
std::int64_t TF_MovimentoContratoCambio::EmpresaSelecionada() const {
  return DBLookupComboBox1->KeyValue().toLongLong();
}

void TF_MovimentoContratoCambio::B_LocalizaClick() {
  TF_EntryGrid5::B_LocalizaClick();
  // The reverse of the conversion in FormShow: 1 January 2024 becomes 45292, a whole day without a
  // time.
  const auto data = [](const QDateEdit* edit) {
    return static_cast<dataset::TDateTime>(QDate(1899, 12, 30).daysTo(edit->date()));
  };
  // The query is closed first so that opening it runs it again with the new parameters.
  MainTable.Close();
  MainTable.ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaSelecionada());
  MainTable.ParamByName("DATA_INICIAL").SetAsDate(data(cxDateEdit1));
  MainTable.ParamByName("DATA_FINAL").SetAsDate(data(cxDateEdit2));
  MainTable.Open();
}

void TF_MovimentoContratoCambio::DBLookupComboBox1CloseUp() { B_LocalizaClick(); }
void TF_MovimentoContratoCambio::cxDateEdit2Exit() { B_LocalizaClick(); }

void TF_MovimentoContratoCambio::B_NovoClick() { F_MovimentoContratoCambioDetalhe->NovoRegistro(MainTable); }

void TF_MovimentoContratoCambio::B_AlteraClick() {
  TF_EntryGrid5::B_AlteraClick();
  F_MovimentoContratoCambioDetalhe->AlteraRegistro(MainTable);
}

void TF_MovimentoContratoCambio::B_ExcluiClick() {
  TF_EntryGrid5::B_ExcluiClick();
  F_MovimentoContratoCambioDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// The key is drawn from the sequence as soon as the insert starts, so a cancelled record leaves a
// gap in the numbers. VALOR starts at 0, which the post check refuses, so an amount must be
// entered before saving.
void TF_MovimentoContratoCambio::MainTableAfterInsert(dataset::DataSet& DataSet) {
  DataSet.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_FIN.SQ_MOVIMENTO_CONTRATO_CAMBIO"));
  DataSet.FieldByName("CODIGO_EMPRESA").SetAsInteger(EmpresaSelecionada());
  DataSet.FieldByName("ADIANTAMENTO").SetAsInteger(0);
  DataSet.FieldByName("VALOR").SetAsFloat(0);
  // Comes after the general defaults so that the invoice's own ADIANTAMENTO replaces the 0 set
  // above.
  if (CadastroInvoice) {
    DataSet.FieldByName("ID_INVOICE").SetAsFloat(vId_Invoice);
    DataSet.FieldByName("ADIANTAMENTO").SetAsInteger(vAdiantamentoInvoice);
  }
}

void TF_MovimentoContratoCambio::MainTableAfterOpen(dataset::DataSet& DataSet) {
  TF_EntryGrid5::MainTableAfterOpen(DataSet);
  DataSet.FieldByName("TAXA_CONVERSAO").DisplayFormat = ",0.0000";
  DataSet.FieldByName("VALOR").DisplayFormat = "##,###,##0.00";
}

// The checks run in order and the first refusal ends the save by exception. Contract and
// settlement data come first, then the balances, then the amount, and last the note number is
// turned into the key that is stored.
void TF_MovimentoContratoCambio::MainTableBeforePost(dataset::DataSet& DataSet) {
  TF_MovimentoContratoCambioDetalhe& detalhe = *F_MovimentoContratoCambioDetalhe;
  const dataset::Field& contrato = DataSet.FieldByName("ID_CONTRATO_CAMBIO");

  dataset::Query contratoDaEmpresa(&data::DatabaseSession(data::kDataBaseAlias));
  contratoDaEmpresa.SQL.SetText(kContratoDaEmpresa);
  contratoDaEmpresa.ParamByName("codigo_empresa").SetValue(DataSet.FieldByName("CODIGO_EMPRESA").Value());
  contratoDaEmpresa.ParamByName("ID_CONTRATO_CAMBIO").SetValue(contrato.Value());
  contratoDaEmpresa.Open();
  // No row has two causes, told apart for the message: the contract is missing, since a null
  // matches nothing in SQL, or it belongs to another company.
  if (contratoDaEmpresa.IsEmpty()) {
    if (contrato.IsNull() || contrato.AsFloat() <= 0)
      RecusaMovimento("Não Informado um Contrato de Câmbio, por favor verifique!");
    RecusaMovimento("Este Contrato de Câmbio não pertence à empresa selecionada! ");
  }

  const dataset::Field& liquidacao = DataSet.FieldByName("DATA_LIQUIDACAO");
  // Settling on the movement's own day is allowed: for a movement of 10 May, 10 May passes and 9
  // May is refused. Without a movement date the comparison is skipped, but the note is still
  // required.
  if (!liquidacao.IsNull()) {
    const dataset::Field& movimento = DataSet.FieldByName("DATA_MOVIMENTO");
    if (!movimento.IsNull() && movimento.AsDateTime() > liquidacao.AsDateTime())
      RecusaMovimento(
          "Operação não permitida!  A Data Liquidação deverá ser maior ou igual a Data de Movimento. Por favor "
          "verifique!");
    if (Vazio(DataSet.FieldByName("NOTA_SAIDA")))
      RecusaMovimento(
          "Operação não permitida!  Para a Liquidação precisa ser Informado o Número da Nota Fiscal. Por favor "
          "verifique!");
  }

  // Every new movement is checked against the balances; a changed one only while the dialog's
  // oldDataLiquidacao is not above zero.
  if (DataSet.State() == dataset::DataSetState::Insert || detalhe.oldDataLiquidacao <= 0) {
    // Reopened so that the balances are those at the time of saving, not those read when the
    // dialog opened.
    detalhe.Q_Total.Close();
    detalhe.Q_Total.Open();
    const dataset::Field& saldoFinanceiro = detalhe.Q_Total.FieldByName("VALOR_SALDO_FINANCEIRO");
    const dataset::Field& saldoContrato = detalhe.Q_Total.FieldByName("VALOR_SALDO_CONTRATO");
    if (saldoFinanceiro.IsNull() || saldoFinanceiro.AsFloat() <= 0) RecusaMovimento("A Invoice não possui saldo a ser vinculado.");
    if (saldoContrato.IsNull() || saldoContrato.AsFloat() <= 0)
      RecusaMovimento("O Contrato Câmbio não possui saldo a ser vinculado.");
    const double valor = DataSet.FieldByName("VALOR").AsFloat();
    // The amount may use up the contract's balance: with 500 left, 500 passes and 500.01 is
    // refused.
    if (valor > saldoContrato.AsFloat())
      RecusaMovimento(QString::fromStdString("O  valor vinculado (" + dataset::FloatToStr(valor) +
                                    ")ultrapassa o Saldo disponível do Contrato (" +
                                    dataset::FloatToStr(saldoContrato.AsFloat()) + ")."));
  }

  const dataset::Field& valor = DataSet.FieldByName("VALOR");
  // Stands outside the balance block so that it also covers changes that skip it. A null amount
  // reads as 0 there, passes the comparison and is caught here.
  if (valor.IsNull() || valor.AsFloat() <= 0) RecusaMovimento("Informe o Valor Maior que 0.");

  dataset::Field& nota = DataSet.FieldByName("NOTA_SAIDA");
  if (Vazio(nota)) return;
  if (Vazio(DataSet.FieldByName("ID_INVOICE")))
    RecusaMovimento("Invoice Precisa ser Informada. Por favor verifique!", ui::mtWarning);
  // The user types a note number, but the table stores SEQUENCIAL_NOTA_SAIDA, so the number is
  // looked up among the notes of this invoice.
  dataset::Query notaDaInvoice(&data::DatabaseSession(data::kDataBaseAlias));
  notaDaInvoice.SQL.SetText(NotaDaInvoice("'NF: '||NS.NOTA_SAIDA||' Serie: '||NS.SERIE||' Valor: '||NS.VALOR_TOTAL"));
  notaDaInvoice.ParamByName("ID_INVOICE").SetValue(DataSet.FieldByName("ID_INVOICE").Value());
  notaDaInvoice.ParamByName("NOTA_SAIDA").SetValue(nota.Value());
  notaDaInvoice.Open();
  // If several rows match, the first one supplies both the key and the description.
  if (!notaDaInvoice.IsEmpty()) {
    DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(notaDaInvoice.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    DataSet.FieldByName("DESC_NOTA_SAIDA").SetValue(notaDaInvoice.FieldByName("DESC_NOTA_SAIDA").Value());
    return;
  }
  // Unlike the refusals above, this does not abort: the three note fields are emptied together, so
  // no key or description of an earlier note remains, and the post goes on.
  ui::MessageDlg("Nota Fiscal não localizada. Por favor verifique.", ui::mtWarning, {ui::mbOK});
  nota.Clear();
  DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
  DataSet.FieldByName("DESC_NOTA_SAIDA").Clear();
}

// Aborting in this event stops the deletion before the row is touched.
void TF_MovimentoContratoCambio::MainTableBeforeDelete(dataset::DataSet& DataSet) {
  if (!DataSet.FieldByName("DATA_LIQUIDACAO").IsNull())
    RecusaMovimento("Operação não permitida! O Movimento de Contratos de Câmbio já foi liquidado.");
}

// Exchanges the places of the invoice and contract rows in the detail dialog and locks one of the
// two inputs. A second call would put the rows back but leave DBEdit2 read-only and its button
// disabled.
void TF_MovimentoContratoCambio::InverterCamposInvoiceContratoCambio() {
  TF_MovimentoContratoCambioDetalhe& detalhe = *F_MovimentoContratoCambioDetalhe;
  // Only the heights are exchanged, each control keeping its own x: heights 40 and 90 become 90
  // and 40. The first height is saved beforehand because the first move overwrites it.
  const auto troca = [](QWidget* um, QWidget* outro) {
    const int y = um->y();
    um->move(um->x(), outro->y());
    outro->move(outro->x(), y);
  };
  troca(detalhe.Label3, detalhe.Label4);
  troca(detalhe.DBEdit1, detalhe.DBEdit2);
  troca(detalhe.SpeedButton1, detalhe.SpeedButton2);
  troca(detalhe.DBText3, detalhe.DBText4);
  troca(detalhe.lblSaldoVincular, detalhe.lblSaldoFinanceiroInvoice);
  troca(detalhe.edtSaldoVincular, detalhe.edtSaldoFinanceiroInvoice);
  detalhe.SomenteLeitura(detalhe.DBEdit2, true);
  detalhe.SpeedButton2->setEnabled(false);
}

}  // namespace duvka::exportorder
