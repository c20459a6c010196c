/*
 * Swaps marks for values by searching the visible text a view extracts, then editing the source
 * spans those characters came from. Each replacement shifts positions, so the view is rebuilt
 * before the next search. Later fields also search the values inserted by earlier ones.
 */
#include "platform/office/MarkReplace.h"

#include <algorithm>

namespace duvka::office {

void ReplaceMarks(QString& source, const TextView& view, const Escape& escape, const QList<MergeField>& fields) {
  for (const MergeField& field : fields) {
    const QString mark = "<<" + field.name + ">>";
    const QString replacement = escape(field.value);
    qsizetype from = 0;
    for (;;) {
      const QList<TextChar> chars = view(source);
      QString text;
      text.reserve(chars.size());
      for (const TextChar& c : chars) text += c.ch;
      const auto first = std::find_if(chars.begin(), chars.end(), [&](const TextChar& c) { return c.start >= from; });
      const qsizetype at = text.indexOf(mark, first - chars.begin());
      if (at < 0) break;
      const qsizetype last = at + mark.size() - 1;
      QString merged = source.left(chars[at].start) + replacement;
      // Markup standing between two mark characters is copied after the value, so elements opened
      // or closed inside the mark stay balanced.
      for (qsizetype i = at + 1; i <= last; ++i)
        merged += source.mid(chars[i - 1].end, chars[i].start - chars[i - 1].end);
      // Resuming past the value keeps a value that contains its own mark from being replaced
      // forever.
      from = merged.size();
      merged += source.mid(chars[last].end);
      source = merged;
    }
  }
}

QList<TextChar> PlainTextView(const QString& source) {
  QList<TextChar> chars;
  chars.reserve(source.size());
  for (qsizetype i = 0; i < source.size(); ++i) chars.append({source[i], i, i + 1});
  return chars;
}

}  // namespace duvka::office
