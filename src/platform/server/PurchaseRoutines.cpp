// Functions the purchase-order report and the label list read: a payment
// condition as text, the material's name, a formatted CNPJ and a lot's gross
// weight; the due date the instalments of a purchase order fall on; and the
// distribution of a purchase item's value by a distribution table.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/sql/OracleError.h"
#include "platform/sql/functions/NumberFormat.h"

#include "platform/server/RoutineGroups.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// The order's instalments as their days separated by "/", followed by " DIAS"
// ("30/60/90 DIAS"); null for an order without instalments.
Value CondicaoPagamento(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("F_CONDICAO_PAGAMENTO", args, 2);
  const std::string days = JoinRows(ctx.Conn(),
                                    "SELECT DIAS FROM DUVKA_MAT.PAGAMENTO_ORDEM "
                                    " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO ORDER BY DIAS",
                                    {{"ANO", args[0]}, {"NUMERO", args[1]}}, "/", "0");
  return days.empty() ? Value() : Value::Text(days + " DIAS");
}

// The material's name (the supplier has no name of its own for it here).
Value NomeMaterial(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("NOME_MATERIAL", args, 2);
  return ctx.Conn().QueryValue("SELECT NOME FROM DUVKA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL",
                               {{"MATERIAL", args[0]}});
}

// 14 digits as "99.999.999/9999-99"; anything else as it came.
Value FormataCnpj(CallContext&, std::span<const Value> args) {
  ExpectArguments("FORMATA_CNPJ", args, 1);
  if (args[0].IsNull()) return {};
  const std::string text = args[0].AsText();
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](unsigned char c) { return std::isdigit(c); });
  if (digits.size() != 14) return args[0];
  return Value::Text(digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/" +
                     digits.substr(8, 4) + "-" + digits.substr(12, 2));
}

// Net weight plus the product's box tare; pieces do not change it.
Value PesoBrutoProduto(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("PESO_BRUTO_PRODUTO", args, 3);
  if (args[1].IsNull()) return {};
  const Value tare = ctx.Conn().QueryValue(
      "SELECT TARA FROM DUVKA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO", {{"PRODUTO", args[0]}});
  return Value::Float(args[1].AsFloat() + (tare.IsNull() ? 0.0 : tare.AsFloat()));
}

// A due date on a Saturday or a Sunday moves to the next Monday; the rule is
// the same for every company. Day 0 (1899-12-30) was a Saturday.
Value VencimentoProrrogado(CallContext&, std::span<const Value> args) {
  ExpectArguments("VENCIMENTO_PRORROGADO", args, 2);
  if (args[1].IsNull()) return {};
  const double day = std::floor(args[1].AsDate());
  const long weekday = (static_cast<long>(day) % 7 + 7) % 7;  // 0 Saturday, 1 Sunday
  const double moved = weekday == 0 ? 2 : weekday == 1 ? 1 : 0;
  return Value::Date(day + moved);
}

// The item's distribution becomes the table's: its lines are replaced by one
// line per account and cost object of the table, each the table's share of
// the item value to the cent, the last taking what the rounding left over,
// so that the lines add up to the item value.
Value IncluirDistribuicaoCompra(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("INCLUIR_DISTRIBUICAO_COMPRA", args, 2);
  sql::Connection& conn = ctx.Conn();
  const Value valorItem = conn.QueryValue("SELECT NVL(VALOR_TOTAL, 0) FROM DUVKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = :ITEM",
                                          {{"ITEM", args[1]}});
  if (valorItem.IsNull()) throw sql::OracleError(20401, "Item de compra não encontrado.");
  struct Linha {
    Value empenho;
    Value objetoCusto;
    double percentual;
  };
  std::vector<Linha> linhas;
  double soma = 0;
  for (sql::Cursor rows = conn.Query("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM DUVKA_GER.TABELA_RATEIO_ITEM "
                                     " WHERE ID_TABELA_RATEIO = :TABELA ORDER BY ID_TABELA_RATEIO_ITEM",
                                     {{"TABELA", args[0]}});
       rows.Next();) {
    linhas.push_back({rows[0], rows[1], rows[2].AsFloat()});
    soma += rows[2].AsFloat();
  }
  if (linhas.empty()) throw sql::OracleError(20402, "Tabela de rateio não encontrada ou sem itens.");
  if (std::fabs(soma - 100.0) > 1e-6) throw sql::OracleError(20403, "Os percentuais da tabela de rateio não somam 100%.");
  conn.Execute("DELETE FROM DUVKA_MAT.ITEM_COMPRA_CUSTO WHERE ID_ITEM_COMPRA = :ITEM", {{"ITEM", args[1]}});
  const double total = valorItem.AsFloat();
  double distribuido = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double valor = i + 1 == linhas.size() ? sql::RoundDecimal(total - distribuido, 2)
                                                : sql::RoundDecimal(total * linhas[i].percentual / 100.0, 2);
    distribuido += valor;
    conn.Execute("INSERT INTO DUVKA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
                 "CODIGO_OBJETO_CUSTO, VALOR) VALUES (DUVKA_MAT.SQ_ITEM_COMPRA_CUSTO.NEXTVAL, :ITEM, :EMPENHO, :OBJETO, :VALOR)",
                 {{"ITEM", args[1]}, {"EMPENHO", linhas[i].empenho}, {"OBJETO", linhas[i].objetoCusto},
                  {"VALOR", Value::Float(valor)}});
  }
  return {};
}

}  // namespace

void RegisterPurchaseRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA_MAT.F_CONDICAO_PAGAMENTO", CondicaoPagamento);
  routines.Register("DUVKA_MAT.NOME_MATERIAL", NomeMaterial);
  routines.Register("DUVKA.FORMATA_CNPJ", FormataCnpj);
  routines.Register("DUVKA_VEN.PESO_BRUTO_PRODUTO", PesoBrutoProduto);
  routines.Register("DUVKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", VencimentoProrrogado);
  routines.Register("DUVKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_COMPRA", IncluirDistribuicaoCompra);
}

}  // namespace duvka::server
