/*
 * Takes an UPDATE text apart just far enough to drop some of its assignments or reuse its table
 * and condition. ReadUpdate drives a Scanner over the text, cuts the SET list at top-level commas
 * and hands each piece to ReadAssignment; WithoutAssignments later rebuilds the text from the
 * recorded offsets. Those offsets point into the original string, so both functions must be given
 * the same text. Anything outside the simple form "UPDATE table [alias] SET ... WHERE ..." yields
 * none.
 */
#include "platform/dataset/UpdateStatement.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "platform/dataset/Params.h"

namespace duvka::dataset {

namespace {

// The dot and the double quote count as name characters, so A.COLUMN comes out as one word.
bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '.' || c == '"';
}

// Walks the text a token at a time, skipping blanks and comments.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::size_t At() { SkipBlanks(); return at_; }
  bool AtEnd() { return At() >= text_.size(); }

  // Gives an empty string, having moved past blanks and comments alone, when no name starts here.
  // ReadUpdate tells a sign from a word by that.
  std::string Name() {
    SkipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  // Moves past one token: a quoted text, a name or a single character.
  // Keeps the depth of parentheses.
  void Step() {
    // The character after the blanks is read without a bounds check, so the caller makes sure
    // first that AtEnd is false.
    SkipBlanks();
    const char c = text_[at_];
    if (c == '\'') {
      for (++at_; at_ < text_.size(); ++at_) {
        if (text_[at_] != '\'') continue;
        // A doubled quote stays inside the text: 'it''s' is one token. Commas, parentheses and a
        // WHERE within quotes are therefore not seen by ReadUpdate.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') { ++at_; continue; }
        break;
      }
      // After an unclosed quote this leaves the position one past the end, which AtEnd and Rest
      // both allow for.
      ++at_;
    } else if (NameChar(c)) {
      Name();
    } else {
      depth_ += c == '(' ? 1 : c == ')' ? -1 : 0;
      ++at_;
    }
  }

  int Depth() const { return depth_; }
  std::string_view Rest(std::size_t from) const { return from < text_.size() ? text_.substr(from) : std::string_view{}; }

 private:
  void SkipBlanks() { at_ = PastBlanksAndComments(text_, at_); }

  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

bool Is(const std::string& word, const char* keyword) { return strcasecmp(word.c_str(), keyword) == 0; }

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// "COLUMN = :PARAM", "A.COLUMN = NVL(:COLUMN, 1)" or "A.COLUMN = expression",
// from `begin` to `end` of `sql`.
Assignment ReadAssignment(std::string_view sql, std::size_t begin, std::size_t end) {
  // For "A.N = NVL(:N, 1)" the column is cut to "N", the value is no plain parameter, and its one
  // parameter matches the column, so the result is {"N", "N"}. With "D = SYSDATE" nothing matches
  // and the parameter stays empty.
  const std::string_view text = sql.substr(begin, end - begin);
  const auto equals = text.find('=');
  std::string column = Trimmed(text.substr(0, equals));
  if (const auto dot = column.rfind('.'); dot != std::string::npos) column.erase(0, dot + 1);
  const std::string value = equals == std::string_view::npos ? std::string{} : Trimmed(text.substr(equals + 1));
  // A lone colon is refused by the size test, and ":A + 1" by its blank; both go on to the search
  // for the column's own parameter.
  const bool plain = value.size() > 1 && value[0] == ':' &&
                     std::all_of(value.begin() + 1, value.end(), [](char c) { return NameChar(c) && c != '.'; });
  if (plain) return {column, value.substr(1), begin, end};
  const std::vector<std::string> params = ParseParamNames(value);
  const bool own = std::any_of(params.begin(), params.end(),
                               [&](const std::string& param) { return strcasecmp(param.c_str(), column.c_str()) == 0; });
  return {column, own ? column : std::string{}, begin, end};
}

}  // namespace

// The length test comes first because the comparison reads four characters. A parameter named just
// "OLD_" counts as an ordinary one.
bool IsOldParam(std::string_view name) { return name.size() > 4 && strncasecmp(name.data(), "OLD_", 4) == 0; }

std::size_t PastBlanksAndComments(std::string_view sql, std::size_t at) {
  while (at < sql.size()) {
    if (std::isspace(static_cast<unsigned char>(sql[at]))) {
      ++at;
    } else if (sql.substr(at, 2) == "/*") {
      const auto end = sql.find("*/", at + 2);
      at = end == std::string_view::npos ? sql.size() : end + 2;
    } else if (sql.substr(at, 2) == "--") {
      const auto end = sql.find('\n', at);
      at = end == std::string_view::npos ? sql.size() : end + 1;
    } else {
      break;
    }
  }
  return at;
}

std::optional<UpdateStatement> ReadUpdate(std::string_view sql) {
  Scanner scan(sql);
  if (!Is(scan.Name(), "UPDATE")) return std::nullopt;
  UpdateStatement update;
  update.table = scan.Name();
  std::string word = scan.Name();
  // One word between the table and SET is taken as the alias: "T A SET" gives the table "T A". A
  // second extra word is not SET, so the text is refused.
  if (!word.empty() && !Is(word, "SET")) {
    update.table += " " + word;
    word = scan.Name();
  }
  if (update.table.empty() || !Is(word, "SET")) return std::nullopt;
  std::size_t start = scan.At();
  while (!scan.AtEnd()) {
    const std::size_t at = scan.At();
    // Inside parentheses the name is not read here, so the WHERE of a subquery does not end the
    // SET list; Step walks over it instead.
    if (scan.Depth() == 0 && Is(scan.Name(), "WHERE")) {
      // The last assignment has no comma after it and ends where WHERE begins.
      update.assignments.push_back(ReadAssignment(sql, start, at));
      update.where = Trimmed(scan.Rest(scan.At()));
      return update;
    }
    // An unchanged position means no name was consumed. Step must then move on, or the loop would
    // stay on the same character.
    if (at == scan.At()) {  // no name there: a quoted text or a sign
      // The comma in NVL(:N, 1) lies at depth 1 and so does not split the assignment.
      const bool comma = scan.Depth() == 0 && sql[at] == ',';
      scan.Step();
      if (comma) {
        update.assignments.push_back(ReadAssignment(sql, start, at));
        start = scan.At();
      }
    }
  }
  // An UPDATE with no top-level WHERE ends here and counts as unreadable.
  return std::nullopt;
}

std::optional<std::string> WithoutAssignments(std::string_view sql, const UpdateStatement& update,
                                              const std::function<bool(const Assignment&)>& leftOut) {
  // front() and back() below need at least one element.
  if (update.assignments.empty()) return std::string(sql);
  std::string kept;
  for (const Assignment& assignment : update.assignments)
    if (!leftOut(assignment))
      kept += (kept.empty() ? "" : ", ") + Trimmed(sql.substr(assignment.begin, assignment.end - assignment.begin));
  if (kept.empty()) return std::nullopt;
  // The end of the last assignment is the offset of WHERE, so the tail brings the condition along
  // as written. The blank is added because Trimmed took the one before WHERE.
  return std::string(sql.substr(0, update.assignments.front().begin)) + kept + " " +
         std::string(sql.substr(update.assignments.back().end));
}

}  // namespace duvka::dataset
