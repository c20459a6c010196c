// The server routines answer the library's helper queries on the demo plant:
// server date, company, rights, permitted companies, error texts, accounting
// inconsistencies and the lookups the layouts call.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ServerFixture.h"
#include "platform/server/AccountingInconsistencies.h"
#include "platform/sql/OracleError.h"

namespace duvka {
namespace {

using sql::Value;

// Shorthand for the shared demo server. The connections differ in user and company but work on one
// database, so rows a test writes go into the same copy the others use.
std::unique_ptr<sql::Connection> Connect(const std::string& user = "DUVKA", int company = 1) {
  return test::DemoServer::Instance().Connect(user, company);
}

// Exact equality is possible because the fixture gave the database DemoNow as its clock, so
// SYSDATE does not move between the query and the comparison.
TEST(ServerRoutines, ServerDateIsTheServerClock) {
  auto conn = Connect();
  sql::Cursor row = conn->Query("SELECT SYSDATE \"Data\" FROM DUAL");
  ASSERT_TRUE(row.Next());
  EXPECT_DOUBLE_EQ(row["Data"].AsDate(), test::DemoNow());
}

// Both connections are open before either is read. If the company were held by the database
// instead of the session, the second SET_EMPRESA would overwrite the first and head would answer
// 2.
TEST(ServerRoutines, CompanyIsKeptPerConnection) {
  auto head = Connect("DUVKA", 1);
  auto branch = Connect("DUVKA", 2);
  const char* current = "select DUVKA.PKG_DUVKA.Get_Empresa EMPRESA from dual";
  EXPECT_EQ(head->QueryValue(current).AsInteger(), 1);
  EXPECT_EQ(branch->QueryValue(current).AsInteger(), 2);
  // Opened directly and not through DemoServer::Connect, so SET_EMPRESA has not run here and the
  // company must be null, not a default such as 1.
  sql::Connection fresh(test::DemoServer::Instance().Db());
  EXPECT_TRUE(fresh.QueryValue(current).IsNull());
}

// A right is stored as a prohibition: 1 forbids the action and 0 allows it. OPERADOR, with 0, 0,
// 1, may insert and update but not delete.
TEST(ServerRoutines, RightsComeFromTheUsersRightsRow) {
  struct Case {
    const char* user;
    int noInsert, noUpdate, noDelete;
  };
  for (const Case& c : {Case{"DUVKA", 0, 0, 0}, Case{"OPERADOR", 0, 0, 1}, Case{"CONSULTA", 1, 1, 1},
                        Case{"NINGUEM", 0, 0, 0}}) {
    auto conn = Connect(c.user);
    sql::Cursor row = conn->Query(
        "SELECT NVL(duvka.pkg_duvka.get_NO_INSERT,0) NO_INSERT, NVL(duvka.pkg_duvka.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(duvka.pkg_duvka.get_NO_DELETE,0) NO_DELETE from DUAL");
    ASSERT_TRUE(row.Next());
    EXPECT_EQ(row["NO_INSERT"].AsInteger(), c.noInsert) << c.user;
    EXPECT_EQ(row["NO_UPDATE"].AsInteger(), c.noUpdate) << c.user;
    EXPECT_EQ(row["NO_DELETE"].AsInteger(), c.noDelete) << c.user;
  }
  // The query above wraps the functions in NVL, which makes NINGUEM look like DUVKA with three
  // zeros. The bare call shows the difference: with no rights to report the function returns null,
  // and it is the caller's NVL that turns this into 0.
  EXPECT_TRUE(Connect("NINGUEM")->QueryValue("SELECT duvka.pkg_duvka.get_NO_DELETE FROM DUAL").IsNull());
}

// Collects the first column of the result. The set makes the comparison independent of row order,
// as the statements have no ORDER BY.
std::set<std::int64_t> PermittedCompanies(sql::Connection& conn, const char* statement) {
  std::set<std::int64_t> companies;
  for (sql::Cursor rows = conn.Query(statement); rows.Next();) companies.insert(rows[0].AsInteger());
  return companies;
}

// The permission rule can be reached in two ways, by a function called for a company code and by a
// view used as a subquery. Both must give the same companies for the same user, so a change to one
// has to be carried over to the other.
TEST(ServerRoutines, UsersSeeTheirPermittedCompanies) {
  const char* byFunction =
      "select codigo_empresa from duvka_fis.empresa where duvka.permissao_empresa(empresa.codigo_empresa) = 1";
  const char* byView = "SELECT E.CODIGO_EMPRESA FROM DUVKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN "
                       "(SELECT CODIGO_EMPRESA FROM DUVKA.EMPRESAS_PERMITIDAS)";
  auto admin = Connect("DUVKA");
  auto operador = Connect("OPERADOR");
  auto stranger = Connect("NINGUEM");
  EXPECT_EQ(PermittedCompanies(*admin, byFunction), (std::set<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(PermittedCompanies(*operador, byFunction), (std::set<std::int64_t>{1}));
  // A user with no permissions gets an empty list, not an error and not the full list.
  EXPECT_TRUE(PermittedCompanies(*stranger, byFunction).empty());
  EXPECT_EQ(PermittedCompanies(*admin, byView), (std::set<std::int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(PermittedCompanies(*operador, byView), (std::set<std::int64_t>{1}));
}

// Messages with variable parts, such as the constraint name in ORA-00001 or the column and sizes
// in ORA-12899, still map to one fixed sentence. ORA-20001 carries its meaning in the text after
// the code, and the trailing ORA-06512 line must not get in the way. The last two cases have no
// translation, one with a code and one without, and come back unchanged.
TEST(ServerRoutines, ErrorMessagesTranslateByTextThenByCode) {
  struct Case {
    const char* raised;
    const char* shown;
  };
  auto conn = Connect();
  for (const Case& c : {
           Case{"ORA-00001: unique constraint (DUVKA_VEN.PK_PEDIDO) violated",
                "Registro já cadastrado. Por favor verifique."},
           Case{"ORA-20001: PEDIDO BLOQUEADO\nORA-06512: at line 4",
                "OPERAÇÃO NÃO PERMITIDA! O pedido está bloqueado pelo financeiro."},
           Case{"ORA-02292: integrity constraint violated - child record found",
                "Registro possui movimentação e não pode ser excluído."},
           Case{"ORA-01653: unable to extend table: database or disk is full (database or disk is full)",
                "O disco do banco de dados está cheio: nada foi gravado. Avise o responsável pelo sistema."},
           Case{"ORA-12899: value too large for column \"DUVKA_VEN\".\"ORDEM_VENDA\".\"DESCRICAO\" (actual: 3006, maximum: 200)",
                "Texto maior que o permitido para o campo. Por favor verifique."},
           Case{"ORA-01861: literal does not match format string", "Data ou hora inválida. Por favor verifique."},
           Case{"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
           Case{"Access violation at address 0000", "Access violation at address 0000"},
       }) {
    // The raised text is bound as parameter 1 and not pasted into the statement, so its quotes and
    // line breaks need no escaping.
    EXPECT_EQ(conn->QueryValue("select duvka.pkg_erro.mensagem_erro(:1) mensagem from dual",
                               {{"1", Value::Text(c.raised)}})
                  .AsText(),
              c.shown);
  }
}

// Entries are queued on the session object, and grava_inconsistencia then makes them readable as
// rows. The second connection stays at 0 throughout, which shows that neither the queue nor the
// rows are shared.
TEST(ServerRoutines, AccountingInconsistenciesStayInTheirSession) {
  auto mine = Connect();
  auto other = Connect();
  server::QueueAccountingInconsistency(mine->GetSession(), {1, "NF 15001/1", "NF", "NOTA 15001", "CONTA CONTABIL NAO INFORMADA"});
  server::QueueAccountingInconsistency(mine->GetSession(), {2, "NF 15002/1", "NF", "NOTA 15002", "CENTRO DE CUSTO INVALIDO"});
  mine->Execute("BEGIN\n  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;\nEND;");
  const char* count = "SELECT COUNT(*) FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO";
  EXPECT_EQ(mine->QueryValue(count).AsInteger(), 2);
  EXPECT_EQ(other->QueryValue(count).AsInteger(), 0);
  EXPECT_EQ(mine->QueryValue("SELECT CODIGO_EMPRESA || ' ' || CHAVE || ' ' || ESPECIE || ' ' || DESCRICAO_ERRO "
                             "FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE DOCUMENTO = 'NOTA 15002'")
                .AsText(),
            "2 NF 15002/1 NF CENTRO DE CUSTO INVALIDO");
  // Clearing takes two steps: zera_inconsistencia for the package's entries and DELETE for the
  // rows.
  mine->Execute("BEGIN\n  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;\n"
                "  DELETE DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO;\nEND;");
  EXPECT_EQ(mine->QueryValue(count).AsInteger(), 0);
  // Running grava_inconsistencia once more proves that the queue is empty too. An entry left in it
  // would reappear here as a row.
  mine->Execute("BEGIN DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
  EXPECT_EQ(mine->QueryValue(count).AsInteger(), 0);
}

TEST(ServerRoutines, NationalLanguageSettingsAreThePlants) {
  // DemoServer::Connect would already have run SET_NLS_PARAMETERS, so this connection is opened
  // directly. It starts with the two separators the other way round, so the procedure has to
  // change both for the test to pass.
  sql::Connection conn(test::DemoServer::Instance().Db());
  conn.GetSession().nls = sql::NlsSettings{.decimal = '.', .group = ','};
  conn.Execute("BEGIN DUVKA.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(conn.GetSession().nls.decimal, ',');
  EXPECT_EQ(conn.GetSession().nls.group, '.');
}

// An unknown key answers null, for the equipment, the order and the index alike. The index value
// depends on the day: 23:00 on 2 March gives 5.1234, 5 March gives 5.1702, and 1 March has no
// value at all.
TEST(ServerRoutines, LookupsAnswerFromTheDemoPlant) {
  auto conn = Connect();
  EXPECT_EQ(conn->QueryValue("SELECT DUVKA_FRO.DESCRICAO_EQUIPAMENTO(10) FROM DUAL").AsText(),
            "CAMINHAO FRIGORIFICO TRUCK");
  EXPECT_TRUE(conn->QueryValue("SELECT DUVKA_FRO.DESCRICAO_EQUIPAMENTO(999) FROM DUAL").IsNull());
  EXPECT_EQ(conn->QueryValue("SELECT duvka_ven.notas_pedido(1001) FROM DUAL").AsText(), "15001");
  EXPECT_EQ(conn->QueryValue("SELECT duvka_ven.notas_pedido(1002) FROM DUAL").AsText(), "15002");
  EXPECT_TRUE(conn->QueryValue("SELECT duvka_ven.notas_pedido(9999) FROM DUAL").IsNull());
  EXPECT_DOUBLE_EQ(conn->QueryValue("SELECT DUVKA_FIN.VALOR_INDICE(2, TO_DATE('05/03/2026', 'DD/MM/YYYY')) FROM DUAL")
                       .AsFloat(),
                   5.1702);
  EXPECT_DOUBLE_EQ(conn->QueryValue("SELECT DUVKA_FIN.VALOR_INDICE(2, TO_DATE('02/03/2026 23:00', "
                                    "'DD/MM/YYYY HH24:MI')) FROM DUAL")
                       .AsFloat(),
                   5.1234);
  EXPECT_TRUE(
      conn->QueryValue("SELECT DUVKA_FIN.VALOR_INDICE(2, TO_DATE('01/03/2026', 'DD/MM/YYYY')) FROM DUAL").IsNull());
}

TEST(ServerRoutines, PurchaseReportAndLabelFunctions) {
  auto conn = Connect();
  conn->Execute("INSERT INTO DUVKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES ('M-01', 'CAIXA PAPELAO 20KG')");
  conn->Execute("INSERT INTO DUVKA_MAT.ORDEM_COMPRA (SEQUENCIAL_ORDEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (15, 2026, 15)");
  // The terms go in as 60, 30, 90 and are expected back as 30/60/90 DIAS, so the function must
  // order them itself and not rely on the order of insertion.
  for (int dias : {60, 30, 90}) {
    conn->Execute("INSERT INTO DUVKA_MAT.PAGAMENTO_ORDEM (ID_PAGAMENTO_ORDEM, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIAS) "
                  "VALUES (:ID, 2026, 15, :DIAS)",
                  {{"ID", Value::Integer(dias)}, {"DIAS", Value::Integer(dias)}});
  }
  struct Case {
    const char* call;
    const char* answer;
  };
  // FORMATA_CNPJ puts in its punctuation for the full 14 digits, while the short 123 comes back as
  // it was given.
  for (const Case& c : {Case{"DUVKA.FORMATA_CNPJ('00000000000191')", "00.000.000/0001-91"},
                        Case{"DUVKA.FORMATA_CNPJ('123')", "123"},
                        Case{"DUVKA_MAT.NOME_MATERIAL('M-01', 70)", "CAIXA PAPELAO 20KG"},
                        Case{"DUVKA_MAT.F_CONDICAO_PAGAMENTO(2026, 15)", "30/60/90 DIAS"},
                        Case{"DUVKA_VEN.PESO_BRUTO_PRODUTO(1, 20, 12)", "20.85"}}) {
    EXPECT_EQ(conn->QueryValue(std::string("SELECT ") + c.call + " FROM DUAL").AsText(), c.answer) << c.call;
  }
  // Order 16 is given no payment rows here. The answer is null and not a bare DIAS with no numbers
  // before it.
  EXPECT_TRUE(conn->QueryValue("SELECT DUVKA_MAT.F_CONDICAO_PAGAMENTO(2026, 16) FROM DUAL").IsNull());
}

TEST(ServerRoutines, BillingDateOfEachCompany) {
  auto conn = Connect();
  // The check inside is an EXPECT because the fatal ASSERT macros return without a value and
  // cannot be used in a function that returns one.
  auto billingDate = [&](int company) {
    sql::Cursor row = conn->Query("SELECT Duvka_ven.pkg_nota_saida.data_faturamento(" + std::to_string(company) +
                                  ") Data_Faturamento   FROM dual ");
    EXPECT_TRUE(row.Next());
    return row["Data_Faturamento"];
  };
  // The dates are whole days: company 1 gets 3 March at midnight although the fixed clock stands
  // at 15:45. Company 2 is one day ahead, so the date belongs to the company and is not simply
  // today. An unknown company still yields a row, holding null.
  EXPECT_DOUBLE_EQ(billingDate(1).AsDate(), sql::DateFromParts(2026, 3, 3));
  EXPECT_DOUBLE_EQ(billingDate(2).AsDate(), sql::DateFromParts(2026, 3, 4));
  EXPECT_TRUE(billingDate(99).IsNull());
}

// The function takes one argument elsewhere in these tests. A surplus argument must raise an error
// and not be silently dropped.
TEST(ServerRoutines, WrongNumberOfArgumentsIsRefused) {
  auto conn = Connect();
  EXPECT_THROW(conn->QueryValue("SELECT DUVKA_FRO.DESCRICAO_EQUIPAMENTO(1, 2) FROM DUAL"), sql::OracleError);
}

}  // namespace
}  // namespace duvka
