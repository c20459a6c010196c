#include "platform/files/FileName.h"

#include <QStringView>
#include <algorithm>

namespace duvka::files {
namespace {

// Read by code point: a format character beyond the first plane (a tag
// character such as U+E0001, a musical beam U+1D173) is as invisible as one
// within it.
bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == QChar::LineSeparator ||
         code == QChar::ParagraphSeparator || QChar::category(code) == QChar::Other_Format;
}

}  // namespace

bool IsPlainFileName(const QString& name) {
  const QList<uint> codes = QStringView(name).toUcs4();
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         std::none_of(codes.begin(), codes.end(), [](uint code) { return IsControl(code); });
}

}  // namespace duvka::files
