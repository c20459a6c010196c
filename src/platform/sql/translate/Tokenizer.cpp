/*
 * Cuts a statement into tokens in one pass. Run skips blanks and comments, reads one token with
 * Next, and repeats until the text ends, then adds the End token. The methods share pos_, the read
 * position, and begin_, where the current token or comment starts. Fail reports begin_ as the
 * error's position and moves pos_ past the bad text before it throws, so a tolerant Run can put
 * "?" in its place and go on.
 */
#include "platform/sql/translate/Tokenizer.h"

#include <cctype>

#include "platform/sql/OracleError.h"
#include "platform/sql/Quoting.h"

namespace duvka::sql {
namespace {

// Bytes from 0x80 up count as letters, which keeps a UTF-8 name in one token. The casts are needed
// because isalpha is undefined for a negative char.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Scanner {
 public:
  Scanner(std::string_view text, bool tolerant) : text_(text), tolerant_(tolerant) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      try {
        SkipBlanksAndComments();
        if (pos_ >= text_.size()) break;
        tokens.push_back(Next());
      } catch (const OracleError&) {
        if (!tolerant_) throw;
        // Fail has left begin_ at the start of the bad text and pos_ beyond it, so the "?" covers
        // what was skipped and the loop moves forward.
        tokens.push_back(Token{TokenKind::Symbol, "?", begin_, pos_});
      }
    }
    tokens.push_back(Token{TokenKind::End, "", text_.size(), text_.size()});
    return tokens;
  }

 private:
  // Reading past the end gives '\0', which matches none of the characters looked for, so lookahead
  // needs no bounds check of its own.
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '-' && At(pos_ + 1) == '-') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '/' && At(pos_ + 1) == '*') {
        begin_ = pos_;
        std::size_t close = text_.find("*/", pos_ + 2);
        if (close == std::string_view::npos) Fail(1742, "comment not terminated properly", text_.size());
        pos_ = close + 2;
      } else {
        return;
      }
    }
  }

  Token Make(TokenKind kind, std::string text, std::size_t begin) { return Token{kind, std::move(text), begin, pos_}; }

  Token Next() {
    std::size_t begin = begin_ = pos_;
    char c = text_[pos_];
    if (IsIdentifierStart(c)) {
      while (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) ++pos_;
      return Make(TokenKind::Identifier, Upper(text_.substr(begin, pos_ - begin)), begin);
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Number(begin);
    if (c == '\'') return String(begin);
    if (c == '"') {
      std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) Fail(1740, "missing double quote in identifier", text_.size());
      pos_ = close + 1;
      return Make(TokenKind::QuotedIdentifier, std::string(text_.substr(begin + 1, close - begin - 1)), begin);
    }
    // A digit may follow the colon, so ":1" is a bind. ":=" does not match here and is read as a
    // pair below.
    if (c == ':' && (IsIdentifierPart(At(pos_ + 1)))) {
      ++pos_;
      while (pos_ < text_.size() && IsIdentifierPart(text_[pos_])) ++pos_;
      return Make(TokenKind::Bind, Upper(text_.substr(begin + 1, pos_ - begin - 1)), begin);
    }
    // The outer-join mark may hold blanks: "( + )" gives "(+)". In "(+5)" the lookahead fails with
    // pos_ unmoved, and "(" is read as a single symbol.
    if (c == '(' ) {
      std::size_t p = pos_ + 1;
      while (std::isspace(static_cast<unsigned char>(At(p)))) ++p;
      if (At(p) == '+') {
        std::size_t q = p + 1;
        while (std::isspace(static_cast<unsigned char>(At(q)))) ++q;
        if (At(q) == ')') {
          pos_ = q + 1;
          return Make(TokenKind::Symbol, "(+)", begin);
        }
      }
    }
    // Pairs are tried before single characters, or "<=" would come out as "<" and "=".
    static constexpr std::string_view kPairs[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", ".."};
    for (std::string_view pair : kPairs) {
      if (text_.substr(pos_, 2) == pair) {
        pos_ += 2;
        return Make(TokenKind::Symbol, std::string(pair), begin);
      }
    }
    static constexpr std::string_view kSingles = "(),.;+-*/=<>%@";
    if (kSingles.find(c) != std::string_view::npos) {
      ++pos_;
      return Make(TokenKind::Symbol, std::string(1, c), begin);
    }
    Fail(911, "invalid character", pos_ + 1);
  }

  Token Number(std::size_t begin) {
    while (IsDigit(At(pos_))) ++pos_;
    // A point followed by another is left alone: "1..10" gives 1, ".." and 10.
    if (At(pos_) == '.' && At(pos_ + 1) != '.') {
      ++pos_;
      while (IsDigit(At(pos_))) ++pos_;
    }
    // An "e" belongs to the number only when digits follow, after a sign or not: "2E10" is one
    // number, "2E" is 2 and the identifier E.
    if ((At(pos_) == 'e' || At(pos_) == 'E') &&
        (IsDigit(At(pos_ + 1)) || ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') && IsDigit(At(pos_ + 2))))) {
      pos_ += 2;
      while (IsDigit(At(pos_))) ++pos_;
    }
    return Make(TokenKind::Number, std::string(text_.substr(begin, pos_ - begin)), begin);
  }

  Token String(std::size_t begin) {
    std::string value;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) Fail(1756, "quoted string not properly terminated", text_.size());
      char c = text_[pos_++];
      if (c == '\'') {
        // Two quotes in a row stand for one: 'it''s' gives it's. The value can thus be shorter
        // than the span between the token's offsets.
        if (At(pos_) != '\'') break;
        ++pos_;
      }
      value += c;
    }
    return Make(TokenKind::String, std::move(value), begin);
  }

  // The error of the token starting at `begin_`; a tolerant scan goes on at `resume`.
  [[noreturn]] void Fail(int code, const std::string& message, std::size_t resume) {
    std::size_t at = begin_;
    pos_ = resume;
    throw OracleError(code, message, at);
  }

  // Only a view: the caller's text must outlive the scan. Tokens hold their own copies.
  std::string_view text_;
  bool tolerant_;
  std::size_t pos_ = 0;
  std::size_t begin_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text, bool tolerant) { return Scanner(text, tolerant).Run(); }

}  // namespace duvka::sql
