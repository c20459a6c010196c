#pragma once
// Reads back a message as the sink took it: headers (encoded words decoded),
// the text part and the attached file.
#include <QByteArray>
#include <QString>

namespace duvka::mail::test {

struct MailMessage {
  explicit MailMessage(const QByteArray& data);

  QString Header(const QByteArray& name) const;

  QByteArray headers;        // unfolded, lines ending in CR LF
  QString text;              // the text/plain part, decoded
  QByteArray textType;       // its Content-Type
  QString attachmentName;    // empty without an attachment
  QByteArray attachmentBytes;
};

}  // namespace duvka::mail::test
