/*
 * Asks the server's rights package for its three prohibitions in one query on the caller's session
 * and turns each into a flag.
 */
#include "forms/xe/UserRights.h"

#include "platform/dataset/Query.h"

namespace duvka::forms {

TUserRights ReadUserRights(sql::Connection& session) {
  dataset::Query rights(&session);
  // NVL turns a null from the package into 0, so an unset right does not forbid.
  rights.SQL.Add(
      "SELECT NVL(duvka.pkg_duvka.get_NO_INSERT,0) NO_INSERT, NVL(duvka.pkg_duvka.get_NO_UPDATE,0) NO_UPDATE, "
      "NVL(duvka.pkg_duvka.get_NO_DELETE,0) NO_DELETE from DUAL");
  rights.Open();
  return {.NO_Insert = rights.FieldByName("NO_INSERT").AsInteger() == 1,
          .NO_Update = rights.FieldByName("NO_UPDATE").AsInteger() == 1,
          .NO_Delete = rights.FieldByName("NO_DELETE").AsInteger() == 1};
}

}  // namespace duvka::forms
