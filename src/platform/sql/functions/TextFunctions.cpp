// UPPER, LOWER, INITCAP, SUBSTR, INSTR, LPAD, RPAD, TRIM, LTRIM, RTRIM,
// REPLACE, TRANSLATE, LENGTH, CHR, ASCII and the || operator, by characters
// and with Oracle's NULL rules; HEXTORAW, the bytes a text of hex digits spells.
// A BLOB is bytes: LENGTH, SUBSTR and INSTR count and cut it by bytes, as
// Oracle does; a function of letters refuses it (ORA-00932).
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sql/functions/Functions.h"
#include "platform/sql/functions/SqliteValues.h"
#include "platform/sql/functions/Utf8.h"

namespace duvka::sql {
namespace {

using fn::Add;

bool IsBlob(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_BLOB; }

// SQLite hands back a null pointer for a BLOB of zero length, so that case becomes an empty string
// instead of reaching the string constructor.
std::string BlobBytes(sqlite3_value* v) {
  const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// The argument as letters; a BLOB has none.
std::optional<std::string> Letters(sqlite3_value* v) {
  if (IsBlob(v)) throw OracleError(932, "inconsistent datatypes: expected CHAR got BLOB");
  return fn::Text(v);
}

// A BLOB is refused inside Letters before any decoding; an empty optional means NULL and is passed
// on for the caller to turn into its own result.
std::optional<std::u32string> Chars(sqlite3_value* v) {
  std::optional<std::string> t = Letters(v);
  if (!t) return std::nullopt;
  return DecodeUtf8(*t);
}

void ResultChars(sqlite3_context* ctx, const std::u32string& s) { fn::ResultText(ctx, EncodeUtf8(s)); }

// Functions that dereference their arguments without a test, through Integer or *Chars, call this
// first.
bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (fn::IsNull(argv[i])) return true;
  return false;
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The argument must already be known not to be
// NULL, because the optional is dereferenced unchecked.
long Integer(sqlite3_value* v) { return static_cast<long>(std::trunc(*fn::Number(v))); }

// SUBSTR of a text as its characters; nothing for Oracle's NULL.
template <typename Characters>
std::optional<Characters> Substring(const Characters& s, long pos, std::optional<long> length) {
  const long n = static_cast<long>(s.size());
  // Position 0 means the first character, the same as 1.
  if (pos == 0) pos = 1;
  // A negative position counts from the end: with n = 5, -2 becomes 5 - 2 + 1 = 4, the last but
  // one.
  if (pos < 0) pos = n + pos + 1;
  // An absent length stands for n. An empty text has n = 0, so even position 1 lies past its end
  // and gives nothing; so does a start before the text, such as -7 with n = 5, which becomes -1.
  if (pos < 1 || pos > n || length.value_or(n) < 1) return std::nullopt;
  // substr stops at the end of the text by itself, so a length that reaches too far needs no
  // clamping here.
  return s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(length.value_or(n)));
}

// Shared by LPAD and RPAD, which differ just in the side that `left` picks. Width and fill are
// counted in code points.
void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
  // The fill must have a text, because it is dereferenced below and the padding loop needs at
  // least one character to make progress.
  if (AnyNull(argc, argv) || (argc == 3 && !fn::Text(argv[2]))) return sqlite3_result_null(ctx);
  std::u32string s = *Chars(argv[0]);
  long width = Integer(argv[1]);
  std::u32string fill = argc == 3 ? *Chars(argv[2]) : U" ";
  // Tested before the cast to size_t, where a negative width would become a huge one.
  if (width <= 0) return sqlite3_result_null(ctx);
  // Never longer than a value can be (the text is cut there, as Oracle does).
  auto n = std::min(static_cast<std::size_t>(width), fn::TextLimit());
  // A text that is too long loses its end on both sides' variants: width 4 makes 'abcd' of
  // 'abcdef' for LPAD as well as RPAD.
  if (s.size() >= n) return ResultChars(ctx, s.substr(0, n));
  // Whole copies of the fill are added until there is enough, then the surplus is cut. For 'abc',
  // width 8 and fill 'xy', 5 characters are needed: 'xyxyxy' is cut to 'xyxyx', and LPAD gives
  // 'xyxyxabc'.
  std::u32string padding;
  while (padding.size() < n - s.size()) padding += fill;
  padding.resize(n - s.size());
  ResultChars(ctx, left ? padding + s : s + padding);
}

// The second argument is a set of characters, not a word: stripping the front of 'yxabx' with 'xy'
// leaves 'abx'.
void Strip(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool front, bool back) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  std::u32string s = *Chars(argv[0]);
  std::u32string set = argc == 2 ? *Chars(argv[1]) : U" ";
  // The kept part is [b, e). Both loops stop when the ends meet, so a text made wholly of
  // characters from the set leaves an empty range.
  std::size_t b = 0, e = s.size();
  while (front && b < e && set.find(s[b]) != std::u32string::npos) ++b;
  while (back && e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
  ResultChars(ctx, s.substr(b, e - b));
}

}  // namespace

// Returns 0 to 15 for either letter case and throws ORA-01465 for anything else, so callers need
// no check of their own.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw OracleError(1465, "invalid hex number");
}

void RegisterTextFunctions(sqlite3* db) {
  // An odd count of digits reads as if a leading 0 were there.
  Add(db, "ora_hextoraw", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::optional<std::string> hex = fn::Text(argv[0]);
    if (!hex || hex->empty()) return sqlite3_result_null(ctx);
    if (hex->size() % 2) hex->insert(hex->begin(), '0');
    std::string bytes;
    // The size is even by now, so i + 1 stays inside the text. 'AB' gives 10 * 16 + 11 = 171.
    for (std::size_t i = 0; i < hex->size(); i += 2)
      bytes.push_back(static_cast<char>(HexDigit((*hex)[i]) * 16 + HexDigit((*hex)[i + 1])));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local string dies
    // when the lambda returns.
    sqlite3_result_blob(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  });
  auto upper = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto s = Chars(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    for (char32_t& c : *s) c = UpperChar(c);
    ResultChars(ctx, *s);
  };
  Add(db, "ora_upper", 1, upper);
  Add(db, "ora_lower", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto s = Chars(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    for (char32_t& c : *s) c = LowerChar(c);
    ResultChars(ctx, *s);
  });
  Add(db, "ora_initcap", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto s = Chars(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    bool start = true;
    for (char32_t& c : *s) {
      // A letter is recognised by having two different cases. Digits count as part of a word too,
      // so 'ab1c d' becomes 'Ab1c D'.
      bool letter = UpperChar(c) != LowerChar(c) || (c >= '0' && c <= '9');
      c = start ? UpperChar(c) : LowerChar(c);
      // Whatever is neither letter nor digit starts a new word: "o'neil" becomes "O'Neil".
      start = !letter;
    }
    ResultChars(ctx, *s);
  });
  auto substr = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const long pos = Integer(argv[1]);
    const std::optional<long> length = argc == 3 ? std::optional<long>(Integer(argv[2])) : std::nullopt;
    if (IsBlob(argv[0])) {
      const std::optional<std::string> part = Substring(BlobBytes(argv[0]), pos, length);
      return part ? sqlite3_result_blob(ctx, part->data(), static_cast<int>(part->size()), SQLITE_TRANSIENT)
                  : sqlite3_result_null(ctx);
    }
    // The ASCII test saves decoding and encoding; one byte above 0x7F sends the whole text through
    // code points, since byte offsets would then cut characters apart.
    const std::string text = *fn::Text(argv[0]);
    // A text of ASCII letters only (most are) is its own characters.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      std::optional<std::string> part = Substring(text, pos, length);
      return part ? fn::ResultText(ctx, *part) : sqlite3_result_null(ctx);
    }
    std::optional<std::u32string> part = Substring(DecodeUtf8(text), pos, length);
    part ? ResultChars(ctx, *part) : sqlite3_result_null(ctx);
  };
  Add(db, "ora_substr", 2, substr);
  Add(db, "ora_substr", 3, substr);
  auto instr = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Generic so that one search serves both the bytes of a BLOB and the code points of a text;
    // positions count in whichever unit was passed.
    auto find = [&](const auto& s, const auto& sub) {
      long pos = argc >= 3 ? Integer(argv[2]) : 1;
      long occurrence = argc == 4 ? Integer(argv[3]) : 1;
      if (pos == 0 || occurrence <= 0) return sqlite3_result_int(ctx, 0);
      long n = static_cast<long>(s.size()), m = static_cast<long>(sub.size());
      long found = 0;
      if (pos > 0) {
        // The start moves on by one after a match, so overlapping matches count: the second 'aa'
        // in 'aaa' is found at 2.
        for (long i = pos - 1; i + m <= n; ++i)
          if (s.compare(static_cast<std::size_t>(i), static_cast<std::size_t>(m), sub) == 0 && ++found == occurrence)
            return sqlite3_result_int64(ctx, i + 1);
      } else {
        // Backward search: -1 starts at the last character. The start is held to n - m so that a
        // whole match fits: 'bc' in 'abcabc' from -1 starts at min(5, 4) = 4 and returns 5.
        for (long i = std::min(n + pos, n - m); i >= 0; --i)
          if (s.compare(static_cast<std::size_t>(i), static_cast<std::size_t>(m), sub) == 0 && ++found == occurrence)
            return sqlite3_result_int64(ctx, i + 1);
      }
      sqlite3_result_int(ctx, 0);
    };
    if (IsBlob(argv[0])) return find(BlobBytes(argv[0]), IsBlob(argv[1]) ? BlobBytes(argv[1]) : *fn::Text(argv[1]));
    find(*Chars(argv[0]), *Chars(argv[1]));
  };
  Add(db, "ora_instr", 2, instr);
  Add(db, "ora_instr", 3, instr);
  Add(db, "ora_instr", 4, instr);
  auto lpad = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, true); };
  auto rpad = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, false); };
  // SQLite looks functions up by name and argument count, so each accepted count is registered
  // separately.
  for (int n : {2, 3}) {
    Add(db, "ora_lpad", n, lpad);
    Add(db, "ora_rpad", n, rpad);
  }
  Add(db, "ora_trim", 1, [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { Strip(ctx, argc, argv, true, true); });
  auto ltrim = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { Strip(ctx, argc, argv, true, false); };
  auto rtrim = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { Strip(ctx, argc, argv, false, true); };
  for (int n : {1, 2}) {
    Add(db, "ora_ltrim", n, ltrim);
    Add(db, "ora_rtrim", n, rtrim);
  }
  auto replace = [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto s = Letters(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    auto from = Letters(argv[1]);
    // With nothing to search for, the text comes back unchanged.
    if (!from) return fn::ResultText(ctx, *s);
    // A missing or NULL replacement is empty, which deletes the matches.
    std::string to = argc == 3 ? fn::Text(argv[2]).value_or("") : "";
    std::string out;
    for (std::size_t i = 0;;) {
      std::size_t at = s->find(*from, i);
      if (at == std::string::npos) {
        out += s->substr(i);
        break;
      }
      out += s->substr(i, at - i) + to;
      // The search resumes behind the match in the source, so inserted text is not searched again:
      // replacing 'a' by 'ab' in 'aa' gives 'abab' and ends.
      i = at + from->size();
    }
    fn::ResultText(ctx, out);
  };
  Add(db, "ora_replace", 2, replace);
  Add(db, "ora_replace", 3, replace);
  Add(db, "ora_translate", 3, [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::u32string s = *Chars(argv[0]), from = *Chars(argv[1]), to = *Chars(argv[2]), out;
    for (char32_t c : s) {
      // The first occurrence in `from` decides. A character whose place has no partner in `to` is
      // dropped: 'abc' with 'ab' and 'x' gives 'xc'.
      std::size_t at = from.find(c);
      if (at == std::u32string::npos) out += c;
      else if (at < to.size()) out += to[at];
    }
    ResultChars(ctx, out);
  });
  Add(db, "ora_length", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (IsBlob(argv[0])) return sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
    auto s = Chars(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s->size()));
  });
  Add(db, "ora_chr", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto n = fn::Number(argv[0]);
    if (!n) return sqlite3_result_null(ctx);
    auto code = static_cast<long>(*n);
    // 0x10FFFF is the highest Unicode code point; codes outside 1 to that limit give NULL.
    if (code <= 0 || code > 0x10FFFF) return sqlite3_result_null(ctx);
    ResultChars(ctx, std::u32string(1, static_cast<char32_t>(code)));
  });
  Add(db, "ora_ascii", 1, [](sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto s = Chars(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    // The code point, not the first byte: 'é' gives 233.
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>((*s)[0]));
  });
  // a || b: NULL operands count as empty; an empty result is NULL.
  Add(db, "ora_concat", -1, [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    for (int i = 0; i < argc; ++i) out += fn::Text(argv[i]).value_or("");
    fn::ResultText(ctx, out);
  });
}

}  // namespace duvka::sql
