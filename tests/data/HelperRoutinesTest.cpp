// The helper routines of the main connection, on a host session adopted by Database1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <tuple>

#include "InstallationServer.h"
#include "platform/sql/OracleError.h"
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"

namespace duvka::data {
namespace {

using sql::Value;

// Each test runs on a fresh server with one host session for company 1. The U_DUVKA routines take
// no connection argument, so the fixture hands that session to the global DataModule_Library's
// Database1. The tests then read tables back through host_, which is the very session the routines
// work on.
class HelperRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    // DataServidor is compared with this exact moment, so the server clock has to stand still.
    server_.Db().SetClock([] { return sql::DateFromParts(2026, 3, 3, 15, 45, 12); });
    host_ = server_.HostSession(1);
    DataModule_Library = new TDataModule_Library;
    // Database1 gets a raw pointer while host_ keeps the ownership, so the session must outlive
    // the module.
    DataModule_Library->Database1.SetHandle(host_.get());
  }
  void TearDown() override {
    delete DataModule_Library;
    // The global is also set by other fixtures; a stale pointer would outlast the module deleted
    // here.
    DataModule_Library = nullptr;
  }
  std::int64_t RowsUnderKey(int key) {
    return host_->QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = :1", {{"1", Value::Integer(key)}})
        .AsInteger();
  }

  // Members are destroyed in reverse order, so host_ ends its session before server_ and its
  // database file go.
  test::InstallationServer server_;
  std::unique_ptr<sql::Connection> host_;
};

TEST_F(HelperRoutines, CompanyNames) {
  // Zero and negative codes stand for all companies, while an unknown positive code such as 77
  // gives an empty name.
  EXPECT_EQ(U_DUVKA::NomeEmpresa(0), "<Todas>");
  EXPECT_EQ(U_DUVKA::NomeEmpresa(-3), "<Todas>");
  EXPECT_EQ(U_DUVKA::NomeEmpresa(3), "EXEMPLO COMERCIAL EXPORTADORA LTDA");
  EXPECT_EQ(U_DUVKA::NomeEmpresa(77), "");
  // Company 2 belongs to 1; companies 1 and 3 are their own head; an unknown company gives 0
  // instead of an error.
  EXPECT_EQ(U_DUVKA::EmpresaMatriz(2), 1);
  EXPECT_EQ(U_DUVKA::EmpresaMatriz(1), 1);
  EXPECT_EQ(U_DUVKA::EmpresaMatriz(3), 3);
  EXPECT_EQ(U_DUVKA::EmpresaMatriz(77), 0);
  EXPECT_EQ(U_DUVKA::EntidadeAtiva(1), 1);
  EXPECT_EQ(U_DUVKA::EntidadeAtiva(999), 0);
}

TEST_F(HelperRoutines, BuscaValorReadsTheFirstColumnOfTheFirstRow) {
  // Two columns are asked for, yet the result is the value of NOME_FANTASIA alone.
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "NOME_FANTASIA, CIDADE", "CODIGO_EMPRESA", "", Value::Integer(3)),
            Value::Text("EXEMPLO TRADING"));
  // A null column, an extra condition that matches no row and a null key give the same null Value,
  // so a caller cannot tell these cases apart by the result.
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", "", Value::Integer(3)), Value());
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "UF = 'RO'", Value::Integer(3)),
            Value());
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", Value()), Value());
  // The table name is well formed and passes the name check, so the failure comes from the
  // database as an OracleError.
  EXPECT_THROW(U_DUVKA::BuscaValor("DUVKA_FIS.NADA", "X", "Y", "", Value::Integer(1)), sql::OracleError);
}

TEST_F(HelperRoutines, NamesThatAreNoIdentifiersAreRefusedBeforeAnyStatement) {
  const Value key = Value::Integer(1);
  // Turns a call's outcome into text: the message of an EDatabaseError, or "accepted" when the
  // call returns. An exception that is not an EDatabaseError escapes and fails the test, so a
  // statement failing in the database is not mistaken for a refusal.
  const auto refused = [](auto call) {
    try {
      call();
    } catch (const dataset::EDatabaseError& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
  EXPECT_EQ(refused([&] { U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA WHERE 1=1 --", "NOME", "CODIGO_EMPRESA", "", key); }),
            "Nome inválido para tabela: \"DUVKA_FIS.EMPRESA WHERE 1=1 --\"");
  // The column list may hold expressions, so it has its own check: a semicolon, either comment
  // opener, an unclosed quote and an empty list are turned down, and the message quotes the text
  // as given.
  for (const char* columns : {"NOME; DELETE FROM DUVKA_FIS.EMPRESA", "NOME --", "NOME /* x */", "'NOME", ""}) {
    EXPECT_EQ(refused([&] { U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", columns, "CODIGO_EMPRESA", "", key); }),
              "Nome inválido para colunas: \"" + std::string(columns) + "\"");
  }
  // The key column, the setting name and the sequence name are checked as well; here the refusal
  // counts, not its wording.
  EXPECT_NE(refused([&] { U_DUVKA::BuscaValores("DUVKA_FIS.EMPRESA", "NOME", "1=1 OR CODIGO_EMPRESA", "", key); }),
            "accepted");
  EXPECT_NE(refused([&] { U_DUVKA::ConfigSistema("MOEDA_NACIONAL FROM DUAL UNION SELECT USER"); }), "accepted");
  EXPECT_NE(refused([&] { U_DUVKA::ProximoSequencial("DUVKA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL --"); }), "accepted");
}

TEST_F(HelperRoutines, BuscaValorTakesColumnExpressionsOfTheCode) {
  // Function calls, nested parentheses and inner blanks pass the column check. The key column is
  // CIDADE with a text key, and nvl turns null SIF values into 0 before max picks 99901.
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "max( nvl(sif,0) )", "CIDADE", "", Value::Text("VILA MODELO")),
            Value::Integer(99901));
  // Quoted literals and the || operator pass too. Company 2 has a UF, so nvl yields RO and not the
  // fallback XX.
  EXPECT_EQ(U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "nvl(uf, 'XX') || '-' || cidade", "CODIGO_EMPRESA", "",
                                Value::Integer(2)),
            Value::Text("RO-SERRA AZUL"));
}

TEST_F(HelperRoutines, BuscaValoresGivesTheRowAsTexts) {
  auto row = U_DUVKA::BuscaValores("DUVKA_FIS.EMPRESA", "CODIGO_EMPRESA, NOME_FANTASIA, SIF", "CODIGO_EMPRESA", "",
                                   Value::Integer(3));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->Count(), 3);
  // Values arrive as text whatever the column's type: the number 3 becomes "3", and the null SIF
  // becomes an empty text where BuscaValor gives a null Value.
  EXPECT_EQ(row->ParamByName("CODIGO_EMPRESA").Value(), Value::Text("3"));
  EXPECT_EQ(row->ParamByName("NOME_FANTASIA").Value(), Value::Text("EXEMPLO TRADING"));
  EXPECT_EQ(row->ParamByName("SIF").Value(), Value::Text(""));
  // No matching row gives nullptr, not an empty list, so callers must test the pointer before
  // reading parameters.
  EXPECT_EQ(U_DUVKA::BuscaValores("DUVKA_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", Value::Integer(77)),
            nullptr);
}

TEST_F(HelperRoutines, ConfigurationCompanyUserAndClock) {
  // The setting's name is a column of CONFIG_DUVKA and may be written in lower case.
  EXPECT_EQ(U_DUVKA::ConfigSistema("calculo_faturamento"), Value::Text("METODO_A"));
  EXPECT_THROW(U_DUVKA::ConfigSistema("nao_existe"), sql::OracleError);
  // Company 1 was set on the session by HostSession(1) in SetUp.
  EXPECT_EQ(U_DUVKA::EmpresaAtual(), Value::Integer(1));
  EXPECT_EQ(U_DUVKA::UsuarioBanco(), "DUVKA");
  EXPECT_DOUBLE_EQ(U_DUVKA::DataServidor(), sql::DateFromParts(2026, 3, 3, 15, 45, 12));
  // With the configuration row gone, a known setting reads as null; an unknown one, as above,
  // raises the database's error.
  host_->Execute("DELETE DUVKA.CONFIG_DUVKA");
  EXPECT_EQ(U_DUVKA::ConfigSistema("calculo_faturamento"), Value());
}

TEST_F(HelperRoutines, ProximoSequencialTrimsTheNameAndTellsOnlyAMissingSequence) {
  // The blanks around the name are trimmed. The values 1000 and then 1001 show that both spellings
  // advance the same sequence.
  EXPECT_EQ(U_DUVKA::ProximoSequencial("  DUVKA.SQ_NOTIFICACAO "), 1000);
  EXPECT_EQ(U_DUVKA::ProximoSequencial("DUVKA.SQ_NOTIFICACAO"), 1001);
  try {
    U_DUVKA::ProximoSequencial(" DUVKA.SQ_NADA ");
    FAIL();
  } catch (const std::runtime_error& error) {
    // The message carries the trimmed name, without the blanks passed in.
    EXPECT_STREQ(error.what(), "Sequence DUVKA.SQ_NADA não existe!");
  }
  EXPECT_THROW(U_DUVKA::ProximoSequencial("DUVKA.SQ_NOTIFICACAO, X"), dataset::EDatabaseError);
}

TEST_F(HelperRoutines, InsereClausulaInFillsTheColumnOfTheValuesType) {
  // The time of day matters: the DATA = :1 check below matches only if 12:30:15 is stored along
  // with the day.
  const double noon = sql::DateFromParts(2026, 3, 3, 12, 30, 15);
  U_DUVKA::InsereClausulaIn(5, Value::Integer(15));
  U_DUVKA::InsereClausulaIn(5, Value::Float(2.5));
  U_DUVKA::InsereClausulaIn(5, Value::Date(noon));
  U_DUVKA::InsereClausulaIn(5, Value::Text("ABC"));
  // Counts the rows under key 5 that meet a condition. Each condition used below also demands that
  // the other two value columns are null.
  const auto rows = [&](const std::string& condition, const sql::Binds& binds = {}) {
    return host_->QueryValue("SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 5 AND " + condition, binds).AsInteger();
  };
  EXPECT_EQ(rows("NUMERO = 15 AND DATA IS NULL AND CARACTER IS NULL"), 1);
  EXPECT_EQ(rows("NUMERO = 2.5 AND DATA IS NULL AND CARACTER IS NULL"), 1);
  EXPECT_EQ(rows("DATA = :1 AND NUMERO IS NULL AND CARACTER IS NULL", {{"1", Value::Date(noon)}}), 1);
  EXPECT_EQ(rows("CARACTER = 'ABC' AND NUMERO IS NULL AND DATA IS NULL"), 1);
  // A null and a blob have no column to go to and are refused with the same message.
  for (const Value& invalid : {Value(), Value::Blob({1, 2})}) {
    try {
      U_DUVKA::InsereClausulaIn(5, invalid);
      FAIL();
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
    }
  }
  // Four accepted values make four rows, so the two refused ones left nothing behind.
  EXPECT_EQ(RowsUnderKey(5), 4);
  U_DUVKA::LimpaClausulaIn(5);
  EXPECT_EQ(RowsUnderKey(5), 0);
}

TEST_F(HelperRoutines, RegistroAlteradoLooksAtTheFieldsByState) {
  EXPECT_FALSE(U_DUVKA::RegistroAlterado(nullptr));
  dataset::Query query(host_.get());
  // LOGOTIPO is selected so that a logo column is among the fields compared.
  query.SQL.Add("SELECT CODIGO_EMPRESA, NOME_FANTASIA, LOGOTIPO FROM DUVKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
  // A closed dataset counts as unchanged, just like a null pointer.
  EXPECT_FALSE(U_DUVKA::RegistroAlterado(&query));
  query.CachedUpdates = true;
  query.Open();
  EXPECT_FALSE(U_DUVKA::RegistroAlterado(&query));
  query.Edit();
  // Entering edit mode is no change by itself; the answer turns true once a field gets a different
  // value.
  EXPECT_FALSE(U_DUVKA::RegistroAlterado(&query));
  query.FieldByName("NOME_FANTASIA").SetAsString("OUTRO");
  EXPECT_TRUE(U_DUVKA::RegistroAlterado(&query));
  // The edit is dropped first, so that the insert below starts from an unchanged record.
  query.Cancel();
  query.Insert();
  // A new record has no old values to compare with: it counts as changed once a field holds a
  // value.
  EXPECT_FALSE(U_DUVKA::RegistroAlterado(&query));
  query.FieldByName("CODIGO_EMPRESA").SetAsInteger(9);
  EXPECT_TRUE(U_DUVKA::RegistroAlterado(&query));
}

TEST_F(HelperRoutines, TextHelpers) {
  EXPECT_EQ(U_DUVKA::JuntaLinhas("  um \r\n dois  "), "um dois");
  // Each line break becomes one blank, so the empty line in between leaves two; blanks around the
  // lines are trimmed away.
  EXPECT_EQ(U_DUVKA::JuntaLinhas("a\n\nb"), "a  b");
  EXPECT_EQ(U_DUVKA::JuntaLinhas(""), "");
  EXPECT_EQ(U_DUVKA::SeVariant(Value::Integer(1), Value::Text("s"), Value::Text("n")), Value::Text("s"));
  // The condition is converted to a boolean: the text "False" picks the second alternative, and a
  // null cannot be converted.
  EXPECT_EQ(U_DUVKA::SeVariant(Value::Text("False"), Value::Text("s"), Value::Text("n")), Value::Text("n"));
  EXPECT_THROW(U_DUVKA::SeVariant(Value(), Value(), Value()), dataset::EConvertError);
}

TEST_F(HelperRoutines, NomeEstacaoPrefersAUsableClientName) {
  char computer[17] = {};
  // One byte less than the buffer is offered, so the last one stays zero and ends the text even
  // when a long host name is cut.
  gethostname(computer, sizeof(computer) - 1);
  const std::string computerName = QString::fromLatin1(computer).toUpper().toStdString();
  struct Case {
    const char* clientName;
    std::string expected;
  };
  // The session's own name, a three-letter name, blanks and a name with a question mark fall back
  // to the computer's name; "term" is taken, in upper case.
  for (const Case& c : {Case{"Console", computerName}, Case{"abc", computerName}, Case{"  ", computerName},
                        Case{"ab?cd", computerName}, Case{"term", "TERM"}}) {
    setenv("ClientName", c.clientName, 1);
    EXPECT_EQ(U_DUVKA::NomeEstacao(), c.expected) << c.clientName;
  }
  // The environment belongs to the whole process, so the variable is removed again; this also
  // covers the case where it is not set.
  unsetenv("ClientName");
  EXPECT_EQ(U_DUVKA::NomeEstacao(), computerName);
}

TEST_F(HelperRoutines, LeParametrosSessaoReadsInOrderAndDeletesTheRows) {
  // The last number goes to N_VALUE and gives the order: LANGUAGE with 1 is read before USER NAME
  // with 2, although it is inserted later.
  const std::vector<std::tuple<const char*, const char*, int>> rows{
      {"*BDE*USER NAME", "DUVKA", 2}, {"*BDE*LANGUAGE", "3", 1}, {"*BDE*X*BDE*Y", "z", 3}, {"OTHER", "keep", 4}};
  for (const auto& [name, value, order] : rows)
    host_->Execute("INSERT INTO DUVKA.DUVKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:1, :2, :3)",
                   {{"1", Value::Text(name)}, {"2", Value::Text(value)}, {"3", Value::Integer(order)}});
  // The marker is removed wherever it occurs, so "*BDE*X*BDE*Y" becomes XY. CR LF stands between
  // the lines but not after the last one.
  EXPECT_EQ(U_DUVKA::LeParametrosSessao(), "LANGUAGE=3\r\nUSER NAME=DUVKA\r\nXY=z");
  // The row without the marker stays, and a second read finds nothing because the first one
  // deleted what it returned.
  EXPECT_EQ(host_->QueryValue("SELECT COUNT(*) FROM DUVKA.DUVKA_SESSION").AsInteger(), 1);
  EXPECT_EQ(U_DUVKA::LeParametrosSessao(), "");
}

}  // namespace
}  // namespace duvka::data
