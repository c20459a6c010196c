#pragma once
// The second connection of the library: a session of its own on the same
// server (DBXConnection), logged in with the host's server, user and password,
// that runs its after-connect step every time it connects. The screens that
// work on it share one instance, Global_Library: the first to open it creates
// and connects it, the last to close releases it.
//
//   SecondConnectionUse use(server, user, password, company);  // one per screen
//   U_DUVKA7::DataServidor();                                    // works while a use lives
#include <string>

#include "data/TDatabase.h"

namespace duvka::data {

class TGlobal_Library {
 public:
  TGlobal_Library();  // runs FormCreate

  void FormCreate();
  void DBXConnectionAfterConnect(TDatabase& Sender);
  void SetEmpresa(double codigo_empresa);
  // Appends a line to the daily log file in "LogPDV" beside the host
  // executable ("Notificacoes_yymmdd.txt" when Nome is empty).
  static void SaveLog(const std::string& msg, const std::string& Nome);

  TDatabase DBXConnection;
  TDatabase SQLconectionThreads;
  bool ePDVOFFLine = false;
};

extern TGlobal_Library* Global_Library;

// One screen's hold on Global_Library. The first hold creates it, sets the
// connection's database, user, password and "DEFAULT COMPANY" and connects
// it; later holds reuse it as it is; the last hold to go closes and frees it.
// A failed login leaves no Global_Library behind.
class SecondConnectionUse {
 public:
  SecondConnectionUse(const std::string& serverName, const std::string& userName, const std::string& password,
                      const std::string& defaultCompany);
  ~SecondConnectionUse();
  SecondConnectionUse(const SecondConnectionUse&) = delete;
  SecondConnectionUse& operator=(const SecondConnectionUse&) = delete;
};

// The second connection's session; a clear error when no screen holds it.
sql::Connection& SecondConnectionSession();

}  // namespace duvka::data
