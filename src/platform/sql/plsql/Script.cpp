/*
 * Cuts a script into statements by walking its tokens. Both public functions share one splitter:
 * the plain one first tokenizes the script strictly and then drops the offsets, the other
 * tokenizes leniently and keeps them. A block is followed by counting its openers against its
 * ENDs, since the semicolons inside it do not end it.
 */
#include "platform/sql/plsql/Script.h"

#include "platform/sql/translate/Tokenizer.h"

namespace duvka::sql::plsql {
namespace {

// A '/' with only blanks around it on its line ends a statement; in `a / b` it stays a division.
bool AloneOnLine(std::string_view text, const Token& t) {
  std::size_t lineStart = text.rfind('\n', t.begin == 0 ? 0 : t.begin - 1);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  if (t.begin > 0 && text.substr(lineStart, t.begin - lineStart).find_first_not_of(" \t\r") != std::string_view::npos) return false;
  std::size_t lineEnd = text.find('\n', t.end);
  std::string_view rest = text.substr(t.end, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - t.end);
  return rest.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitScript(std::string_view script) {
  Tokenize(script);  // a script that cannot be read runs none of its statements
  std::vector<std::string> statements;
  for (ScriptStatement& s : SplitScriptStatements(script)) statements.push_back(std::move(s.text));
  return statements;
}

std::vector<ScriptStatement> SplitScriptStatements(std::string_view script) {
  std::vector<Token> tokens = Tokenize(script, true);
  std::vector<ScriptStatement> statements;
  std::size_t i = 0;
  while (tokens[i].kind != TokenKind::End) {
    if (tokens[i].IsSymbol(";") || (tokens[i].IsSymbol("/") && AloneOnLine(script, tokens[i]))) {
      ++i;
      continue;
    }
    std::size_t first = i;
    bool block = tokens[i].Is("BEGIN") || tokens[i].Is("DECLARE");
    int depth = 0;
    std::size_t last = i;
    for (; tokens[i].kind != TokenKind::End; ++i) {
      const Token& t = tokens[i];
      if (t.IsSymbol("/") && AloneOnLine(script, t)) break;
      if (!block && t.IsSymbol(";")) break;
      if (block) {
        if (t.Is("BEGIN") || t.Is("CASE")) {
          ++depth;
        } else if (t.Is("END")) {
          // IF and LOOP never raise the depth, so their END must not lower it: BEGIN IF ... END
          // IF; END; goes to 1 and reaches 0 only at the last END.
          if (tokens[i + 1].Is("IF") || tokens[i + 1].Is("LOOP")) {
            ++i;
          } else {
            // Steps over the second word of END CASE, which would otherwise count as a new opener.
            if (tokens[i + 1].Is("CASE")) ++i;
            if (--depth == 0) {
              while (tokens[i + 1].kind != TokenKind::End && !tokens[i + 1].IsSymbol(";")) ++i;
              if (tokens[i + 1].IsSymbol(";")) ++i;
              // A block keeps its ';' in its text; plain SQL breaks out before `last` reaches it.
              last = i;
              ++i;
              break;
            }
          }
        }
      }
      last = i;
    }
    statements.push_back(
        ScriptStatement{std::string(script.substr(tokens[first].begin, tokens[last].end - tokens[first].begin)), tokens[first].begin});
  }
  return statements;
}

}  // namespace duvka::sql::plsql
