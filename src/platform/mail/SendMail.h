#pragma once
// The company's mail: one message with one attached file sent over SMTP, and
// the cipher of the mail passwords kept on the party records.
//
//   if (mail::Enviar(hostPop3, portaPop3, login, senha, hostSmtp, portaSmtp, login, senha,
//                    remetente, "", destinatario, assunto, arquivo, corpo,
//                    autentica, conexaoSegura, "text/plain", 0, 1) == 1) { /* the server took it */ }
//   const QString guardada = mail::Encrypt(senha, "DUVKA_VEN.ENTIDADE:7");
//   mail::Decrypt(guardada, "DUVKA_VEN.ENTIDADE:7") == senha   // any other row: PasswordKeyError
//
// Passwords never reach a log, a message or an error text.
#include <QString>
#include <stdexcept>

namespace duvka::mail {

// A password that cannot be enciphered or read back: the installation lacks
// its key (setting "mail.password_key", 64 hexadecimal digits), the key is
// malformed, or the stored text was not made with it.
class PasswordKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Authentication was asked for without the secure switch and the server, on
// another machine than this one, offered no TLS: the password was not sent.
// The text names the host and no password.
class ClearTextLoginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sends one message and answers 1 exactly when the SMTP server took it, 0
// otherwise (refused, unreachable, TLS missing or untrusted, a file that cannot
// be read, a header text holding a line break, a recipient, or a sender
// given, that is not one plain address, an attachment whose name is no plain file name). The
// POP3 arguments and the last two are accepted and unused. With `autenticacao`
// 1 the SMTP login and password authenticate; with `conexaoSegura` 1 the
// connection must be TLS (port 465 from the start, any other port through
// STARTTLS) with a trusted certificate for the host. Without it STARTTLS is
// still used whenever the server offers it, and a password is sent to a host
// other than the loopback only over TLS: a server that offers none raises
// ClearTextLoginError before the password goes. The body goes as
// `tipoConteudo` in UTF-8, the file at `anexo` (when given) as an attachment
// named by its base name.
int Enviar(const QString& hostPop3, int portaPop3, const QString& usuarioPop3, const QString& senhaPop3,
           const QString& hostSmtp, int portaSmtp, const QString& usuarioSmtp, const QString& senhaSmtp,
           const QString& remetente, const QString& nomeRemetente, const QString& destinatario,
           const QString& assunto, const QString& anexo, const QString& corpo, int autenticacao, int conexaoSegura,
           const QString& tipoConteudo, int, int);

// The stored form of a password (AES-256-GCM under the installation's key,
// a fresh nonce each time, in base64), bound to `linha`, the key of the row
// that keeps it: the form opens only for that same row. Raises
// PasswordKeyError without a key.
QString Encrypt(const QString& senha, const QString& linha);
// The password a stored form holds; an empty stored form gives an empty
// password. Raises PasswordKeyError when the form cannot be read with the key
// or was made for another row (forms made before they were bound to a row
// included).
QString Decrypt(const QString& guardada, const QString& linha);
// The longest password, in UTF-8 bytes, whose stored form takes at most
// `stored` characters.
int LongestPassword(int stored);

}  // namespace duvka::mail
