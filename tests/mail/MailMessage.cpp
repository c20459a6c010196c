/*
 * Takes a raw mail message apart so that tests can compare its headers, text and attachment with
 * what was sent. The constructor cuts the data at the first empty line, unfolds the headers, finds
 * the boundary in Content-Type and walks the parts between markers. A part with a file name is
 * read as a base64 attachment, and any other part as quoted-printable text. Header decodes encoded
 * words only when a header is asked for.
 */
#include "MailMessage.h"

#include <QList>
#include <QRegularExpression>

namespace duvka::mail::test {
namespace {

// A line break followed by a blank or tab continues the header, so it becomes one blank. HeaderIn
// looks at single lines and would lose the rest of a folded value.
QByteArray Unfold(QByteArray block) { return block.replace("\r\n ", " ").replace("\r\n\t", " "); }

// Matches the name without regard to case and returns the first hit, trimmed; a missing header
// gives an empty array.
QByteArray HeaderIn(const QByteArray& headers, const QByteArray& name) {
  for (const QByteArray& line : headers.split('\n'))
    if (line.toLower().startsWith(name.toLower() + ":")) return line.mid(name.size() + 1).trimmed();
  return {};
}

// Collects bytes and converts from UTF-8 only at the end, so a character split between two encoded
// words still decodes. The pattern also takes the white space after a word, which joins adjacent
// words without a gap.
QString DecodeWords(const QByteArray& value) {
  static const QRegularExpression word(R"(=\?UTF-8\?B\?([^?]*)\?=\s*)", QRegularExpression::CaseInsensitiveOption);
  QByteArray out;
  qsizetype from = 0;
  for (auto it = word.globalMatch(QString::fromLatin1(value)); it.hasNext();) {
    const auto match = it.next();
    out += value.mid(from, match.capturedStart() - from);
    out += QByteArray::fromBase64(match.captured(1).toLatin1());
    from = match.capturedEnd();
  }
  out += value.mid(from);
  return QString::fromUtf8(out);
}

QByteArray QuotedPrintable(const QByteArray& encoded) {
  QByteArray out;
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '=') {
      // An equals sign at the end of a line is a soft break and yields nothing; otherwise two hex
      // digits follow, so =C3 gives one byte.
      out += encoded[i];
    } else if (encoded.mid(i + 1, 2) == "\r\n") {
      i += 2;
    } else {
      out += QByteArray::fromHex(encoded.mid(i + 1, 2));
      i += 2;
    }
  }
  return out;
}

}  // namespace

MailMessage::MailMessage(const QByteArray& data) {
  const qsizetype split = data.indexOf("\r\n\r\n");
  // The two extra bytes keep the CR LF of the last header line.
  headers = Unfold(data.left(split + 2));
  const QByteArray type = HeaderIn(headers, "Content-Type");
  const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
  const QByteArray all = data.mid(split + 4);
  qsizetype at = 0;
  const QByteArray marker = "--" + boundary;
  while ((at = all.indexOf(marker, at)) >= 0) {
    at += marker.size();
    // A marker followed by two hyphens closes the message.
    if (all.mid(at, 2) == "--") break;
    const qsizetype next = all.indexOf(marker, at);
    const QByteArray part = all.mid(at + 2, next - at - 2);
    const qsizetype bodyAt = part.indexOf("\r\n\r\n");
    const QByteArray partHeaders = Unfold(part.left(bodyAt + 2));
    QByteArray body = part.mid(bodyAt + 4);
    // The CR LF before a marker belongs to the marker, not to the content.
    if (body.endsWith("\r\n")) body.chop(2);
    const QByteArray disposition = HeaderIn(partHeaders, "Content-Disposition");
    if (disposition.contains("filename=")) {
      attachmentName = QString::fromUtf8(disposition.mid(disposition.indexOf("filename=") + 9).replace("\"", ""));
      attachmentBytes = QByteArray::fromBase64(body);
    } else {
      textType = HeaderIn(partHeaders, "Content-Type");
      text = QString::fromUtf8(QuotedPrintable(body));
    }
  }
}

QString MailMessage::Header(const QByteArray& name) const { return DecodeWords(HeaderIn(headers, name)); }

}  // namespace duvka::mail::test
