#pragma once
// Asks for the user's e-mail password before a document is sent. The caller
// fills edtEmail, cbGravaSenha and (when remembered) edtSenha, sets
// Autenticou to false, shows the dialog modally and goes on only when
// Autenticou is true, reading cbGravaSenha and edtSenha; closing the window
// any other way leaves Autenticou false.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/base/C_Form5.h"

namespace duvka::forms {

class TF_AutenticaSenha : public TF_Single_Form5 {
 public:
  explicit TF_AutenticaSenha(QWidget* owner = nullptr);

  void B_SairClick();
  void B_ConfirmaClick();
  void FormShow();

  ui::SpeedButton* B_Confirma;
  QCheckBox* cbGravaSenha;
  QLineEdit* edtEmail;
  QLabel* lblEmail;
  QLineEdit* edtSenha;
  QLabel* Label2;
  bool Autenticou = false;
};

}  // namespace duvka::forms
