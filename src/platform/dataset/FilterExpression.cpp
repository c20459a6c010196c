/*
 * Reads a filter text once into a list of terms, which can then be tested against a dataset's
 * field values as often as needed. The constructor drives Reader from left to right and raises
 * EDatabaseError, quoting the whole text, when a piece does not fit. Matches looks up each term's
 * field by name, and Holds compares its value with the term's constant through CompareFieldValues.
 * Terms are joined by AND alone, so a filter without terms matches every record.
 */
#include "platform/dataset/FilterExpression.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"

namespace duvka::dataset {

namespace {

int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Text goes through StrToFloat, so text that is no number raises EConvertError here.
double NumberOf(const Variant& v) {
  if (v.Type() == sql::ValueType::Integer) return static_cast<double>(v.AsInteger());
  if (v.Type() == sql::ValueType::Text) return StrToFloat(v.AsText());
  return v.AsFloat();
}

// Keeps only a view, so the text must outlive the reader. Each token method skips the blanks in
// front of it itself.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Takes whole words only, in either case: AND is not found at the start of ANDAR. On false at
  // most blanks have been passed.
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (text_.size() - pos_ < word.size() || strncasecmp(text_.data() + pos_, word.data(), word.size()) != 0) {
      return false;
    }
    const std::size_t end = pos_ + word.size();
    if (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_')) return false;
    pos_ = end;
    return true;
  }
  std::string Name() {
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                   text_[pos_] == '$' || text_[pos_] == '#')) {
      ++pos_;
    }
    if (start == pos_) Fail();
    return std::string(text_.substr(start, pos_ - start));
  }
  std::string Operator() {
    SkipBlanks();
    // The two-character operators come first; otherwise "<=" would be taken as "<" and leave its
    // "=" to the value.
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (text_.substr(pos_, op.size()) == op) {
        pos_ += op.size();
        return std::string(op);
      }
    }
    Fail();
  }
  bool Quoted(std::string& out) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '\'') return false;
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '\'') {
        // A doubled quote stands for one: 'D''AGUA' reads as D'AGUA.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          out += '\'';
          ++pos_;
        } else {
          ++pos_;
          return true;
        }
      } else {
        out += text_[pos_];
      }
    }
    // The text ended before the closing quote.
    Fail();
  }
  double Number() {
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    // The word runs up to the next blank, so in "10AND" the whole word is tried as a number and
    // fails.
    std::string word(text_.substr(start, pos_ - start));
    for (char& c : word) {
      if (c == CurrentFormatSettings().DecimalSeparator) c = '.';
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') Fail();
    return value;
  }
  [[noreturn]] void Fail() const {
    throw EDatabaseError("Cannot read the filter \"" + std::string(text_) + "\"");
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

int CompareFieldValues(const Field& field, const Variant& left, const Variant& right, bool caseInsensitive) {
  // Null comes before every value, and two nulls are equal.
  if (left.IsNull() || right.IsNull()) return left.IsNull() == right.IsNull() ? 0 : (left.IsNull() ? -1 : 1);
  if (IsNumericType(field.DataType()) || IsDateType(field.DataType()) ||
      (left.IsNumber() && right.IsNumber())) {
    return Sign(NumberOf(left) - NumberOf(right));
  }
  const std::string a = left.AsText();
  const std::string b = right.AsText();
  const int c = caseInsensitive ? strcasecmp(a.c_str(), b.c_str()) : a.compare(b);
  return Sign(c);
}

FilterExpression::FilterExpression(std::string_view text) {
  Reader reader(text);
  if (reader.AtEnd()) return;
  do {
    Term term;
    term.field = reader.Name();
    const std::string op = reader.Operator();
    term.op = op == "=" ? Op::Equal : op == "<>" ? Op::NotEqual : op == "<" ? Op::Less
            : op == ">" ? Op::Greater : op == "<=" ? Op::LessEqual : Op::GreaterEqual;
    // Tried before the quoted text; 'NULL' in quotes starts with a quote and so stays a text.
    if (reader.TakeWord("NULL")) {
      if (term.op != Op::Equal && term.op != Op::NotEqual) reader.Fail();
      term.nullValue = true;
    } else if (reader.Quoted(term.text)) {
      term.textValue = true;
    } else {
      term.number = reader.Number();
    }
    terms_.push_back(std::move(term));
  } while (reader.TakeWord("AND"));
  // What is left after the last term is an error, as the OR in "A = 1 OR B = 2".
  if (!reader.AtEnd()) reader.Fail();
}

bool FilterExpression::Holds(const Term& term, const Field& field) {
  const Variant own = field.Value();
  Variant wanted;
  if (term.textValue) {
    wanted = Variant::Text(term.text);
    // The parser does not know the field's type, so a date constant stays text until this test.
    if (IsDateType(field.DataType())) wanted = Variant::Date(StrToDateTime(term.text));
  } else if (!term.nullValue) {
    wanted = Variant::Float(term.number);
  }
  // Nulls are settled here: a null field satisfies "<> 5" and "= NULL", but not "= 5" or "< 5".
  if (term.nullValue || own.IsNull()) {
    const bool equal = own.IsNull() && term.nullValue;
    return term.op == Op::NotEqual ? !equal : (term.op == Op::Equal && equal);
  }
  const int c = CompareFieldValues(field, own, wanted, false);
  switch (term.op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::Greater: return c > 0;
    case Op::LessEqual: return c <= 0;
    case Op::GreaterEqual: return c >= 0;
  }
  return false;
}

bool FilterExpression::Matches(const DataSet& dataSet) const {
  for (const Term& term : terms_) {
    if (!Holds(term, dataSet.FieldByName(term.field))) return false;
  }
  return true;
}

}  // namespace duvka::dataset
