#pragma once
// The text parts of a message as they go on the wire: header lines and the
// body with its line breaks as CR LF.
#include <QByteArray>
#include <QList>
#include <QString>

namespace duvka::mail {

// Whether a text meant for a header or an SMTP command holds a line break or
// another control character that would end the line early.
bool BreaksLine(const QString& text);

// Whether a text is one mail address and nothing more: exactly one "@" with
// text on both sides, no blank, no control character and none of "<", ">",
// ",", ";" (which would add an address, an envelope parameter, or make the
// envelope disagree with the "To:" line).
bool IsSingleAddress(const QString& address);

// Whether mail to `host` stays on this machine: "localhost" or an address of
// the loopback range (127.0.0.0/8, ::1). A name that merely resolves there
// does not count.
bool IsLoopbackHost(const QString& host);

// "From", "To", "Subject" and "Date" lines; texts outside printable ASCII
// travel as UTF-8 encoded words.
QList<QByteArray> MessageHeaders(const QString& remetente, const QString& nomeRemetente,
                                 const QString& destinatario, const QString& assunto);

// The body in UTF-8 with every line break as CR LF.
QByteArray BodyText(const QString& corpo);

}  // namespace duvka::mail
