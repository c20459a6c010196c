/*
 * Drives the real e-mail dialog against an SMTP sink and checks three sides of each sending: what
 * the server heard, what the user was told and what the party's row stores afterwards. A test
 * creates the sink, writes its address into the company's row and, where it matters, a password
 * into the party's row, then opens the dialog. Answers to the password prompt are armed before OK
 * is pressed, because the prompt opens inside that click. The fixture's session serves both the
 * dialog and the checks, so they see the same rows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QTest>

#include "data/InstallationServer.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentosEmail.h"
#include "forms/base/U_AutenticaSenha.h"
#include "platform/mail/SendMail.h"
#include "platform/settings/Settings.h"
#include "platform/ui/application/Dialogs.h"
#include "support/SmtpSink.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::exportorder {
namespace {

using duvka::test::SmtpSink;
using ui::test::PressKey;
using ui::test::TypeText;
using ui::test::WhenFound;
using ui::test::WhenShown;

constexpr const char* kSenha = "s3nh@-do-admin";
// The same text has to be given to Encrypt and Decrypt. A password encrypted for this row cannot
// be opened with the name of another one.
constexpr const char* kLinha = "DUVKA_VEN.ENTIDADE:1";  // party 1's row keeps its stored password
constexpr const char* kLogin = "admin@frigoexemplo.example";
const QString kFalha = "Problemas no envio do e-mail...";
const QString kSucesso = "E-mail enviado com sucesso...";

// What the user does in the password prompt; Skip when none should appear.
enum class Prompt { Skip, Remember, DoNotRemember, Cancel };

// The dialog on the demo plant as user DUVKA (party 1), the head office
// chosen in the order list, its mail server a sink on this machine.
class DocumentosEmailTest : public ui::test::UiTest {
 protected:
  // The settings with the key are put in place first, then the session, which the data module and
  // the company query both use. The attachment's QFile is local, so it is flushed and closed when
  // the constructor ends, before a dialog reads it.
  DocumentosEmailTest() {
    UseMailKey(true);
    session = server.HostSession(1);
    data::DataModule_Library = new data::TDataModule_Library;
    data::DataModule_Library->Database1.SetHandle(session.get());
    Q_Empresa = std::make_unique<dataset::Query>(session.get(), "Q_Empresa");
    Q_Empresa->SQL.SetText("SELECT codigo_empresa, razao_social FROM duvka_fis.empresa WHERE codigo_empresa = 1");
    Q_Empresa->Open();
    DS_Empresa = std::make_unique<ui::DataSource>(Q_Empresa.get());
    // The spaces in the name let the tests see that the attachment's file name is quoted in the
    // message.
    anexo = QString::fromStdString((dir / "EXP-0001 Packing List.pdf").string());
    QFile file(anexo);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Anexo());
  }
  // The data source goes before the query it points to, and the global data module lets go of the
  // session before it is deleted. Resetting the global pointer keeps the next test from meeting a
  // dangling one.
  ~DocumentosEmailTest() override {
    DS_Empresa.reset();
    data::DataModule_Library->Database1.SetHandle(nullptr);
    delete data::DataModule_Library;
    data::DataModule_Library = nullptr;
  }

  // A PDF signature followed by 2000 bytes that run from 0 to 250 and start again, ending at 1999
  // % 251 = 242. Zero bytes and values above 127 make it binary, and being repeatable it can be
  // rebuilt for comparison with what was sent.
  static QByteArray Anexo() {
    QByteArray bytes("%PDF-1.4\n");
    for (int i = 0; i < 2000; ++i) bytes += static_cast<char>(i % 251);
    return bytes;
  }

  // The installation's settings, with or without the key of the stored passwords.
  void UseMailKey(bool present) {
    // Starting from the current values keeps every other setting as it was; only the key is
    // removed or replaced. The key is the same each time, so a password encrypted earlier in a
    // test can still be decrypted.
    std::map<std::string, std::string> values = settings::Settings::Installation().Values();
    values.erase("mail.password_key");
    if (present) values["mail.password_key"] = std::string(64, 'a');
    const auto file = dir / (present ? "com-chave.conf" : "sem-chave.conf");
    settings::Settings::Save(file, values);
    settings::Settings::UseInstallation(file);
  }

  // Call it after the sink exists, since its host and port are read here, and before the dialog is
  // used. The secure connection is switched off, and `autenticacao` decides whether the dialog
  // asks for a password.
  void Servidor(const SmtpSink& sink, int autenticacao) {
    session->Execute("UPDATE DUVKA_FIS.EMPRESA SET SMTP = :HOST, PORTA = :PORTA, POSSUI_CONEXAO_SEGURA_SSL = 0, "
                     "UTILIZA_AUTENTICACAO_SERVIDOR = :AUTENTICA WHERE CODIGO_EMPRESA = 1",
                     {{"HOST", sql::Value::Text(sink.Host().toStdString())},
                      {"PORTA", sql::Value::Integer(sink.Port())},
                      {"AUTENTICA", sql::Value::Integer(autenticacao)}});
  }

  // The text goes into the column as given, so the caller encrypts it first; an empty text stands
  // for no stored password.
  void GuardaSenha(const QString& guardada, int gravar) {
    session->Execute("UPDATE DUVKA_VEN.ENTIDADE SET SENHA_AUTENTICACAO_MAIL = :S, GRAVAR_SENHA_AUTENTICACAO_MAIL = :G "
                     "WHERE ID_ENTIDADE = 1",
                     {{"S", sql::Value::Text(guardada.toStdString())}, {"G", sql::Value::Integer(gravar)}});
  }

  // NULL becomes a null QString, for which isEmpty() is true, so the tests accept either NULL or
  // an empty text as cleared.
  QString Guardada() {
    const sql::Value value = session->QueryValue("SELECT SENHA_AUTENTICACAO_MAIL FROM DUVKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1");
    return value.IsNull() ? QString() : QString::fromStdString(value.AsText());
  }
  int Gravar() {
    return static_cast<int>(
        session->QueryValue("SELECT GRAVAR_SENHA_AUTENTICACAO_MAIL FROM DUVKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").AsInteger());
  }

  // Shows the dialog, types the recipient, subject and body, presses OK and
  // answers the prompt; the messages shown are kept in `shown`.
  bool Envia(Prompt prompt, const QString& destinatario = "Importer@Harbour.EXAMPLE",
             const QString& assunto = "Packing list EXP-0001/26") {
    // Each call builds a new dialog, so a second sending has to read the stored password from the
    // database again.
    TF_OrdemVendaExportacaoDocumentosEmail dialog(nullptr, *DS_Empresa);
    dialog.arquivo = anexo;
    ui::DialogScript script;
    // Clearing the record keeps a prompt seen in an earlier call from passing for one seen in this
    // call.
    promptSeen = {};
    // ShowModal blocks until the dialog closes, so the user's steps are registered beforehand and
    // run inside its event loop.
    WhenShown(&dialog, [&] {
      TypeText(dialog.Edit1, destinatario);
      dialog.Edit2->setText(assunto);  // pasted: may hold what cannot be typed
      dialog.Memo1->setFocus();
      TypeText(dialog.Memo1, "Segue a packing list.");
      // The click below does not return while the prompt is open, so its answer has to be waiting
      // already.
      if (prompt != Prompt::Skip) AnswerPrompt(prompt);
      dialog.SpeedButton2->Click();
    });
    dialog.ShowModal();
    shown = script.Texts();
    return dialog.enviado;
  }

  void AnswerPrompt(Prompt prompt) {
    // The cast gives null while some other window, or none, is the active modal one, so the answer
    // runs only once the prompt is in front.
    auto find = []() -> forms::TF_AutenticaSenha* {
      return dynamic_cast<forms::TF_AutenticaSenha*>(QApplication::activeModalWidget());
    };
    // The callback runs after this method has returned, so it holds copies of `prompt` and `find`
    // rather than references to locals.
    WhenFound(find, [this, prompt, find] {
                forms::TF_AutenticaSenha* dialog = find();
                // What the prompt offers is recorded before anything is changed in it; afterwards
                // the fields would show the test's own input.
                promptSeen = {true, dialog->edtEmail->text(), dialog->cbGravaSenha->isChecked(), dialog->edtSenha->text()};
                if (prompt == Prompt::Cancel) return dialog->B_Sair->Click();
                // A remembered password is already in the field, and typing without clearing would
                // add to it.
                dialog->edtSenha->clear();
                TypeText(dialog->edtSenha, senhaDigitada);
                dialog->cbGravaSenha->setChecked(prompt == Prompt::Remember);
                dialog->B_Confirma->Click();
              });
  }

  struct PromptSeen {
    bool shown = false;
    QString email;
    bool lembrar = false;
    QString senha;
  };

  // Members are destroyed in reverse order, so the declaration order matters: the data source and
  // the query go before the session, and the session before the server it is connected to.
  duvka::test::InstallationServer server;
  duvka::test::TempDir dir;
  std::unique_ptr<sql::Connection> session;
  std::unique_ptr<dataset::Query> Q_Empresa;
  std::unique_ptr<ui::DataSource> DS_Empresa;
  QString anexo;
  QStringList shown;
  PromptSeen promptSeen;
  QString senhaDigitada = kSenha;  // what the prompt is answered with
};

TEST_F(DocumentosEmailTest, WithoutAuthenticationTheDocumentGoesToTheLowerCasedRecipientAndTheStoredPasswordIsCleared) {
  SmtpSink sink;
  Servidor(sink, 0);
  // A password is stored first so that the final checks show it being cleared, not merely missing.
  GuardaSenha(mail::Encrypt("antiga", kLinha), 1);
  EXPECT_TRUE(Envia(Prompt::Skip));
  EXPECT_EQ(shown, QStringList{kSucesso});
  EXPECT_FALSE(promptSeen.shown);
  EXPECT_FALSE(sink.Heard("AUTH"));
  // The check has to stop the test when it fails, because front() needs a message to exist.
  ASSERT_EQ(sink.Messages().size(), 1);
  const SmtpSink::Message message = sink.Messages().front();
  EXPECT_EQ(message.from, QByteArray("<") + kLogin + ">");
  EXPECT_EQ(message.recipients, QList<QByteArray>{"<importer@harbour.example>"});
  EXPECT_TRUE(message.data.contains("Subject: Packing list EXP-0001/26\r\n"));
  EXPECT_TRUE(message.data.contains("filename=\"EXP-0001 Packing List.pdf\""));
  // The attachment travels as base64 broken into lines. The first 60 characters, which encode 45
  // bytes, fit in the first line, so no line break falls inside the text searched for.
  EXPECT_TRUE(message.data.contains(Anexo().toBase64().left(60)));
  EXPECT_TRUE(Guardada().isEmpty());
  EXPECT_EQ(Gravar(), 0);
}

TEST_F(DocumentosEmailTest, ARememberedPasswordIsStoredEncryptedAndOfferedNextTime) {
  SmtpSink sink({.user = kLogin, .password = kSenha});
  Servidor(sink, 1);
  EXPECT_TRUE(Envia(Prompt::Remember));
  EXPECT_EQ(shown, QStringList{kSucesso});
  EXPECT_EQ(sink.AuthUser(), kLogin);
  EXPECT_EQ(sink.AuthPassword(), kSenha);
  const QString guardada = Guardada();
  EXPECT_FALSE(guardada.isEmpty());
  EXPECT_FALSE(guardada.contains(kSenha));
  // Finding no plain password in the column is not enough; decrypting it for the same row shows
  // that the right one was kept.
  EXPECT_EQ(mail::Decrypt(guardada, kLinha), kSenha);
  EXPECT_EQ(Gravar(), 1);

  // The second dialog offers what the first one stored, and sending with the box unticked then
  // removes it.
  EXPECT_TRUE(Envia(Prompt::DoNotRemember));
  EXPECT_TRUE(promptSeen.shown);
  EXPECT_EQ(promptSeen.email, kLogin);
  EXPECT_TRUE(promptSeen.lembrar);
  EXPECT_EQ(promptSeen.senha, kSenha);
  EXPECT_EQ(sink.Messages().size(), 2);
  EXPECT_TRUE(Guardada().isEmpty()) << "unticked: cleared";
  EXPECT_EQ(Gravar(), 0);
}

// Each failure is told once, and what was stored stays.
TEST_F(DocumentosEmailTest, AFailedOrCancelledSendingShowsOneMessageAndChangesNothing) {
  struct Case {
    const char* what;
    bool refuse;
    Prompt prompt;
    QString assunto;
    // Tells failures met at the server from those that stop earlier: the sink hears the MAIL
    // command only in the first case.
    bool reachesServer;
  };
  // In a mail header a line break ends the field, so the third subject would add a Bcc line of its
  // own. It has to fail before any MAIL command is given.
  const Case cases[] = {
      {"refused by the server", true, Prompt::DoNotRemember, "Packing list", true},
      {"prompt cancelled", false, Prompt::Cancel, "Packing list", false},
      {"subject with a line break", false, Prompt::DoNotRemember, "Packing list\r\nBcc: someone@else.example", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sink for each case keeps the commands heard in one from counting in the next.
    SmtpSink sink({.user = kLogin, .password = kSenha, .refuse = c.refuse});
    Servidor(sink, 1);
    // The encrypted text itself is compared at the end, so the row has to keep exactly the value
    // it had.
    const QString antes = mail::Encrypt("antiga", kLinha);
    GuardaSenha(antes, 1);
    EXPECT_FALSE(Envia(c.prompt, "importer@harbour.example", c.assunto));
    EXPECT_EQ(shown, QStringList{kFalha});
    EXPECT_TRUE(sink.Messages().isEmpty());
    EXPECT_EQ(sink.Heard("MAIL"), c.reachesServer);
    EXPECT_EQ(Guardada(), antes);
    EXPECT_EQ(Gravar(), 1);
  }
}

TEST_F(DocumentosEmailTest, APasswordStoredForAnotherPartyIsNotOfferedAndTheTypedOneIsStoredForThisOne) {
  SmtpSink sink({.user = kLogin, .password = kSenha});
  Servidor(sink, 1);
  // The value is encrypted for party 2 but written into party 1's row, as if it had been copied
  // across.
  GuardaSenha(mail::Encrypt("senha-da-outra-parte", "DUVKA_VEN.ENTIDADE:2"), 1);
  EXPECT_TRUE(Envia(Prompt::Remember));
  EXPECT_TRUE(promptSeen.shown);
  EXPECT_EQ(promptSeen.senha, "") << "a form copied from another row opens nowhere else";
  EXPECT_EQ(sink.AuthPassword(), kSenha);
  EXPECT_EQ(mail::Decrypt(Guardada(), kLinha), kSenha);
  EXPECT_THROW(mail::Decrypt(Guardada(), "DUVKA_VEN.ENTIDADE:2"), mail::PasswordKeyError);
}

// The company's server on another machine, offering no TLS: the password is
// not sent and a real message box names the company's setting.
TEST_F(DocumentosEmailTest, NoPasswordGoesInClearToAServerOnTheNetwork) {
  // The last IPv4 address that is not loopback wins; on a machine with none, the wildcard address
  // stays.
  QHostAddress rede(QHostAddress::AnyIPv4);
  for (const QHostAddress& endereco : QNetworkInterface::allAddresses())
    if (endereco.protocol() == QAbstractSocket::IPv4Protocol && !endereco.isLoopback()) rede = endereco;
  SmtpSink sink({.user = kLogin, .password = kSenha, .address = rede});
  Servidor(sink, 1);
  // The dialog is driven by hand instead of through Envia, whose DialogScript records the
  // messages, because this test needs the real message box.
  TF_OrdemVendaExportacaoDocumentosEmail dialog(nullptr, *DS_Empresa);
  dialog.arquivo = anexo;
  QString caixa;
  WhenShown(&dialog, [&] {
    TypeText(dialog.Edit1, "importer@harbour.example");
    // Two waits are armed before the click, for the prompt and for the message box that follows
    // it. Both open while the click is still running.
    AnswerPrompt(Prompt::DoNotRemember);
    WhenFound([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
              [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                caixa = box->text();
                ASSERT_EQ(box->buttons().size(), 1);
                box->buttons().front()->click();
              });
    dialog.SpeedButton2->Click();
  });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.enviado);
  EXPECT_TRUE(caixa.contains(sink.Host())) << caixa.toStdString();
  EXPECT_TRUE(caixa.contains("POSSUI_CONEXAO_SEGURA_SSL")) << caixa.toStdString();
  EXPECT_TRUE(caixa.contains("A empresa 1 ")) << caixa.toStdString();
  EXPECT_FALSE(caixa.contains(kSenha));
  // An SMTP login usually carries the password encoded, which the plain search below would miss,
  // so the absence of AUTH is checked as well.
  EXPECT_FALSE(sink.Heard("AUTH"));
  EXPECT_FALSE(sink.Conversation().join('\n').contains(kSenha));
  EXPECT_TRUE(sink.Messages().isEmpty());
}

TEST_F(DocumentosEmailTest, WithoutTheInstallationsKeyTheMessageGoesButThePasswordIsNotRemembered) {
  SmtpSink sink({.user = kLogin, .password = kSenha});
  Servidor(sink, 1);
  GuardaSenha("", 0);
  // The key is taken away after the fixture has set it and before the dialog opens, so only the
  // storing of the password can fail. The message is sent first and the refusal told second.
  UseMailKey(false);
  EXPECT_TRUE(Envia(Prompt::Remember));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], kSucesso);
  EXPECT_TRUE(shown[1].startsWith("A senha do e-mail não foi gravada")) << shown[1].toStdString();
  EXPECT_TRUE(shown[1].contains("mail.password_key"));
  EXPECT_FALSE(shown[1].contains(kSenha));
  EXPECT_EQ(sink.Messages().size(), 1);
  EXPECT_TRUE(Guardada().isEmpty());
  EXPECT_EQ(Gravar(), 0);
}

// The stored form of a password is longer than the password: the longest
// one the party's column can keep is remembered, a longer one is told in a
// sentence naming the field and its limit, and what was stored stays.
TEST_F(DocumentosEmailTest, APasswordTooLongToRememberIsToldByItsFieldAndLimit) {
  const QString recusa = "A senha do e-mail não foi gravada: o campo \"Senha\" lembra senhas de até 122 caracteres; "
                         "esta será pedida de novo no próximo envio.";
  struct Caso {
    int tamanho;
    QStringList mensagens;
  };
  // The two cases sit on either side of the limit: 122 characters are stored and bring one
  // message, 123 are sent just the same but bring the refusal as a second one.
  for (const Caso& caso : {Caso{122, {kSucesso}}, Caso{123, {kSucesso, recusa}}}) {
    SCOPED_TRACE(caso.tamanho);
    senhaDigitada = QString(caso.tamanho, 'k');
    SmtpSink sink({.user = kLogin, .password = senhaDigitada.toUtf8()});
    Servidor(sink, 1);
    GuardaSenha("", 0);
    EXPECT_TRUE(Envia(Prompt::Remember));
    EXPECT_EQ(shown, caso.mensagens);
    EXPECT_EQ(sink.Messages().size(), 1);
    // One message means that nothing was refused, so the expected state of the row follows from
    // the length of the list.
    const bool lembrada = caso.mensagens.size() == 1;
    EXPECT_EQ(Gravar(), lembrada ? 1 : 0);
    // An empty column is not passed to Decrypt; it stands for an empty password in the comparison.
    EXPECT_EQ(Guardada().isEmpty() ? QString() : mail::Decrypt(Guardada(), kLinha),
              lembrada ? senhaDigitada : QString());
  }
}

TEST_F(DocumentosEmailTest, CancelSendsNothingAndEnterInTheBodyMovesOn) {
  SmtpSink sink;
  Servidor(sink, 0);
  TF_OrdemVendaExportacaoDocumentosEmail dialog(nullptr, *DS_Empresa);
  dialog.arquivo = anexo;
  ui::DialogScript script;
  QString picture;
  WhenShown(&dialog, [&] {
    // The recipient has the focus on opening, so a user can type at once; the capitals are lowered
    // while typing, before anything is sent.
    EXPECT_EQ(ui::test::Focused(), dialog.Edit1);
    TypeText(dialog.Edit1, "Compras@Harbour.Example");
    EXPECT_EQ(dialog.Edit1->text(), "compras@harbour.example");
    TypeText(dialog.Edit2, "Certificado sanitário");
    dialog.Memo1->setFocus();
    TypeText(dialog.Memo1, "Prezados,");
    // Return adds no line to the body and takes the focus elsewhere.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.Memo1->toPlainText(), "Prezados,");
    EXPECT_NE(ui::test::Focused(), dialog.Memo1);
    picture = ui::test::SaveScreenshot(dialog, "exportorder_email", "F_OrdemVendaExportacaoDocumentosEmail");
    dialog.SpeedButton1->Click();
  });
  EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
  EXPECT_EQ(dialog.windowTitle(), "Detalhes  do E-Mail");
  EXPECT_FALSE(dialog.enviado);
  EXPECT_TRUE(script.Shown().empty());
  // An empty conversation shows that cancelling did not even greet the server.
  EXPECT_TRUE(sink.Conversation().isEmpty());
  EXPECT_FALSE(picture.isEmpty());
}

}  // namespace
}  // namespace duvka::exportorder
