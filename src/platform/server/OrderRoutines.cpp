// DUVKA_VEN.PKG_ORDEM_VENDA and DUVKA_VEN.PKG_CONTAINER: the copies the
// export order screens ask the server for, whether an order's company
// checks the advance of a pre-payment, and the release of a container for
// expedition or billing (the internal sales order it becomes) and its undo.
// A copied row keeps every column of its source but its key, taken from the
// table's sequence, and the columns the copy gives a value of its own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/server/RoutineGroups.h"
#include "platform/sql/Catalog.h"
#include "platform/sql/OracleError.h"

namespace duvka::server {
namespace {

using sql::CallContext;
using sql::Value;

// Columns a copy writes: the new key and any column given a value (null clears it).
using Replaced = std::map<std::string, Value>;

Value NextValue(sql::Connection& conn, const std::string& sequence) {
  return conn.QueryValue("SELECT " + sequence + ".NEXTVAL FROM DUAL");
}

// Copies the row of `table` whose `key` is `source`; returns the copy's key.
Value CopyRow(sql::Connection& conn, const std::string& table, const std::string& key, const std::string& sequence,
              const Value& source, Replaced replaced) {
  const Value copy = NextValue(conn, sequence);
  replaced[key] = copy;
  sql::Catalog catalog(conn.Handle(), "DUVKA");
  std::string columns;
  std::string values;
  sql::Binds binds{{"SOURCE", source}};
  for (const sql::Column& column : catalog.Table(table).columns) {
    if (!columns.empty()) {
      columns += ", ";
      values += ", ";
    }
    columns += column.name;
    const auto given = replaced.find(column.name);
    if (given == replaced.end()) {
      values += column.name;
    } else {
      values += ":" + column.name;
      binds.emplace_back(column.name, given->second);
    }
  }
  conn.Execute("INSERT INTO " + table + " (" + columns + ") SELECT " + values + " FROM " + table + " WHERE " + key +
                   " = :SOURCE",
               binds);
  return copy;
}

// Copies every row of `table` whose `parent` column is `source` under the parent `copy`.
void CopyChildren(sql::Connection& conn, const std::string& table, const std::string& key,
                  const std::string& sequence, const std::string& parent, const Value& source, const Value& copy,
                  const Replaced& replaced = {}) {
  std::vector<Value> children;
  for (sql::Cursor rows = conn.Query("SELECT " + key + " FROM " + table + " WHERE " + parent + " = :PARENT ORDER BY " +
                                         key,
                                     {{"PARENT", source}});
       rows.Next();)
    children.push_back(rows[0]);
  for (const Value& child : children) {
    Replaced columns = replaced;
    columns[parent] = copy;
    CopyRow(conn, table, key, sequence, child, columns);
  }
}

bool Exists(sql::Connection& conn, const std::string& table, const std::string& key, const Value& value) {
  return !value.IsNull() &&
         !conn.QueryValue("SELECT 1 FROM " + table + " WHERE " + key + " = :VALUE", {{"VALUE", value}}).IsNull();
}

// The items listed under key 1 of the caller's keyed IN-list table go into the destination order.
Value CopiarItensOrdemVenda(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("COPIAR_ITENS_ORDEM_VENDA", args, 1);
  sql::Connection& conn = ctx.Conn();
  if (!Exists(conn, "DUVKA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA", args[0]))
    throw sql::OracleError(20301, "Ordem de venda de destino não encontrada.");
  std::vector<Value> items;
  for (sql::Cursor rows = conn.Query(
           "SELECT ID_ORDEM_VENDA_ITEM FROM DUVKA_VEN.ORDEM_VENDA_ITEM "
           " WHERE ID_ORDEM_VENDA_ITEM IN (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 1) "
           " ORDER BY ID_ORDEM_VENDA_ITEM");
       rows.Next();)
    items.push_back(rows[0]);
  for (const Value& item : items)
    CopyRow(conn, "DUVKA_VEN.ORDEM_VENDA_ITEM", "ID_ORDEM_VENDA_ITEM", "DUVKA_VEN.SQ_ORDEM_VENDA_ITEM", item,
            {{"ID_ORDEM_VENDA", Value::Integer(args[0].AsInteger())}});
  return {};
}

// `quantidade` copies of the container in the destination invoice, each with
// its product lines, sanitary certificates and shipping marks; the copies are
// neither released, billed nor tied to a title, and carry no shipping criteria.
Value CopiarContainer(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("COPIAR", args, 3);
  sql::Connection& conn = ctx.Conn();
  const Value& container = args[0];
  const Value& invoice = args[1];
  if (!Exists(conn, "DUVKA_VEN.CONTAINER", "ID_CONTAINER", container))
    throw sql::OracleError(20311, "Container não encontrado.");
  if (!Exists(conn, "DUVKA_VEN.INVOICE", "ID_INVOICE", invoice))
    throw sql::OracleError(20312, "Invoice de destino não encontrada.");
  if (args[2].IsNull() || args[2].AsInteger() < 1)
    throw sql::OracleError(20313, "A quantidade de cópias deve ser de ao menos 1.");
  const Replaced header = {{"ID_INVOICE", Value::Integer(invoice.AsInteger())},
                           {"DATA_LIBERACAO_EXPEDICAO", Value()},
                           {"USUARIO_LIBERACAO_EXPEDICAO", Value()},
                           {"SEQUENCIAL_PEDIDO", Value()},
                           {"SEQUENCIAL_NOTA_REMESSA", Value()},
                           {"NUMERO_TITULO", Value()},
                           {"SEQUENCIAL_TITULO_ADIANTAMENTO", Value()},
                           {"TITULO_PAGAR_FRETE", Value()},
                           {"SITUACAO", Value()}};
  const Replaced line = {{"NOTA_SAIDA", Value()},          {"SEQUENCIAL_PEDIDO", Value()},
                         {"SEQUENCIAL_ITEM_PEDIDO", Value()}, {"QUANTIDADE_EXPEDIDO", Value()},
                         {"PESO_EXPEDIDO", Value()},       {"PESO_BRUTO_EXPEDIDO", Value()}};
  for (std::int64_t n = args[2].AsInteger(); n > 0; --n) {
    const Value copy =
        CopyRow(conn, "DUVKA_VEN.CONTAINER", "ID_CONTAINER", "DUVKA_VEN.SQ_CONTAINER", container, header);
    CopyChildren(conn, "DUVKA_VEN.CONTAINER_PRODUTO", "ID_CONTAINER_PRODUTO", "DUVKA_VEN.SQ_CONTAINER_PRODUTO",
                 "ID_CONTAINER", container, copy, line);
    CopyChildren(conn, "DUVKA_VEN.CONTAINER_CERTIFICADO", "ID_CONTAINER_CERTIFICADO",
                 "DUVKA_VEN.SQ_CONTAINER_CERTIFICADO", "ID_CONTAINER", container, copy);
    CopyChildren(conn, "DUVKA_VEN.CONTAINER_SHIPING", "ID_CONTAINER_SHIPING", "DUVKA_VEN.SQ_CONTAINER_SHIPING",
                 "ID_CONTAINER", container, copy);
  }
  return {};
}

// 1 when the export parameters of the order's company check the advance paid
// before production (VALIDA_PRE_PAGTO_FATURAMENTO), else 0; 0 for no order.
Value ValidaPrePagtoFaturamento(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("VALIDA_PRE_PAGTO_FATURAMENTO", args, 1);
  const Value valida = ctx.Conn().QueryValue(
      "SELECT NVL(PE.VALIDA_PRE_PAGTO_FATURAMENTO, 0) FROM DUVKA_VEN.ORDEM_VENDA O, DUVKA_VEN.PARAMETRO_EXPORTACAO PE "
      " WHERE PE.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA",
      {{"ID_ORDEM_VENDA", args[0]}});
  return Value::Integer(valida.IsNull() ? 0 : valida.AsInteger());
}

// The internal sales order of a released container: the billing company's
// order for the importer, one item per product line of the container, each
// line tied to its item; the container records the order, when and by whom.
// Flag 1 releases for expedition (stuffing 'L' or 'A'), 0 for billing ('T' or
// 'A'). A container released already, by this or another session, is refused.
Value LiberarExpedicaoFaturamento(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("LIBERAR_EXPEDICAO_FATURAMENTO", args, 3);
  sql::Connection& conn = ctx.Conn();
  sql::Cursor container = conn.Query(
      "SELECT C.TIPO_ESTUFAGEM, C.SEQUENCIAL_PEDIDO, NVL(I.CODIGO_EMPRESA_FATURAMENTO, O.CODIGO_EMPRESA) EMPRESA, "
      "       O.CODIGO_CLIENTE "
      "  FROM DUVKA_VEN.CONTAINER C, DUVKA_VEN.INVOICE I, DUVKA_VEN.ORDEM_VENDA O "
      " WHERE I.ID_INVOICE = C.ID_INVOICE AND O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA "
      "   AND C.ID_CONTAINER = :ID_CONTAINER AND C.ID_INVOICE = :ID_INVOICE",
      {{"ID_CONTAINER", args[1]}, {"ID_INVOICE", args[0]}});
  if (!container.Next()) throw sql::OracleError(20321, "Container não encontrado na invoice informada.");
  if (!container["SEQUENCIAL_PEDIDO"].IsNull())
    throw sql::OracleError(20322, "O container já foi liberado no pedido " + container["SEQUENCIAL_PEDIDO"].AsText() +
                                      ".");
  const std::string tipo = container["TIPO_ESTUFAGEM"].IsNull() ? "" : container["TIPO_ESTUFAGEM"].AsText();
  const bool expedicao = !args[2].IsNull() && args[2].AsInteger() == 1;
  if (tipo != "A" && tipo != (expedicao ? "L" : "T"))
    throw sql::OracleError(20323, expedicao ? "Somente containers de estufagem local podem ser liberados para expedição."
                                            : "Somente containers de armazém podem ser liberados para o faturamento.");
  const Value empresa = container["EMPRESA"];
  const Value cliente = container["CODIGO_CLIENTE"];
  const Value pedido = NextValue(conn, "DUVKA_VEN.SQ_PEDIDO");
  conn.Execute(
      "INSERT INTO DUVKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, SITUACAO) "
      "VALUES (:PEDIDO, :EMPRESA, :CLIENTE, TRUNC(SYSDATE), 'A')",
      {{"PEDIDO", pedido}, {"EMPRESA", empresa}, {"CLIENTE", cliente}});
  std::vector<std::pair<Value, Value>> linhas;  // line, product
  for (sql::Cursor rows = conn.Query("SELECT ID_CONTAINER_PRODUTO, SEQUENCIAL_PRODUTO FROM DUVKA_VEN.CONTAINER_PRODUTO "
                                     " WHERE ID_CONTAINER = :ID_CONTAINER ORDER BY ID_CONTAINER_PRODUTO",
                                     {{"ID_CONTAINER", args[1]}});
       rows.Next();)
    linhas.emplace_back(rows[0], rows[1]);
  for (const auto& [linha, produto] : linhas) {
    const Value item = NextValue(conn, "DUVKA_VEN.SQ_ITEM_PEDIDO");
    conn.Execute(
        "INSERT INTO DUVKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "       TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO) "
        "SELECT :ITEM, :PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, QUANTIDADE "
        "  FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = :LINHA",
        {{"ITEM", item}, {"PEDIDO", pedido}, {"LINHA", linha}});
    conn.Execute(
        "UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET SEQUENCIAL_PEDIDO = :PEDIDO, SEQUENCIAL_ITEM_PEDIDO = :ITEM "
        " WHERE ID_CONTAINER_PRODUTO = :LINHA",
        {{"PEDIDO", pedido}, {"ITEM", item}, {"LINHA", linha}});
  }
  conn.Execute(
      "UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_PEDIDO = :PEDIDO, DATA_LIBERACAO_EXPEDICAO = SYSDATE, "
      "       USUARIO_LIBERACAO_EXPEDICAO = USER WHERE ID_CONTAINER = :ID_CONTAINER",
      {{"PEDIDO", pedido}, {"ID_CONTAINER", args[1]}});
  return {};
}

// Removes the sales order of a released container and the container's record
// of its release; nothing to do for a container not released. Refused once
// the order has loaded lots or output notes.
Value DesfazerLiberarExpedFat(CallContext& ctx, std::span<const Value> args) {
  ExpectArguments("DESFAZER_LIBERAR_EXPED_FAT", args, 1);
  sql::Connection& conn = ctx.Conn();
  const Value pedido = conn.QueryValue("SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = :ID",
                                       {{"ID", args[0]}});
  if (pedido.IsNull()) return {};
  const sql::Binds binds{{"PEDIDO", pedido}};
  if (conn.QueryValue("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_PEDIDO_LOTE L, DUVKA_VEN.ITEM_PEDIDO IP "
                      " WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND IP.SEQUENCIAL_PEDIDO = :PEDIDO",
                      binds)
          .AsInteger() > 0)
    throw sql::OracleError(20324, "O pedido " + pedido.AsText() + " do container já iniciou o carregamento.");
  if (conn.QueryValue("SELECT COUNT(*) FROM DUVKA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO", binds).AsInteger() >
      0)
    throw sql::OracleError(20325, "O pedido " + pedido.AsText() + " do container já possui nota fiscal.");
  conn.Execute(
      "UPDATE DUVKA_VEN.CONTAINER_PRODUTO SET SEQUENCIAL_PEDIDO = NULL, SEQUENCIAL_ITEM_PEDIDO = NULL "
      " WHERE ID_CONTAINER = :ID",
      {{"ID", args[0]}});
  conn.Execute(
      "UPDATE DUVKA_VEN.CONTAINER SET SEQUENCIAL_PEDIDO = NULL, DATA_LIBERACAO_EXPEDICAO = NULL, "
      "       USUARIO_LIBERACAO_EXPEDICAO = NULL WHERE ID_CONTAINER = :ID",
      {{"ID", args[0]}});
  conn.Execute("DELETE FROM DUVKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", binds);
  conn.Execute("DELETE FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", binds);
  return {};
}

}  // namespace

void RegisterOrderRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA_VEN.PKG_ORDEM_VENDA.COPIAR_ITENS_ORDEM_VENDA", CopiarItensOrdemVenda);
  routines.Register("DUVKA_VEN.PKG_CONTAINER.COPIAR", CopiarContainer);
  routines.Register("DUVKA_VEN.PKG_CONTAINER.LIBERAR_EXPEDICAO_FATURAMENTO", LiberarExpedicaoFaturamento);
  routines.Register("DUVKA_VEN.PKG_CONTAINER.DESFAZER_LIBERAR_EXPED_FAT", DesfazerLiberarExpedFat);
  routines.Register("DUVKA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO", ValidaPrePagtoFaturamento);
}

}  // namespace duvka::server
