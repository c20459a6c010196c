#pragma once
// The per-connection session state the server keeps: the user, the enabled
// role, the national-language settings, the current company and the state of
// the server packages. Native routines reach it through the calling
// connection: ctx.Conn().GetSession().company = 3;
#include <map>
#include <string>

#include "platform/sql/Value.h"

namespace duvka::sql {

struct NlsSettings {
  char decimal = ',';
  char group = '.';
  std::string dateFormat = "DD/MM/RRRR";  // TO_CHAR and TO_DATE without a format
};

struct Session {
  std::string user = "DUVKA";
  std::string role;  // enabled by SET ROLE; empty when none
  NlsSettings nls;
  Value company;
  // Package variables by "SCHEMA.PACKAGE.NAME" (upper case), kept for the life of the connection.
  std::map<std::string, Value> packageState;
};

}  // namespace duvka::sql
