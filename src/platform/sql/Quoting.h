#pragma once
// Small text helpers the translator, the functions and the catalog share.
#include <cctype>
#include <string>
#include <string_view>

namespace duvka::sql {

inline std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Doubles `quote` inside `text` and encloses it: "name" or 'literal'.
inline std::string Quoted(std::string_view text, char quote) {
  std::string out(1, quote);
  for (char c : text) {
    if (c == quote) out += quote;
    out += c;
  }
  return out + quote;
}

// A name for SQLite, double-quoted.
inline std::string QuoteName(std::string_view name) { return Quoted(name, '"'); }
// A string literal for SQLite.
inline std::string QuoteLiteral(std::string_view text) { return Quoted(text, '\''); }

}  // namespace duvka::sql
