/*
 * Reads an XML part as the text a reader sees and escapes values for insertion into it.
 * XmlTextView walks the source once, skipping tags through TagEnd and decoding entities through
 * EntityChar, and records the source span of each character. Since tags yield no characters, a
 * mark split by them reads as one piece.
 */
#include "platform/office/MarkReplace.h"

#include <utility>

namespace duvka::office {
namespace {

QChar EntityChar(QStringView name) {
  if (name == u"lt") return '<';
  if (name == u"gt") return '>';
  if (name == u"amp") return '&';
  if (name == u"quot") return '"';
  if (name == u"apos") return '\'';
  bool ok = false;
  uint code = 0;
  if (name.startsWith(u"#x") || name.startsWith(u"#X"))
    code = name.mid(2).toUInt(&ok, 16);
  else if (name.startsWith(u"#"))
    code = name.mid(1).toUInt(&ok, 10);
  // The result is one UTF-16 unit, so &#x1F600; and unknown names become the replacement
  // character. This affects matching alone, because text outside a mark is copied from the source
  // as written.
  return ok && code <= 0xFFFF ? QChar(static_cast<char16_t>(code)) : QChar::ReplacementCharacter;
}

// Where the tag, comment or CDATA section starting at `i` ends (one past its
// '>'), quoted values skipped. Office documents keep no text in CDATA.
qsizetype TagEnd(const QString& xml, qsizetype i) {
  for (const auto& [open, close] : {std::pair<QString, QString>{"<!--", "-->"}, {"<![CDATA[", "]]>"}}) {
    if (xml.mid(i, open.size()) != open) continue;
    const qsizetype end = xml.indexOf(close, i + open.size());
    return end < 0 ? xml.size() : end + close.size();
  }
  QChar quote;
  for (++i; i < xml.size(); ++i) {
    const QChar c = xml[i];
    // A '>' inside a quoted attribute value does not end the tag, and only the quote character
    // that opened the value closes it.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return xml.size();
}

QString EscapeXml(const QString& value, const QString& lineBreak, const QString& tab) {
  QString out;
  QString text = value;
  text.replace("\r\n", "\n").replace('\r', '\n');
  for (QChar c : text) {
    switch (c.unicode()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\n': out += lineBreak; break;
      case '\t': out += tab; break;
      default:
        // Control characters and these two code units are dropped because XML 1.0 forbids them.
        // Surrogate halves pass, so characters beyond U+FFFF survive.
        if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) out += c;
    }
  }
  return out;
}

}  // namespace

QList<TextChar> XmlTextView(const QString& xml) {
  QList<TextChar> chars;
  for (qsizetype i = 0; i < xml.size();) {
    if (xml[i] == '<') {
      i = TagEnd(xml, i);
    } else if (xml[i] == '&') {
      const qsizetype semicolon = xml.indexOf(';', i);
      const qsizetype end = semicolon < 0 ? xml.size() : semicolon + 1;
      // For "&lt;" at 0, end is 4 and the name is the 2 characters from 1, while the span covers
      // all 4.
      chars.append({EntityChar(QStringView(xml).mid(i + 1, end - i - 2)), i, end});
      i = end;
    } else {
      chars.append({xml[i], i, i + 1});
      ++i;
    }
  }
  return chars;
}

QString EscapeOdf(const QString& value) { return EscapeXml(value, "<text:line-break/>", "<text:tab/>"); }

QString EscapeWordprocessing(const QString& value) {
  // A break or tab cannot stand inside a text element, so the element is closed before it and
  // reopened after it. The attribute keeps spaces at the edges of the new piece.
  return EscapeXml(value, R"(</w:t><w:br/><w:t xml:space="preserve">)", R"(</w:t><w:tab/><w:t xml:space="preserve">)");
}

}  // namespace duvka::office
