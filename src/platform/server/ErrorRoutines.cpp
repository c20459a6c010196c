// DUVKA.PKG_ERRO.MENSAGEM_ERRO and DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL: the
// user's text of a raised error, and the accounting inconsistencies behind one.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/server/AccountingInconsistencies.h"
#include "platform/server/RoutineGroups.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// The first ORA code of the raised text, or null.
Value FirstOracleCode(const std::string& text) {
  for (std::string::size_type at = text.find("ORA-"); at != std::string::npos; at = text.find("ORA-", at + 1)) {
    const std::string digits = text.substr(at + 4, 5);
    if (digits.size() == 5 && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return Value::Integer(std::stoll(digits));
    }
  }
  return {};
}

// A message whose text is contained in the raised text is the more specific
// one (a constraint or a business rule); then the message of the ORA code;
// an unknown error reads as it was raised.
Value MensagemErro(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("MENSAGEM_ERRO", args, 1);
  if (args[0].IsNull()) return {};
  const std::string raised = args[0].AsText();
  sql::Connection& conn = ctx.Conn();
  Value message = conn.QueryValue(
      "SELECT MENSAGEM FROM DUVKA.MENSAGEM_ERRO "
      " WHERE TEXTO_ERRO IS NOT NULL AND INSTR(:RAISED, TEXTO_ERRO) > 0 "
      " ORDER BY LENGTH(TEXTO_ERRO) DESC, ID_MENSAGEM_ERRO",
      {{"RAISED", Value::Text(raised)}});
  if (message.IsNull()) {
    const Value code = FirstOracleCode(raised);
    if (!code.IsNull()) {
      message = conn.QueryValue(
          "SELECT MENSAGEM FROM DUVKA.MENSAGEM_ERRO WHERE CODIGO_ERRO = :CODIGO AND TEXTO_ERRO IS NULL "
          " ORDER BY ID_MENSAGEM_ERRO",
          {{"CODIGO", code}});
    }
  }
  return message.IsNull() ? Value::Text(raised) : message;
}

Value GravaInconsistencia(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("GRAVA_INCONSISTENCIA", args, 0);
  sql::Connection& conn = ctx.Conn();
  for (const AccountingInconsistency& each : TakeAccountingInconsistencies(conn.GetSession())) {
    conn.Execute(
        "INSERT INTO DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO "
        "  (ID_INCONSISTENCIA, USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "VALUES (DUVKA.SQ_INCONSISTENCIA_CONTABIL.NEXTVAL, USER, :EMPRESA, SYSDATE, :CHAVE, :ESPECIE, :DOCUMENTO, :ERRO)",
        {{"EMPRESA", Value::Integer(each.empresa)},
         {"CHAVE", Value::Text(each.chave)},
         {"ESPECIE", Value::Text(each.especie)},
         {"DOCUMENTO", Value::Text(each.documento)},
         {"ERRO", Value::Text(each.erro)}});
  }
  return {};
}

Value ZeraInconsistencia(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("ZERA_INCONSISTENCIA", args, 0);
  sql::Connection& conn = ctx.Conn();
  TakeAccountingInconsistencies(conn.GetSession());
  conn.Execute("DELETE FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO");
  return {};
}

}  // namespace

void RegisterErrorRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA.PKG_ERRO.MENSAGEM_ERRO", MensagemErro);
  routines.Register("DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", GravaInconsistencia);
  routines.Register("DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", ZeraInconsistencia);
}

}  // namespace duvka::server
