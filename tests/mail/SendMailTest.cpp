#include <gtest/gtest.h>

#include <QFile>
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
  int porta = 0;
  QString destinatario = "importer@harbour.example";
  QString assunto = "Documentos da invoice EXP-0001/26";
  QString anexo;
  QString corpo = "Segue o documento.\nAtenciosamente,\nExportação";
  int autenticacao = 0;
  int conexaoSegura = 0;

  int Send() const {
    return Enviar(host, 110, login, senha, host, porta, login, senha, login, QString(), destinatario, assunto, anexo,
                  corpo, autenticacao, conexaoSegura, "text/plain", 0, 1);
  }
};

class SendMailTest : public ::testing::Test {
 protected:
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
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37) % 256);
  return bytes + "\r\n.\r\n";  // a line that is only a dot must come back whole
}

TEST_F(SendMailTest, WithoutAuthenticationTheMessageArrivesWithItsTextAndAttachmentAndNoAuth) {
  SmtpSink sink;
  Sending mail;
  mail.porta = sink.Port();
  mail.anexo = WriteAttachment("invoice EXP-0001.pdf", BinaryBytes());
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
  EXPECT_EQ(message.text, "Segue o documento.\r\nAtenciosamente,\r\nExportação");
  EXPECT_EQ(message.attachmentName, "invoice EXP-0001.pdf");
  EXPECT_EQ(message.attachmentBytes, BinaryBytes());
  EXPECT_FALSE(sink.Conversation().join('\n').contains(mail.senha));
}

TEST_F(SendMailTest, AuthenticationSendsTheLoginAndPasswordAndAWrongOneSendsNothing) {
  struct Case {
    const char* senha;
    int result;
  };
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
    EXPECT_EQ(sink.AuthPassword(), QByteArray(c.senha));
    EXPECT_EQ(sink.Messages().size(), c.result);
  }
}

TEST_F(SendMailTest, AMessageTheServerRefusesIsNotSent) {
  SmtpSink sink({.user = "", .password = "", .refuse = true});
  Sending mail;
  mail.porta = sink.Port();
  EXPECT_EQ(mail.Send(), 0);
  EXPECT_TRUE(sink.Heard("DATA"));
  EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(SendMailTest, ASecureConnectionIsRequiredWhenAskedFor) {
  SmtpSink sink;  // offers no STARTTLS
  Sending mail;
  mail.porta = sink.Port();
  mail.conexaoSegura = 1;
  EXPECT_EQ(mail.Send(), 0);
  EXPECT_FALSE(sink.Heard("MAIL"));
  EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(SendMailTest, HeaderTextsWithALineBreakAreRefusedBeforeAnyConnection) {
  struct Case {
    const char* what;
    QString Sending::*field;
    QString value;
  };
  const Case cases[] = {
      {"subject CR LF", &Sending::assunto, "Invoice\r\nBcc: victim@example.com"},
      {"subject LF", &Sending::assunto, "Invoice\nX-Injected: 1"},
      {"recipient CR LF", &Sending::destinatario, "a@b.example\r\nRCPT TO:<c@d.example>"},
      {"sender CR", &Sending::login, "vendas@quennor.com.br\rX: y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmtpSink sink;
    Sending mail;
    mail.porta = sink.Port();
    mail.*c.field = c.value;
    EXPECT_EQ(mail.Send(), 0);
    EXPECT_TRUE(sink.Conversation().isEmpty());
  }
}

TEST_F(SendMailTest, LongValuesTravelWholeOnLinesOfLawfulLength) {
  for (const QString& assunto : {QString("Documentos ").repeated(40).trimmed(),
                                 QString("Certificação sanitária ").repeated(40).trimmed()}) {
    SmtpSink sink;
    Sending mail;
    mail.porta = sink.Port();
    mail.assunto = assunto;
    mail.anexo = WriteAttachment(QString("n").repeated(200) + ".txt", "x");
    ASSERT_EQ(mail.Send(), 1);
    const QByteArray data = sink.Messages().front().data;
    for (const QByteArray& line : data.split('\n')) EXPECT_LE(line.size(), 998);
    const MailMessage message(data);
    EXPECT_EQ(message.Header("Subject"), mail.assunto);
    EXPECT_EQ(message.attachmentName.size(), 204);
  }
}

TEST_F(SendMailTest, NoServerOrAMissingAttachmentIsNotSent) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  Sending nobody;
  nobody.porta = closedPort;
  EXPECT_EQ(nobody.Send(), 0);

  SmtpSink sink;
  Sending mail;
  mail.porta = sink.Port();
  mail.anexo = QString::fromStdString((dir_ / "sumiu.pdf").string());
  EXPECT_EQ(mail.Send(), 0);
  EXPECT_TRUE(sink.Messages().isEmpty());
}

}  // namespace
}  // namespace duvka::mail
