/*
 * Splits one date into the printed texts beside the city. All parts come from the same date
 * argument, so day, month and year cannot disagree; only the month needs the decomposed date, for
 * its name.
 */
#include "layouts/common/PlaceAndDate.h"

#include "forms/base/Rotinas.h"
#include "platform/dataset/DateTimeText.h"

namespace duvka::layouts {

PlaceAndDateTexts PlaceAndDate(const std::string& city, dataset::TDateTime date, YearDigits yearDigits) {
  const forms::DataHoraDecomposta parts = forms::DecompoeDataHora(date);
  return {forms::AlinhaDireita(city, 30), dataset::FormatDateTime("dd", date),
          forms::NomeMes(static_cast<std::uint8_t>(parts.Mes)),
          dataset::FormatDateTime(yearDigits == YearDigits::Four ? "yyyy" : "yy", date)};
}

}  // namespace duvka::layouts
