/*
 * Sends one mail to one recipient over SMTP with libcurl, blocking until it ends. Enviar checks
 * its inputs before touching the network, decides how strictly TLS is required, builds the body
 * and attachment through BuildMime, then sets up and performs one transfer. The owning pointers
 * free the handle, the parts and the lists on each way out. The result is 1 when libcurl reports
 * success and 0 otherwise, apart from the login refused for want of TLS, which raises
 * ClearTextLoginError.
 */
#include <curl/curl.h>
#include <openssl/crypto.h>

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <memory>
#include <string>

#include "platform/files/FileName.h"
#include "platform/mail/SendMail.h"
#include "platform/mail/SmtpMessage.h"

namespace duvka::mail {
namespace {

constexpr int kImplicitTlsPort = 465;
constexpr long kConnectSeconds = 30;
constexpr long kStalledSeconds = 60;

struct EasyFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeFree {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyFree>;
using Mime = std::unique_ptr<curl_mime, MimeFree>;
using List = std::unique_ptr<curl_slist, ListFree>;

// Holds a password while libcurl needs it and wipes the copy afterwards.
class Secret {
 public:
  // The text is held as UTF-8 in one buffer; copying is ruled out so that no second one is left to
  // wipe.
  explicit Secret(const QString& text) : bytes_(text.toStdString()) {}
  ~Secret() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  const char* c_str() const { return bytes_.c_str(); }

 private:
  std::string bytes_;
};

// On failure libcurl returns null and leaves the old list as it was, still owned by `list`. On
// success the head is often the same pointer, so it must be released first: a plain reset would
// free the list just grown.
bool Append(List& list, const QByteArray& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.constData());
  if (!grown) return false;
  (void)list.release();
  list.reset(grown);
  return true;
}

// The body part, then the file as an attachment.
Mime BuildMime(CURL* curl, const QString& corpo, const QString& tipoConteudo, const QString& anexo) {
  // Null stands for any failure, and the parts built so far go with the owner. libcurl copies the
  // body text, types and names, so the local arrays may end with this function.
  Mime mime(curl_mime_init(curl));
  if (!mime) return nullptr;
  curl_mimepart* body = curl_mime_addpart(mime.get());
  const QByteArray text = BodyText(corpo);
  const QByteArray type = (tipoConteudo.isEmpty() ? QString("text/plain") : tipoConteudo).toUtf8() + "; charset=UTF-8";
  if (!body || curl_mime_data(body, text.constData(), static_cast<size_t>(text.size())) != CURLE_OK ||
      curl_mime_type(body, type.constData()) != CURLE_OK || curl_mime_encoder(body, "quoted-printable") != CURLE_OK)
    return nullptr;
  if (anexo.isEmpty()) return mime;
  const QFileInfo file(anexo);
  // A missing file or a folder stops the mail here, rather than letting it go out without its
  // attachment.
  if (!file.isFile() || !file.isReadable()) return nullptr;
  curl_mimepart* attachment = curl_mime_addpart(mime.get());
  // libcurl keeps the path and reads the file during the transfer, so the file must stay in place
  // until Enviar returns.
  const QByteArray path = QFile::encodeName(file.absoluteFilePath());
  // The type is judged by the file name alone, without opening the file.
  const QByteArray mimeType = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toUtf8();
  const QByteArray name = file.fileName().toUtf8();
  // curl_mime_filedata also sets the name shown to the recipient, so curl_mime_filename has to
  // come after it to take effect.
  if (!attachment || curl_mime_filedata(attachment, path.constData()) != CURLE_OK ||
      curl_mime_filename(attachment, name.constData()) != CURLE_OK ||
      curl_mime_type(attachment, mimeType.constData()) != CURLE_OK ||
      curl_mime_encoder(attachment, "base64") != CURLE_OK)
    return nullptr;
  return mime;
}

QByteArray ServerUrl(const QString& host, int port, bool secure) {
  const char* scheme = secure && port == kImplicitTlsPort ? "smtps://" : "smtp://";
  return scheme + QUrl::toAce(host) + ":" + QByteArray::number(port);
}

}  // namespace

int Enviar(const QString&, int, const QString&, const QString&, const QString& hostSmtp, int portaSmtp,
           const QString& usuarioSmtp, const QString& senhaSmtp, const QString& remetente,
           const QString& nomeRemetente, const QString& destinatario, const QString& assunto, const QString& anexo,
           const QString& corpo, int autenticacao, int conexaoSegura, const QString& tipoConteudo, int, int) {
  // Checked as given, before the trimming below could strip anything from them.
  for (const QString* text : {&hostSmtp, &usuarioSmtp, &remetente, &nomeRemetente, &destinatario, &assunto})
    if (BreaksLine(*text)) return 0;
  // The sender may be empty, which gives the envelope sender "<>"; the recipient may not. Ports
  // run from 1 to 65535.
  if (hostSmtp.trimmed().isEmpty() || !IsSingleAddress(destinatario.trimmed()) ||
      !(remetente.trimmed().isEmpty() || IsSingleAddress(remetente.trimmed())) || portaSmtp <= 0 || portaSmtp > 65535)
    return 0;
  // The last part of the path alone is judged, since that is the name the recipient sees; the
  // folders before it may hold separators.
  if (!anexo.isEmpty() && !files::IsPlainFileName(QFileInfo(anexo).fileName())) return 0;
  const bool secure = conexaoSegura == 1;
  // A password crosses no network in clear: without the secure switch TLS is
  // still taken whenever the server offers it, and required when a password
  // goes to another machine.
  const bool authenticates = autenticacao == 1;
  // A login to a remote host requires TLS even with the switch off. A login to this machine, or a
  // mail without login, tries TLS and goes on in clear if the server has none.
  const bool passwordNeedsTls = authenticates && !IsLoopbackHost(hostSmtp);
  const long tls = secure || passwordNeedsTls ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY);
  Easy curl(curl_easy_init());
  if (!curl) return 0;
  Mime mime = BuildMime(curl.get(), corpo, tipoConteudo, anexo);
  List headers;
  // One header that cannot be added ends the send, so no mail leaves with part of its headers.
  for (const QByteArray& line : MessageHeaders(remetente, nomeRemetente, destinatario, assunto))
    if (!Append(headers, line)) return 0;
  List recipients;
  // The null that BuildMime returns on failure is caught here.
  if (!mime || !Append(recipients, "<" + destinatario.trimmed().toUtf8() + ">")) return 0;
  const QByteArray url = ServerUrl(hostSmtp.trimmed(), portaSmtp, secure);
  const QByteArray from = "<" + remetente.trimmed().toUtf8() + ">";
  const QByteArray login = usuarioSmtp.toUtf8();
  const Secret password(senhaSmtp);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // Gives up after 60 seconds below 1 byte per second. There is no limit on the total time, so a
  // large attachment may take long while data still moves.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
  curl_easy_setopt(c, CURLOPT_USE_SSL, tls);
  // The certificate chain and, with the value 2, the host name are both checked. This holds for
  // TLS taken by choice as well: a bad certificate fails the send instead of falling back to clear
  // text.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (authenticates) {
    curl_easy_setopt(c, CURLOPT_USERNAME, login.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
  }
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  // libcurl copies string options but not the lists or the MIME tree, so their owners must outlive
  // curl_easy_perform.
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  const CURLcode result = curl_easy_perform(c);
  // Raised when the switch is off and the server offers no TLS, so the caller can tell the user
  // why the login was refused. With the switch on, the same failure returns 0. libcurl logs in
  // after the TLS step, so the password has not left by then.
  if (result == CURLE_USE_SSL_FAILED && !secure && passwordNeedsTls)
    throw ClearTextLoginError("O servidor de e-mail " + hostSmtp.trimmed().toStdString() +
                              " não oferece conexão segura: a senha não foi enviada.");
  return result == CURLE_OK ? 1 : 0;
}

}  // namespace duvka::mail
