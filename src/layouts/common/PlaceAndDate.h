#pragma once
// The place and date under a document: the issuing company's city
// right-aligned in 30 characters, the day ("DD"), the Portuguese name of the
// month and the year ("YYYY", or "YY" where a form has room for two digits).
// Each goes to its own column of one line.
#include <string>

#include "platform/dataset/DateTime.h"

namespace duvka::layouts {

enum class YearDigits { Four, Two };

struct PlaceAndDateTexts {
  std::string city;
  std::string day;
  std::string month;
  std::string year;
};

PlaceAndDateTexts PlaceAndDate(const std::string& city, dataset::TDateTime date, YearDigits yearDigits);

}  // namespace duvka::layouts
