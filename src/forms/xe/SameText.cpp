/*
 * Decodes both texts from UTF-8 before comparing, so accented letters such as É and é also match.
 */
#include "forms/xe/SameText.h"

#include <QString>

namespace duvka::forms {

bool SameText(std::string_view a, std::string_view b) {
  return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

}  // namespace duvka::forms
