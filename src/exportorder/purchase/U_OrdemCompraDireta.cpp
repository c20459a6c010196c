/*
 * Lists direct purchase orders, by company and issue period or by sales order, and lets the user
 * create, change, delete, print, tick and send them. Build wires the widgets, SQL and dataset
 * events; FormShow then fills the companies, sets the period and runs the first search. The
 * current row of qryEmpresa is the chosen company, read by both the search and new orders. New
 * rows get their defaults in MainTableAfterInsert and are checked in MainTableBeforePost. Ticks
 * live in the SELECIONADO field, follow the same rules singly or in bulk, and are copied to two
 * value lists before the sending dialog is shown.
 */
#include "exportorder/purchase/U_OrdemCompraDireta.h"

#include <QDate>

#include <cmath>
#include <string>

#include "data/U_DUVKA7.h"
#include "exportorder/purchase/PurchaseGrid.h"
#include "exportorder/purchase/PurchaseMessages.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "exportorder/purchase/U_OrdemCompraDiretaEnviar.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "ui_U_OrdemCompraDireta.h"

namespace duvka::exportorder {

TF_OrdemCompraDireta* F_OrdemCompraDireta = nullptr;
TF_OrdemCompraDiretaDetalhe* F_OrdemCompraDiretaDetalhe = nullptr;

namespace {

using dataset::Variant;
namespace U_DUVKA7 = data::U_DUVKA7;

// Used by both the single tick and the bulk selection, so the two refuse the same situations. The
// match is exact, accents and case included, against the SITUACAO_COMPRA text of the view.
const char* const kSituacoesNaoSelecionaveis[] = {"Pendente", "Liberado Aprovação", "Reprovado"};

int Ano(dataset::TDateTime date) { return dataset::DecodeDateTime(date).Year; }

QDate ToQDate(dataset::TDateTime date) {
  const dataset::DateTimeParts parts = dataset::DecodeDateTime(date);
  return QDate(parts.Year, parts.Month, parts.Day);
}

dataset::TDateTime FromQDate(const QDate& date) { return dataset::EncodeDate(date.year(), date.month(), date.day()); }

}  // namespace

TF_OrdemCompraDireta::TF_OrdemCompraDireta(QWidget* AOwner)
    : forms::TCF_EntryGridXE(AOwner), Q_Parametros(&data::SecondConnectionSession(), "Q_Parametros") {
  Build();
  FormCreate();
}

TF_OrdemCompraDireta::TF_OrdemCompraDireta(QWidget* AOwner, const std::string& AServerName,
                                           const std::string& AUserName, const std::string& APassword,
                                           const std::string& ADefaultCompany)
    : SecondConnectionHolder(AServerName, AUserName, APassword, ADefaultCompany),
      forms::TCF_EntryGridXE(AOwner),
      Q_Parametros(&data::SecondConnectionSession(), "Q_Parametros") {
  Build();
  FormCreate();
  destroyGlobalLibrary = true;
}

// The body runs before members and bases are destroyed, so the detail dialog is deleted while
// MainTable and the widgets still exist.
TF_OrdemCompraDireta::~TF_OrdemCompraDireta() { dataset::CleanUp([this] { FormDestroy(); }); }

void TF_OrdemCompraDireta::Build() {
  setObjectName("F_OrdemCompraDireta");
  setWindowTitle("Compra Direta");
  resize(1000, 560);
  btnEnviarOrdemCompra =
      AddToolBarButton("btnEnviarOrdemCompra", "En&viar O.C.", "Enviar a(s) orden(s) de compra do processo selecionado");
  auto* body = new QWidget(this);
  ui_ = std::make_unique<Ui::TF_OrdemCompraDireta>();
  ui_->setupUi(body);
  Body->addWidget(body, 1);
  cmbEmpresa = ui_->cmbEmpresa;
  edtDateInicial = ui_->edtDateInicial;
  edtDateFinal = ui_->edtDateFinal;
  cxGridPrincipal = ui_->cxGridPrincipal;
  b_SelecionarTodos = ui_->b_SelecionarTodos;
  b_DesmarcarTodos = ui_->b_DesmarcarTodos;
  b_InverterSelecao = ui_->b_InverterSelecao;
  BuildGrid();
  PrintGrid.Grid = cxGridPrincipal;

  MainTable.CachedUpdates = true;
  // The rows come from a view, so the table that receives the updates has to be named.
  MainTable.UpdateOptions.UpdateTableName = "DUVKA_MAT.ORDEM_COMPRA";
  // ORIGEM chooses one of two searches. With 'C' the company and issue period filter, and company
  // 0 means every company. With 'O' both are ignored: ID_ORDEM_VENDA 350 lists the orders of that
  // sales order, while 0 or null lists all orders tied to any sales order.
  MainTable.SQL.SetText(
      "SELECT V.*, 0 SELECIONADO,\n"
      "       V.CODIGO_EMPRESA || ' - ' || V.RAZAO_SOCIAL_EMPRESA DESCRICAO_EMPRESA,\n"
      "       '(' || V.CIFRA || ') ' || V.DESCRICAO_MOEDA DESCRICAO_MOEDA_CIFRA\n"
      "  FROM DUVKA_MAT.V_ORDEM_COMPRA_DIRETA V\n"
      " WHERE ((V.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
      "        AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
      "        AND :ORIGEM = 'C')\n"
      "    OR (:ORIGEM = 'O'\n"
      "        AND (V.ID_ORDEM_VENDA = :ID_ORDEM_VENDA\n"
      "             OR (NVL(:ID_ORDEM_VENDA, 0) = 0 AND V.ID_ORDEM_VENDA IS NOT NULL)))\n"
      " ORDER BY V.ANO_ORDEM_COMPRA DESC, V.NUMERO_ORDEM_COMPRA DESC");
  MainTable.AfterOpen = [this](dataset::DataSet& dataSet) { MainTableAfterOpen(dataSet); };
  MainTable.AfterInsert = [this](dataset::DataSet& dataSet) { MainTableAfterInsert(dataSet); };
  MainTable.BeforePost = [this](dataset::DataSet& dataSet) { MainTableBeforePost(dataSet); };
  // Only companies the user is permitted appear. The '09' mask keeps a blank for the sign, so
  // company 5 reads "( 05) " before its name.
  qryEmpresa.SQL.SetText(
      "SELECT E.CODIGO_EMPRESA,\n"
      "       '('||TO_CHAR(E.CODIGO_EMPRESA,'09')||') '||E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
      "       E.SMTP, E.PORTA, E.E_MAIL_COMPRADOR, E.CODIGO_INDICE,\n"
      "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL DESCRICAO_EMPRESA\n"
      "  FROM DUVKA_FIS.EMPRESA E\n"
      " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM DUVKA.EMPRESAS_PERMITIDAS)\n"
      " ORDER BY E.RAZAO_SOCIAL");
  // The outer join keeps the company's row when it has no NOTA_ENTRADA_PARAMETROS, with the
  // console setting read as 0.
  Q_Parametros.SQL.SetText(
      "SELECT P.PERMITE_VARIOS_VENCEDORES, P.ID_PARAMETRO_MATERIAIS, P.UTILIZA_PROCESSO_WEB,\n"
      "       P.URL_PROCESSO_WEB, P.URL_CRIPTOGRAFIA_COTACAO, P.UTILIZA_NORMATIVA_BRC,\n"
      "       NVL(NEP.UTILIZA_CONSOLE_DIVERGENCIA, 0) UTILIZA_CONSOLE_DIVERGENCIA\n"
      "  FROM DUVKA_MAT.PARAMETRO_MATERIAIS P, DUVKA_MAT.NOTA_ENTRADA_PARAMETROS NEP\n"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "   AND NEP.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA");

  OnShow = [this] { FormShow(); };
  btnNovo->OnClick([this] { B_NovoClick(); });
  btnAltera->OnClick([this] { B_AlteraClick(); });
  btnExclui->OnClick([this] { B_ExcluiClick(); });
  btnLocaliza->OnClick([this] { B_LocalizaClick(); });
  btnImprime->OnClick([this] { B_PrintClick(); });
  btnEnviarOrdemCompra->OnClick([this] { btnEnviarOrdemCompraClick(); });
  connect(Novo1, &QAction::triggered, this, dataset::Dispatched([this] { B_NovoClick(); }));
  connect(Altera1, &QAction::triggered, this, dataset::Dispatched([this] { B_AlteraClick(); }));
  connect(Exclui1, &QAction::triggered, this, dataset::Dispatched([this] { B_ExcluiClick(); }));
  connect(Imprime1, &QAction::triggered, this, dataset::Dispatched([this] { B_PrintClick(); }));
  connect(Sair1, &QAction::triggered, this, dataset::Dispatched([this] { btnSairClick(); }));
  cxGridPrincipal->OnDblClick = [this] { B_AlteraClick(); };
  connect(b_SelecionarTodos, &QToolButton::clicked, this, dataset::Dispatched([this] { b_SelecionarTodosClick(); }));
  connect(b_DesmarcarTodos, &QToolButton::clicked, this, dataset::Dispatched([this] { b_DesmarcarTodosClick(); }));
  connect(b_InverterSelecao, &QToolButton::clicked, this, dataset::Dispatched([this] { b_InverterSelecaoClick(); }));
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // SelectCompany can move the combo box without calling itself again. Choosing a company does not
  // search; that waits for the locate button.
  connect(cmbEmpresa, &QComboBox::activated, this, [this](int index) {
    dataset::DispatchEvent([this, index] { SelectCompany(cmbEmpresa->itemData(index).toLongLong()); });
  });
}

void TF_OrdemCompraDireta::BuildGrid() {
  cxGridPrincipal->SetDataSource(&dsMainTable);
  // The one column left editable. Its checked and unchecked texts must stay "1" and "0", since the
  // selection code compares the field's text with them.
  ui::GridColumn selecao = Coluna("SELECIONADO", " ", 24);
  selecao.CheckBox = true;
  selecao.ValueChecked = "1";
  selecao.ValueUnchecked = "0";
  const auto readOnly = [](const char* field, const char* title, int width = 0) {
    ui::GridColumn column = Coluna(field, title, width);
    column.ReadOnly = true;
    return column;
  };
  ui::GridColumn redespacho = readOnly("REDESPACHO", "Redespacho", 70);
  redespacho.CheckBox = true;
  redespacho.ValueChecked = "1";
  redespacho.ValueUnchecked = "0";
  ui::GridColumn sequencial = readOnly("SEQUENCIAL_ORDEM_COMPRA", "SEQUENCIAL_ORDEM_COMPRA");
  sequencial.Visible = false;
  cxGridPrincipal->SetColumns({selecao, readOnly("ANO_ORDEM_COMPRA", "Ano", 45),
                               readOnly("NUMERO_ORDEM_COMPRA", "Número", 60), readOnly("NUMERO_ORDEM", "Documento", 80),
                               redespacho, readOnly("DATA_EMISSAO", "Emissão", 80),
                               readOnly("USUARIO_CRIACAO", "Usuário", 90), readOnly("SITUACAO_COMPRA", "Situação", 150),
                               readOnly("PREVISAO_ENTREGA", "Previsão Entrega", 100),
                               readOnly("LOCAL_ENTREGA", "Local Entrega", 150), readOnly("FRETE", "Frete", 80),
                               readOnly("VALOR_TOTAL", "Valor Total", 100), sequencial});
}

// The defaults describe the plain search screen. A caller that opens the form for a sales order
// has to set the origin "O", the order's id and the company after construction and before showing,
// because FormShow reads them.
void TF_OrdemCompraDireta::FormCreate() {
  detalhe_ = new TF_OrdemCompraDiretaDetalhe(this);
  F_OrdemCompraDiretaDetalhe = detalhe_;
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  OrigemOrdemCompra = "C";
  DUVKA_FALSE_WARNING_END
  IdOrdemVenda = 0;
  vCodEmpresa = 0;
}

// The global pointers are cleared only when they still point to this form and its dialog, so those
// of another open instance survive.
void TF_OrdemCompraDireta::FormDestroy() {
  if (F_OrdemCompraDiretaDetalhe == detalhe_) F_OrdemCompraDiretaDetalhe = nullptr;
  delete detalhe_;
  detalhe_ = nullptr;
  if (F_OrdemCompraDireta == this) F_OrdemCompraDireta = nullptr;
  // The second connection goes with the holder, once the datasets are gone.
}

// The loop leaves the query past its last row, so SelectCompany must follow to put it back on a
// company.
void TF_OrdemCompraDireta::FillCompanies() {
  cmbEmpresa->clear();
  for (qryEmpresa.First(); !qryEmpresa.Eof(); qryEmpresa.Next())
    cmbEmpresa->addItem(QString::fromStdString(qryEmpresa.FieldByName("RAZAO_SOCIAL").AsString()),
                        QVariant::fromValue<qlonglong>(qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger()));
}

// Moves the query and the combo box together, because the rest of the form reads the company from
// the query's current row and not from the box. A code that is not in the list leaves the box
// blank, as findData returns -1.
void TF_OrdemCompraDireta::SelectCompany(std::int64_t company) {
  qryEmpresa.Locate("CODIGO_EMPRESA", {Variant::Integer(company)});
  cmbEmpresa->setCurrentIndex(cmbEmpresa->findData(QVariant::fromValue<qlonglong>(company)));
}

void TF_OrdemCompraDireta::FormShow() {
  const dataset::TDateTime hoje = dataset::DateOf(U_DUVKA7::DataServidor());
  edtDateFinal->setDate(ToQDate(hoje));
  // Whole days are subtracted, so on 31 March the period starts on 1 March.
  edtDateInicial->setDate(ToQDate(hoje - 30));
  qryEmpresa.Close();
  qryEmpresa.Open();
  FillCompanies();
  const Variant atual = U_DUVKA7::EmpresaAtual();
  SelectCompany(atual.IsNull() ? 0 : atual.AsInteger());
  // Comes after the session's company so that the sales order's company wins.
  if (vCodEmpresa > 0 && OrigemOrdemCompra == "O") SelectCompany(vCodEmpresa);
  B_LocalizaClick();
}

// Parameters are set while the table is closed, and reopening runs the search again. Without any
// permitted company the code sent is 0.
void TF_OrdemCompraDireta::B_LocalizaClick() {
  MainTable.Close();
  MainTable.ParamByName("CODIGO_EMPRESA")
      .SetAsInteger(qryEmpresa.Active() && !qryEmpresa.IsEmpty() ? qryEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger()
                                                                  : 0);
  MainTable.ParamByName("DATA_INICIAL").SetAsDate(FromQDate(edtDateInicial->date()));
  MainTable.ParamByName("DATA_FINAL").SetAsDate(FromQDate(edtDateFinal->date()));
  MainTable.ParamByName("ORIGEM").SetAsString(OrigemOrdemCompra);
  MainTable.ParamByName("ID_ORDEM_VENDA").SetAsFloat(IdOrdemVenda);
  MainTable.Open();
}

void TF_OrdemCompraDireta::MainTableAfterOpen(dataset::DataSet& DataSet) {
  forms::TCF_EntryGridXE::MainTableAfterOpen(DataSet);
  // Year and number together identify an order, as in the item and duplicate queries below.
  SetFlagKey(DataSet, {"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA"});
  // SELECIONADO, DESCRICAO_EMPRESA and DESCRICAO_MOEDA_CIFRA are made by the query itself, so they
  // have no place in what is written back.
  SetFlagField(DataSet,
               {"ORIGEM_DESCRICAO", "SITUACAO_COMPRA", "RAZAO_SOCIAL_FORNECEDOR", "CODIGO_CATEGORIA",
                "DESCRICAO_CATEGORIA", "APLICACAO", "SOLICITA_JUSTIFICATIVA", "DESCRICAO_MOEDA", "CIFRA",
                "RAZAO_SOCIAL_EMPRESA", "LOCAL_ENTREGA", "RAZAO_SOCIAL_TRANSPORTADORA", "SELECIONADO",
                "DESCRICAO_EMPRESA", "DESCRICAO_MOEDA_CIFRA"},
               0);
  for (const char* name : {"FRETE", "VALOR_TOTAL", "ACRESCIMOS", "DESCONTO", "DESCONTO2"})
    DataSet.FieldByName(name).DisplayFormat = "###,###,##0.00";
  dataset::Field& selecionado = DataSet.FieldByName("SELECIONADO");
  selecionado.OnValidate = [this](dataset::Field& field) { cxGridPrincipalDBTVSELECIONADOPropertiesValidate(field); };
  // The box is posted as soon as it is clicked.
  selecionado.OnChange = [this](dataset::Field& field) {
    // Two cases must not post here. During a bulk change ForEachEligible does its own Post, which
    // would otherwise find the row already posted. In an insert, MainTableAfterInsert sets this
    // field first, and posting then would send an order that is still almost empty.
    if (!selecting_ && field.GetDataSet().State() == dataset::DataSetState::Edit) field.GetDataSet().Post();
  };
}

// The order of assignments matters: year and number come before NUMERO_ORDEM, which joins them, as
// in "2024/1532". Company and currency index are taken from the current row of qryEmpresa.
void TF_OrdemCompraDireta::MainTableAfterInsert(dataset::DataSet& DataSet) {
  const auto field = [&](const char* name) -> dataset::Field& { return DataSet.FieldByName(name); };
  field("SELECIONADO").SetAsInteger(0);
  const double serial = U_DUVKA7::ProximoSequencial("DUVKA_MAT.SQ_NUMERO_ORDEM_COMPRA");
  field("SEQUENCIAL_ORDEM_COMPRA").SetAsFloat(serial);
  field("NUMERO_ORDEM_COMPRA").SetAsFloat(serial);
  // Read once, so that year, creation time and issue date agree even around midnight.
  const dataset::TDateTime agora = U_DUVKA7::DataServidor();
  field("ANO_ORDEM_COMPRA").SetAsInteger(Ano(agora));
  field("DIRETA").SetAsInteger(1);
  field("WORKFLOW").SetAsInteger(0);
  field("ENVIADA").SetAsInteger(0);
  field("TIPO_ACRESCIMO").SetAsString("P");
  field("TIPO_DESCONTO").SetAsString("P");
  field("TIPO_FRETE").SetAsString("C");
  field("CODIGO_INDICE").SetValue(qryEmpresa.FieldByName("CODIGO_INDICE").Value());
  field("SITUACAO_COMPRA").SetAsString("Pendente");
  field("USUARIO_CRIACAO").SetAsString(U_DUVKA7::UsuarioBanco());
  field("DATA_CRIACAO").SetAsDateTime(agora);
  // The time is cut off because the search compares with dates at midnight: an order stamped 14:30
  // on the final day would fall outside the BETWEEN.
  field("DATA_EMISSAO").SetAsDateTime(dataset::DateOf(agora));
  field("CODIGO_EMPRESA").SetValue(qryEmpresa.FieldByName("CODIGO_EMPRESA").Value());
  field("DESCRICAO_EMPRESA").SetValue(qryEmpresa.FieldByName("DESCRICAO_EMPRESA").Value());
  field("NUMERO_ORDEM").SetAsString(field("ANO_ORDEM_COMPRA").AsString() + "/" + field("NUMERO_ORDEM_COMPRA").AsString());
  for (const char* name : {"ACRESCIMOS", "DESCONTO", "DESCONTO2", "IPI", "FRETE", "VALOR_TOTAL"}) field(name).SetAsFloat(0);
  field("ORIGEM").SetAsString(OrigemOrdemCompra);
  if (OrigemOrdemCompra != "O") {
    field("ORIGEM_DESCRICAO").SetAsString("Cadastro");
  } else {
    field("ID_ORDEM_VENDA").SetAsFloat(IdOrdemVenda);
    field("ORIGEM_DESCRICAO").SetAsString("Ordem Venda");
  }
  // If category 2 does not exist the fields stay null, and MainTableBeforePost refuses the order
  // until one is chosen.
  if (auto categoria = U_DUVKA7::BuscaValores("DUVKA_MAT.CATEGORIA_COMPRA_DIRETA", "CODIGO, DESCRICAO",
                                              "ID_CATEGORIA_COMPRA_DIRETA", "", Variant::Integer(2))) {
    field("ID_CATEGORIA_COMPRA_DIRETA").SetAsInteger(2);
    field("CODIGO_CATEGORIA").SetAsString(categoria->ParamByName("CODIGO").AsString());
    field("DESCRICAO_CATEGORIA").SetAsString(categoria->ParamByName("DESCRICAO").AsString());
  }
  // The place marked as default is proposed; without one the field stays empty, which the checks
  // before posting accept.
  if (auto local = U_DUVKA7::BuscaValores("DUVKA_MAT.LOCAL_ENTREGA", "SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL",
                                          "LOCAL_DEFAULT", "", Variant::Integer(1))) {
    field("SEQUENCIAL_LOCAL_ENTREGA").SetAsString(local->ParamByName("SEQUENCIAL_LOCAL_ENTREGA").AsString());
    field("LOCAL_ENTREGA").SetAsString(local->ParamByName("DESCRICAO_LOCAL").AsString());
  }
  field("REDESPACHO").SetAsInteger(0);
  // Run by hand because the row was filled by code and not typed in the dialog; it comes last,
  // when the currency index is already set.
  detalhe_->edtMoedaExit();
}

bool TF_OrdemCompraDireta::ExisteOrdemCompra(double ano, double numero) {
  dataset::Query query(&data::SecondConnectionSession(), "ExisteOrdemCompra");
  query.SQL.SetText(
      "SELECT 1 FROM DUVKA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO");
  query.ParamByName("ANO").SetAsFloat(ano);
  query.ParamByName("NUMERO").SetAsFloat(numero);
  query.Open();
  return !query.IsEmpty();
}

// Runs on every post of MainTable, including the one caused by a tick in the grid. Recusa never
// returns, so the first failed check ends the post.
void TF_OrdemCompraDireta::MainTableBeforePost(dataset::DataSet& DataSet) {
  const auto field = [&](const char* name) -> dataset::Field& { return DataSet.FieldByName(name); };
  if (DataSet.State() == dataset::DataSetState::Insert) {
    // The number proposed at insertion may have been used meanwhile. Numbers are drawn until a
    // free one turns up, and the sequential, year and document text are rewritten each time so
    // they keep matching. This stands before the workflow exit, so it applies to those orders too.
    while (ExisteOrdemCompra(field("ANO_ORDEM_COMPRA").AsFloat(), field("NUMERO_ORDEM_COMPRA").AsFloat())) {
      const double serial = U_DUVKA7::ProximoSequencial("DUVKA_MAT.SQ_NUMERO_ORDEM_COMPRA");
      field("SEQUENCIAL_ORDEM_COMPRA").SetAsFloat(serial);
      field("NUMERO_ORDEM_COMPRA").SetAsFloat(serial);
      field("ANO_ORDEM_COMPRA").SetAsInteger(Ano(U_DUVKA7::DataServidor()));
      field("NUMERO_ORDEM").SetAsString(field("ANO_ORDEM_COMPRA").AsString() + "/" +
                                        field("NUMERO_ORDEM_COMPRA").AsString());
    }
  }
  // Orders under workflow skip the checks below; a null counts as not under workflow.
  if (!field("WORKFLOW").IsNull() && field("WORKFLOW").AsFloat() != 0) return;
  if (field("ID_CATEGORIA_COMPRA_DIRETA").IsNull())
    Recusa("ATENÇÃO! É obrigatório informar a Categoria da Compra Direta. Por favor verifique.");
  if (!DataPreenchida(field("DATA_EMISSAO")))
    Recusa("ATENÇÃO! Data de Emissão precisa estar preenchida. Por favor verifique.");
  if (DataPreenchida(field("PREVISAO_ENTREGA"))) {
    if (field("DATA_EMISSAO").AsDateTime() > field("PREVISAO_ENTREGA").AsDateTime())
      Recusa("ATENÇÃO! Data de Previsão de Entrega precisa ser maior ou igual a Data de Emissão. Por favor verifique.");
    // The server's time of day counts and the fraction is dropped: a forecast for the 20th at
    // midnight, seen on the 10th at 18:00, is 9.25 days away and is stored as 9.
    const double dias = std::fabs(field("PREVISAO_ENTREGA").AsDateTime() - U_DUVKA7::DataServidor());
    field("PRAZO_ENTREGA").SetAsInteger(static_cast<std::int64_t>(std::trunc(dias)));
  }
  // Null and 0 mean that no place was given and pass. The description is cleared before the
  // refusal because nothing after Recusa is executed.
  if (!field("SEQUENCIAL_LOCAL_ENTREGA").IsNull() && field("SEQUENCIAL_LOCAL_ENTREGA").AsFloat() > 0 &&
      U_DUVKA7::BuscaValor("DUVKA_MAT.LOCAL_ENTREGA", "SEQUENCIAL_LOCAL_ENTREGA", "SEQUENCIAL_LOCAL_ENTREGA", "",
                           field("SEQUENCIAL_LOCAL_ENTREGA").Value())
          .IsNull()) {
    field("LOCAL_ENTREGA").Clear();
    Recusa("ATENÇÃO! Local de Entrega não localizado. Por favor verifique.");
  }
}

// COUNT returns a row even for an order without items, so the field can be read without testing
// for an empty result.
bool TF_OrdemCompraDireta::possuiItens(double anoOrdemCompra, double numeroOrdemCompra) {
  dataset::Query query(&data::SecondConnectionSession(), "Q_PossuiItens");
  query.SQL.SetText(
      "SELECT COUNT(*) QTDE FROM DUVKA_MAT.ITEM_COMPRA\n"
      " WHERE ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA AND NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA");
  query.ParamByName("ANO_ORDEM_COMPRA").SetAsFloat(anoOrdemCompra);
  query.ParamByName("NUMERO_ORDEM_COMPRA").SetAsFloat(numeroOrdemCompra);
  query.Open();
  return query.FieldByName("QTDE").AsInteger() > 0;
}

// Only ticking is checked; clearing a tick is free. Later tests overwrite the earlier message, so
// a "Pendente" order with neither forecast nor items shows only the message about items.
void TF_OrdemCompraDireta::cxGridPrincipalDBTVSELECIONADOPropertiesValidate(dataset::Field& Sender) {
  if (Sender.AsString() != "1") return;
  dataset::DataSet& orders = Sender.GetDataSet();
  QString erro;
  const std::string situacao = orders.FieldByName("SITUACAO_COMPRA").AsString();
  for (const char* naoSelecionavel : kSituacoesNaoSelecionaveis) {
    if (situacao == naoSelecionavel)
      erro = QString::fromStdString("OPERAÇÃO NÃO PERMITIDA! Não é permitido selecionar uma Ordem de Compra com a situação " +
                                    situacao + ". Por favor verifique!");
  }
  if (!DataPreenchida(orders.FieldByName("PREVISAO_ENTREGA"))) erro = kMensagemPrevisao;
  if (!possuiItens(orders.FieldByName("ANO_ORDEM_COMPRA").AsFloat(), orders.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat()))
    erro = kMensagemItens;
  if (!erro.isEmpty()) Recusa(erro);
}

// The rules of the tick validation applied to the current row, but answered with false instead of
// a message, so that a bulk change can pass over unsuitable orders.
bool TF_OrdemCompraDireta::Elegivel() {
  const std::string situacao = MainTable.FieldByName("SITUACAO_COMPRA").AsString();
  for (const char* naoSelecionavel : kSituacoesNaoSelecionaveis)
    if (situacao == naoSelecionavel) return false;
  return DataPreenchida(MainTable.FieldByName("PREVISAO_ENTREGA")) &&
         possuiItens(MainTable.FieldByName("ANO_ORDEM_COMPRA").AsFloat(),
                     MainTable.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat());
}

// Applies a change to the eligible rows shown in the grid and posts them one by one. The caller's
// skip test runs first, which spares rows already right the item query in Elegivel.
void TF_OrdemCompraDireta::ForEachEligible(const std::function<void()>& change, const std::function<bool()>& skip) {
  if (!MainTable.Active()) return;
  MainTable.DisableControls();
  const int recNo = MainTable.RecNo();
  selecting_ = true;
  try {
    ui::DataSetModel* shown = cxGridPrincipal->Model();
    // Everything is fetched first, otherwise rowCount would cover only the rows loaded so far.
    shown->FetchAll();
    // Bookmarks are collected before any row is touched, since posting could shift the grid's rows
    // during the walk. Group rows hold no order and are left out.
    std::vector<dataset::Bookmark> rows;
    for (int row = 0; row < shown->rowCount(); ++row)
      if (!shown->IsGroupRow(row)) rows.push_back(shown->BookmarkOf(row));
    for (const dataset::Bookmark& row : rows) {
      MainTable.GotoBookmark(row);
      if (skip() || !Elegivel()) continue;
      MainTable.Edit();
      change();
      MainTable.Post();
    }
  } catch (...) {
    // The flag, the position and the controls must be restored here too: a flag left on would stop
    // single ticks from being posted, and the grid would stay frozen. Rows posted before the
    // failure keep their change.
    selecting_ = false;
    MainTable.SetRecNo(recNo);
    MainTable.EnableControls();
    throw;
  }
  selecting_ = false;
  MainTable.SetRecNo(recNo);
  MainTable.EnableControls();
}

void TF_OrdemCompraDireta::SelecionaTodos(int selecao) {
  dataset::Field& selecionado = MainTable.FieldByName("SELECIONADO");
  // Rows that already hold the wanted value are skipped, so they are neither edited nor posted.
  ForEachEligible([&] { selecionado.SetAsInteger(selecao); },
                  [&] { return selecionado.AsString() == std::to_string(selecao); });
}

void TF_OrdemCompraDireta::InverterSelecao() {
  dataset::Field& selecionado = MainTable.FieldByName("SELECIONADO");
  // Nothing is skipped, as every eligible row changes: ticks 1, 0, 1 become 0, 1, 0.
  ForEachEligible([&] { selecionado.SetAsInteger(selecionado.AsString() == "1" ? 0 : 1); }, [] { return false; });
}

void TF_OrdemCompraDireta::b_SelecionarTodosClick() { SelecionaTodos(1); }

void TF_OrdemCompraDireta::b_DesmarcarTodosClick() { SelecionaTodos(0); }

void TF_OrdemCompraDireta::b_InverterSelecaoClick() { InverterSelecao(); }

// Walks the whole dataset, not just the rows the grid shows, adding 1 for a ticked row, and then
// returns to the row the user was on.
int TF_OrdemCompraDireta::QuantidadeSelecionadas() {
  int selecionadas = 0;
  if (!MainTable.Active() || MainTable.IsEmpty()) return 0;
  const dataset::Bookmark atual = MainTable.GetBookmark();
  MainTable.DisableControls();
  for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
    selecionadas += MainTable.FieldByName("SELECIONADO").AsString() == "1";
  MainTable.GotoBookmark(atual);
  MainTable.EnableControls();
  return selecionadas;
}

// Puts the numbers of the ticked orders in list 20 and their years in list 21. Both are emptied
// first, or orders from an earlier sending would remain.
void TF_OrdemCompraDireta::CarregaSelecionadas() {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  MainTable.DisableControls();
  const dataset::Bookmark atual = MainTable.GetBookmark();
  try {
    U_DUVKA7::LimpaClausulaIn(20);
    U_DUVKA7::LimpaClausulaIn(21);
    for (MainTable.First(); !MainTable.Eof(); MainTable.Next()) {
      if (MainTable.FieldByName("SELECIONADO").AsString() != "1") continue;
      U_DUVKA7::InsereClausulaIn(20, Variant::Float(MainTable.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat()));
      U_DUVKA7::InsereClausulaIn(21, Variant::Float(MainTable.FieldByName("ANO_ORDEM_COMPRA").AsFloat()));
    }
  } catch (...) {
    MainTable.GotoBookmark(atual);
    MainTable.EnableControls();
    throw;
  }
  MainTable.GotoBookmark(atual);
  MainTable.EnableControls();
}

void TF_OrdemCompraDireta::btnEnviarOrdemCompraClick() {
  if (QuantidadeSelecionadas() == 0)
    Recusa("OPERAÇÃO NÃO PERMITIDA! É obrigatório é necessário Selecionar uma Ordem de Compra. Por favor verifique.");
  if (!DataPreenchida(MainTable.FieldByName("PREVISAO_ENTREGA"))) Recusa(kMensagemPrevisao);
  if (!possuiItens(MainTable.FieldByName("ANO_ORDEM_COMPRA").AsFloat(),
                   MainTable.FieldByName("NUMERO_ORDEM_COMPRA").AsFloat()))
    Recusa(kMensagemItens);
  const std::unique_ptr<TF_OrdemCompraDiretaEnviar> enviar = std::make_unique<TF_OrdemCompraDiretaEnviar>(this);
  F_OrdemCompraDiretaEnviar = enviar.get();
  // The lists are filled before the supplier query opens, and the Close makes sure it really runs
  // again with the present selection. The dialog lives until the end of this method, after the
  // modal loop.
  CarregaSelecionadas();
  enviar->Q_FornecedorGrid.Close();
  enviar->Q_FornecedorGrid.Open();
  enviar->ShowModal();
}

// The dialog is handed MainTable itself, not a copy, so the insert and post handlers set in Build
// also govern what it does there.
void TF_OrdemCompraDireta::B_NovoClick() { detalhe_->NovoRegistro(MainTable); }

void TF_OrdemCompraDireta::B_AlteraClick() { detalhe_->AlteraRegistro(MainTable); }

void TF_OrdemCompraDireta::B_ExcluiClick() { detalhe_->ExcluiRegistro(MainTable, true, 0); }

void TF_OrdemCompraDireta::B_PrintClick() { PrintGrid.Preview(); }

}  // namespace duvka::exportorder
