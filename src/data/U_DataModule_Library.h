#pragma once
// The library's data module: the main connection Database1 under the alias
// "Data_Base", the language dispatcher every translation component follows,
// and the component suite's translated texts.
//
// Database1 normally adopts the host's session (DBSync). Until then it holds
// the stored parameters of the installation and, when a statement needs it,
// logs in by itself and runs Database1AfterConnect (role, national-language
// settings, company).
#include <string_view>

#include "data/TDatabase.h"
#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::data {

inline constexpr std::string_view kDataBaseAlias = "Data_Base";
// Installation settings behind the stored parameters (the administrator's
// password is server::kAdminPasswordSetting).
inline constexpr std::string_view kServerNameSetting = "database.server_name";

class TDataModule_Library {
 public:
  TDataModule_Library();  // runs DataModuleCreate

  void DataModuleCreate();
  void Database1AfterConnect(TDatabase& Sender);
  void SetEmpresa(double codigo_empresa);

  ui::LanguageDispatcher& siLangDispatcher_Main;
  TDatabase Database1;
};

extern TDataModule_Library* DataModule_Library;

// The session of a database alias ("Data_Base", in any case): Database1's,
// logged in by itself when it has none. An unknown alias raises an error.
sql::Connection& DatabaseSession(std::string_view alias = kDataBaseAlias);

// The after-connect steps of a session the library logged in itself: the
// application role (its credential bound, so it appears in no statement
// text), the server's national-language settings and the company.
void RunAfterConnectSteps(sql::Connection& session, double empresa);
// Sets the session's current company.
void SetSessionCompany(sql::Connection& session, double empresa);

}  // namespace duvka::data
