/*
 * Builds the data module around the main database connection and prepares the sessions that
 * connection logs in itself. The constructor fills the parameters and attaches the after-connect
 * handler before it loads the suite texts. On connecting, the handler applies the role, the
 * national-language settings and the company, in that order. Those steps take a plain session, so
 * the second connection runs the same ones.
 */
#include "data/U_DataModule_Library.h"

#include <strings.h>

#include <stdexcept>
#include <string>

#include "platform/dataset/Query.h"
#include "platform/server/ServerInstall.h"
#include "platform/settings/Settings.h"
#include "platform/ui/application/SuiteTexts.h"

namespace duvka::data {

// Stays null until the main block assigns it; DatabaseSession throws until then.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The parameters stored with the data module; the server name and the
// administrator's password are settings of the installation.
dataset::StringList StoredParameters() {
  const settings::Settings& installation = settings::Settings::Installation();
  return {
      "SERVER NAME=" + installation.Value(kServerNameSetting, ""),
      "NET PROTOCOL=TNS",
      "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",
      "LANGDRIVER=BLLT1PT0",
      "SQLQRYMODE=SERVER",
      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1",
      "MAX ROWS=-1",
      "BATCH COUNT=200",
      "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",
      "ENABLE BCD=FALSE",
      "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",
      "ROWSET SIZE=20",
      "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",
      "USER NAME=" + std::string(server::kAdminUser),
      "PASSWORD=" + installation.Value(server::kAdminPasswordSetting, ""),
      "DEFAULT COMPANY=1",
  };
}

void ExecuteStatement(sql::Connection& session, const std::string& text) {
  dataset::Query query(&session);
  query.SQL.Add(text);
  query.ExecSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library()
    : siLangDispatcher_Main(ui::LanguageDispatcher::Main()),
      Database1(std::string(kDataBaseAlias), LoginKeys{"SERVER NAME", "USER NAME", "PASSWORD"}) {
  Database1.Params = StoredParameters();
  // The handler captures this, so the module must not be copied or moved while Database1 can still
  // connect.
  Database1.AfterConnect = [this](TDatabase& sender) { Database1AfterConnect(sender); };
  DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
  // An error raised here leaves the constructor, so the global pointer is never assigned.
  ui::SuiteTexts::Load(ui::ExecutableFolder() / ui::kSuiteTextsFile);
}

void TDataModule_Library::Database1AfterConnect(TDatabase& Sender) {
  RunAfterConnectSteps(*Sender.Handle(), NumberParam(Sender, "DEFAULT COMPANY", 1));
}

// Works through the global DataModule_Library, not through this object's own Database1, so the
// global must be set first.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  SetSessionCompany(DatabaseSession(), codigo_empresa);
}

sql::Connection& DatabaseSession(std::string_view alias) {
  // The lengths are compared first because strncasecmp stops after alias.size() characters:
  // without that test "Data" would match the start of "Data_Base". "DATA_BASE" has the same nine
  // characters and is accepted.
  if (DataModule_Library == nullptr || alias.size() != kDataBaseAlias.size() ||
      strncasecmp(alias.data(), kDataBaseAlias.data(), alias.size()) != 0)
    throw std::runtime_error("Database name not found: " + std::string(alias));
  return DataModule_Library->Database1.Session();
}

void RunAfterConnectSteps(sql::Connection& session, double empresa) {
  {
    dataset::Query role(&session);
    role.SQL.Add("SET ROLE " + std::string(server::kApplicationRole) + " IDENTIFIED BY :CREDENTIAL");
    role.ParamByName("CREDENTIAL")
        .SetAsString(settings::Settings::Installation().Require(server::kRoleCredentialSetting));
    role.ExecSQL();
  }
  ExecuteStatement(session, "BEGIN DUVKA.SET_NLS_PARAMETERS; END;");
  SetSessionCompany(session, empresa);
}

void SetSessionCompany(sql::Connection& session, double empresa) {
  // Binding the company keeps the number out of the statement text, so no decimal separator can
  // upset it.
  dataset::Query query(&session);
  query.SQL.Add("BEGIN DUVKA.PKG_DUVKA.SET_EMPRESA(:empresa); END;");
  query.ParamByName("empresa").SetAsFloat(empresa);
  query.ExecSQL();
}

}  // namespace duvka::data
