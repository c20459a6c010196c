/*
 * Turns sender, recipient, subject and body into the bytes a message carries on the wire, and
 * answers questions about a text or host before sending. Names and subjects pass through
 * HeaderText, which encodes what is not printable ASCII. Addresses are copied into the headers as
 * given, so IsSingleAddress has to be asked before MessageHeaders is called.
 */
#include "platform/mail/SmtpMessage.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QDateTime>
#include <algorithm>

namespace duvka::mail {
namespace {

bool IsPlainAscii(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

// RFC 2047 encoded words of at most 75 characters, folded onto lines of their own.
QByteArray EncodedWords(const QString& text) {
  // 45 bytes give base64 without padding, and the 12 characters around it make an encoded word of
  // 72.
  constexpr qsizetype kChunkBytes = 45;  // 60 characters of base64
  QByteArray out;
  QByteArray chunk;
  auto flush = [&] {
    if (chunk.isEmpty()) return;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
    chunk.clear();
  };
  for (qsizetype i = 0; i < text.size();) {
    // One code point at a time, so an encoded word never splits a character.
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QByteArray bytes = text.mid(i, length).toUtf8();
    // The flush comes before the append: with 44 bytes waiting, a two-byte "é" would make 46, so
    // the 44 go out first.
    if (chunk.size() + bytes.size() > kChunkBytes) flush();
    chunk += bytes;
    i += length;
  }
  flush();
  return out;
}

QByteArray HeaderText(const QString& text) {
  constexpr qsizetype kPlainLimit = 900;
  // A longer ASCII text is encoded too, because EncodedWords folds it while the plain form stays
  // on one line.
  if (IsPlainAscii(text) && text.size() <= kPlainLimit) return text.toLatin1();
  return EncodedWords(text);
}

QByteArray Address(const QString& name, const QString& address) {
  if (name.isEmpty()) return address.toUtf8();
  return HeaderText(name) + " <" + address.toUtf8() + ">";
}

}  // namespace

bool BreaksLine(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      return true;
  return false;
}

bool IsSingleAddress(const QString& address) {
  static const QString kForbidden = "<>,;";
  const qsizetype at = address.indexOf('@');
  return at > 0 && at < address.size() - 1 && address.count('@') == 1 && !BreaksLine(address) &&
         std::none_of(address.begin(), address.end(), [](QChar c) { return kForbidden.contains(c) || c.isSpace(); });
}

bool IsLoopbackHost(const QString& host) {
  QString name = host.trimmed().toLower();
  if (name.endsWith('.')) name.chop(1);
  if (name == "localhost") return true;
  const QByteArray text = name.toLatin1();
  in_addr v4{};
  if (inet_pton(AF_INET, text.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

QList<QByteArray> MessageHeaders(const QString& remetente, const QString& nomeRemetente,
                                 const QString& destinatario, const QString& assunto) {
  return {"From: " + Address(nomeRemetente, remetente), "To: " + Address(QString(), destinatario),
          "Subject: " + HeaderText(assunto),
          "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()};
}

QByteArray BodyText(const QString& corpo) {
  QString text = corpo;
  // The pair is replaced first, or one CR LF would count as two breaks. Everything becomes LF
  // before the final step widens it to CR LF.
  text.replace("\r\n", "\n").replace('\r', '\n').replace(QChar::ParagraphSeparator, '\n');
  return text.replace('\n', "\r\n").toUtf8();
}

}  // namespace duvka::mail
