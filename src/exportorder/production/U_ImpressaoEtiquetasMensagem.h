#pragma once
// The message panel of the label screens: a borderless window in the middle
// of the screen whose red text says why a reading was refused, with "OK"
// (or "Sim" and "Não" for a question; Esc answers "Não"). Each showing
// sounds the error: the WAV file of the setting exportorder.error_sound, or
// the system's beep when none is set or the file is missing.
#include <QAction>

#include "platform/ui/windows/Form.h"
#include "ui_U_ImpressaoEtiquetasMensagem.h"

namespace duvka::exportorder {

class TF_ImpressaoEtiquetasMensagem : public ui::Form, public Ui::ImpressaoEtiquetasMensagem {
 public:
  explicit TF_ImpressaoEtiquetasMensagem(QWidget* owner = nullptr);

  void FormCreate();
  void FormShow();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void BitBtn1Click();
  void SomErro();
  // The message line, in Panel1; an empty one leaves its room to Label1.
  void SetCaption(const QString& text) {
    Panel1Caption->setText(text);
    Panel1Caption->setVisible(!text.isEmpty());
  }
  QString Caption() const { return Panel1Caption->text(); }

  // 6 after "Sim", 1 after "OK", 7 after "Não".
  int resultado = 0;
  bool montagem_pallet = false;
  QAction* N1;
};

extern TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

}  // namespace duvka::exportorder
