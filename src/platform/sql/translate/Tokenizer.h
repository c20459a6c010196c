#pragma once
// Splits Oracle SQL and PL/SQL text into tokens, dropping blanks and
// comments. Identifiers come upper-cased (quoted ones as written), binds
// without their colon and upper-cased; colons inside literals and comments
// are not binds.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::sql {

enum class TokenKind { Identifier, QuotedIdentifier, Number, String, Bind, Symbol, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::size_t begin = 0;  // offsets in the source text
  std::size_t end = 0;

  bool Is(std::string_view word) const { return kind == TokenKind::Identifier && text == word; }
  bool IsSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
};

// The tokens of `text`, ending with one End token. Symbols: ( ) , . ; + - * /
// || = <> != ^= < > <= >= := => % (+) and the outer-join mark "(+)".
// ORA-01756, ORA-01740, ORA-01742 or ORA-00911 (with its position) for
// text that is not made of tokens. `tolerant`: never fails; what cannot be
// read becomes one Symbol token "?" (an unterminated quote or comment: up
// to the end), so a script can still be cut into statements.
std::vector<Token> Tokenize(std::string_view text, bool tolerant = false);

}  // namespace duvka::sql
