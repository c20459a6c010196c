/*
 * Runs the edit window of one exchange-contract movement, working directly on the movement list's
 * record. FormShow decides what may be edited from the record's state, its liquidation date, the
 * calling mode and the company's parameters. After that the exit handlers do the work: leaving a
 * code field checks the code, fills the descriptive fields, reopens Q_Total and may propose a
 * value, while leaving the liquidation date fetches the quote. The search buttons end in the same
 * handlers, so a picked code is checked like a typed one. Undoing a liquidation is the one path
 * here that posts the record itself.
 */
#include "exportorder/contracts/U_MovimentoContratoCambioDetalhe.h"

#include <QRegularExpression>
#include <memory>

#include "data/MensagemErro.h"
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/contracts/U_MovimentoContratoCambio.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// Selecting from DUAL gives one row with all three balances. Each function also receives the
// movement's own id, and the names after the colons are the ones Q_TotalBeforeOpen fills, so both
// must change together.
constexpr const char* kTotal = R"(SELECT DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_INVOICE_FINANC(:ID_MOVIMENTO_CONTRATO_CAMBIO,
            :ID_INVOICE,
            :DATA_MOVIMENTO) VALOR_SALDO_FINANCEIRO,
       DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_CONTRATO(:ID_MOVIMENTO_CONTRATO_CAMBIO,
            :ID_CONTRATO_CAMBIO) VALOR_SALDO_CONTRATO,
       DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_APLICACAO(:ID_INVOICE, :ID_MOVIMENTO_CONTRATO_CAMBIO) VALOR_SALDO_APLICACAO
  FROM DUAL T)";

// In the invoice editor (CADASTRO_INVOICE = 1) SALDO is the constant 1, so the balance test in
// DBEdit2Exit passes. Otherwise the balance is rounded to cents first: 0.004 becomes 0 and the
// invoice is refused. The parameter is spelled OPERCAO here and in DBEdit2Exit.
constexpr const char* kInvoice = R"(SELECT I.NUMERO_INVOICE
      ,CASE WHEN :CADASTRO_INVOICE = 1 THEN 1 ELSE ROUND(DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_INVOICE(:ID_MOVIMENTO_CONTRATO_CAMBIO,
            I.ID_INVOICE,
            :DATA,
            :OPERCAO) ,2) END SALDO
  FROM DUVKA_VEN.INVOICE I,
       DUVKA_VEN.ORDEM_VENDA O
 WHERE I.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA
   AND I.ID_INVOICE = :ID_INVOICE)";

// Two switches of one company; FormShow combines them to decide whether the movement can be edited
// at all.
constexpr const char* kParametro = R"(SELECt p.utiliza_integracao_osgt ,
       P.OSGT_PERMITE_EDITAR_CONTRATO
  FROM duvka_ven.parametro_exportacao p
 WHERE p.codigo_empresa = :codigo_empresa)";

constexpr const char* kCotacao = "SELECT DUVKA_FIN.VALOR_INDICE(:INDICE, :DATA_LIQUIDACAO) VALOR FROM DUAL";

// Builds the contract's display text: operation C with number 123 gives "ACC - 123". The outer
// join (+) keeps a contract whose currency has no row in INDICE, so it still counts as found, only
// without symbol and index.
constexpr const char* kContrato = R"(SELECT DECODE(CC.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE')  || ' - ' || CC.NUMERO_CONTRATO NUMERO_CONTRATO,
       I.CIFRA, I.CODIGO_INDICE
  FROM DUVKA_FIN.CONTRATO_CAMBIO CC,
       DUVKA_FIN.INDICE I
 WHERE I.CODIGO_INDICE (+) = CC.MOEDA
   AND CC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CC.ID_CONTRATO_CAMBIO = :ID_CONTRATO_CAMBIO)";

// Each row holds a component name followed by its text in Portuguese, Spanish and English. The
// names repeat those given in the constructor, so renaming a component means renaming it here too.
const std::vector<ui::TranslatedText> kCaptionsDetalhe{
    {"F_MovimentoContratoCambioDetalhe", "Detalhes Movimento de Contratos de Câmbio",
     "Detalles Movimiento de Contratos de Cambio", "Exchange Contract Movement Details"},
    {"B_DesfazLiquidacao", "&Desfaz Liquidação", "&Deshace Liquidación", "&Undo Settlement"},
};

const std::vector<ui::TranslatedText> kHints{
    {"B_DesfazLiquidacao", "Desfazer a Liquidação", "Deshacer la Liquidación", "Undo the settlement"},
};

// Only informs: control returns to the caller, which must itself abort or return.
void Aviso(const QString& text) { ui::MessageDlg(text, ui::mtWarning, {ui::mbOK}); }

// Turns a null date into 0, the value the rest of the code reads as "no date"; callers test with >
// 0 or <= 0.
dataset::TDateTime DataDe(const dataset::Field& field) { return field.IsNull() ? 0 : field.AsDateTime(); }

// Skips a field that is already null, so the record gets no needless write.
void Limpa(dataset::Field& field) {
  if (!field.IsNull()) field.Clear();
}

}  // namespace

// DS_Total takes the address of Q_Total, so Q_Total has to stay declared before it in the class.
// The fields edited here live in the list, which therefore must outlive this window.
TF_MovimentoContratoCambioDetalhe::TF_MovimentoContratoCambioDetalhe(TF_MovimentoContratoCambio& lista)
    : TF_DetailGrid5(&lista),
      Q_Total(&data::DatabaseSession(data::kDataBaseAlias), "Q_Total"),
      DS_Total(&Q_Total),
      Q_Invoice(&data::DatabaseSession(data::kDataBaseAlias), "Q_Invoice"),
      Q_Parametro(&data::DatabaseSession(data::kDataBaseAlias), "Q_Parametro"),
      Q_Cotacao(&data::DatabaseSession(data::kDataBaseAlias), "Q_Cotacao"),
      lista_(lista) {
  setObjectName("F_MovimentoContratoCambioDetalhe");
  setWindowTitle("Detalhes Movimento de Contratos de Câmbio");
  // The designed controls sit on a panel of their own, placed below the tool bar. setupUi gives
  // the panel its designed size, which is why the window is resized after it, with the tool bar's
  // height added.
  auto* painel = new QWidget(this);
  setupUi(painel);
  resize(painel->width(), painel->height() + Panel_ToolBar->height());
  Body->addWidget(painel);

  // This button is not part of the designed form: it is created here and placed right after the
  // save button. It must exist before the translator is built further down, since the caption and
  // hint tables name it.
  B_DesfazLiquidacao = new ui::SpeedButton(ToolBar1, "B_DesfazLiquidacao", "&Desfaz Liquidação", "Desfazer a Liquidação");
  B_DesfazLiquidacao->setFixedWidth(140);
  toolBar_.Add(B_DesfazLiquidacao);
  toolBar_.PlaceAfter(B_DesfazLiquidacao, B_Grava);
  B_DesfazLiquidacao->OnClick([this] { B_DesfazLiquidacaoClick(); });

  // The editable fields and descriptions come from the list's data source, the company name from
  // its company query, and the two balances from this window's Q_Total.
  ui::DataSource& registro = lista.DS_MainTable;
  DBText1->Bind(&registro, "ID_MOVIMENTO_CONTRATO_CAMBIO");
  DBText2->Bind(&lista.DS_Empresa, "RAZAO_SOCIAL");
  DBEdit1->Bind(&registro, "ID_CONTRATO_CAMBIO");
  DBText3->Bind(&registro, "NUMERO_CONTRATO");
  edtSaldoVincular->Bind(&DS_Total, "VALOR_SALDO_CONTRATO");
  DBEdit2->Bind(&registro, "ID_INVOICE");
  DBText4->Bind(&registro, "NUMERO_INVOICE");
  edtSaldoFinanceiroInvoice->Bind(&DS_Total, "VALOR_SALDO_APLICACAO");
  cxDBDateEdit1->Bind(&registro, "DATA_MOVIMENTO");
  edtNotaFiscal->Bind(&registro, "NOTA_SAIDA");
  DBText5->Bind(&registro, "DESC_NOTA_SAIDA");
  cxDBDateEdit2->Bind(&registro, "DATA_LIQUIDACAO");
  edtCotacao->SetDecimals(4);
  edtCotacao->Bind(&registro, "TAXA_CONVERSAO");
  DBEdit3->Bind(&registro, "VALOR");
  // The advance flag is stored as 1 or 0, so the box is told which value means checked and which
  // unchecked.
  DBCheckBox1->SetValues("1", "0");
  DBCheckBox1->Bind(&registro, "ADIANTAMENTO");
  // The balances are computed by the server and serve for display only.
  SomenteLeitura(edtSaldoVincular, true);
  SomenteLeitura(edtSaldoFinanceiroInvoice, true);

  DBEdit1->OnExit = [this] { DBEdit1Exit(); };
  DBEdit2->OnExit = [this] { DBEdit2Exit(); };
  edtNotaFiscal->OnExit = [this] { edtNotaFiscalExit(); };
  cxDBDateEdit1->OnExit = [this] { cxDBDateEdit1Exit(); };
  cxDBDateEdit2->OnEnter = [this] { cxDBDateEdit2Enter(); };
  cxDBDateEdit2->OnExit = [this] { cxDBDateEdit2Exit(); };
  connect(SpeedButton1, &QToolButton::clicked, this, dataset::Dispatched([this] { SpeedButton1Click(); }));
  connect(SpeedButton2, &QToolButton::clicked, this, dataset::Dispatched([this] { SpeedButton2Click(); }));
  connect(btnNotaFiscal, &QToolButton::clicked, this,
          dataset::Dispatched([this] { btnNotaFiscalClick(); }));
  // F3 in a code edit clicks its search button: DBEdit1KeyDown, DBEdit2KeyDown, edtNotaFiscalKeyDown.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_F3) return;
    QWidget* foco = focusWidget();
    // Picks the search button that belongs to the focused code edit; with the focus anywhere else
    // F3 is left untouched for other handling.
    QToolButton* botao = foco == DBEdit1 ? SpeedButton1 : foco == DBEdit2 ? SpeedButton2 : foco == edtNotaFiscal ? btnNotaFiscal : nullptr;
    if (!botao) return;
    // Clearing the key marks it as handled. Since click() does nothing on a disabled QToolButton,
    // F3 cannot open a search that FormShow has switched off.
    key = 0;
    botao->click();
  };

  // Q_Total, Q_Parametro and Q_Cotacao read their parameters in BeforeOpen, so a Close followed by
  // an Open is all it takes to refresh them. Q_Invoice has no such handler: DBEdit2Exit binds its
  // parameters before opening it.
  Q_Total.SQL.SetText(kTotal);
  Q_Total.BeforeOpen = [this](dataset::DataSet& dataSet) { Q_TotalBeforeOpen(dataSet); };
  Q_Total.AfterOpen = [this](dataset::DataSet& dataSet) { Q_TotalAfterOpen(dataSet); };
  Q_Invoice.SQL.SetText(kInvoice);
  Q_Parametro.SQL.SetText(kParametro);
  Q_Parametro.BeforeOpen = [this](dataset::DataSet& dataSet) { Q_ParametroBeforeOpen(dataSet); };
  Q_Cotacao.SQL.SetText(kCotacao);
  Q_Cotacao.BeforeOpen = [this](dataset::DataSet& dataSet) { Q_CotacaoBeforeOpen(dataSet); };

  siLang_F_MovimentoContratoCambioDetalhe =
      std::make_unique<ui::Translator>(this, kCaptionsDetalhe, std::vector<ui::TranslatedText>{}, kHints);
  FirstTabField = DBEdit1;
  OnShow = [this] { FormShow(); };
}

// Read-only is kept apart from enabled: FormShow sets both, and a field accepts typing only when
// it is enabled and not read-only. A control that is not data-aware gets the colour alone.
void TF_MovimentoContratoCambioDetalhe::SomenteLeitura(QWidget* controle, bool somenteLeitura) {
  if (ui::DataAware* dados = ui::DataAware::Of(controle)) dados->SetReadOnly(somenteLeitura);
  QPalette cores = controle->palette();
  cores.setColor(QPalette::Base, somenteLeitura ? cores.color(QPalette::Button) : QColor(Qt::white));
  controle->setPalette(cores);
}

// A symbol such as US$ gives "Valor (US$)"; without one the plain caption returns, so the symbol
// of an earlier contract does not linger.
void TF_MovimentoContratoCambioDetalhe::RotuloValor(const std::string& cifra) {
  Label6->setText(cifra.empty() ? "Valor" : QString::fromStdString("Valor (" + cifra + ")"));
}

// The order matters: first the parameters and company of this movement, then the locks by record
// state, then the balances, and last the company-wide edit switch, which overrides the enabled
// state of the controls it lists.
void TF_MovimentoContratoCambioDetalhe::FormShow() {
  TF_DetailGrid5::FormShow();
  Q_Parametro.Close();
  Q_Parametro.Open();

  dataset::DataSet& registro = Registro();
  MostraEmpresa(registro);
  // Both dates start equal to the stored one, so nothing remains from a movement shown earlier in
  // the same window.
  oldDataLiquidacao = DataDe(registro.FieldByName("DATA_LIQUIDACAO"));
  newDataLiquidacao = oldDataLiquidacao;
  RotuloValor(registro.FieldByName("CIFRA").AsString());

  // A new movement opens contract, invoice, movement date and value, and there is no liquidation
  // to undo yet.
  if (registro.State() == dataset::DataSetState::Insert) {
    SomenteLeitura(DBEdit1, false);
    SpeedButton1->setEnabled(true);
    SomenteLeitura(DBEdit2, false);
    SomenteLeitura(cxDBDateEdit1, false);
    SomenteLeitura(cxDBDateEdit2, true);
    SomenteLeitura(DBEdit3, false);
    if (lista_.CadastroInvoice) {
      SpeedButton1->setEnabled(true);
      // The invoice code is about to be locked, so the user will not type in it. Running its exit
      // handler by hand loads the invoice number and the balances, and may propose the value.
      DBEdit2Exit();
      SomenteLeitura(DBEdit2, true);
      SpeedButton2->setEnabled(false);
    } else {
      SpeedButton2->setEnabled(true);
    }
    DBCheckBox1->setEnabled(true);
    B_DesfazLiquidacao->setEnabled(false);
    B_Grava->setEnabled(true);
  } else {
    // In an existing movement the contract, the invoice and the advance flag are fixed; what else
    // stays open depends on whether it is already liquidated.
    SomenteLeitura(DBEdit1, true);
    SomenteLeitura(DBEdit2, true);
    SomenteLeitura(cxDBDateEdit1, true);
    if (DataDe(registro.FieldByName("DATA_LIQUIDACAO")) <= 0) {
      // From the list itself liquidating is allowed. From the invoice editor it follows
      // vPermitirLiquidar, and without that permission the value is locked as well.
      const bool liquida = !lista_.CadastroInvoice || lista_.vPermitirLiquidar;
      SomenteLeitura(cxDBDateEdit2, !liquida);
      SomenteLeitura(DBEdit3, !liquida);
      B_DesfazLiquidacao->setEnabled(false);
      B_Grava->setEnabled(true);
      edtCotacao->setEnabled(true);
    } else {
      // Once liquidated, date, value and quote are locked until the liquidation is undone. The
      // undo button is offered from the list, and from the invoice editor only with
      // vPermitirLiquidar.
      SomenteLeitura(cxDBDateEdit2, true);
      SomenteLeitura(DBEdit3, true);
      SomenteLeitura(edtCotacao, true);
      if (lista_.CadastroInvoice) {
        B_DesfazLiquidacao->setEnabled(lista_.vPermitirLiquidar);
      } else {
        B_DesfazLiquidacao->setEnabled(true);
        B_Grava->setEnabled(false);
        edtCotacao->setEnabled(false);
      }
    }
    SpeedButton1->setEnabled(false);
    SpeedButton2->setEnabled(false);
    DBCheckBox1->setEnabled(false);
  }

  Q_Total.Close();
  Q_Total.Open();

  // Editing is blocked only when the company uses the integration and does not permit edits: 0
  // with any permission allows it, 1 with 1 allows it, 1 with 0 disables the controls below.
  const bool edita = Q_Parametro.FieldByName("utiliza_integracao_osgt").AsInteger() == 0 ||
                     Q_Parametro.FieldByName("OSGT_PERMITE_EDITAR_CONTRATO").AsInteger() == 1;
  for (QWidget* controle : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit3, cxDBDateEdit1, cxDBDateEdit2,
                                                           DBCheckBox1, B_Novo, B_Grava, edtCotacao})
    controle->setEnabled(edita);
  // A search stays as the record's state left it: never beside a read-only code.
  if (!edita)
    for (QWidget* busca : {SpeedButton1, SpeedButton2}) busca->setEnabled(false);
  Novo1->setEnabled(edita);
  Grava1->setEnabled(edita);

  if (edita) {
    // For the two dates this step has the last word: both are closed first and reopened, writable,
    // only while no liquidation date is stored.
    cxDBDateEdit1->setEnabled(false);
    cxDBDateEdit2->setEnabled(false);
    if (registro.FieldByName("DATA_LIQUIDACAO").IsNull()) {
      for (QWidget* data : {static_cast<QWidget*>(cxDBDateEdit1), static_cast<QWidget*>(cxDBDateEdit2)}) {
        data->setEnabled(true);
        SomenteLeitura(data, false);
      }
    }
  }
}

// The company shown is the movement's own, whichever the list has chosen.
void TF_MovimentoContratoCambioDetalhe::MostraEmpresa(const dataset::DataSet& registro) {
  dataset::Query& empresas = lista_.Q_Empresa;
  // Moves the cursor of the list's own company query, which is what the company label displays. A
  // closed query has no rows to search, so it is left alone.
  if (empresas.Active())
    empresas.Locate("CODIGO_EMPRESA", {registro.FieldByName("CODIGO_EMPRESA").Value()});
}

// The three ids have the same name as field and as parameter, so one loop binds them. A movement
// without a date is valued at the server's current date, as in DBEdit2Exit.
void TF_MovimentoContratoCambioDetalhe::Q_TotalBeforeOpen(dataset::DataSet&) {
  dataset::DataSet& registro = Registro();
  for (const char* chave : {"ID_MOVIMENTO_CONTRATO_CAMBIO", "ID_INVOICE", "ID_CONTRATO_CAMBIO"})
    Q_Total.ParamByName(chave).SetAsFloat(registro.FieldByName(chave).AsFloat());
  const dataset::TDateTime movimento = DataDe(registro.FieldByName("DATA_MOVIMENTO"));
  Q_Total.ParamByName("DATA_MOVIMENTO").SetAsDateTime(movimento > 0 ? movimento : data::U_DUVKA::DataServidor());
}

void TF_MovimentoContratoCambioDetalhe::Q_TotalAfterOpen(dataset::DataSet& DataSet) {
  for (const char* saldo : {"VALOR_SALDO_FINANCEIRO", "VALOR_SALDO_CONTRATO", "VALOR_SALDO_APLICACAO"})
    DataSet.FieldByName(saldo).DisplayFormat = "##,###,##0.00";
}

// Uses the company stored in the movement rather than the one chosen in the list, which can stand
// for every company.
void TF_MovimentoContratoCambioDetalhe::Q_ParametroBeforeOpen(dataset::DataSet&) {
  Q_Parametro.ParamByName("codigo_empresa").SetValue(Registro().FieldByName("CODIGO_EMPRESA").Value());
}

// Both values come from earlier handlers: the index from the last contract found by DBEdit1Exit,
// the date from cxDBDateEdit2Exit, which sets it just before opening the query.
void TF_MovimentoContratoCambioDetalhe::Q_CotacaoBeforeOpen(dataset::DataSet&) {
  Q_Cotacao.ParamByName("INDICE").SetAsFloat(codigo_indice);
  Q_Cotacao.ParamByName("DATA_LIQUIDACAO").SetAsDate(newDataLiquidacao);
}

// Reads Q_Total, so callers reopen it first. With 800 in `saldo` and 500 in the contract the
// proposal is 500; with 800 and 1000 it is 800; if either is zero or negative nothing is proposed.
// A value other than 0 is kept, so an earlier proposal is not recalculated when a code changes.
void TF_MovimentoContratoCambioDetalhe::PropoeValor(const char* saldo) {
  dataset::DataSet& registro = Registro();
  dataset::Field& valor = registro.FieldByName("VALOR");
  if (registro.State() != dataset::DataSetState::Insert || (!valor.IsNull() && valor.AsFloat() != 0)) return;
  const double outro = Q_Total.FieldByName(saldo).AsFloat();
  const double contrato = Q_Total.FieldByName("VALOR_SALDO_CONTRATO").AsFloat();
  if (outro > 0 && contrato > 0) valor.SetAsFloat(contrato > outro ? outro : contrato);
}

// An empty contract skips the lookup but still refreshes the balances. The proposal here compares
// the contract's balance with the invoice's financial balance, while DBEdit2Exit uses the
// application balance.
void TF_MovimentoContratoCambioDetalhe::DBEdit1Exit() {
  dataset::DataSet& registro = Registro();
  const dataset::Field& contrato = registro.FieldByName("ID_CONTRATO_CAMBIO");
  if (!contrato.IsNull()) {
    dataset::Query consulta(&data::DatabaseSession(data::kDataBaseAlias));
    consulta.SQL.SetText(kContrato);
    // The contract has to belong to the company chosen in the list, the same filter as in the
    // contract search.
    consulta.ParamByName("CODIGO_EMPRESA").SetAsInteger(lista_.EmpresaSelecionada());
    consulta.ParamByName("ID_CONTRATO_CAMBIO").SetValue(contrato.Value());
    consulta.Open();
    if (consulta.IsEmpty()) {
      Aviso("Contrato Câmbio não localizado. Por favor verifique.");
      Limpa(registro.FieldByName("NUMERO_CONTRATO"));
      RotuloValor("");
      // Ends the handler here, so an unknown contract neither refreshes the balances nor proposes
      // a value.
      dataset::Abort();
    }
    registro.FieldByName("NUMERO_CONTRATO").SetValue(consulta.FieldByName("NUMERO_CONTRATO").Value());
    RotuloValor(consulta.FieldByName("CIFRA").AsString());
    codigo_indice = consulta.FieldByName("CODIGO_INDICE").AsFloat();
  }
  Q_Total.Close();
  Q_Total.Open();
  PropoeValor("VALOR_SALDO_FINANCEIRO");
}

void TF_MovimentoContratoCambioDetalhe::DBEdit2Exit() {
  dataset::DataSet& registro = Registro();
  Q_Invoice.Close();
  Q_Invoice.ParamByName("ID_INVOICE").SetValue(registro.FieldByName("ID_INVOICE").Value());
  Q_Invoice.ParamByName("ID_MOVIMENTO_CONTRATO_CAMBIO").SetValue(registro.FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").Value());
  const dataset::TDateTime movimento = DataDe(registro.FieldByName("DATA_MOVIMENTO"));
  Q_Invoice.ParamByName("DATA").SetAsDateTime(movimento > 0 ? movimento : data::U_DUVKA::DataServidor());
  Q_Invoice.ParamByName("OPERCAO").SetAsString(lista_.OperacaoContrato);
  Q_Invoice.ParamByName("CADASTRO_INVOICE").SetAsInteger(lista_.CadastroInvoice ? 1 : 0);
  Q_Invoice.Open();
  // Only an invoice that was found can be refused for lack of balance; an empty or unknown code
  // finds no row and goes on. Aborting keeps the balances and the proposal from being refreshed.
  if (!Q_Invoice.IsEmpty() && Q_Invoice.FieldByName("SALDO").AsFloat() <= 0) {
    Aviso("A Invoice informada não possui saldo. Por favor verifique.");
    Limpa(registro.FieldByName("NUMERO_INVOICE"));
    dataset::Abort();
  }
  // An unknown code clears the number, so that of the previous invoice does not stay beside it.
  if (!registro.FieldByName("ID_INVOICE").IsNull()) {
    dataset::Field& numero = registro.FieldByName("NUMERO_INVOICE");
    if (Q_Invoice.IsEmpty())
      Limpa(numero);
    else
      numero.SetValue(Q_Invoice.FieldByName("NUMERO_INVOICE").Value());
  }
  Q_Total.Close();
  Q_Total.Open();
  PropoeValor("VALOR_SALDO_APLICACAO");
}

// The note and its description are cleared together, so a description never remains without its
// note.
void TF_MovimentoContratoCambioDetalhe::LimpaNota() {
  Limpa(Registro().FieldByName("NOTA_SAIDA"));
  Limpa(Registro().FieldByName("DESC_NOTA_SAIDA"));
}

// Unlike the contract and invoice checks, a failure here does not abort: it warns where needed and
// clears the note. The invoice is required first because the lookup searches only among that
// invoice's notes.
void TF_MovimentoContratoCambioDetalhe::edtNotaFiscalExit() {
  dataset::DataSet& registro = Registro();
  const dataset::Field& nota = registro.FieldByName("NOTA_SAIDA");
  if (nota.IsNull() || nota.AsString().empty()) return LimpaNota();
  if (registro.FieldByName("ID_INVOICE").IsNull()) {
    Aviso("Invoice Precisa ser Informada. Por favor verifique!");
    return LimpaNota();
  }
  dataset::Query consulta(&data::DatabaseSession(data::kDataBaseAlias));
  // The description reads like "NF: 123 Serie: 1 Valor: 1,234.56", with the separators taken from
  // the Oracle session. The mask has room for ten integer digits; Oracle prints # signs for a
  // larger amount.
  consulta.SQL.SetText(
      NotaDaInvoice("'NF: '||NS.NOTA_SAIDA||' Serie: '||NS.SERIE||' Valor: '||TO_CHAR(NS.VALOR_TOTAL, "
                    "'fm9G999G999G999D99') "));
  consulta.ParamByName("ID_INVOICE").SetValue(registro.FieldByName("ID_INVOICE").Value());
  consulta.ParamByName("NOTA_SAIDA").SetValue(nota.Value());
  consulta.Open();
  if (consulta.IsEmpty()) {
    Aviso("Nota Fiscal não localizada. Por favor verifique.");
    return LimpaNota();
  }
  registro.FieldByName("NOTA_SAIDA").SetValue(consulta.FieldByName("NOTA_SAIDA").Value());
  registro.FieldByName("DESC_NOTA_SAIDA").SetValue(consulta.FieldByName("DESC_NOTA_SAIDA").Value());
}

// Cancelling the dialog leaves the record untouched. After a choice the field is set by code, not
// by the user leaving the edit, so `saida` is called explicitly to check the code and fill what
// depends on it.
void TF_MovimentoContratoCambioDetalhe::Pesquisa(QWidget* edit, const std::string& sql, const char* campo,
                                                 void (TF_MovimentoContratoCambioDetalhe::*saida)()) {
  data::U_DUVKA::FocaControle(edit);
  forms::TF_PesquisaGlobal5 pesquisa(this);
  const dataset::Variant escolhido = pesquisa.Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  Registro().FieldByName(campo).SetValue(escolhido);
  (this->*saida)();
}

// Offers only contracts with a balance left, computed with the current movement's id. The filter
// uses the exact balance while the column is cut to two decimals, so a contract with 0.004 is
// listed and shows 0.00.
void TF_MovimentoContratoCambioDetalhe::SpeedButton1Click() {
  Pesquisa(DBEdit1,
           "SELECT T.ID_CONTRATO_CAMBIO \"Código\"\n"
           "     , T.CONTRATO \"Contrato\"\n"
           "     , TO_CHAR(TRUNC(T.SALDO,2),'FM9999999999999990.00') \"Saldo\"\n"
           "  FROM (\n"
           "        SELECT /*PRG# 7549*/ c.ID_CONTRATO_CAMBIO\n"
           "              ,DECODE(C.OPERACAO,'P', 'Pronto', 'C', 'ACC', 'E', 'ACE') || ' - ' || C.NUMERO_CONTRATO CONTRATO\n"
           "              ,DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_CONTRATO(" +
               NumeroSql(Registro().FieldByName("ID_MOVIMENTO_CONTRATO_CAMBIO").AsFloat()) +
               ", C.ID_CONTRATO_CAMBIO) Saldo\n"
               "          FROM DUVKA_FIN.Contrato_Cambio c where c.codigo_empresa = " +
               std::to_string(lista_.EmpresaSelecionada()) +
               "\n       ) T WHERE T.Saldo > 0",
           "ID_CONTRATO_CAMBIO", &TF_MovimentoContratoCambioDetalhe::DBEdit1Exit);
}

// Neither statement filters by balance: an invoice without one can be picked and is then refused
// by DBEdit2Exit. The invoice editor's variant differs only in leaving the rows unordered.
void TF_MovimentoContratoCambioDetalhe::SpeedButton2Click() {
  const std::string codigo = std::to_string(lista_.EmpresaSelecionada());
  Pesquisa(DBEdit2,
           lista_.CadastroInvoice
               ? "SELECT /*PRG# 7549*/ c.id_invoice \"Código\", c.Numero_Invoice \"Invoice\" FROM DUVKA_VEN.INVOICE c, "
                 "duvka_ven.Ordem_Venda o\n WHERE c.id_ordem_venda = o.Id_Ordem_Venda\n   AND O.CODIGO_EMPRESA = " +
                     codigo
               : "select t.id_invoice \"Código\", Numero_Invoice \"Invoice\"\n"
                 "  from ( SELECT /*PRG# 7549*/ c.id_invoice, c.Numero_Invoice\n"
                 "           FROM DUVKA_VEN.INVOICE c, DUVKA_VEN.ORDEM_VENDA O\n"
                 "          WHERE O.ID_ORDEM_VENDA = C.ID_ORDEM_VENDA\n"
                 "            AND O.CODIGO_EMPRESA = " +
                     codigo + "\n       ) t\n order by Numero_Invoice",
           "ID_INVOICE", &TF_MovimentoContratoCambioDetalhe::DBEdit2Exit);
}

// Without an invoice there is nothing to search in, so it warns and clears the note. Notes are
// reached through the invoice's containers and their orders, and edtNotaFiscalExit then checks the
// one picked.
void TF_MovimentoContratoCambioDetalhe::btnNotaFiscalClick() {
  const double invoice = Registro().FieldByName("ID_INVOICE").AsFloat();
  if (invoice <= 0) {
    data::U_DUVKA::FocaControle(edtNotaFiscal);
    Aviso("Invoice Precisa ser Informada. Por favor verifique!");
    return LimpaNota();
  }
  Pesquisa(edtNotaFiscal,
           "SELECT NS.NOTA_SAIDA \"Número\",\n"
           "       NS.SERIE \"Série\",\n"
           "       NS.VALOR_TOTAL \"Valor Nota\",\n"
           "       C.VALOR_TAXA_CAMBIO \"Valor Taxa Cambio\"\n"
           "  FROM DUVKA_MAT.NOTA_SAIDA NS,\n"
           "       DUVKA_VEN.PEDIDO P,\n"
           "       DUVKA_VEN.CONTAINER C,\n"
           "       DUVKA_VEN.INVOICE I\n"
           " WHERE I.ID_INVOICE = C.ID_INVOICE\n"
           "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
           "   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
           "   AND I.ID_INVOICE = " +
               NumeroSql(invoice),
           "NOTA_SAIDA", &TF_MovimentoContratoCambioDetalhe::edtNotaFiscalExit);
}

// The financial balance depends on the movement date, so it is computed again; the value is not
// proposed anew here.
void TF_MovimentoContratoCambioDetalhe::cxDBDateEdit1Exit() {
  Q_Total.Close();
  Q_Total.Open();
}

void TF_MovimentoContratoCambioDetalhe::cxDBDateEdit2Enter() {
  oldDataLiquidacao = DataDe(Registro().FieldByName("DATA_LIQUIDACAO"));
}

// The new date is recorded before the early return, so clearing the field also sets it to 0. An
// edit mask without digits counts as empty, and the two literal dates are skipped likewise,
// leaving the quote as it was. With any other date each exit writes the quote again, over one
// typed by hand.
void TF_MovimentoContratoCambioDetalhe::cxDBDateEdit2Exit() {
  newDataLiquidacao = DataDe(Registro().FieldByName("DATA_LIQUIDACAO"));
  const QString texto = cxDBDateEdit2->text();
  const bool vazio = !texto.contains(QRegularExpression("[0-9]"));
  if (vazio || texto == "00/00/0000" || texto == "31/12/2000") return;
  Q_Cotacao.Close();
  Q_Cotacao.Open();
  if (!Q_Cotacao.IsEmpty()) Registro().FieldByName("TAXA_CONVERSAO").SetValue(Q_Cotacao.FieldByName("VALOR").Value());
}

void TF_MovimentoContratoCambioDetalhe::B_DesfazLiquidacaoClick() {
  // The button's state carries the permission set by FormShow, so a call made by code obeys it
  // too.
  if (B_DesfazLiquidacao->isEnabled()) DesfazLiquidacao();
}

void TF_MovimentoContratoCambioDetalhe::DesfazLiquidacao() {
  if (ui::MessageDlg("Deseja Desfazer a Liquidação do Movimento de Contrato de Câmbio?", ui::mtConfirmation,
                     {ui::mbYes, ui::mbNo}) != ui::mrYes)
    return;
  dataset::Query& registro = *MainTable;
  // Remembered before anything changes, so that the error path can return the user to the state
  // they were in.
  const bool editando = registro.State() == dataset::DataSetState::Edit;
  try {
    // Field values can be changed only in edit or insert state, so a record being merely browsed
    // is put in edit first.
    if (!editando && registro.State() != dataset::DataSetState::Insert) registro.Edit();
    // Only the date and the quote are cleared; the fiscal note and the value stay as they are.
    registro.FieldByName("DATA_LIQUIDACAO").Clear();
    registro.FieldByName("TAXA_CONVERSAO").Clear();
    registro.Post();
    GravaJa(registro);
    // Posting ends the edit state, so it is entered again to let the user carry on. The fields are
    // unlocked only after this point: if saving throws, they keep the locks of a liquidated
    // movement.
    registro.Edit();
    // Read back from the saved record, so both dates stand for "not liquidated" and a later quote
    // query does not use the old one.
    newDataLiquidacao = DataDe(registro.FieldByName("DATA_LIQUIDACAO"));
    oldDataLiquidacao = newDataLiquidacao;
    for (QWidget* data : {static_cast<QWidget*>(cxDBDateEdit1), static_cast<QWidget*>(cxDBDateEdit2)}) {
      data->setEnabled(true);
      SomenteLeitura(data, false);
    }
    SomenteLeitura(DBEdit3, false);
    SomenteLeitura(edtCotacao, false);
    B_DesfazLiquidacao->setEnabled(false);
  } catch (const std::exception& erro) {
    // What was not written is not shown: the movement goes back to the
    // database's row, still liquidated, in the state the user had it.
    registro.CancelUpdates();
    // Edit is entered again only if the user was editing before and cancelling left the record in
    // browse state.
    if (editando && registro.State() == dataset::DataSetState::Browse) registro.Edit();
    ui::MessageDlg("Falha ao Desfazer a Liquidação! \r\nErro: " + data::MensagemErro(erro.what()), ui::mtError,
                   {ui::mbOK});
  }
}

}  // namespace duvka::exportorder
