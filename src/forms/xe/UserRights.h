#pragma once
// What the server's rights package forbids the session's user: a column
// that reads 1 forbids the action, any other value (null included) allows it.
#include "platform/sql/Connection.h"

namespace duvka::forms {

struct TUserRights {
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

// Raises when the rights cannot be read.
TUserRights ReadUserRights(sql::Connection& session);

}  // namespace duvka::forms
