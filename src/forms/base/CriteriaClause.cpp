/*
 * Turns the rows of a criteria dataset into the text of a WHERE block and the list of values it
 * refers to. Each row is matched to an operator rule, which sets the SQL operator and how many
 * values follow it. ClauseBuilder stores those values in the clause and hands back the ":name"
 * references that go into the line, so a caller has to bind the values by these names before
 * running the query.
 */
#include "forms/base/CriteriaClause.h"

#include <QStringList>
#include <map>

#include "forms/base/SearchStatement.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"

namespace duvka::forms {
namespace {

// How one operator is written: its SQL word, how many values it takes, and the text put round a
// single value. Only the One case reads prefix and suffix.
struct OperatorRule {
  const char* sql;
  enum { One, Two, None, List } values;
  const char* prefix;
  const char* suffix;
};

const std::map<std::string, OperatorRule> kOperatorRules{
    {"IGUAL", {"=", OperatorRule::One, "", ""}},
    {"DIFERENTE", {"<>", OperatorRule::One, "", ""}},
    {"MAIOR", {">", OperatorRule::One, "", ""}},
    {"MAIOR IGUAL", {">=", OperatorRule::One, "", ""}},
    {"MENOR", {"<", OperatorRule::One, "", ""}},
    {"MENOR IGUAL", {"<=", OperatorRule::One, "", ""}},
    {"INICIADO", {"LIKE", OperatorRule::One, "", "%"}},
    {"FINALIZADO", {"LIKE", OperatorRule::One, "%", ""}},
    {"CONTENDO", {"LIKE", OperatorRule::One, "%", "%"}},
    {"ENTRE", {"BETWEEN", OperatorRule::Two, "", ""}},
    {"NULO", {"IS NULL", OperatorRule::None, "", ""}},
    {"DENTRO", {"IN", OperatorRule::List, "", ""}},
};

std::string TrimmedClause(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// "'a'" gives a: enclosing single quotes of a list item go.
std::string Unquoted(std::string item) {
  // Trimming comes first so that the quotes stand at the ends: " 'A'" gives A, while spaces inside
  // the quotes stay.
  item = TrimmedClause(item);
  if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
  return item;
}

class ClauseBuilder {
 public:
  ClauseBuilder(const dataset::DataSet& table, CriteriaClause& clause) : table_(table), clause_(clause) {}

  // A parameter for `value` typed by the field `column`; gives its reference.
  // A pattern (`like`) is a text whatever the field.
  std::string Bind(const std::string& column, const std::string& value, bool like = false) {
    // The number comes from the values already stored, so names start at FILTRO_1 and stay unique
    // within a clause.
    CriterionValue bound{.name = "FILTRO_" + std::to_string(clause_.values.size() + 1), .text = value};
    const dataset::Field* field = table_.FindField(column);
    // A column the table does not have is bound as plain text.
    bound.number = !like && field && dataset::IsNumericType(field->DataType());
    if (field && field->DataType() == dataset::FieldType::DateTime) {
      // A local copy, so the fixed day-first format leaves the program's own settings alone.
      dataset::FormatSettings format = dataset::CurrentFormatSettings();
      format.ShortDateFormat = "dd/mm/yyyy";
      format.DateSeparator = '/';
      try {
        bound.when = dataset::StrToDateTime(value, format);
      } catch (const dataset::EConvertError&) {
        throw InvalidCriterionDate(value);
      }
      bound.date = true;
    }
    clause_.values.push_back(bound);
    return ":" + bound.name;
  }

 private:
  const dataset::DataSet& table_;
  CriteriaClause& clause_;
};

}  // namespace

void CriterionValue::BindTo(dataset::Param& param) const {
  // A number also goes as text; `number` only marks it for whoever writes or binds the statement.
  if (date)
    param.SetAsDateTime(when);
  else
    param.SetAsString(text);
}

CriteriaClause BuildCriteriaClause(dataset::DataSet& criteria, const dataset::DataSet& table) {
  CriteriaClause clause;
  ClauseBuilder builder(table, clause);
  for (criteria.First(); !criteria.Eof(); criteria.Next()) {
    // The two heading lines come with the first row, so no criteria means no WHERE at all.
    if (clause.lines.empty()) clause.lines = {kWhereMarker, "WHERE "};
    const std::string connector = TrimmedClause(criteria.FieldByName("CONECTOR").AsString());
    const std::string column = TrimmedClause(criteria.FieldByName("CAMPO").AsString());
    const std::string operador = TrimmedClause(criteria.FieldByName("OPERADOR").AsString());
    const std::string first = TrimmedClause(criteria.FieldByName("VALOR1").AsString());
    const std::string second = TrimmedClause(criteria.FieldByName("VALOR2").AsString());
    const auto rule = kOperatorRules.find(operador);
    if (rule == kOperatorRules.end()) throw dataset::EDatabaseError("Operador inválido: " + operador);
    // Two lines mean only the heading is there, so the first row's connector is ignored. After
    // that, whatever is not "OU" counts as AND.
    std::string line = clause.lines.size() == 2 ? "" : connector == "OU" ? "OR" : "AND";
    line += "  " + QuotedColumn(column) + " " + rule->second.sql;
    switch (rule->second.values) {
      case OperatorRule::One:
        // CONTENDO with "ana" binds "%ana%"; the line itself holds only "LIKE" and the reference.
        line += " " + builder.Bind(column, rule->second.prefix + first + rule->second.suffix,
                                   std::string(rule->second.sql) == "LIKE");
        break;
      case OperatorRule::Two:
        line += " " + builder.Bind(column, first) + " AND " + builder.Bind(column, second);
        break;
      case OperatorRule::None: break;
      case OperatorRule::List: {
        std::string list;
        // "'A', 'B'" as the first criterion gives "IN (:FILTRO_1, :FILTRO_2)" with A and B. A
        // comma inside quotes splits too, and an empty value still gives one empty item.
        for (const QString& item : QString::fromStdString(first).split(','))
          list += (list.empty() ? "" : ", ") + builder.Bind(column, Unquoted(item.toStdString()));
        line += " (" + list + ")";
        break;
      }
    }
    clause.lines.push_back(line);
  }
  return clause;
}

}  // namespace duvka::forms
