// DUVKA.PKG_DUVKA, DUVKA.PERMISSAO_EMPRESA and DUVKA.SET_NLS_PARAMETERS: the
// session's company, the user's rights and companies, the session's
// national-language settings.
#include <string>

#include "platform/server/RoutineGroups.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// The user's prohibition of one action: 1 forbids it, null when the user has no rights row.
sql::Routine Prohibition(std::string column) {
  // The lambda captures `column` by value because the returned routine outlives this call. The
  // name serves twice: NO_INSERT makes the argument error speak of GET_NO_INSERT and is also the
  // column selected. A column name cannot be a bind variable, so it is joined into the statement
  // and has to be a fixed literal, as in the registrations below.
  return [column](CallContext& ctx, std::span<const Value> args) {
    ExpectArguments("GET_" + column, args, 0);
    sql::Connection& conn = ctx.Conn();
    return conn.QueryValue("SELECT " + column + " FROM DUVKA.USUARIO_DIREITO WHERE USERNAME = :USERNAME",
                           {{"USERNAME", Value::Text(conn.GetSession().user)}});
  };
}

// The company lives in the session, where GetEmpresa reads it back; a null argument clears it.
Value SetEmpresa(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("SET_EMPRESA", args, 1);
  ctx.Conn().GetSession().company = args[0].IsNull() ? Value() : Value::Integer(args[0].AsInteger());
  return {};
}

Value GetEmpresa(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("GET_EMPRESA", args, 0);
  return ctx.Conn().GetSession().company;
}

// Unlike the prohibitions, the answer is never null: a null company gives 0 without a query.
Value PermissaoEmpresa(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("PERMISSAO_EMPRESA", args, 1);
  if (args[0].IsNull()) return Value::Integer(0);
  sql::Connection& conn = ctx.Conn();
  const Value found = conn.QueryValue(
      "SELECT 1 FROM DUVKA.USUARIO_EMPRESA WHERE USERNAME = :USERNAME AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
      {{"USERNAME", Value::Text(conn.GetSession().user)}, {"CODIGO_EMPRESA", args[0]}});
  // The query selects the constant 1, so a null result can only mean that no row matched.
  return Value::Integer(found.IsNull() ? 0 : 1);
}

// The plant's national-language settings: decimal comma, thousands point.
Value SetNlsParameters(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("SET_NLS_PARAMETERS", args, 0);
  // The whole settings object is replaced, so a member not named here returns to its default.
  ctx.Conn().GetSession().nls = sql::NlsSettings{.decimal = ',', .group = '.'};
  return {};
}

}  // namespace

void RegisterRightsRoutines(sql::RoutineRegistry& routines) {
  // This routine and SET_NLS_PARAMETERS change only the session and run no statement, and both are
  // registered as ReadsOnly.
  routines.Register("DUVKA.PKG_DUVKA.SET_EMPRESA", SetEmpresa, sql::DataAccess::ReadsOnly);
  routines.Register("DUVKA.PKG_DUVKA.GET_EMPRESA", GetEmpresa);
  routines.Register("DUVKA.PKG_DUVKA.GET_NO_INSERT", Prohibition("NO_INSERT"));
  routines.Register("DUVKA.PKG_DUVKA.GET_NO_UPDATE", Prohibition("NO_UPDATE"));
  routines.Register("DUVKA.PKG_DUVKA.GET_NO_DELETE", Prohibition("NO_DELETE"));
  routines.Register("DUVKA.PERMISSAO_EMPRESA", PermissaoEmpresa);
  routines.Register("DUVKA.SET_NLS_PARAMETERS", SetNlsParameters, sql::DataAccess::ReadsOnly);
}

}  // namespace duvka::server
