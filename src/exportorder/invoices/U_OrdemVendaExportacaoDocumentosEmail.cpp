/*
 * Builds the dialog that mails one file, and carries the sending through from password to stored
 * result. Showing it loads one row that joins the company's server settings with the user's own
 * party record. The send button, the password prompt and the password saving read that row, so
 * FormShow must run before SpeedButton2Click. A send decrypts the stored password, lets the user
 * confirm it when the server authenticates, mails the file, and only then updates the party
 * record.
 */
#include "exportorder/invoices/U_OrdemVendaExportacaoDocumentosEmail.h"

#include <QGridLayout>
#include <QValidator>
#include <stdexcept>
#include <string>

#include "data/U_DataModule_Library.h"
#include "forms/base/U_AutenticaSenha.h"
#include "platform/dataset/Errors.h"
#include "platform/mail/SendMail.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// The company is joined to nothing; it is narrowed by its code, while the person is found through
// the database login (USER). A login without an employee row therefore yields no row, even when
// the company exists.
constexpr const char* kDadosEmpresa = R"(SELECT /*PRG# 7522*/ EMP.CODIGO_EMPRESA,
       EMP.SMTP HOST_SMTP,
       EMP.PORTA PORTA_SMTP,
       EMP.POSSUI_CONEXAO_SEGURA_SSL,
       EMP.E_MAIL,
       EMP.SMTP HOST_POP3,
       EMP.POP3 PORTA_POP3,
       EMP.UTILIZA_AUTENTICACAO_SERVIDOR,
       EN.SENHA_AUTENTICACAO_MAIL SENHA_AUTENTICACAO,
       EN.GRAVAR_SENHA_AUTENTICACAO_MAIL GRAVAR_SENHA_AUTENTICACAO,
       EMP.FONE FONE_EMPRESA,
       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       EMP.ENDERECO||' '||EMP.NUMERO ENDERECO_EMPRESA,
       EN.ID_ENTIDADE,
       EN.NOME NOME_FUNCIONARIO,
       EN.E_MAIL E_MAIL_FUNCIONARIO,
       EMP.E_MAIL

  FROM DUVKA_FIS.EMPRESA EMP,
       DUVKA_VEN.ENTIDADE EN,
       DUVKA_RH.FUNCIONARIO FU
 WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EN.ID_ENTIDADE     = FU.ID_ENTIDADE
   AND FU.USERNAME        = USER)";

// The stored form of the password, whose length the column bounds.
constexpr const char* kColunaSenha = "SELECT SENHA_AUTENTICACAO_MAIL FROM DUVKA_VEN.ENTIDADE WHERE 1 = 0";
// Password and remember flag are written in one statement, so the flag cannot disagree with what
// is stored.
constexpr const char* kGravaSenha = R"(UPDATE duvka_ven.entidade
   SET senha_autenticacao_mail        = :senha_autenticacao,
       gravar_senha_autenticacao_mail = :gravar_senha_autenticacao
 WHERE id_entidade = :id_entidade)";

// Also what the user sees after cancelling the password prompt.
const QString kFalhaEnvio = "Problemas no envio do e-mail...";
const QString kSemConexaoSegura =
    "A empresa %1 usa autenticação no servidor de e-mail sem conexão segura (POSSUI_CONEXAO_SEGURA_SSL): "
    "a senha só vai a outra máquina por conexão criptografada. Configure a conexão segura do servidor de "
    "e-mail da empresa.";

// The recipient is typed in lower case.
class LowerCase : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toLower();
    return Acceptable;
  }
};

}  // namespace

// The company source is kept by reference and read at each showing, so it must outlive the dialog.
TF_OrdemVendaExportacaoDocumentosEmail::TF_OrdemVendaExportacaoDocumentosEmail(QWidget* owner,
                                                                               ui::DataSource& DS_Empresa)
    : forms::TFilter5(owner), Q_Dados_Empresa(&data::DatabaseSession(), "Q_Dados_Empresa"), DS_Empresa_(DS_Empresa) {
  setObjectName("F_OrdemVendaExportacaoDocumentosEmail");
  setWindowTitle("Detalhes  do E-Mail");
  resize(460, 330);
  Q_Dados_Empresa.SQL.SetText(kDadosEmpresa);

  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  Label1 = new QLabel("Destinatário", fields);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit(fields);
  Edit1->setObjectName("Edit1");
  Edit1->setValidator(new LowerCase(Edit1));
  Label2 = new QLabel("Assunto", fields);
  Label2->setObjectName("Label2");
  Edit2 = new QLineEdit(fields);
  Edit2->setObjectName("Edit2");
  Label3 = new QLabel("Corpo", fields);
  Label3->setObjectName("Label3");
  Memo1 = new QPlainTextEdit(fields);
  Memo1->setObjectName("Memo1");
  // Tab leaves the body field instead of typing a tab character into it.
  Memo1->setTabChangesFocus(true);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Label3, 2, 0, Qt::AlignTop);
  grid->addWidget(Memo1, 2, 1);
  Body->addWidget(fields, 1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Memo1);
  SetActiveControl(Edit1);
  SpeedButton2->OnClick([this] { SpeedButton2Click(); });
  OnShow = [this] { FormShow(); };
}

// Runs at each showing, so a company chosen since the last one is picked up. Only the body is
// emptied; recipient and subject keep their text.
void TF_OrdemVendaExportacaoDocumentosEmail::FormShow() {
  Q_Dados_Empresa.Close();
  Q_Dados_Empresa.ParamByName("CODIGO_EMPRESA")
      .SetValue(DS_Empresa_.DataSet()->FieldByName("CODIGO_EMPRESA").Value());
  Q_Dados_Empresa.Open();
  Memo1->clear();
}

// Each failure up to the mail call leaves enviado false and the stored password untouched.
void TF_OrdemVendaExportacaoDocumentosEmail::SpeedButton2Click() {
  TFilter5::SpeedButton2Click();
  enviado = false;
  auto campo = [this](const char* name) { return QString::fromStdString(Q_Dados_Empresa.FieldByName(name).AsString()); };
  auto numero = [this](const char* name) { return Q_Dados_Empresa.FieldByName(name).AsInteger(); };
  try {
    GravaSenha = numero("GRAVAR_SENHA_AUTENTICACAO") == 1;
    try {
      Senha = mail::Decrypt(campo("SENHA_AUTENTICACAO"), LinhaSenha());
    } catch (const mail::PasswordKeyError&) {
      // A stored password this installation cannot read, or one made for
      // another party's row, counts as none.
      Senha.clear();
    }
    // The prompt appears even when a password is remembered, which then only fills it in. Without
    // authentication the remember flag is dropped, so a successful send overwrites the stored
    // password with nothing.
    if (numero("UTILIZA_AUTENTICACAO_SERVIDOR") == 1) {
      if (!PedeSenha()) return Falha();
    } else {
      GravaSenha = false;
    }
    assunto = Edit2->text();
    Corpo = Memo1->toPlainText();
    const QString usuario = campo("E_MAIL_FUNCIONARIO");
    // Only a result of 1 counts as sent.
    if (mail::Enviar(campo("HOST_POP3"), numero("PORTA_POP3"), usuario, Senha, campo("HOST_SMTP"), numero("PORTA_SMTP"),
                     usuario, Senha, usuario, QString(), Edit1->text(), assunto, arquivo, Corpo,
                     numero("UTILIZA_AUTENTICACAO_SERVIDOR"), numero("POSSUI_CONEXAO_SEGURA_SSL"), "text/plain", 0,
                     1) != 1)
      return Falha();
  } catch (const mail::ClearTextLoginError& e) {
    // Caught ahead of the general handler, so the user learns which company setting to change
    // instead of getting the generic failure text.
    ui::MessageDlg(QString::fromUtf8(e.what()) + "\n" + kSemConexaoSegura.arg(campo("CODIGO_EMPRESA")), ui::mtError,
                   {ui::mbOK});
    return;
  } catch (const std::exception&) {
    return Falha();
  }
  // Set before the password is saved: the message has gone, and a failed save must not make the
  // caller treat it as unsent.
  enviado = true;
  try {
    GravaSenhaEntidade();
  } catch (const std::exception& e) {
    ui::MessageDlg("E-mail enviado com sucesso...", ui::mtInformation, {ui::mbOK});
    ui::MessageDlg("A senha do e-mail não foi gravada: " + QString::fromUtf8(e.what()), ui::mtWarning, {ui::mbOK});
    return;
  }
  ui::MessageDlg("E-mail enviado com sucesso...", ui::mtInformation, {ui::mbOK});
}

// Cancelling leaves Senha and GravaSenha as they were; confirming replaces both with what the
// prompt holds.
bool TF_OrdemVendaExportacaoDocumentosEmail::PedeSenha() {
  forms::TF_AutenticaSenha prompt;
  prompt.edtEmail->setText(QString::fromStdString(Q_Dados_Empresa.FieldByName("E_MAIL_FUNCIONARIO").AsString()));
  prompt.cbGravaSenha->setChecked(GravaSenha);
  if (GravaSenha) prompt.edtSenha->setText(Senha);
  prompt.Autenticou = false;
  prompt.ShowModal();
  if (!prompt.Autenticou) return false;
  GravaSenha = prompt.cbGravaSenha->isChecked();
  Senha = prompt.edtSenha->text();
  return true;
}

// What was used is kept: the password encrypted when remembered, else
// nothing. Without the installation's key nothing is written.
void TF_OrdemVendaExportacaoDocumentosEmail::GravaSenhaEntidade() {
  const QString guardada = GravaSenha ? mail::Encrypt(Senha, LinhaSenha()) : QString();
  // The query returns no rows; it is run for the column's declared size.
  const int cabe = data::DatabaseSession().Query(kColunaSenha).ColumnAt(0).type.size;
  // The encrypted text is measured, not the typed password. Throwing here skips the whole update,
  // so the earlier password and flag stay, and the text reaches the user as the warning after the
  // success message.
  if (guardada.size() > cabe)
    throw std::runtime_error("o campo \"Senha\" lembra senhas de até " + std::to_string(mail::LongestPassword(cabe)) +
                             " caracteres; esta será pedida de novo no próximo envio.");
  dataset::Query query(&data::DatabaseSession());
  query.SQL.SetText(kGravaSenha);
  query.ParamByName("senha_autenticacao").SetAsString(guardada.toStdString());
  query.ParamByName("gravar_senha_autenticacao").SetAsInteger(GravaSenha ? 1 : 0);
  query.ParamByName("id_entidade").SetValue(Q_Dados_Empresa.FieldByName("ID_ENTIDADE").Value());
  query.ExecSQL();
}

// The party row that keeps the stored password: its form opens only there.
QString TF_OrdemVendaExportacaoDocumentosEmail::LinhaSenha() const {
  // For party 42 this gives "DUVKA_VEN.ENTIDADE:42". Encrypt and Decrypt must receive the same
  // text, so changing its format would make the passwords already stored unreadable, and they
  // would count as none.
  return "DUVKA_VEN.ENTIDADE:" + QString::number(Q_Dados_Empresa.FieldByName("ID_ENTIDADE").AsInteger());
}

void TF_OrdemVendaExportacaoDocumentosEmail::Falha() { ui::MessageDlg(kFalhaEnvio, ui::mtError, {ui::mbOK}); }

}  // namespace duvka::exportorder
