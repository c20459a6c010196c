// Server functions the statements call for a description, a date or a value:
// DUVKA_FRO.DESCRICAO_EQUIPAMENTO, DUVKA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO,
// DUVKA_VEN.NOTAS_PEDIDO and DUVKA_FIN.VALOR_INDICE.
#include <cmath>
#include <string>

#include "platform/server/RoutineGroups.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// The vehicle's (or other equipment's) description; null for an unknown code.
Value DescricaoEquipamento(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("DESCRICAO_EQUIPAMENTO", args, 1);
  if (args[0].IsNull()) return {};
  return ctx.Conn().QueryValue("SELECT DESCRICAO FROM DUVKA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO",
                               {{"CODIGO", args[0]}});
}

// The company's billing date: the date its sales parameters set, else the
// server's day; null for a company without sales parameters.
Value DataFaturamento(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("DATA_FATURAMENTO", args, 1);
  if (args[0].IsNull()) return {};
  sql::Connection& conn = ctx.Conn();
  sql::Cursor row = conn.Query(
      "SELECT NVL(TRUNC(DATA_FATURAMENTO), TRUNC(SYSDATE)) DATA_FATURAMENTO "
      "  FROM DUVKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
      {{"CODIGO_EMPRESA", args[0]}});
  return row.Next() ? row[0] : Value();
}

// The numbers of the order's invoices in situation 'G' or 'I', in order,
// separated by ", "; null when it has none.
Value NotasPedido(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("NOTAS_PEDIDO", args, 1);
  if (args[0].IsNull()) return {};
  const std::string notas = JoinRows(ctx.Conn(),
                                     "SELECT NOTA_SAIDA FROM DUVKA_MAT.NOTA_SAIDA "
                                     " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SITUACAO IN ('G', 'I') "
                                     " ORDER BY NOTA_SAIDA",
                                     {{"SEQUENCIAL_PEDIDO", args[0]}}, ", ");
  return notas.empty() ? Value() : Value::Text(notas);
}

// The index's value on the day, or on the last earlier day it has one; null without any.
Value ValorIndice(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("VALOR_INDICE", args, 2);
  if (args[0].IsNull() || args[1].IsNull()) return {};
  sql::Cursor row = ctx.Conn().Query(
      "SELECT VALOR FROM DUVKA_FIN.MOVIMENTO_INDICE "
      " WHERE CODIGO_INDICE = :CODIGO_INDICE AND DATA <= :DATA "
      " ORDER BY DATA DESC",
      {{"CODIGO_INDICE", args[0]}, {"DATA", Value::Date(std::floor(args[1].AsDate()) + 0.99999)}});
  return row.Next() ? row[0] : Value();
}

}  // namespace

void RegisterLookupRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA_FRO.DESCRICAO_EQUIPAMENTO", DescricaoEquipamento);
  routines.Register("DUVKA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", DataFaturamento);
  routines.Register("DUVKA_VEN.NOTAS_PEDIDO", NotasPedido);
  routines.Register("DUVKA_FIN.VALOR_INDICE", ValorIndice);
}

}  // namespace duvka::server
