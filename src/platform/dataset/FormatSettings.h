#pragma once
// The workstation's formatting settings: separators, date and time formats,
// month and day names. The defaults are those of a Brazilian Portuguese
// workstation; the library sets its short date format to "dd/mm/yyyy" at load.
// Every routine that formats or parses takes the current settings unless it
// is given others.
#include <array>
#include <string>

namespace duvka::dataset {

struct FormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                              "jul", "ago", "set", "out", "nov", "dez"};
  std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",
                                             "maio",    "junho",     "julho",    "agosto",
                                             "setembro", "outubro",  "novembro", "dezembro"};
  std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  std::array<std::string, 7> LongDayNames{"domingo",       "segunda-feira", "terça-feira",
                                          "quarta-feira",  "quinta-feira",  "sexta-feira",
                                          "sábado"};
  // Two-digit years read as the century that puts them at most this many
  // years before the current year.
  int TwoDigitYearCenturyWindow = 50;
};

// The settings every formatting routine uses by default.
FormatSettings& CurrentFormatSettings();

// Puts other settings in force for as long as the object lives (tests, and
// code that must format for another locale for a while).
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(FormatSettings settings);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings saved_;
};

}  // namespace duvka::dataset
