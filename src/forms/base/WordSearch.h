#pragma once
// What the global search dialogs share: the search bar (a column, an
// operator, the word, its letter case), the caller's statement wrapped so
// that a search condition and an ordering fit between its marker lines, the
// word compared with the column through a bound parameter (never in the
// statement's text), and the ordering by a column title.
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <string>

#include "platform/dataset/Query.h"

namespace duvka::forms {

// Where a LIKE search puts its "%": around, after or before the text.
enum class LikeMode { Containing, StartingWith, EndingWith };
std::string LikePattern(LikeMode mode, const std::string& text);

// The controls of a search bar, made on `panel` in this order, with the
// operators `operators`.
struct SearchBar {
  SearchBar(QFrame* panel, const QStringList& operators);

  QHBoxLayout* layout;
  QComboBox* columns;
  QComboBox* operators;
  QLineEdit* word;
  QRadioButton* upper;
  QRadioButton* lower;
  QRadioButton* same;
};

class WordSearch {
 public:
  explicit WordSearch(dataset::Query& query) : query_(query) {}

  // "SELECT * FROM (", the caller's statement, ")", the WHERE and ORDER BY
  // markers and, when `orderField` is not blank, an ORDER BY on it.
  void Prepare(const std::string& SQL, const std::string& orderField);
  // Lists the query's columns in `columns` and selects number `defaultField`
  // (counting from 1).
  void ListColumns(QComboBox& columns, int defaultField) const;
  // The comparison for `operador` against the search parameter, which takes
  // the trimmed `valor` (with the LIKE wildcards of the operator).
  std::string Predicado(const std::string& operador, const std::string& valor);
  // The previous condition gives way to the word of `bar` compared with its
  // column by its operator, in its letter case; the query is opened.
  void Search(const SearchBar& bar);
  // Orders by `column`, ascending, keeping the condition; opens the query.
  void OrderByTitle(const std::string& column);
  // Field number `resultField` (counting from 1) of the current row; null
  // without one (a refused search, an empty result).
  dataset::Variant Result(int resultField) const;

  // The name of the search value's parameter in the statement.
  static constexpr const char* kParameter = "PESQUISA";

 private:
  dataset::Query& query_;
  std::string value_;
};

}  // namespace duvka::forms
