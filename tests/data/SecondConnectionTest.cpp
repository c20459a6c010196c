// The second connection: its own login and after-connect step, its lifetime
// shared by the screens that hold it, the U_DUVKA7 twins on it, and SaveLog.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InstallationServer.h"
#include "data/U_DUVKA.h"
#include "data/U_DUVKA7.h"
#include "data/U_DataModule_Library.h"
#include "data/U_Global_Library.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTime.h"
#include "platform/sql/OracleError.h"
#include "platform/ui/application/SuiteTexts.h"

namespace duvka::data {
namespace {

using sql::Value;

class SecondConnection : public ::testing::Test {
 protected:
  // The returned object is the hold: the second connection lives while at least one such object
  // does. The company is passed as text.
  std::unique_ptr<SecondConnectionUse> Hold(const std::string& company = "2") {
    return std::make_unique<SecondConnectionUse>(server_.File(), "OPERADOR", "secret", company);
  }
  test::InstallationServer server_;
};

TEST_F(SecondConnection, TheTwinsNeedAHold) {
  EXPECT_EQ(Global_Library, nullptr);
  // Without a hold the twins throw instead of following the null Global_Library.
  EXPECT_THROW(U_DUVKA7::DataServidor(), std::runtime_error);
}

TEST_F(SecondConnection, ItLogsInByItselfAndRunsItsAfterConnectStep) {
  struct Case {
    const char* company;
    std::int64_t expected;
  };
  // An empty or non-numeric company counts as 0. Each round's hold ends with the round, so the
  // next case logs in anew; otherwise the first company would stay in force.
  for (const Case& c : {Case{"2", 2}, Case{"", 0}, Case{"x", 0}}) {
    auto use = Hold(c.company);
    ASSERT_NE(Global_Library, nullptr);
    const sql::Session& session = Global_Library->DBXConnection.Handle()->GetSession();
    EXPECT_EQ(session.role, "DUVKA_USER");
    EXPECT_EQ(session.user, "OPERADOR");
    EXPECT_EQ(Global_Library->DBXConnection.ParamValue("Password"), "secret");
    EXPECT_EQ(U_DUVKA7::EmpresaAtual(), Value::Integer(c.expected)) << c.company;
    EXPECT_EQ(U_DUVKA7::UsuarioBanco(), "OPERADOR");
  }
}

TEST_F(SecondConnection, TheLastScreenToCloseReleasesIt) {
  auto first = Hold();
  TGlobal_Library* shared = Global_Library;
  // While a connection exists, a further hold joins it and its own login is not applied: the
  // company stays 2, not 3.
  auto second = std::make_unique<SecondConnectionUse>(server_.File(), "CONSULTA", test::InstallationServer::kUsersPassword, "3");
  EXPECT_EQ(Global_Library, shared);
  EXPECT_EQ(U_DUVKA7::EmpresaAtual(), Value::Integer(2));
  // Even the hold that opened the connection can go first; the remaining one keeps it alive.
  first.reset();
  EXPECT_EQ(Global_Library, shared);
  EXPECT_EQ(U_DUVKA7::EmpresaAtual(), Value::Integer(2));
  second.reset();
  EXPECT_EQ(Global_Library, nullptr);
}

TEST_F(SecondConnection, AFailedLoginLeavesNoConnection) {
  // The constructor throws for a file that does not exist and leaves the global null, so the next
  // hold can log in normally.
  EXPECT_THROW(SecondConnectionUse(server_.File() + ".missing", "DUVKA", "", "1"), sql::OracleError);
  EXPECT_EQ(Global_Library, nullptr);
  auto use = Hold();
  EXPECT_NE(Global_Library, nullptr);
}

TEST_F(SecondConnection, AWrongPasswordIsRefusedWithOracleWords) {
  try {
    // The password differs from the right one only in the case of its first letter. Code 1017 is
    // Oracle's answer for an invalid user name or password.
    SecondConnectionUse use(server_.File(), "OPERADOR", "Secret", "1");
    ADD_FAILURE() << "logged in with a wrong password";
  } catch (const sql::OracleError& e) {
    EXPECT_EQ(e.Code(), 1017);
  }
  EXPECT_EQ(Global_Library, nullptr);
  // An unknown user is refused even with the password that the demo users share.
  EXPECT_THROW(SecondConnectionUse(server_.File(), "NINGUEM", test::InstallationServer::kUsersPassword, "1"),
               sql::OracleError);
  EXPECT_EQ(Global_Library, nullptr);
}

TEST_F(SecondConnection, KeyZeroRowsOfOneSessionAreInvisibleToAnother) {
  auto host = server_.HostSession(1);
  DataModule_Library = new TDataModule_Library;
  DataModule_Library->Database1.SetHandle(host.get());
  // This row goes in through Database1 and the next one through the second connection; each
  // session then counts one row under key 0, its own.
  U_DUVKA::InsereClausulaIn(0, Value::Integer(42));
  auto use = Hold();
  U_DUVKA7::InsereClausulaIn(0, Value::Integer(7));
  const std::string count = "SELECT COUNT(*) FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 0";
  EXPECT_EQ(host->QueryValue(count).AsInteger(), 1);
  EXPECT_EQ(Global_Library->DBXConnection.Handle()->QueryValue(count).AsInteger(), 1);
  // Clearing key 0 on the second connection leaves the host's row in place.
  U_DUVKA7::LimpaClausulaIn(0);
  EXPECT_EQ(host->QueryValue(count).AsInteger(), 1);
  // This fixture has no TearDown, so the module is removed by hand, before the local host session
  // ends.
  delete DataModule_Library;
  DataModule_Library = nullptr;
}

TEST_F(SecondConnection, BuscaValorGivesText) {
  auto use = Hold();
  // The number comes back as the text "3", where the U_DUVKA routine keeps the column's type.
  EXPECT_EQ(U_DUVKA7::BuscaValor("DUVKA_FIS.EMPRESA", "CODIGO_EMPRESA", "NOME_FANTASIA", "", Value::Text("EXEMPLO TRADING")),
            Value::Text("3"));
  // A null column gives an empty text and a missing row a null Value, so here the two can be told
  // apart.
  EXPECT_EQ(U_DUVKA7::BuscaValor("DUVKA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", "", Value::Integer(3)), Value::Text(""));
  EXPECT_EQ(U_DUVKA7::BuscaValor("DUVKA_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", "", Value::Integer(77)), Value());
  EXPECT_EQ(U_DUVKA7::ConfigSistema("CALCULO_FATURAMENTO"), Value::Text("METODO_A"));
  EXPECT_EQ(U_DUVKA7::ProximoSequencial("DUVKA.SQ_NOTIFICACAO_ANEXO"), 1000);
  EXPECT_TRUE(U_DUVKA7::LogotipoEmpresa().has_value());
}

// The log folder lies beside the executable and outlives a test, so it is emptied before and after
// each one.
class SaveLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed moment shows up twice: as 250305 in the file names and as 05/03/2025 08:09:10 in
    // the lines.
    dataset::SetWorkstationClock([] { return dataset::EncodeDateTime(2025, 3, 5, 8, 9, 10); });
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override {
    dataset::SetWorkstationClock({});
    std::filesystem::remove_all(folder_);
  }
  std::string Read(const std::string& name) {
    // Binary mode keeps the CR LF pairs as they are on disk.
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const std::filesystem::path folder_ = ui::ExecutableFolder() / "LogPDV";
};

TEST_F(SaveLog, LinesByTheirMarkers) {
  TGlobal_Library::SaveLog("envio", "");
  TGlobal_Library::SaveLog("INICIO e FIM", "");
  TGlobal_Library::SaveLog("CONFIMADO", "");
  TGlobal_Library::SaveLog("outro", "Envio_");
  // An ordinary text gets the time stamp. The line with INICIO and FIM is written bare, and so is
  // CONFIMADO, which is followed by an empty line.
  EXPECT_EQ(Read("Notificacoes_250305.txt"), "05/03/2025 08:09:10 - envio\r\nINICIO e FIM\r\nCONFIMADO\r\n\r\n");
  // The second argument replaces the Notificacoes_ prefix, so this text lands in a file of its
  // own.
  EXPECT_EQ(Read("Envio_250305.txt"), "05/03/2025 08:09:10 - outro\r\n");
}

}  // namespace
}  // namespace duvka::data
