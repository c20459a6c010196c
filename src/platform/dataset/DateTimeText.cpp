/*
 * Writes dates through format strings and reads them back from typed text. Writing decodes the
 * value once, then walks the format from left to right, a run of equal letters at a time, and
 * enters the settings' own formats one level deep. Reading collects numbers between separators,
 * gives them their meaning by the order of the short date format, and only then looks for a time.
 * Both directions take separators and formats from the same FormatSettings, and text that cannot
 * be read ends in EConvertError.
 */
#include "platform/dataset/DateTimeText.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/dataset/Clock.h"
#include "platform/dataset/Errors.h"

namespace duvka::dataset {

namespace {

// The width is a minimum: 7 at width 2 gives "07", while 2024 at width 2 keeps its four digits.
std::string Padded(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// Only the text is lowered, so the prefix must be given in lower case. The position must not lie
// past the end of the text, or the unsigned subtraction wraps around.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

// Counts letters without regard to case, so "MMm" is one run of 3. The position must lie inside
// the format.
std::size_t RunLength(std::string_view format, std::size_t at) {
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[at])));
  std::size_t n = 1;
  while (at + n < format.size() &&
         std::tolower(static_cast<unsigned char>(format[at + n])) == c) {
    ++n;
  }
  return n;
}

// Decodes the value on construction, so a value out of range raises before any output is written.
// It keeps a reference to the settings, which must outlive it.
class DateTimeWriter {
 public:
  DateTimeWriter(TDateTime value, const FormatSettings& settings)
      : value_(value), parts_(DecodeDateTime(value)), settings_(settings) {}

  // The depth is 0 for the caller's format and 1 for a format taken from the settings. The letters
  // that expand to another format do so only at depth 0, so a short date format that itself holds
  // "c" cannot recurse without end.
  void Write(std::string_view format, std::string& out, int depth = 0) {
    const bool twelveHour = UsesTwelveHourClock(format);
    bool afterHour = false;
    std::size_t i = 0;
    while (i < format.size()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
      if (format[i] == '"' || format[i] == '\'') {
        const auto end = format.find(format[i], i + 1);
        // A quote that is never closed takes the rest of the format as literal text; the other
        // kind of quote inside the pair is copied like any character.
        out += format.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
        i = end == std::string_view::npos ? format.size() : end + 1;
        continue;
      }
      // Tried before the letter runs, because an "a" that starts no half-day marker has to fall
      // through and be copied as plain text.
      if (c == 'a' && WriteHalfDay(format, i, out)) continue;
      // These three are taken one at a time, so "//" writes two separators rather than one.
      const std::size_t n = c == 'c' || c == '/' || c == ':' ? 1 : RunLength(format, i);
      switch (c) {
        case 'c':
          if (depth > 0) break;
          Write(settings_.ShortDateFormat, out, depth + 1);
          if (TimeOf(value_) != 0) {
            out += ' ';
            Write(settings_.LongTimeFormat, out, depth + 1);
          }
          break;
        case 'd':
          WriteDay(n, out, depth);
          break;
        case 'm':
          // "hh:mm" gives the minutes here, while the same letters in "dd/mm" give the month.
          if (afterHour) out += Padded(parts_.Minute, n >= 2 ? 2 : 1);
          else WriteMonth(n, out);
          break;
        case 'y':
          out += n <= 2 ? Padded(parts_.Year % 100, 2) : Padded(parts_.Year, 4);
          break;
        case 'h': {
          int hour = parts_.Hour;
          // Hours 0 and 12 both show as 12, and 13 shows as 1.
          if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
          out += Padded(hour, n >= 2 ? 2 : 1);
          break;
        }
        case 'n':
          out += Padded(parts_.Minute, n >= 2 ? 2 : 1);
          break;
        case 's':
          out += Padded(parts_.Second, n >= 2 ? 2 : 1);
          break;
        case 'z':
          out += Padded(parts_.MilliSecond, n >= 3 ? 3 : 1);
          break;
        case 't':
          if (depth == 0) Write(n >= 2 ? settings_.LongTimeFormat : settings_.ShortTimeFormat, out, depth + 1);
          break;
        case '/':
          out += settings_.DateSeparator;
          break;
        case ':':
          out += settings_.TimeSeparator;
          break;
        default:
          out += format.substr(i, n);
          break;
      }
      // The flag survives colons, spaces and the minutes themselves; another letter clears it. In
      // "hh:mm dd/mm" the first "mm" is therefore minutes, and the "dd" makes the second one the
      // month.
      if (c == 'h') afterHour = true;
      else if (c != ':' && c != ' ' && c != 'm') afterHour = false;
      i += n;
    }
  }

 private:
  // The marker usually stands after the hour, so the whole format is searched before the first
  // letter is written. Each nested format is searched on its own.
  static bool UsesTwelveHourClock(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p") ||
          StartsWithNoCase(format, i, "ampm")) {
        return true;
      }
    }
    return false;
  }

  bool WriteHalfDay(std::string_view format, std::size_t& i, std::string& out) const {
    const bool pm = parts_.Hour >= 12;
    if (StartsWithNoCase(format, i, "am/pm")) {
      // The letters come from the format itself, so "AM/PM" writes "PM" and "am/pm" writes "pm";
      // only "ampm" uses the settings' strings.
      out += pm ? format.substr(i + 3, 2) : format.substr(i, 2);
      i += 5;
    } else if (StartsWithNoCase(format, i, "a/p")) {
      out += pm ? format[i + 2] : format[i];
      i += 3;
    } else if (StartsWithNoCase(format, i, "ampm")) {
      out += pm ? settings_.TimePMString : settings_.TimeAMString;
      i += 4;
    } else {
      return false;
    }
    return true;
  }

  // DayOfWeek starts at 1 and the name tables at 0, hence the subtraction. Runs of 5 or more stand
  // for a whole date format and write nothing when already inside one.
  void WriteDay(std::size_t n, std::string& out, int depth) {
    if (n <= 2) out += Padded(parts_.Day, static_cast<int>(n));
    else if (n == 3) out += settings_.ShortDayNames[parts_.DayOfWeek - 1];
    else if (n == 4) out += settings_.LongDayNames[parts_.DayOfWeek - 1];
    else if (depth == 0) Write(n == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, out, depth + 1);
  }

  void WriteMonth(std::size_t n, std::string& out) const {
    if (n <= 2) out += Padded(parts_.Month, static_cast<int>(n));
    else if (n == 3) out += settings_.ShortMonthNames[parts_.Month - 1];
    else out += settings_.LongMonthNames[parts_.Month - 1];
  }

  TDateTime value_;
  DateTimeParts parts_;
  const FormatSettings& settings_;
};

[[noreturn]] void NotADate(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid date");
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& settings) {
  std::string out;
  DateTimeWriter(value, settings).Write(format.empty() ? "c" : format, out);
  return out;
}

std::string DateToStr(TDateTime value, const FormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}

std::string TimeToStr(TDateTime value, const FormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}

std::string DateTimeToStr(TDateTime value, const FormatSettings& settings) {
  return FormatDateTime("c", value, settings);
}

TDateTime StrToDateTime(std::string_view text, const FormatSettings& settings) {
  std::vector<int> numbers;
  std::vector<int> widths;
  std::size_t i = 0;
  // Appends up to `most` numbers and their digit counts, moving the shared position on. It does
  // not fail by itself: it stops at the first thing that does not fit, and the caller judges the
  // count and what is left. Nine digits at most keep the value within an int.
  auto readNumbers = [&](char separator, std::size_t most) {
    while (i < text.size() && text[i] == ' ') ++i;
    while (i < text.size() && numbers.size() < most && std::isdigit(static_cast<unsigned char>(text[i]))) {
      int value = 0, width = 0;
      for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && width < 9; ++i, ++width) {
        value = value * 10 + (text[i] - '0');
      }
      numbers.push_back(value);
      widths.push_back(width);
      if (i < text.size() && text[i] == separator) ++i; else break;
    }
  };
  readNumbers(settings.DateSeparator, 3);
  if (numbers.size() != 3) NotADate(text);

  // The order of day, month and year follows the short date format.
  std::string order;
  // Only the first appearance of each letter counts: "yyyy-mm-dd" gives "ymd". A format that lacks
  // one of the three falls back to day, month, year.
  for (char c : settings.ShortDateFormat) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos) order += lower;
  }
  if (order.size() != 3) order = "dmy";
  int day = 0, month = 0, year = 0, yearWidth = 4;
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'd') day = numbers[k];
    if (order[k] == 'm') month = numbers[k];
    if (order[k] == 'y') { year = numbers[k]; yearWidth = widths[k]; }
  }
  // The digits typed decide, not the value, so "0024" stays the year 24. With the current year
  // 2024 and a window of 50 the threshold is 1974: "80" becomes 1980, while "30" becomes 1930,
  // falls below it and moves to 2030.
  if (yearWidth <= 2) {
    const int threshold = DecodeDateTime(Now()).Year - settings.TwoDigitYearCenturyWindow;
    year += threshold / 100 * 100;
    if (year < threshold) year += 100;
  }
  TDateTime date = 0;
  // Replaces the encoder's general message with one that quotes the text the user typed.
  try {
    date = EncodeDate(year, month, day);
  } catch (const EConvertError&) {
    NotADate(text);
  }

  numbers.clear();
  widths.clear();
  readNumbers(settings.TimeSeparator, 3);
  while (i < text.size() && text[i] == ' ') ++i;
  // Leftover characters are refused, and so is an hour without minutes; no number at all means a
  // plain date.
  if (i != text.size() || numbers.size() == 1) NotADate(text);
  if (numbers.empty()) return date;
  numbers.resize(3, 0);
  // Checked here, ahead of EncodeTime, so that the error quotes the whole text.
  if (numbers[0] > 23 || numbers[1] > 59 || numbers[2] > 59) NotADate(text);
  return date + EncodeTime(numbers[0], numbers[1], numbers[2], 0);
}

}  // namespace duvka::dataset
