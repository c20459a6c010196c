#include "platform/office/MarkReplace.h"

#include <algorithm>

namespace duvka::office {
namespace {

bool IsAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A control word "\name[-N][ ]" from `i` (at the backslash): its name, its
// parameter and where it ends.
struct ControlWord {
  QString name;
  int parameter = 0;
  qsizetype end = 0;
};

ControlWord ReadControlWord(const QString& rtf, qsizetype i) {
  ControlWord word;
  qsizetype j = i + 1;
  while (j < rtf.size() && IsAsciiLetter(rtf[j])) word.name += rtf[j++];
  const qsizetype digits = j;
  if (j < rtf.size() && rtf[j] == '-') ++j;
  while (j < rtf.size() && rtf[j].isDigit()) ++j;
  word.parameter = rtf.mid(digits, j - digits).toInt();
  if (j < rtf.size() && rtf[j] == ' ') ++j;
  word.end = j;
  return word;
}

// Where the fallback text of a "\u" character ends: one character, a
// "\'hh" escape counting as one.
qsizetype SkipFallback(const QString& rtf, qsizetype i) {
  if (i >= rtf.size() || rtf[i] == '{' || rtf[i] == '}') return i;
  if (rtf[i] != '\\') return i + 1;
  return i + 1 < rtf.size() && rtf[i + 1] == '\'' ? std::min(i + 4, rtf.size()) : i;
}

}  // namespace

QList<TextChar> RtfTextView(const QString& rtf) {
  QList<TextChar> chars;
  for (qsizetype i = 0; i < rtf.size();) {
    const QChar c = rtf[i];
    if (c == '{' || c == '}' || c == '\r' || c == '\n') {
      ++i;
    } else if (c != '\\' || i + 1 >= rtf.size()) {
      chars.append({c, i, i + 1});
      ++i;
    } else if (const QChar next = rtf[i + 1]; next == '\\' || next == '{' || next == '}') {
      chars.append({next, i, i + 2});
      i += 2;
    } else if (next == '\'') {
      chars.append({QChar(static_cast<char16_t>(rtf.mid(i + 2, 2).toUInt(nullptr, 16))), i, std::min(i + 4, rtf.size())});
      i += 4;
    } else if (IsAsciiLetter(next)) {
      const ControlWord word = ReadControlWord(rtf, i);
      if (word.name == "u") {
        const qsizetype end = SkipFallback(rtf, word.end);
        chars.append({QChar(static_cast<char16_t>(word.parameter & 0xFFFF)), i, end});
        i = end;
        continue;
      }
      if (word.name == "par" || word.name == "line") chars.append({'\n', i, word.end});
      if (word.name == "tab") chars.append({'\t', i, word.end});
      i = word.end;
    } else {
      i += 2;
    }
  }
  return chars;
}

// In a group of its own, so that a control word just before the mark keeps
// its end.
QString EscapeRtf(const QString& value) {
  QString out = "{";
  QString text = value;
  text.replace("\r\n", "\n").replace('\r', '\n');
  for (QChar c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c.unicode() >= 0x80) {
      out += "\\u" + QString::number(static_cast<int16_t>(c.unicode())) + "?";
    } else if (c.unicode() >= 0x20) {
      out += c;
    }
  }
  return out + "}";
}

}  // namespace duvka::office
