/*
 * Sends mail through Enviar to a local SMTP sink and checks both the result and what the sink
 * heard. Sending holds a valid set of arguments; a test sets the sink's port, changes the field it
 * is about and calls Send, which gives 1 for sent and 0 for not sent. A password that would cross
 * a network in clear raises ClearTextLoginError instead. Delivered data is read back through
 * MailMessage, and refusals are checked against the sink's conversation to see how far the client
 * went.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkInterface>
#include <QTcpServer>

#include "MailMessage.h"
#include "platform/mail/SendMail.h"
#include "support/SmtpSink.h"
#include "support/TempDir.h"

namespace duvka::mail {
namespace {

using duvka::test::SmtpSink;
using test::MailMessage;

// What the e-mail dialog passes, with the SMTP port of a sink.
struct Sending {
  QString login = "vendas@quennor.com.br";
  QString senha = "s3nh@-de-teste";
  QString host = "127.0.0.1";
  // No sink listens on port 0, so each test must set this before it sends.
  int porta = 0;
  QString destinatario = "importer@harbour.example";
  QString assunto = "Documentos da invoice EXP-0001/26";
  QString anexo;
  QString corpo = "Segue o documento.\nAtenciosamente,\nExportação";
  int autenticacao = 0;
  int conexaoSegura = 0;

  // Host, login and password are each passed twice, and the login a third time as the sender,
  // which is why the From header is compared with it.
  int Send() const {
    return Enviar(host, 110, login, senha, host, porta, login, senha, login, QString(), destinatario, assunto, anexo,
                  corpo, autenticacao, conexaoSegura, "text/plain", 0, 1);
  }
};

class SendMailTest : public ::testing::Test {
 protected:
  // Creates a real file under the given name and returns its path, so a refused name is refused
  // for its characters and not because the file is missing.
  QString WriteAttachment(const QString& name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((dir_ / name.toStdString()).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  duvka::test::TempDir dir_;
};

QByteArray BinaryBytes() {
  QByteArray bytes;
  // 37 has no factor in common with 256, so the sequence 0, 37, 74 and so on reaches every byte
  // value within 256 steps, zero bytes and line breaks included.
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37) % 256);
  return bytes + "\r\n.\r\n";  // a line that is only a dot must come back whole
}

TEST_F(SendMailTest, WithoutAuthenticationTheMessageArrivesWithItsTextAndAttachmentAndNoAuth) {
  SmtpSink sink;
  Sending mail;
  mail.porta = sink.Port();
  mail.anexo = WriteAttachment("invoice EXP-0001.pdf", BinaryBytes());
  // The accents and the dash are outside ASCII, so this subject has to be encoded in the header
  // and decoded again by MailMessage.
  mail.assunto = "Certificado sanitário — lote 7";
  ASSERT_EQ(mail.Send(), 1);
  EXPECT_FALSE(sink.Heard("AUTH"));
  ASSERT_EQ(sink.Messages().size(), 1);
  const SmtpSink::Message taken = sink.Messages().front();
  EXPECT_EQ(taken.from, "<vendas@quennor.com.br>");
  EXPECT_EQ(taken.recipients, QList<QByteArray>{"<importer@harbour.example>"});
  const MailMessage message(taken.data);
  EXPECT_EQ(message.Header("Subject"), mail.assunto);
  EXPECT_EQ(message.Header("To"), mail.destinatario);
  EXPECT_EQ(message.Header("From"), mail.login);
  EXPECT_FALSE(message.Header("Date").isEmpty());
  EXPECT_TRUE(message.textType.startsWith("text/plain; charset=UTF-8")) << message.textType.toStdString();
  // The body was given with bare line feeds and arrives with CR LF, the line ending that SMTP
  // requires.
  EXPECT_EQ(message.text, "Segue o documento.\r\nAtenciosamente,\r\nExportação");
  EXPECT_EQ(message.attachmentName, "invoice EXP-0001.pdf");
  EXPECT_EQ(message.attachmentBytes, BinaryBytes());
  // The password was passed to Enviar although no authentication was asked for, and it must not
  // appear anywhere in the exchange.
  EXPECT_FALSE(sink.Conversation().join('\n').contains(mail.senha));
}

TEST_F(SendMailTest, AuthenticationSendsTheLoginAndPasswordAndAWrongOneSendsNothing) {
  struct Case {
    const char* senha;
    int result;
  };
  // The sink accepts only the first password. The expected result doubles as the number of
  // messages it should hold: 1 when accepted, 0 when not.
  for (const Case& c : {Case{"s3nh@-de-teste", 1}, Case{"outra", 0}}) {
    SCOPED_TRACE(c.senha);
    SmtpSink sink({.user = "vendas@quennor.com.br", .password = "s3nh@-de-teste"});
    Sending mail;
    mail.porta = sink.Port();
    mail.autenticacao = 1;
    mail.senha = c.senha;
    EXPECT_EQ(mail.Send(), c.result);
    EXPECT_TRUE(sink.Heard("AUTH"));
    EXPECT_EQ(sink.AuthUser(), "vendas@quennor.com.br");
    // The wrong password must reach the sink as well; this shows that the server turned the login
    // down and the client did not give up earlier.
    EXPECT_EQ(sink.AuthPassword(), QByteArray(c.senha));
    EXPECT_EQ(sink.Messages().size(), c.result);
  }
}

TEST_F(SendMailTest, AMessageTheServerRefusesIsNotSent) {
  SmtpSink sink({.user = "", .password = "", .refuse = true});
  Sending mail;
  mail.porta = sink.Port();
  EXPECT_EQ(mail.Send(), 0);
  // The client got as far as DATA, so the 0 comes from the server's refusal and not from a failed
  // connection.
  EXPECT_TRUE(sink.Heard("DATA"));
  EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(SendMailTest, ASecureConnectionIsRequiredWhenAskedFor) {
  SmtpSink sink;  // offers no STARTTLS
  Sending mail;
  mail.porta = sink.Port();
  mail.conexaoSegura = 1;
  EXPECT_EQ(mail.Send(), 0);
  // Without the TLS it was told to use, the client must stop before it names a sender; falling
  // back to clear text would show up here as MAIL.
  EXPECT_FALSE(sink.Heard("MAIL"));
  EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(SendMailTest, HeaderTextsThatBreakALineOrAddAnAddressAreRefusedBeforeAnyConnection) {
  struct Case {
    const char* what;
    // A pointer to member lets each case replace one field of an otherwise valid Sending, so the
    // refusal can come only from that value.
    QString Sending::*field;
    QString value;
  };
  // A line break in a header could start a new header or command, and angle brackets, separators,
  // blanks or a second @ could change the envelope address. The attachment name is tested the same
  // way because it too is written into a header.
  const Case cases[] = {
      {"subject CR LF", &Sending::assunto, "Invoice\r\nBcc: victim@example.com"},
      {"subject LF", &Sending::assunto, "Invoice\nX-Injected: 1"},
      {"recipient CR LF", &Sending::destinatario, "a@b.example\r\nRCPT TO:<c@d.example>"},
      {"sender CR", &Sending::login, "vendas@quennor.com.br\rX: y"},
      {"recipient with >", &Sending::destinatario, "a@b.example> NOTIFY=SUCCESS"},
      {"recipient with ,", &Sending::destinatario, "a@b.example,c@d.example"},
      {"recipient with ;", &Sending::destinatario, "a@b.example;c@d.example"},
      {"recipient with <", &Sending::destinatario, "Ana <a@b.example>"},
      {"recipient with a blank", &Sending::destinatario, "a@b.example c@d.example"},
      {"recipient with two @", &Sending::destinatario, "a@b@d.example"},
      {"recipient without @", &Sending::destinatario, "importer"},
      {"sender with >", &Sending::login, "vendas@quennor.com.br> SIZE=1"},
      {"attachment name CR LF", &Sending::anexo, WriteAttachment("a.docx\r\nX-Injected: yes", "x")},
      {"attachment name LF", &Sending::anexo, WriteAttachment("a\n.pdf", "x")},
      {"attachment name TAB", &Sending::anexo, WriteAttachment("a\t.pdf", "x")},
      {"attachment name DEL", &Sending::anexo, WriteAttachment("a\x7f.pdf", "x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink;
    Sending mail;
    mail.porta = sink.Port();
    mail.*c.field = c.value;
    EXPECT_EQ(mail.Send(), 0);
    // An empty conversation shows that the values are checked before the connection is used, so
    // not even a greeting is answered.
    EXPECT_TRUE(sink.Conversation().isEmpty());
  }
}

TEST_F(SendMailTest, AnAttachmentKeepsItsFileNameDotsAndAccentsIncluded) {
  // Two dots before the extension, accents with blanks, and leading dots: a name cut at the first
  // dot or cleaned of dots would come back different.
  for (const char* name : {"Invoice..docx", "relação de embarque.pdf", "..ordem.txt"}) {
    SCOPED_TRACE(name);
    SmtpSink sink;
    Sending mail;
    mail.porta = sink.Port();
    mail.anexo = WriteAttachment(QString::fromUtf8(name), "conteudo");
    ASSERT_EQ(mail.Send(), 1);
    const MailMessage message(sink.Messages().front().data);
    EXPECT_EQ(message.attachmentName, QString::fromUtf8(name));
    EXPECT_EQ(message.attachmentBytes, "conteudo");
  }
}

// An address of this machine outside the loopback range (the sink reached
// there stands for a mail server on the network); on a machine with none,
// 0.0.0.0, which reaches this machine too and is no loopback address either.
QHostAddress NetworkAddress() {
  // The first IPv4 address outside loopback is taken; IPv6 addresses are passed over.
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) return address;
  return QHostAddress(QHostAddress::AnyIPv4);
}

// Loopback is the whole 127.0.0.0/8 range: what goes there never leaves the
// machine. Any other address is a network, where a password goes only over TLS.
TEST_F(SendMailTest, APasswordCrossesNoNetworkInClearAndStartTlsIsTakenWheneverOffered) {
  const QHostAddress network = NetworkAddress();
  struct Case {
    const char* what;
    QHostAddress address;
    bool offerStartTls;
    int autenticacao;
    int result;  // -1: refused with ClearTextLoginError
    bool auth;   // the sink heard AUTH
    bool startTls;
  };
  // The cases combine the kind of address, the TLS offer and the login. Where TLS is offered the
  // result is 0 with STARTTLS heard and no AUTH: once the upgrade has begun, the client does not
  // go back to clear text, even on loopback.
  const Case cases[] = {
      {"loopback range, no TLS offered: the password may go", QHostAddress("127.0.0.2"), false, 1, 1, true, false},
      {"network, no TLS offered: refused before AUTH", network, false, 1, -1, false, false},
      {"network, no password: sent", network, false, 0, 1, false, false},
      {"network, TLS offered: taken before AUTH", network, true, 1, 0, false, true},
      {"loopback, TLS offered, no password: taken", QHostAddress(QHostAddress::LocalHost), true, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink({.user = "vendas@quennor.com.br", .password = "s3nh@-de-teste", .address = c.address,
                   .offerStartTls = c.offerStartTls});
    Sending mail;
    mail.host = sink.Host();
    mail.porta = sink.Port();
    mail.autenticacao = c.autenticacao;
    if (c.result < 0) {
      try {
        mail.Send();
        ADD_FAILURE() << "sent";
      } catch (const ClearTextLoginError& error) {
        // The error must name the host, so that the user can see which server was refused, but
        // must not repeat the password.
        EXPECT_NE(std::string(error.what()).find(mail.host.toStdString()), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find(mail.senha.toStdString()), std::string::npos);
      }
    } else {
      EXPECT_EQ(mail.Send(), c.result);
    }
    EXPECT_EQ(sink.Heard("AUTH"), c.auth);
    EXPECT_EQ(sink.Heard("STARTTLS"), c.startTls);
    // Both 0 and -1 mean that nothing was delivered, so only a result of 1 expects a message.
    EXPECT_EQ(sink.Messages().size(), c.result == 1 ? 1 : 0);
    // Where no AUTH was heard, the password must not show up in any other line either. The
    // loopback login is exempt, because there it may travel in clear.
    EXPECT_FALSE(!c.auth && sink.Conversation().join('\n').contains(mail.senha));
  }
}

TEST_F(SendMailTest, LongValuesTravelWholeOnLinesOfLawfulLength) {
  // The second subject has 919 characters but 1039 bytes in UTF-8, about 1388 in base64, so it
  // cannot fit on one line. The last blank is trimmed because reading a header back trims it too.
  for (const QString& assunto : {QString("Documentos ").repeated(40).trimmed(),
                                 QString("Certificação sanitária ").repeated(40).trimmed()}) {
    SmtpSink sink;
    Sending mail;
    mail.porta = sink.Port();
    mail.assunto = assunto;
    mail.anexo = WriteAttachment(QString("n").repeated(200) + ".txt", "x");
    ASSERT_EQ(mail.Send(), 1);
    const QByteArray data = sink.Messages().front().data;
    // Mail standards allow 998 characters before the CR LF. Splitting at the line feed leaves the
    // CR in the count, so this check is one character stricter.
    for (const QByteArray& line : data.split('\n')) EXPECT_LE(line.size(), 998);
    const MailMessage message(data);
    EXPECT_EQ(message.Header("Subject"), mail.assunto);
    // 200 letters and the four characters of ".txt" make 204; a shortened name would give less.
    EXPECT_EQ(message.attachmentName.size(), 204);
  }
}

TEST_F(SendMailTest, NoServerOrAMissingAttachmentIsNotSent) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The probe closes at the end of the block, which
    // leaves a port number with nobody listening on it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  Sending nobody;
  nobody.porta = closedPort;
  EXPECT_EQ(nobody.Send(), 0);

  // This sink is running and accepts mail, so the missing file is the only reason left for the
  // second 0.
  SmtpSink sink;
  Sending mail;
  mail.porta = sink.Port();
  mail.anexo = QString::fromStdString((dir_ / "sumiu.pdf").string());
  EXPECT_EQ(mail.Send(), 0);
  EXPECT_TRUE(sink.Messages().isEmpty());
}

}  // namespace
}  // namespace duvka::mail
