#include "platform/files/FileName.h"

#include <algorithm>

namespace duvka::files {
namespace {

bool IsControl(QChar c) {
  const char16_t code = c.unicode();
  return code < 0x20 || (code >= 0x7f && code <= 0x9f) || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator || c.category() == QChar::Other_Format;
}

}  // namespace

bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         std::none_of(name.begin(), name.end(), IsControl);
}

}  // namespace duvka::files
