/*
 * Cuts, measures and pads UTF-8 text, going through QString wherever characters rather than bytes
 * must be counted.
 */
#include "layouts/common/LayoutText.h"

#include <QString>

namespace duvka::layouts {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string Trim(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  // The cast matters where char is signed: bytes of accented letters would be negative there and
  // be trimmed as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int Length(const std::string& text) { return static_cast<int>(Q(text).size()); }

std::string Copy(const std::string& text, int from, int count) {
  // QString::mid takes a negative count as "the whole rest", so such counts must end here.
  if (count <= 0) return {};
  return Q(text).mid(from - 1, count).toStdString();
}

std::string Left(const std::string& text, int count) { return Copy(text, 1, count); }

std::string PadRight(const std::string& text, int width, char fill) {
  // Counted in characters: "São" has 4 bytes but length 3, so width 5 adds two fills.
  const int missing = width - Length(text);
  return missing > 0 ? text + std::string(static_cast<std::size_t>(missing), fill) : text;
}

}  // namespace duvka::layouts
