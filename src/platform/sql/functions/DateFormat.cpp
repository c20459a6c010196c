/*
 * Writes dates as text and reads them back by an Oracle format model. Read first cuts the format
 * into pieces, each a known element or literal text; FormatDate then appends one output per piece,
 * while ParseDate walks the pieces with a position in the input text. Parsing only collects the
 * fields on its way and checks their ranges at the end, when all of them are known. Elements that
 * do not fix a date by themselves, such as DAY or DDD, can be written but not parsed.
 */
#include "platform/sql/functions/DateFormat.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/sql/OracleError.h"
#include "platform/sql/Value.h"

namespace duvka::sql {
namespace {

constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Starts with Sunday to match the numbers DayOfWeek gives.
constexpr std::array<const char*, 7> kDays = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// The elements, longest first so "HH24" wins over "HH" and "MONTH" over "MON" and "MM".
constexpr std::array<const char*, 20> kElements = {"MONTH", "YYYY", "RRRR", "HH24", "HH12", "DDD", "MON", "DAY",
                                                   "YY",    "RR",   "MM",   "DD",   "HH",   "MI",  "SS",  "AM",
                                                   "PM",    "DY",   "D",    "Y"};

// One step of a format. Where element is set, literal is empty and letters tells how a name is
// written.
struct Piece {
  std::string element;  // empty for literal text
  std::string literal;
  // Names follow the case of the element as written: "MONTH", "Month", "month".
  enum class Case { Upper, Capital, Lower } letters = Case::Upper;
};

std::string InCase(std::string name, Piece::Case letters) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    bool upper = letters == Piece::Case::Upper || (letters == Piece::Case::Capital && i == 0);
    name[i] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(name[i])) : std::tolower(static_cast<unsigned char>(name[i])));
  }
  return name;
}

// Splits the format from left to right, raising ORA-01821 for what it does not know. FM yields no
// piece; it sets fillMode, which holds for the whole format and turns padding off.
std::vector<Piece> Read(std::string_view format, bool& fillMode) {
  std::vector<Piece> pieces;
  fillMode = false;
  std::size_t i = 0;
  while (i < format.size()) {
    // Quoted text is taken out first, so that letters in it are not read as elements.
    if (format[i] == '"') {
      std::size_t close = format.find('"', i + 1);
      if (close == std::string_view::npos) throw OracleError(1821, "date format not recognized");
      pieces.push_back(Piece{"", std::string(format.substr(i + 1, close - i - 1))});
      i = close + 1;
      continue;
    }
    std::string rest;
    // Five characters are enough to compare, as the longest element, MONTH, has five. Only this
    // copy is in capitals; the format itself keeps the case needed below.
    for (std::size_t k = i; k < format.size() && k < i + 5; ++k) rest += static_cast<char>(std::toupper(static_cast<unsigned char>(format[k])));
    if (rest.rfind("FM", 0) == 0) {
      fillMode = true;
      i += 2;
      continue;
    }
    bool matched = false;
    // The first match wins, so the order of kElements decides: "DDD" is one element, not "DD" and
    // "D".
    for (const char* e : kElements) {
      std::string_view ev(e);
      if (rest.compare(0, ev.size(), ev) == 0) {
        // The first two letters settle the case: "month" is lower, "Month" capital, "MONTH" upper.
        // The second letter is within the format because the whole element has matched.
        bool firstLower = std::islower(static_cast<unsigned char>(format[i]));
        bool secondLower = ev.size() > 1 && std::islower(static_cast<unsigned char>(format[i + 1]));
        pieces.push_back(Piece{std::string(ev), "", firstLower ? Piece::Case::Lower : secondLower ? Piece::Case::Capital : Piece::Case::Upper});
        i += ev.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    char c = format[i];
    // Punctuation and blanks stand for themselves, but a letter or digit outside quotes that
    // starts no element is an error.
    if (std::isalnum(static_cast<unsigned char>(c))) throw OracleError(1821, "date format not recognized");
    pieces.push_back(Piece{"", std::string(1, c)});
    ++i;
  }
  return pieces;
}

// With fill set the padding is left out: 7 at width 2 gives "07" normally and "7" under FM.
std::string Number(int v, int width, bool fill) {
  char buffer[16];
  if (fill) std::snprintf(buffer, sizeof buffer, "%d", v);
  else std::snprintf(buffer, sizeof buffer, "%0*d", width, v);
  return buffer;
}

// 0 is Sunday. Day zero, 1899-12-30, was a Saturday: (0 + 7 + 6) % 7 = 6. The added 7 keeps the
// result from going negative before that day: -1 gives 5, a Friday.
int DayOfWeek(double days) { return static_cast<int>((static_cast<long long>(std::floor(days)) % 7 + 7 + 6) % 7); }

}  // namespace

// Builds the text piece by piece from the split date. The 12-hour elements write 0 and 12 o'clock
// as 12 and 13 as 1, and AM and PM are interchangeable: either one writes the half of the day the
// time falls in.
std::string FormatDate(double days, std::string_view format) {
  bool fill = false;
  std::vector<Piece> pieces = Read(format, fill);
  DateParts p = SplitDate(days);
  std::string out;
  for (const Piece& piece : pieces) {
    const std::string& e = piece.element;
    if (e.empty()) out += piece.literal;
    else if (e == "YYYY" || e == "RRRR") out += Number(p.year, 4, fill);
    else if (e == "YY" || e == "RR") out += Number(p.year % 100, 2, fill);
    else if (e == "Y") out += Number(p.year % 10, 1, fill);
    else if (e == "MM") out += Number(p.month, 2, fill);
    else if (e == "DD") out += Number(p.day, 2, fill);
    else if (e == "DDD") out += Number(static_cast<int>(std::floor(days) - std::floor(DateFromParts(p.year, 1, 1))) + 1, 3, fill);
    else if (e == "HH24") out += Number(p.hour, 2, fill);
    else if (e == "HH" || e == "HH12") out += Number(p.hour % 12 == 0 ? 12 : p.hour % 12, 2, fill);
    else if (e == "MI") out += Number(p.minute, 2, fill);
    else if (e == "SS") out += Number(p.second, 2, fill);
    else if (e == "AM" || e == "PM") out += p.hour < 12 ? "AM" : "PM";
    else if (e == "MON") out += InCase(std::string(kMonths[static_cast<std::size_t>(p.month - 1)]).substr(0, 3), piece.letters);
    else if (e == "MONTH") {
      std::string name = InCase(kMonths[static_cast<std::size_t>(p.month - 1)], piece.letters);
      // Names are padded to nine characters, the length of SEPTEMBER and WEDNESDAY, so that
      // columns line up; FM drops the blanks.
      if (!fill) name.resize(9, ' ');
      out += name;
    } else if (e == "DY") out += InCase(std::string(kDays[static_cast<std::size_t>(DayOfWeek(days))]).substr(0, 3), piece.letters);
    else if (e == "DAY") {
      std::string name = InCase(kDays[static_cast<std::size_t>(DayOfWeek(days))], piece.letters);
      if (!fill) name.resize(9, ' ');
      out += name;
    } else if (e == "D") out += std::to_string(DayOfWeek(days) + 1);
  }
  return out;
}

// Reads the text by the format's pieces, with i as the position in the text shared by the helpers
// below. Each piece moves i past what it has used, and whatever is left at the end is an error.
double ParseDate(std::string_view text, std::string_view format, double today) {
  bool fill = false;
  std::vector<Piece> pieces = Read(format, fill);
  // What the text does not give: the current year and month, the first day.
  DateParts now = SplitDate(today);
  int year = now.year, month = now.month, day = 1, hour = 0, minute = 0, second = 0;
  bool pm = false, meridian = false;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  // Takes at most maxDigits digits, so "05032024" splits correctly under DDMMYYYY, but is content
  // with fewer, so "5/3/2024" matches DD/MM/YYYY. The number of digits read is handed back in
  // count, which the year needs.
  auto number = [&](std::size_t maxDigits, std::size_t& count) {
    skipBlanks();
    int v = 0;
    count = 0;
    while (i < text.size() && count < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
      v = v * 10 + (text[i++] - '0');
      ++count;
    }
    if (count == 0) throw OracleError(1858, "a non-numeric character was found where a numeric was expected");
    return v;
  };
  for (const Piece& piece : pieces) {
    const std::string& e = piece.element;
    std::size_t count = 0;
    if (e.empty()) {
      // Any punctuation or blank in the text may stand for any in the format: "05-03-2024" is read
      // by DD/MM/YYYY. Literals after the end of the text are passed over.
      for (char c : piece.literal) {
        if (i < text.size() && (text[i] == c || (!std::isalnum(static_cast<unsigned char>(c)) && !std::isalnum(static_cast<unsigned char>(text[i]))))) ++i;
        else if (i >= text.size()) break;
        else throw OracleError(1861, "literal does not match format string");
      }
    } else if (e == "YYYY" || e == "RRRR" || e == "YY" || e == "RR" || e == "Y") {
      year = number(e.size() == 4 ? 4 : e.size(), count);
      // The digits actually read decide whether a century is added, so "2024" under RRRR stays as
      // it is. With RR, 49 becomes 2049 and 50 becomes 1950.
      if (count <= 2 && (e == "RR" || e == "RRRR")) year += year < 50 ? 2000 : 1900;
      else if (count <= 2) year += 2000;
    } else if (e == "MM") month = number(2, count);
    else if (e == "DD") day = number(2, count);
    else if (e == "HH24") hour = number(2, count);
    else if (e == "HH" || e == "HH12") hour = number(2, count), meridian = true;
    else if (e == "MI") minute = number(2, count);
    else if (e == "SS") second = number(2, count);
    else if (e == "AM" || e == "PM") {
      skipBlanks();
      std::string word(text.substr(i, 2));
      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      pm = word == "PM";
      i += 2;
    } else if (e == "MON" || e == "MONTH") {
      skipBlanks();
      bool found = false;
      for (std::size_t m = 0; m < kMonths.size() && !found; ++m) {
        std::string name = kMonths[m];
        // MON compares three letters, MONTH the full name, both without regard to case.
        std::size_t n = e == "MON" ? 3 : name.size();
        std::string word(text.substr(i, n));
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (word == name.substr(0, n)) month = static_cast<int>(m) + 1, i += n, found = true;
      }
      if (!found) throw OracleError(1843, "not a valid month");
    } else {
      // Reached by DAY, DY, D and DDD, which Read accepts but which have no meaning here.
      throw OracleError(1821, "date format not recognized");
    }
  }
  skipBlanks();
  if (i < text.size()) throw OracleError(1830, "date format picture ends before converting entire input string");
  if (meridian) {
    if (hour < 1 || hour > 12) throw OracleError(1849, "hour must be between 1 and 12");
    // 12 counts as 0 before the afternoon is added: 12 AM becomes 0, 12 PM 12 and 1 PM 13.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  // The month has to be checked before DateFromParts, which does not check it.
  if (month < 1 || month > 12) throw OracleError(1843, "not a valid month");
  if (hour > 23) throw OracleError(1850, "hour must be between 0 and 23");
  if (minute > 59) throw OracleError(1851, "minutes must be between 0 and 59");
  if (second > 59) throw OracleError(1852, "seconds must be between 0 and 59");
  double value = DateFromParts(year, month, day);
  // A day past the month's end runs on into the next month and comes back as another day:
  // 2024-02-30 becomes March 1st, and 1 is not 30. This covers leap years without a table.
  if (day < 1 || SplitDate(value).day != day) throw OracleError(1847, "day of month must be between 1 and last day of month");
  return value + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

}  // namespace duvka::sql
