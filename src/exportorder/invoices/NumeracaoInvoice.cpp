/*
 * Draws an invoice number by advancing a company's counter, reading the result back as text and
 * testing it against the stored invoices. Each try is a committed transaction of its own, so a
 * number found in use is skipped for good.
 */
#include "exportorder/invoices/NumeracaoInvoice.h"

#include "platform/dataset/Transaction.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kIncrementaNumero =
    "Begin\n"
    "   UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO \n"
    "      SET ULTIMO_NUMERO_INVOICE = NVL(ULTIMO_NUMERO_INVOICE, 0) + 1\n"
    "    WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;\n"
    "end;";

// Oracle treats an empty string as null and DECODE matches null with null, so a missing suffix
// gives the bare number. Counter 42 gives "42", or "42/A" with the suffix A.
constexpr const char* kNumeroSorteado =
    "SELECT /*PRG# 7313*/ DECODE(NVL(p.sufixo_numeracao_invoice, ''), '', TO_CHAR(p.ultimo_numero_invoice),\n"
    "                           p.ultimo_numero_invoice || '/' || p.sufixo_numeracao_invoice) NUMERO_INVOICE\n"
    "  FROM duvka_ven.parametro_exportacao p\n"
    " WHERE p.codigo_empresa = :CODIGO_EMPRESA";

constexpr const char* kNumeroEmUso =
    "SELECT /*PRG# 7313*/ COUNT(*) FROM duvka_ven.invoice i WHERE i.numero_invoice = :NUMERO_INVOICE";

// One advance of the counter and the number it produced, committed together.
std::string Sorteia(sql::Connection& conn, const sql::Binds& empresa) {
  dataset::Transaction transacao(conn);
  conn.Execute(kIncrementaNumero, empresa);
  const sql::Value numero = conn.QueryValue(kNumeroSorteado, empresa);
  conn.Execute("Commit");
  transacao.Commit();
  return numero.IsNull() ? std::string() : numero.AsText();
}

}  // namespace

std::string SorteiaNumeroInvoice(sql::Connection& conn, double empresaMatriz) {
  const sql::Binds empresa{{"CODIGO_EMPRESA", sql::Value::Float(empresaMatriz)}};
  std::string numero;
  // With the counter at 41 and number 42 already used, the first pass draws 42, the second 43,
  // which is returned.
  do {
    numero = Sorteia(conn, empresa);
  } while (conn.QueryValue(kNumeroEmUso, {{"NUMERO_INVOICE", sql::Value::Text(numero)}}).AsInteger() > 0);
  return numero;
}

}  // namespace duvka::exportorder
