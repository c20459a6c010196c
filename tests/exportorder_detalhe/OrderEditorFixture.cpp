/*
 * Runs the order editor against a test database with the datasets its host screen would supply.
 * Construction sets the error hook and the library module and then logs in; LogIn builds the
 * connection, the datasets, their sources, the search and, last, the editor that refers to them. A
 * test then calls OpenOrders to fetch a company's orders and Alter or New to run its steps while
 * the editor is shown. Execute works on the session's connection and Read on one of its own.
 * Teardown goes the other way, from the editor down to the connection handle.
 */
#include "OrderEditorFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/ui/application/Application.h"
#include "support/AnsweringUser.h"
#include "ui/Modal.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// The order rows as the list reads them, with the descriptions the editor shows.
constexpr const char* kOrders = R"(SELECT O.ID_ORDEM_VENDA, O.CODIGO_EMPRESA, O.DESCRICAO, O.NUMERO_REFERENCIA_FRIGORIFICO,
       O.NUMERO_REFERENCIA_CLIENTE, O.CODIGO_CLIENTE, O.CODIGO_CONSIGNATARIO, O.TIPO_CONSIGNATARIO, O.CODIGO_NOTIFICADO,
       O.PAIS_DESTINO, O.PORTO_DESTINO, O.ID_INCOTERMS, O.SHIPPING_MARKS, O.ID_FORMA_PAGAMENTO_EXPORTACAO, O.CODIGO_MOEDA,
       O.CODIGO_AGENTE, O.PERCENTUAL_COMISSAO, O.TIPO_COMISSAO, O.DADOS_BANCO, O.CODIGO_DESPACHANTE, O.CODIGO_BANCO,
       O.OBSERVACAO, O.BANCO_EXTERIOR, O.BANCO_CO_RESPONSAVEL, O.OBSERVACAO_INCOTERMS, O.VALOR_ADIANTAMENTO,
       O.ENDERECO_CLIENTE, O.ENDERECO_NOTIFICADO, O.ENDERECO_CONSIGNATARIO, O.ID_DESTINO_ABATE, O.BANCO_BRASIL,
       O.DATA_CONCLUSAO_EXPEDICAO, O.SHIPPER_BL, O.USUARIO_CRIACAO, O.EXIGENCIA, O.REQUER_INSPECAO, O.OBSERVACAO_EXIGENCIA, O.SHIP_ANO_INICIO,
       O.SHIP_SEMANA_INICIO, O.SHIP_ANO_FINAL, O.SHIP_SEMANA_FINAL, O.ID_PROFORMA, O.CATEGORIA, O.MARCA,
       O.TIPO_EXPORTACAO_OSGT, O.PRE_PAGAMENTO, O.ID_IDIOMA, O.TIPO, O.CODIGO_COMPRADOR,
       C.razao_social razao_social_cliente, N.razao_social razao_social_consignatario,
       T.razao_social razao_social_notificado, P.codigo_pais, P.descricao descricao_pais, R.descricao descricao_porto,
       I.codigo_incoterms, I.descricao descricao_incoterms, F.codigo_forma_pagamento,
       F.descricao descricao_forma_pagamento, M.descricao descricao_moeda, M.cifra cifra_moeda,
       A.razao_social razao_social_agente, D.razao_social razao_social_despachante, B.nome nome_banco,
       DEST.descricao descricao_destino_abate, E.nome_fantasia,
       decode(O.data_conclusao_expedicao, null, null, O.usuario_conclusao_expedicao || ' - ' ||
              to_char(O.data_conclusao_expedicao, 'DD/MM/YYYY HH24:MI:SS')) fechamento,
       PF.numero_proforma, PF.importador importador_proforma, IDIOMA.descricao descricao_idioma,
       DEST.exige_controle_contra_marca, DEST.volume_maximo_contra_marca quantidade_maxima_volume,
       DEST.peso_maximo_contra_marca quantidade_maxima_peso, COMPRADOR.nome nome_comprador,
       CB.numero_contrato numero_contrato_preferencia, CB.codigo_banco codigo_banco_preferencia,
       CBB.nome nome_banco_preferencia,
       (SELECT IG.cifra FROM duvka.config_duvka G, duvka_fin.indice IG
         WHERE IG.codigo_indice = G.moeda_nacional) cifra_moeda_nacional
  FROM duvka_ven.ordem_venda O, duvka_fin.cliente C, duvka_fin.cliente N, duvka_fin.cliente T, duvka_fis.pais P,
       duvka_ven.porto R, duvka_ven.incoterms I, duvka_ven.forma_pagamento_exportacao F, duvka_fin.indice M,
       duvka_fin.representante A, duvka_mat.fornecedor D, duvka_fin.banco B, duvka_pec.destino_abate DEST,
       duvka_fis.empresa E, duvka_ven.proforma PF, duvka_pcp.idioma IDIOMA, duvka_ven.entidade COMPRADOR,
       duvka_fin.contrato_cambio CB, duvka_fin.banco CBB
 WHERE C.codigo_cliente (+) = O.codigo_cliente
   AND N.codigo_cliente (+) = O.codigo_consignatario
   AND T.codigo_cliente (+) = O.codigo_notificado
   AND P.id_pais (+) = O.pais_destino
   AND R.sequencial_porto (+) = O.porto_destino
   AND I.id_incoterms (+) = O.id_incoterms
   AND F.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao
   AND M.codigo_indice (+) = O.codigo_moeda
   AND A.codigo_representante (+) = O.codigo_agente
   AND D.codigo_fornecedor (+) = O.codigo_despachante
   AND B.codigo_banco (+) = O.codigo_banco
   AND DEST.id_destino_abate (+) = O.id_destino_abate
   AND E.codigo_empresa = O.codigo_empresa
   AND PF.id_proforma (+) = O.id_proforma
   AND IDIOMA.id_idioma (+) = O.id_idioma
   AND COMPRADOR.id_entidade (+) = O.codigo_comprador
   AND CB.id_contrato_cambio (+) = O.id_contrato_cambio_preferencia
   AND CBB.codigo_banco (+) = CB.codigo_banco
   AND O.codigo_empresa = :codigo_empresa
 ORDER BY O.id_ordem_venda DESC)";

// The query above also returns joined descriptions, which have no column in the order table. Both
// write statements are built from this list, so an edited field reaches the database only if it is
// named here.
constexpr const char* kStoredColumns[] = {
    "ID_ORDEM_VENDA", "CODIGO_EMPRESA", "DESCRICAO", "CODIGO_CLIENTE", "CODIGO_CONSIGNATARIO", "TIPO_CONSIGNATARIO",
    "CODIGO_NOTIFICADO", "PAIS_DESTINO", "PORTO_DESTINO", "CODIGO_MOEDA", "CODIGO_AGENTE", "PERCENTUAL_COMISSAO",
    "TIPO_COMISSAO", "CODIGO_DESPACHANTE", "CODIGO_BANCO", "BANCO_EXTERIOR", "BANCO_CO_RESPONSAVEL", "ENDERECO_CLIENTE",
    "ENDERECO_NOTIFICADO", "ENDERECO_CONSIGNATARIO", "ID_DESTINO_ABATE", "BANCO_BRASIL", "USUARIO_CRIACAO",
    "EXIGENCIA", "ID_PROFORMA", "CATEGORIA", "MARCA", "PRE_PAGAMENTO", "ID_IDIOMA", "TIPO", "CODIGO_COMPRADOR",
    "VALOR_ADIANTAMENTO", "OBSERVACAO_EXIGENCIA"};

// Builds both statements in one pass: the update is returned and the insert comes back through
// `insert`. The first two columns give "SET ID_ORDEM_VENDA = :ID_ORDEM_VENDA, CODIGO_EMPRESA =
// :CODIGO_EMPRESA" in one and "(ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (:ID_ORDEM_VENDA,
// :CODIGO_EMPRESA)" in the other.
std::string UpdateStatements(std::string& insert) {
  std::string set, columns, values;
  for (const char* column : kStoredColumns) {
    // `set` is empty only for the first column, so the three lists get their commas at the same
    // places.
    const std::string comma = set.empty() ? "" : ", ";
    set += comma + column + " = :" + column;
    columns += comma + column;
    values += comma + ":" + column;
  }
  insert = "INSERT INTO DUVKA_VEN.ORDEM_VENDA (" + columns + ") VALUES (" + values + ")";
  // The OLD_ parameter carries the key as it was before the edit, which is needed because the key
  // is itself among the columns being set.
  return "UPDATE DUVKA_VEN.ORDEM_VENDA SET " + set + " WHERE ID_ORDEM_VENDA = :OLD_ID_ORDEM_VENDA";
}

}  // namespace

OrderEditorTest::OrderEditorTest() {
  // An error no test expects fails the test; tests that expect one set their own hook.
  ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });
  // Has to exist before LogIn, which hands the new connection to its Database1.
  data::DataModule_Library = new data::TDataModule_Library;
  LogIn("DUVKA");
}

// What the editor and its sources use goes before what they use it on.
void OrderEditorTest::DemoUserSession() {
  // Needs the module the base constructor makes, so a derived fixture can call this from its own
  // constructor.
  data::TDatabase& database1 = data::DataModule_Library->Database1;
  database1.SetParamValue("USER NAME", "DUVKA");
  database1.SetParamValue("PASSWORD", duvka::test::InstallationServer::kUsersPassword);
  database1.SetParamValue("DEFAULT COMPANY", "1");
}

// The editor goes first, since it was built on references to the three sources. The global search
// pointer is cleared before its object is destroyed, so it never points at a dead form. The
// datasets stay: LogIn resets them after this call.
void OrderEditorTest::ReleaseScreens() {
  editor.reset();
  forms::F_PesquisaGlobal5 = nullptr;
  search.reset();
  DS_MainTable.reset();
  DS_Empresa.reset();
  dsSemanas.reset();
}

OrderEditorTest::~OrderEditorTest() {
  ReleaseScreens();
  // The handle was only lent to the module; the connection itself belongs to `session`, so it is
  // taken back before the module is deleted.
  data::DataModule_Library->Database1.SetHandle(nullptr);
  delete data::DataModule_Library;
  data::DataModule_Library = nullptr;
}

// May be called again to change the user in the middle of a test. Everything bound to the old
// connection is released first, and what the test had opened has to be opened again with
// OpenOrders.
void OrderEditorTest::LogIn(const char* user) {
  ReleaseScreens();
  MainTable.reset();
  Q_Empresa.reset();
  cdsSemanas.reset();
  auto next = std::make_unique<sql::Connection>(server.Db(), user);
  // The role is enabled before any dataset uses the connection, so that their statements run with
  // its rights.
  next->Execute("SET ROLE DUVKA_USER IDENTIFIED BY :CREDENTIAL",
                {{"CREDENTIAL", sql::Value::Text(duvka::test::InstallationServer::kRoleCredential)}});
  data::DataModule_Library->Database1.SetHandle(next.get());
  MainTable = std::make_unique<dataset::Query>(next.get(), "MainTable");
  MainTable->SQL.SetText(kOrders);
  // Posted rows stay in memory until they are applied through UPD_MainTable. This is why
  // UpdatesPending can be true and why Leave can still drop a posted change.
  MainTable->CachedUpdates = true;
  UPD_MainTable = std::make_unique<dataset::UpdateSQL>();
  std::string insert;
  UPD_MainTable->ModifySQL.SetText(UpdateStatements(insert));
  UPD_MainTable->InsertSQL.SetText(insert);
  UPD_MainTable->DeleteSQL.SetText("DELETE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :OLD_ID_ORDEM_VENDA");
  MainTable->UpdateObject = UPD_MainTable.get();
  // Gives a new order its key, company and defaults. It reads Q_Empresa, so OpenOrders must have
  // run, and it uses the editor, which exists by the time a row can be inserted although it is
  // created further down.
  MainTable->AfterInsert = [this](dataset::DataSet& order) {
    order.FieldByName("ID_ORDEM_VENDA").SetAsFloat(data::U_DUVKA::ProximoSequencial("duvka_ven.sq_ordem_venda"));
    order.FieldByName("CODIGO_EMPRESA").SetValue(Q_Empresa->FieldByName("CODIGO_EMPRESA").Value());
    for (const auto& [field, value] : {std::pair{"TIPO_CONSIGNATARIO", "N"}, {"TIPO_COMISSAO", "G"},
                                       {"PRE_PAGAMENTO", "P"}, {"CATEGORIA", "C"}, {"TIPO", "ED"}})
      order.FieldByName(field).SetAsString(value);
    for (const char* field : {"PERCENTUAL_COMISSAO", "VALOR_ADIANTAMENTO", "EXIGENCIA"})
      order.FieldByName(field).SetAsInteger(0);
    order.FieldByName("USUARIO_CRIACAO").SetAsString(data::U_DUVKA::UsuarioBanco());
    // Comes last, so the editor resets its controls with the defaults already in the row.
    editor->reiniciaControlesTela();
  };
  // The list's header rules turn the typed country code into the stored key.
  MainTable->BeforePost = [](dataset::DataSet& order) {
    // Runs at every post and overwrites PAIS_DESTINO, so a test that wants another country has to
    // set CODIGO_PAIS; a key written directly would be lost.
    order.FieldByName("PAIS_DESTINO")
        .SetValue(data::U_DUVKA::BuscaValor("duvka_fis.pais", "id_pais", "codigo_pais", "",
                                            order.FieldByName("CODIGO_PAIS").Value()));
  };
  DS_MainTable = std::make_unique<ui::DataSource>(MainTable.get());

  Q_Empresa = std::make_unique<dataset::Query>(next.get(), "Q_Empresa");
  Q_Empresa->SQL.SetText(
      "SELECT codigo_empresa, razao_social, razao_social desc_empresa_faturamento, nome_fantasia FROM duvka_fis.empresa "
      "WHERE codigo_empresa = :codigo_empresa");
  DS_Empresa = std::make_unique<ui::DataSource>(Q_Empresa.get());

  // The weeks live in memory only: 52 rows, numbered 1 to 52 and padded to two digits, from "Week
  // 01" to "Week 52".
  cdsSemanas = std::make_unique<dataset::MemDataSet>("cdsSemanas");
  cdsSemanas->FieldDefs = {{"NUMERO_SEMANA", dataset::FieldType::Integer}, {"SEMANA", dataset::FieldType::String, 20}};
  cdsSemanas->CreateDataSet();
  for (int week = 1; week <= 52; ++week)
    cdsSemanas->AppendRecord({Variant::Integer(week), Variant::Text(QString::asprintf("Week %.2d", week).toStdString())});
  dsSemanas = std::make_unique<ui::DataSource>(cdsSemanas.get());

  search = std::make_unique<forms::TF_PesquisaGlobal5>(nullptr, next.get());
  forms::F_PesquisaGlobal5 = search.get();
  // Replacing `session` ends the former connection, by now free of datasets and screens. The move
  // comes after the last use of `next`, which is empty from here on.
  session = std::move(next);
  editor = std::make_unique<TF_OrdemVendaExportacaoDetalhe>(nullptr, *DS_MainTable, *DS_Empresa, *dsSemanas);
}

// Closes both queries before setting the company, so each reopens with the new value.
// OpenOrders(1, 700) reads the orders of company 1 and stands on order 700; an `order` of 0 skips
// the search for a row.
void OrderEditorTest::OpenOrders(int company, int order) {
  Q_Empresa->Close();
  Q_Empresa->ParamByName("codigo_empresa").SetAsInteger(company);
  Q_Empresa->Open();
  MainTable->Close();
  MainTable->ParamByName("codigo_empresa").SetAsInteger(company);
  MainTable->Open();
  if (order) {
    ASSERT_TRUE(MainTable->Locate("ID_ORDEM_VENDA", {Variant::Integer(order)}));
  }
}

// The steps are set up first because AlteraRegistro returns only after the editor has closed.
// Leave follows them, so a test that does not close the editor itself still ends.
void OrderEditorTest::Alter(std::function<void()> steps) {
  ui::test::WhenShown(editor.get(), [this, steps] {
    steps();
    Leave();
  });
  editor->AlteraRegistro(*MainTable);
}

// Same course as Alter, but on an inserted row, which AfterInsert fills before the steps see it.
void OrderEditorTest::New(std::function<void()> steps) {
  ui::test::WhenShown(editor.get(), [this, steps] {
    steps();
    Leave();
  });
  editor->NovoRegistro(*MainTable);
}

// A result that is already set counts as closing, even while the editor can still be seen.
bool OrderEditorTest::Closing() const { return !editor->isVisible() || editor->GetModalResult() != ui::mrNone; }

// What a test left unsaved is dropped, so closing asks nothing.
void OrderEditorTest::Leave() {
  if (Closing()) return;
  // Cancel drops only the row being edited; changes posted earlier are still cached and need
  // CancelUpdates after it.
  if (MainTable->State() != dataset::DataSetState::Browse) MainTable->Cancel();
  if (MainTable->UpdatesPending()) MainTable->CancelUpdates();
  // A row a test left typed in a grid of the editor is dropped as a person
  // drops it: "Não" to the close question.
  const duvka::test::AnsweringUser drop(duvka::test::AnsweringUser::Way::Button, "Não");
  editor->Close();
}

// Replaces the content of a line edit and moves on, so that whatever the editor does when the
// field is left has happened on return. `edit` must not be edtDescricao, since focus would then
// not leave it.
void OrderEditorTest::TypeAndLeave(QWidget* edit, const QString& text) {
  // A person's next action comes once the events under way were handled.
  QCoreApplication::processEvents();
  // An edit on a tab not shown is reached through its tabs.
  if (!edit->isVisible()) data::U_DUVKA::FocaControle(edit);
  edit->setFocus();
  // Only line edits are selected; in other controls the text is typed at the place where they
  // stand.
  if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
  // Typing nothing would leave the old value in place, so an empty text deletes the selection
  // instead.
  if (text.isEmpty())
    ui::test::PressKey(Qt::Key_Delete);
  else
    ui::test::TypeText(edit, text);
  editor->edtDescricao->setFocus();
}

// `open` blocks while the dialog is shown, so `steps` are set up before it. A dialog that the
// steps have already closed, or given a result, is left alone; otherwise it is closed here so that
// `open` can return. The dialog is held by reference and has to outlive the call.
void OrderEditorTest::InModal(ui::Form& dialog, const std::function<void()>& open, std::function<void()> steps) {
  ui::test::WhenShown(&dialog, [&dialog, steps] {
    steps();
    if (dialog.isVisible() && dialog.GetModalResult() == ui::mrNone) dialog.Close();
  });
  open();
}

// Opens a connection for this one query, so the answer comes from the database and not from rows
// held in the editor's datasets.
sql::Value OrderEditorTest::Read(const std::string& sql) {
  sql::Connection reader(server.Db());
  return reader.QueryValue(sql);
}

void OrderEditorTest::Execute(const std::string& sql) { session->Execute(sql); }

// Returns the path only if the file lies exactly one folder below PastaDocumentos, and an empty
// string otherwise. With a PastaDocumentos of "/docs/", "prog /docs/a/x.pdf" gives "/docs/a/x.pdf"
// for the name "x.pdf", while "/docs/x.pdf" is refused. PastaDocumentos must end in a slash to
// match, and spaces in the path are kept.
QString OrderEditorTest::OpenedFrom(const QString& opened, const QString& program, const QString& name) const {
  if (!opened.startsWith(program + " ")) return {};
  const QString path = opened.mid(program.size() + 1);
  const QFileInfo file(path);
  const QFileInfo ownFolder(file.path());
  const bool inOwnFolder = file.fileName() == name && ownFolder.path() + "/" == QString::fromStdString(editor->PastaDocumentos);
  return inOwnFolder ? path : QString();
}

// Clears the key and the number together, so neither still points to a proforma. Call it before
// OpenOrders, because rows already fetched keep the old values.
void OrderEditorTest::SemProforma(int order) {
  Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET ID_PROFORMA = NULL, NUMERO_PROFORMA = NULL WHERE ID_ORDEM_VENDA = " +
          std::to_string(order));
}

}  // namespace duvka::exportorder::test
