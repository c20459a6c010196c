/*
 * Checks the form of database names and column expressions, raising EDatabaseError when one is
 * refused. Names must fit a strict character pattern; expressions are only searched for
 * separators, comment marks and unpaired quotes. Neither check alters or returns the text.
 */
#include "data/Identifiers.h"

#include <algorithm>
#include <string>

#include "platform/dataset/Errors.h"

namespace duvka::data {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits, '_', '$' and '#', starting with a letter; parts joined by '.'.
bool IsIdentifier(std::string_view name) {
  // True at the start and after each dot, so an empty name, "A..B" and "A." are all refused.
  bool partStart = true;
  for (char c : name) {
    if (partStart) {
      if (!IsLetter(c)) return false;
      partStart = false;
    } else if (c == '.') {
      partStart = true;
    } else if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '$' && c != '#') {
      return false;
    }
  }
  return !partStart;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

[[noreturn]] void Refuse(std::string_view name, std::string_view what) {
  throw dataset::EDatabaseError("Nome inválido para " + std::string(what) + ": \"" + std::string(name) + "\"");
}

}  // namespace

void CheckIdentifier(std::string_view name, std::string_view what) {
  if (!IsIdentifier(name)) Refuse(name, what);
}

void CheckColumnExpression(std::string_view columns, std::string_view what) {
  // Quotes are counted, not parsed: 'it''s' has four and passes, while a semicolon is refused even
  // inside a quoted literal.
  const bool refused = Trimmed(columns).empty() || columns.find(';') != std::string_view::npos ||
                       columns.find("--") != std::string_view::npos || columns.find("/*") != std::string_view::npos ||
                       columns.find("*/") != std::string_view::npos ||
                       std::count(columns.begin(), columns.end(), '\'') % 2 != 0 ||
                       std::count(columns.begin(), columns.end(), '"') % 2 != 0;
  if (refused) Refuse(columns, what);
}

}  // namespace duvka::data
