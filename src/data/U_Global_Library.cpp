/*
 * Shares one extra database session among several holders and appends messages to daily log files.
 * The first SecondConnectionUse builds the instance, logs in and only then publishes it; the last
 * one to go withdraws, closes and deletes it. The count has no lock, so holds must be taken and
 * dropped on one thread. SaveLog is static and needs no connection.
 */
#include "data/U_Global_Library.h"

#include <QString>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "data/U_DataModule_Library.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/server/ServerInstall.h"
#include "platform/settings/Settings.h"
#include "platform/ui/application/SuiteTexts.h"

namespace duvka::data {

TGlobal_Library* Global_Library = nullptr;

namespace {

// Counts the live SecondConnectionUse objects; a constructor that throws never raises it, and its
// destructor does not run.
int holds = 0;

const LoginKeys kFireDacKeys{"Database", "User_Name", "Password"};

}  // namespace

TGlobal_Library::TGlobal_Library()
    : DBXConnection("OracleConnection", kFireDacKeys), SQLconectionThreads("SQLconectionThreads", kFireDacKeys) {
  DBXConnection.Params = {
      "Database=" + settings::Settings::Installation().Value(kServerNameSetting, ""),
      "User_Name=" + std::string(server::kAdminUser),
      "Password=" + settings::Settings::Installation().Value(server::kAdminPasswordSetting, ""),
      "DriverID=Ora",
  };
  DBXConnection.AfterConnect = [this](TDatabase& sender) { DBXConnectionAfterConnect(sender); };
  FormCreate();
}

void TGlobal_Library::FormCreate() { SQLconectionThreads.Close(); }

void TGlobal_Library::DBXConnectionAfterConnect(TDatabase& Sender) {
  // With the flag set the session gets no role, national-language or company step.
  if (ePDVOFFLine) return;
  RunAfterConnectSteps(*Sender.Handle(), NumberParam(Sender, "DEFAULT COMPANY", 0));
}

void TGlobal_Library::SetEmpresa(double codigo_empresa) { SetSessionCompany(DBXConnection.Session(), codigo_empresa); }

void TGlobal_Library::SaveLog(const std::string& msg, const std::string& Nome) {
  namespace fs = std::filesystem;
  const fs::path folder = ui::ExecutableFolder() / "LogPDV";
  const dataset::TDateTime now = dataset::Now();
  const std::string day = dataset::FormatDateTime("yymmdd", now);
  // Nome is joined to the date with no separator: "Vendas_" on 5 March 2024 gives
  // "Vendas_240305.txt".
  const fs::path file = folder / ((Nome.empty() ? std::string("Notificacoes_") : Nome) + day + ".txt");
  // The error code keeps a failed creation from throwing; the folder test below then drops the
  // message silently.
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder)) return;
  std::string line;
  // INICIO is tested first, so a message holding both words gets no blank line after it. Neither
  // marker line carries a time.
  if (msg.find("INICIO") != std::string::npos)
    line = msg + "\r\n";
  else if (msg.find("FIM") != std::string::npos)
    line = msg + "\r\n\r\n";
  else
    line = dataset::FormatDateTime("dd/mm/yyyy hh:nn:ss", now) + " - " + msg + "\r\n";
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << QString::fromStdString(line).toLatin1().toStdString();
  // Closing flushes the stream before the test, so a failed write is reported as well as a failed
  // opening.
  out.close();
  if (!out) throw std::runtime_error("Cannot create file \"" + file.string() + "\"");
}

SecondConnectionUse::SecondConnectionUse(const std::string& serverName, const std::string& userName,
                                         const std::string& password, const std::string& defaultCompany) {
  // When an instance exists the four arguments are ignored, and the new hold shares the session
  // already configured.
  if (Global_Library == nullptr) {
    // The unique_ptr owns the instance until the login succeeds, so an error in Open frees it and
    // leaves the global null.
    auto created = std::make_unique<TGlobal_Library>();
    TDatabase& connection = created->DBXConnection;
    connection.Close();
    connection.SetParamValue("Database", serverName);
    connection.SetParamValue("User_Name", userName);
    connection.SetParamValue("Password", password);
    connection.SetParamValue("DEFAULT COMPANY", defaultCompany);
    connection.Open();
    Global_Library = created.release();
  }
  ++holds;
}

SecondConnectionUse::~SecondConnectionUse() {
  // With two holds the first release takes the count from 2 to 1 and returns; the second reaches 0
  // and goes on to close.
  if (--holds > 0) return;
  TGlobal_Library* library = Global_Library;
  Global_Library = nullptr;
  dataset::CleanUp([library] { library->DBXConnection.Close(); });
  delete library;
}

sql::Connection& SecondConnectionSession() {
  if (Global_Library == nullptr)
    throw std::runtime_error("A segunda conexão ao banco de dados não está aberta.");
  return Global_Library->DBXConnection.Session();
}

}  // namespace duvka::data
