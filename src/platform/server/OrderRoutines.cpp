// DUVKA_VEN.PKG_ORDEM_VENDA and DUVKA_VEN.PKG_CONTAINER: the copies the
// export order screens ask the server for. A copied row keeps every column of
// its source but its key, taken from the table's sequence, and the columns
// the copy gives a value of its own.
#include <map>
#include <string>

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

}  // namespace

void RegisterOrderRoutines(sql::RoutineRegistry& routines) {
  routines.Register("DUVKA_VEN.PKG_ORDEM_VENDA.COPIAR_ITENS_ORDEM_VENDA", CopiarItensOrdemVenda);
  routines.Register("DUVKA_VEN.PKG_CONTAINER.COPIAR", CopiarContainer);
}

}  // namespace duvka::server
