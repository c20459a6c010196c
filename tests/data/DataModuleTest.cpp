// Database1 under the alias "Data_Base": its own login with the stored
// parameters and the after-connect step, and the adopted host session.
#include <gtest/gtest.h>

#include "InstallationServer.h"
#include "platform/sql/OracleError.h"
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"

namespace duvka::data {
namespace {

class DataModule : public ::testing::Test {
 protected:
  // The module is a global that the tested functions use. server_ is a member of the fixture, so
  // it exists before the module is created and is destroyed after TearDown has deleted it.
  void SetUp() override { DataModule_Library = new TDataModule_Library; }
  void TearDown() override {
    delete DataModule_Library;
    DataModule_Library = nullptr;
  }
  test::InstallationServer server_;
};

TEST_F(DataModule, StoredParametersComeFromTheInstallation) {
  const TDatabase& db = DataModule_Library->Database1;
  EXPECT_EQ(db.DatabaseName, "Data_Base");
  EXPECT_EQ(db.Params.Count(), 21);
  EXPECT_EQ(db.Params[0], "SERVER NAME=" + server_.File());
  EXPECT_EQ(db.ParamValue("USER NAME"), "duvka$admin");
  EXPECT_EQ(db.ParamValue("PASSWORD"), test::InstallationServer::kAdminPassword);
  EXPECT_EQ(db.ParamValue("DEFAULT COMPANY"), "1");
  // Reading the stored parameters must not open a connection; that waits for the first use of the
  // session.
  EXPECT_FALSE(db.Connected());
}

TEST_F(DataModule, AStatementBeforeAnyHandleLogsInAndRunsTheAfterConnectStep) {
  struct Case {
    const char* defaultCompany;  // nullptr: the line is removed
    std::int64_t company;
  };
  // "3" is taken as the company, while text that is not a number, an empty value and a missing
  // line all fall back to 1.
  for (const Case& c : {Case{"3", 3}, Case{"abc", 1}, Case{"", 1}, Case{nullptr, 1}}) {
    TDatabase& db = DataModule_Library->Database1;
    // Closing forces the next statement to log in again with the changed parameter.
    db.Close();
    if (c.defaultCompany)
      db.SetParamValue("DEFAULT COMPANY", c.defaultCompany);
    else
      db.Params.Delete(db.Params.Count() - 1);
    // This query is what opens the session, so the company it returns was set by the after-connect
    // step just before it ran.
    EXPECT_EQ(U_DUVKA::EmpresaAtual(), sql::Value::Integer(c.company)) << (c.defaultCompany ? c.defaultCompany : "absent");
    EXPECT_EQ(db.Handle()->GetSession().role, "DUVKA_USER");
    EXPECT_EQ(db.Handle()->GetSession().user, "DUVKA$ADMIN");
  }
}

// A wrong user or password in the stored parameters is refused at the login,
// before any statement runs, and leaves no session behind.
TEST_F(DataModule, ItsOwnLoginIsRefusedAWrongUserOrPassword) {
  struct Case {
    const char* user;
    const char* password;
  };
  TDatabase& db = DataModule_Library->Database1;
  for (const Case& c : {Case{"duvka$admin", "wrong"}, Case{"duvka$admin", ""}, Case{"DUVKA$ADMIN", "ADM1N42"},
                        Case{"nobody", test::InstallationServer::kAdminPassword}}) {
    db.SetParamValue("USER NAME", c.user);
    db.SetParamValue("PASSWORD", c.password);
    // The error must come out of an ordinary query, since the login happens inside it.
    try {
      U_DUVKA::EmpresaAtual();
      ADD_FAILURE() << c.user << "/" << c.password << " logged in";
    } catch (const sql::OracleError& e) {
      EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
    }
    EXPECT_FALSE(db.Connected());
  }
  // After the refusals the same object must still be able to log in. The user is in capitals here,
  // though stored in small letters.
  db.SetParamValue("USER NAME", "DUVKA$ADMIN");
  db.SetParamValue("PASSWORD", test::InstallationServer::kAdminPassword);
  EXPECT_EQ(U_DUVKA::EmpresaAtual(), sql::Value::Integer(1));
}

TEST_F(DataModule, TheAliasIsFoundWithoutRegardToCase) {
  // Addresses are compared, so both spellings must give the same object and not just equal ones.
  EXPECT_EQ(&DatabaseSession("DATA_BASE"), &DatabaseSession("data_base"));
  EXPECT_THROW(DatabaseSession("Other_Base"), std::runtime_error);
}

TEST_F(DataModule, AnUnknownServerLeavesNoSession) {
  TDatabase& db = DataModule_Library->Database1;
  db.SetParamValue("SERVER NAME", server_.File() + ".missing");
  EXPECT_THROW(db.Session(), sql::OracleError);
  EXPECT_FALSE(db.Connected());
}

TEST_F(DataModule, AnAdoptedHandleRunsNoAfterConnectStepAndOutlivesItsRelease) {
  auto host = server_.HostSession(2);
  // The role is emptied so that the after-connect step would leave a trace if it ran: the check
  // below expects it still empty.
  host->GetSession().role.clear();
  TDatabase& db = DataModule_Library->Database1;
  db.SetHandle(host.get());
  EXPECT_EQ(U_DUVKA::EmpresaAtual(), sql::Value::Integer(2));
  EXPECT_EQ(host->GetSession().role, "");
  DataModule_Library->SetEmpresa(3);
  EXPECT_EQ(host->GetSession().company, sql::Value::Integer(3));
  delete DataModule_Library;
  // Cleared so that the delete in TearDown has no effect instead of freeing the module twice. The
  // query below shows that the session still belongs to `host` and works without the module.
  DataModule_Library = nullptr;
  EXPECT_EQ(host->QueryValue("SELECT COUNT(*) FROM DUVKA_FIS.EMPRESA").AsInteger(), 4);
}

}  // namespace
}  // namespace duvka::data
