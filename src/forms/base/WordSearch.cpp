/*
 * Turns the choices on a search bar into a condition inside a prepared statement and runs it.
 * Prepare wraps the caller's SELECT and leaves two marker lines; Search replaces the condition
 * between them, and OrderByTitle changes the ordering. Prepare therefore has to run first, and the
 * query given at construction keeps the statement from call to call. The word itself travels apart
 * from the SQL text, through value_ into a bound parameter.
 */
#include "forms/base/WordSearch.h"

#include "forms/base/SearchStatement.h"
#include "platform/ui/application/Desktop.h"

namespace duvka::forms {
namespace {

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

QRadioButton* Radio(QFrame* panel, const char* name, const char* caption) {
  auto* radio = new QRadioButton(caption, panel);
  radio->setObjectName(name);
  return radio;
}

}  // namespace

std::string LikePattern(LikeMode mode, const std::string& text) {
  switch (mode) {
    case LikeMode::Containing: return "%" + text + "%";
    case LikeMode::StartingWith: return text + "%";
    case LikeMode::EndingWith: return "%" + text;
  }
  return text;
}

SearchBar::SearchBar(QFrame* panel, const QStringList& operatorList) : layout(new QHBoxLayout(panel)) {
  columns = new QComboBox(panel);
  columns->setObjectName("ComboBox1");
  columns->setFixedWidth(145);
  operators = new QComboBox(panel);
  operators->setObjectName("ComboBox2");
  operators->addItems(operatorList);
  // Measured after the items are added, so that a longer operator name widens the box beyond 81
  // pixels.
  operators->setFixedWidth(std::max(81, operators->sizeHint().width()));
  word = new QLineEdit(panel);
  word->setObjectName("Word_Search");
  word->setFixedWidth(196);
  upper = Radio(panel, "RadioMaiuscula", "&Maiúsculas");
  upper->setChecked(true);
  lower = Radio(panel, "RadioMinuscula", "Mi&núsculas");
  same = Radio(panel, "RadioIdentico", "&Idêntico");
  for (QWidget* item : std::initializer_list<QWidget*>{columns, operators, word, upper, lower, same})
    layout->addWidget(item);
  layout->addStretch();
}

void WordSearch::Prepare(const std::string& SQL, const std::string& orderField) {
  query_.Close();
  query_.SQL.Clear();
  // As a subselect the caller's statement keeps its own WHERE, and the outer condition and
  // ordering can use its output columns by name, aliases included.
  query_.SQL.Add("SELECT * FROM (");
  query_.SQL.Add(SQL);
  query_.SQL.Add(")");
  query_.SQL.Add(kWhereMarker);
  query_.SQL.Add(kOrderByMarker);
  if (!Trimmed(orderField).empty()) query_.SQL.Add("ORDER BY " + QuotedColumn(Trimmed(orderField)));
}

void WordSearch::ListColumns(QComboBox& columns, int defaultField) const {
  columns.clear();
  for (int index = 0; index < query_.FieldCount(); ++index)
    columns.addItem(QString::fromStdString(query_.Fields(index).FieldName()));
  columns.setCurrentIndex(defaultField - 1);
}

// Sets value_ as well as returning the text, so it must run before the parameter is bound.
// "Contendo" with "ana" returns "LIKE :PESQUISA" and leaves "%ana%" in value_; "=" returns "=
// :PESQUISA" and leaves "ana".
std::string WordSearch::Predicado(const std::string& operador, const std::string& valor) {
  const std::string parameter = std::string(":") + kParameter;
  value_ = Trimmed(valor);
  const auto like = [&](LikeMode mode) {
    value_ = LikePattern(mode, value_);
    return "LIKE " + parameter;
  };
  if (operador == "Contendo") return like(LikeMode::Containing);
  if (operador == "Iniciado") return like(LikeMode::StartingWith);
  if (operador == "Finalizado") return like(LikeMode::EndingWith);
  return operador + " " + parameter;
}

void WordSearch::Search(const SearchBar& bar) {
  ui::WaitCursor wait;
  const int where = LastLineWith(query_.SQL, kWhereMarker);
  const int orderBy = LastLineWith(query_.SQL, kOrderByMarker);
  // Each deletion moves the next line up to the same index. With the markers at 3 and 4 one line
  // goes; after a search they stand at 3 and 5, and the marker and the old condition both go.
  if (where >= 0 && orderBy > where)
    for (int line = where; line < orderBy; ++line) query_.SQL.Delete(where);

  const std::string column = QuotedColumn(bar.columns->currentText().toStdString());
  QString value = bar.word->text().trimmed();
  std::string expression = column;
  // The word and the column are converted alike, so the comparison ignores letter case; the third
  // choice leaves both as they are.
  if (bar.upper->isChecked()) {
    value = value.toUpper();
    expression = "Upper(" + column + ")";
  } else if (bar.lower->isChecked()) {
    value = value.toLower();
    expression = "Lower(" + column + ")";
  }
  const int at = where >= 0 ? where : query_.SQL.Count();
  query_.SQL.Insert(at, kWhereMarker);
  query_.SQL.Insert(at + 1, "WHERE " + expression + " " +
                                Predicado(bar.operators->currentText().toStdString(), value.toStdString()));
  query_.ParamByName(kParameter).SetAsString(value_);
  query_.Open();
}

void WordSearch::OrderByTitle(const std::string& column) {
  ui::WaitCursor wait;
  OrderBy(query_.SQL, column);
  query_.Open();
}

// A search the server refused leaves the query closed: nothing is chosen.
dataset::Variant WordSearch::Result(int resultField) const {
  if (!query_.Active()) return {};
  return query_.Fields(resultField - 1).Value();
}

}  // namespace duvka::forms
