/*
 * Runs the single-statement helper queries on whichever session the caller passes in. Names that
 * must go into the statement text are checked before they are joined to it, while keys and data
 * values travel as bound parameters. The two lookups share one statement builder and differ in
 * what they make of the first row. No state is kept between calls, so the session alone decides
 * where a statement runs.
 */
#include "data/SessionRoutines.h"

#include <stdexcept>

#include "data/Identifiers.h"
#include "platform/dataset/Query.h"
#include "platform/sql/OracleError.h"

namespace duvka::data {
namespace {

// Strips blanks only; tabs and line ends stay. A text of nothing but blanks gives an empty one.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Leaves the query ready but closed: the caller still has to bind parameter 1 and open it. The
// condition is joined as it stands, without a check, so it must come from code.
void PrepareLookUp(dataset::Query& query, const std::string& table, const std::string& columns,
                   const std::string& keyColumn, const std::string& condition) {
  CheckIdentifier(table, "tabela");
  CheckColumnExpression(columns, "colunas");
  CheckIdentifier(keyColumn, "coluna chave");
  query.SQL.Add("SELECT " + columns + " FROM " + table + " WHERE " + keyColumn + " = :1");
  // The parentheses keep an OR inside the condition subordinate to the key test: "A = 1 OR B = 2"
  // would otherwise return rows of other keys.
  if (!condition.empty()) query.SQL.Add("AND (" + condition + ")");
}

std::string TextOf(const Variant& value) { return value.IsNull() ? std::string() : value.AsText(); }

}  // namespace

// The found flag separates a missing row from a row whose column is Null; the value alone is Null
// in both cases.
LookedUpValue LookUpValue(sql::Connection& session, const std::string& table, const std::string& columns,
                                   const std::string& keyColumn, const std::string& condition, const Variant& key,
                                   KeyBinding binding) {
  dataset::Query query(&session);
  PrepareLookUp(query, table, columns, keyColumn, condition);
  // Bound as text, a Null key becomes an empty string; bound as a variant, it keeps its own type.
  if (binding == KeyBinding::AsText)
    query.ParamByName("1").SetAsString(TextOf(key));
  else
    query.ParamByName("1").SetValue(key);
  query.Open();
  if (query.IsEmpty()) return {};
  return {true, query.Fields(0).Value()};
}

// The caller owns the returned list. A null pointer means no row, so it must be tested before use.
std::unique_ptr<dataset::ParamList> LookUpValues(sql::Connection& session, const std::string& table,
                                                 const std::string& columns, const std::string& keyColumn,
                                                 const std::string& condition, const Variant& key) {
  dataset::Query query(&session);
  PrepareLookUp(query, table, columns, keyColumn, condition);
  query.ParamByName("1").SetValue(key);
  query.Open();
  if (query.IsEmpty()) return nullptr;
  auto params = std::make_unique<dataset::ParamList>();
  for (int i = 0; i < query.FieldCount(); ++i) {
    const dataset::Field& field = query.Fields(i);
    // The parameter keeps the column's name and declared type although its value is set as text; a
    // Null column becomes an empty text.
    params->CreateParam(field.DataType(), field.FieldName()).SetValue(Variant::Text(TextOf(field.Value())));
  }
  return params;
}

// The column name is both selected and used to find the field afterwards, so it has to be a plain
// name and not an expression. Without a configuration row the result is Null.
Variant ReadConfiguration(sql::Connection& session, const std::string& column) {
  CheckIdentifier(column, "coluna");
  dataset::Query query(&session);
  query.SQL.Add("SELECT " + column + " FROM DUVKA.CONFIG_DUVKA");
  query.Open();
  if (query.IsEmpty()) return {};
  return query.FieldByName(column).Value();
}

// The company comes from the server package's own session state, so two sessions can give
// different answers.
Variant ReadCurrentCompany(sql::Connection& session) {
  dataset::Query query(&session);
  query.SQL.Add("select DUVKA.PKG_DUVKA.Get_Empresa EMPRESA from dual");
  query.Open();
  return Variant::Integer(query.FieldByName("EMPRESA").AsInteger());
}

// Each successful call uses up a number, even if the caller then drops it. The double holds whole
// numbers exactly up to 2^53.
double NextSequenceValue(sql::Connection& session, const std::string& name) {
  const std::string sequence = Trim(name);
  CheckIdentifier(sequence, "sequence");
  dataset::Query query(&session);
  query.SQL.Add("SELECT " + sequence + ".NEXTVAL SEQUENCIAL FROM DUAL");
  try {
    query.Open();
    return query.FieldByName("SEQUENCIAL").AsFloat();
  } catch (const sql::OracleError& error) {
    // Code 2289 is the server's report of a missing sequence and gets a readable message; other
    // server errors pass through unchanged.
    if (error.Code() != 2289) throw;
    throw std::runtime_error("Sequence " + sequence + " não existe!");
  }
}

dataset::TDateTime ReadServerDate(sql::Connection& session) {
  dataset::Query query(&session);
  query.SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL");
  query.Open();
  return query.FieldByName("Data").AsDateTime();
}

std::string ReadDatabaseUser(sql::Connection& session) {
  dataset::Query query(&session);
  // The alias is quoted because USER is a reserved word.
  query.SQL.Add("select user \"USER\" from dual");
  query.Open();
  return query.FieldByName("USER").AsString();
}

// No row, a Null column, an unreadable picture and a failed query all give an empty result, so a
// missing logo never stops the caller.
std::optional<QImage> ReadCompanyLogo(sql::Connection& session) {
  try {
    dataset::Query query(&session);
    query.SQL.Add("SELECT LOGOTIPO FROM DUVKA_FIS.EMPRESA");
    query.SQL.Add(" WHERE CODIGO_EMPRESA = DUVKA.PKG_DUVKA.GET_EMPRESA");
    query.Open();
    if (query.IsEmpty() || query.FieldByName("LOGOTIPO").IsNull()) return std::nullopt;
    const sql::Bytes picture = query.FieldByName("LOGOTIPO").AsBytes();
    QImage logo;
    // The image format is recognised from the bytes themselves, as no format name is passed.
    if (!logo.loadFromData(picture.data(), static_cast<int>(picture.size()))) return std::nullopt;
    return logo;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Removes all rows stored under the key; finding none is no error.
void ClearInList(sql::Connection& session, std::int32_t key) {
  dataset::Query query(&session);
  query.SQL.Add("DELETE DUVKA.CLAUSULA_IN WHERE CHAVE = :Chave");
  query.ParamByName("Chave").SetAsInteger(key);
  query.ExecSQL();
}

// The column a value goes into, by its type; numbers and dates are bound as
// typed values, so a date keeps its time and nothing depends on the
// workstation's formats.
void InsertIntoInList(sql::Connection& session, std::int32_t key, const Variant& value) {
  // Each fragment also closes the column list that the INSERT text below opens. Types without a
  // column throw here, before a query is built.
  const char* column = nullptr;
  switch (value.Type()) {
    case sql::ValueType::Integer:
    case sql::ValueType::Float: column = "NUMERO ) "; break;
    case sql::ValueType::Date: column = "DATA )"; break;
    case sql::ValueType::Text: column = "CARACTER ) "; break;
    case sql::ValueType::Null:
    case sql::ValueType::Blob: throw std::runtime_error("Tipo de dado inválido!");
  }
  dataset::Query query(&session);
  query.SQL.Add("INSERT INTO DUVKA.CLAUSULA_IN ( CHAVE , ");
  query.SQL.Add(column);
  query.SQL.Add("VALUES ( :CHAVE , :DADOS )");
  query.ParamByName("CHAVE").SetAsInteger(key);
  query.ParamByName("DADOS").SetValue(value);
  query.ExecSQL();
}

}  // namespace duvka::data
