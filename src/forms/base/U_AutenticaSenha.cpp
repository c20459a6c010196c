/*
 * Takes a password for the e-mail address the caller filled in and reports the outcome in
 * Autenticou. Confirming with a password sets it and closes, cancelling clears it and closes, and
 * an empty password keeps the dialog open with a message. The password is not compared with
 * anything here; the caller reads it from edtSenha afterwards.
 */
#include "forms/base/U_AutenticaSenha.h"

#include <QGridLayout>

#include "platform/ui/application/Dialogs.h"

namespace duvka::forms {

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* owner) : TF_Single_Form5(owner) {
  setObjectName("F_AutenticaSenha");
  setWindowTitle("Autenticação da Senha de Email");
  resize(width(), 202);
  B_Sair->setText("C&ancelar");
  B_Sair->setToolTip("Fechar a tela cancelando o processo");
  B_Sair->OnClick([this] { B_SairClick(); });
  B_Confirma = new ui::SpeedButton(ToolBar1, "B_Confirma", "&Confirmar", "Confirmar a Senha");
  B_Confirma->OnClick([this] { B_ConfirmaClick(); });
  AddToToolBar(B_Confirma);

  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  lblEmail = new QLabel("Email", fields);
  lblEmail->setObjectName("lblEmail");
  edtEmail = new QLineEdit(fields);
  edtEmail->setObjectName("edtEmail");
  edtEmail->setFixedWidth(235);
  // Shown for information: the user cannot edit the address here.
  edtEmail->setEnabled(false);
  edtEmail->setFocusPolicy(Qt::ClickFocus);
  Label2 = new QLabel("Senha", fields);
  Label2->setObjectName("Label2");
  edtSenha = new QLineEdit(fields);
  edtSenha->setObjectName("edtSenha");
  edtSenha->setFixedWidth(235);
  // Masks the display only; text() still returns what was typed.
  edtSenha->setEchoMode(QLineEdit::Password);
  cbGravaSenha = new QCheckBox("Lembrar Senha", fields);
  cbGravaSenha->setObjectName("cbGravaSenha");
  grid->addWidget(lblEmail, 0, 0);
  grid->addWidget(edtEmail, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(edtSenha, 1, 1);
  grid->addWidget(cbGravaSenha, 2, 1);
  Body->addWidget(fields);
  Body->addStretch();
  setTabOrder(edtSenha, cbGravaSenha);
  SetActiveControl(edtSenha);
  OnShow = [this] { FormShow(); };
}

// The cancel button goes after the confirm button.
void TF_AutenticaSenha::FormShow() {
  TF_Single_Form5::FormShow();
  toolBar_.PlaceAfter(B_Sair, B_Confirma);
}

void TF_AutenticaSenha::B_ConfirmaClick() {
  // Trimmed for the test alone: a password of blanks is refused, but blanks around a real one stay
  // in edtSenha.
  if (!edtSenha->text().trimmed().isEmpty()) {
    Autenticou = true;
    Close();
    return;
  }
  ui::MessageDlg("Informe a senha e confirme!", ui::mtInformation, {ui::mbOK});
  edtSenha->setFocus();
}

void TF_AutenticaSenha::B_SairClick() {
  // Also clears a true left by an earlier showing of the same dialog.
  Autenticou = false;
  Close();
}

}  // namespace duvka::forms
