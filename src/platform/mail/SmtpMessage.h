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

// "From", "To", "Subject" and "Date" lines; texts outside printable ASCII
// travel as UTF-8 encoded words.
QList<QByteArray> MessageHeaders(const QString& remetente, const QString& nomeRemetente,
                                 const QString& destinatario, const QString& assunto);

// The body in UTF-8 with every line break as CR LF.
QByteArray BodyText(const QString& corpo);

}  // namespace duvka::mail
