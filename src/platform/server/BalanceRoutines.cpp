// Balances the export screens read from the server: what is left of an
// exchange contract and of an invoice after their movements, an invoice's
// share of an entry note's cost, whether a ledger account has sub-accounts,
// what an invoice receipt brought in national currency, and what was paid of
// a payable title. The balances
// leave out the movement being edited (its key), so the
// screen sees the balance before its own change.
#include <string>

#include "platform/server/RoutineGroups.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// The sale-currency value of the invoice's container products: shipped weight
// for products sold by weight, else shipped quantity (ordered when not shipped), times price.
constexpr const char* kInvoiceValue =
    "NVL((SELECT SUM(NVL(DECODE(CP.TIPO_UNIDADE, 'P', CP.PESO_EXPEDIDO, CP.QUANTIDADE_EXPEDIDO), CP.QUANTIDADE) "
    "* CP.VALOR) FROM DUVKA_VEN.CONTAINER_PRODUTO CP, DUVKA_VEN.CONTAINER C "
    "WHERE CP.ID_CONTAINER = C.ID_CONTAINER AND C.ID_INVOICE = :ID_INVOICE), 0)";

Value Number(sql::Connection& conn, const std::string& select, const sql::Binds& binds) {
  const Value value = conn.QueryValue(select, binds);
  return value.IsNull() ? Value::Float(0) : value;
}

Value SaldoContrato(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("RETORNA_SALDO_CONTRATO", args, 2);
  return Number(ctx.Conn(),
                "SELECT NVL(C.VALOR, 0) - NVL((SELECT SUM(M.VALOR) FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO M "
                " WHERE M.ID_CONTRATO_CAMBIO = C.ID_CONTRATO_CAMBIO "
                "   AND M.ID_MOVIMENTO_CONTRATO_CAMBIO <> NVL(:ID_MOVIMENTO, -1)), 0) "
                "  FROM DUVKA_FIN.CONTRATO_CAMBIO C WHERE C.ID_CONTRATO_CAMBIO = :ID_CONTRATO",
                {{"ID_MOVIMENTO", args[0]}, {"ID_CONTRATO", args[1]}});
}

// The invoice's value less the movements tied to it up to `data` (all when null).
Value SaldoInvoiceAte(sql::Connection& conn, const Value& movement, const Value& invoice, const Value& data) {
  return Number(conn,
                std::string("SELECT ") + kInvoiceValue +
                    " - NVL((SELECT SUM(M.VALOR) FROM DUVKA_FIN.MOVIMENTO_CONTRATO_CAMBIO M "
                    "         WHERE M.ID_INVOICE = :ID_INVOICE "
                    "           AND M.ID_MOVIMENTO_CONTRATO_CAMBIO <> NVL(:ID_MOVIMENTO, -1) "
                    "           AND (:DATA IS NULL OR M.DATA_MOVIMENTO <= :DATA)), 0) FROM DUAL",
                {{"ID_INVOICE", invoice}, {"ID_MOVIMENTO", movement}, {"DATA", data}});
}

Value SaldoInvoice(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("RETORNA_SALDO_INVOICE", args, 4);
  return SaldoInvoiceAte(ctx.Conn(), args[0], args[1], Value());
}

Value SaldoInvoiceFinanceiro(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("RETORNA_SALDO_INVOICE_FINANC", args, 3);
  return SaldoInvoiceAte(ctx.Conn(), args[0], args[1], args[2]);
}

// What of the invoice is still open to movements: its value less every
// movement tied to it, whatever its date.
Value SaldoAplicacao(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("RETORNA_SALDO_APLICACAO", args, 2);
  return SaldoInvoiceAte(ctx.Conn(), args[1], args[0], Value());
}

// The entry note's cost in the account, shared equally by the invoices the note serves.
Value RateioDespesasInvoice(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("RATEIO_DESPESAS_INVOICE", args, 3);
  return ctx.Conn().QueryValue(
      "SELECT SUM(NEC.VALOR) / (SELECT COUNT(*) FROM DUVKA_MAT.NOTA_ENTRADA_INVOICE NI "
      "                         WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
      "  FROM DUVKA_MAT.NOTA_ENTRADA_CUSTO NEC "
      " WHERE NEC.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NEC.CODIGO_CONTA_CONTABIL = :CONTA "
      "   AND EXISTS (SELECT 1 FROM DUVKA_MAT.NOTA_ENTRADA_INVOICE NI "
      "                WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NI.ID_INVOICE = :ID_INVOICE)",
      {{"ID_INVOICE", args[0]}, {"CONTA", args[1]}, {"NOTA", args[2]}});
}

// 1 when another account's classification continues this one's ("1.01" under "1"), else 0.
Value PossuiFilhos(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("POSSUI_FILHOS", args, 1);
  const Value child = ctx.Conn().QueryValue(
      "SELECT 1 FROM DUVKA_FIS.CONTA_CONTABIL P, DUVKA_FIS.CONTA_CONTABIL F "
      " WHERE P.CODIGO_CONTA_CONTABIL = :CONTA AND F.CLASSIFICACAO LIKE P.CLASSIFICACAO || '.%'",
      {{"CONTA", args[0]}});
  return Value::Integer(child.IsNull() ? 0 : 1);
}

// What an invoice receipt brought in national currency: its value at its rate,
// to the cent; null when there is no such receipt.
Value ValorRecebimentoMoeda(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("VALOR_RECEBIMENTO_MOEDA", args, 1);
  return ctx.Conn().QueryValue(
      "SELECT ROUND(NVL(R.VALOR, 0) * NVL(R.VALOR_TAXA_CAMBIO, 0), 2) FROM DUVKA_FIN.RECEBIMENTO_FATURA R "
      " WHERE R.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL",
      {{"SEQUENCIAL", args[0]}});
}

// What was paid of the payable title; 0 for a title not paid, null for none.
Value ValorPago(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("VALOR_PAGO", args, 1);
  if (args[0].IsNull()) return {};
  sql::Cursor row = ctx.Conn().Query(
      "SELECT NVL(VALOR_PAGO, 0) FROM DUVKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
      {{"TITULO", args[0]}});
  return row.Next() ? row[0] : Value();
}

}  // namespace

void RegisterBalanceRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_CONTRATO", SaldoContrato);
  routines.Register("DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_INVOICE", SaldoInvoice);
  routines.Register("DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_INVOICE_FINANC", SaldoInvoiceFinanceiro);
  routines.Register("DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO.RETORNA_SALDO_APLICACAO", SaldoAplicacao);
  routines.Register("DUVKA_VEN.PKG_INVOICE.RATEIO_DESPESAS_INVOICE", RateioDespesasInvoice);
  routines.Register("DUVKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", PossuiFilhos);
  routines.Register("DUVKA_FIN.PKG_RECEBIMENTO_FATURA.VALOR_RECEBIMENTO_MOEDA", ValorRecebimentoMoeda);
  routines.Register("DUVKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", ValorPago);
}

}  // namespace duvka::server
