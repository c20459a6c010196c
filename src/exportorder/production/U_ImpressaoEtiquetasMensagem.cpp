/*
 * Shows a small frameless message in the middle of the primary screen, with a sound each time it
 * appears, and takes the user's answer from three buttons. The answer is left in resultado as 1, 6
 * or 7 together with the modal result; 1 and 6 both close with mrOk, so only resultado tells them
 * apart.
 */
#include "exportorder/production/U_ImpressaoEtiquetasMensagem.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>

#include "platform/dataset/EventDispatch.h"
#include "platform/settings/Settings.h"

namespace duvka::exportorder {

TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem = nullptr;

namespace {

// The error sound: a WAV file played by the sound system's player.
constexpr const char* kErrorSoundSetting = "exportorder.error_sound";

}  // namespace

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* owner) : ui::Form(owner) {
  setObjectName("F_ImpressaoEtiquetasMensagem");
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  setupUi(this);
  setFixedSize(721, 130);
  Panel1->setBackgroundRole(QPalette::Window);
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  N1 = new QAction("&Não", this);
  N1->setObjectName("N1");
  // Without a frame the window has no close button; Escape gives the same answer as SpeedButton3.
  N1->setShortcut(Qt::Key_Escape);
  addAction(N1);
  connect(N1, &QAction::triggered, this, dataset::Dispatched([this] { SpeedButton3Click(); }));
  SpeedButton1->OnClick([this] { BitBtn1Click(); });
  SpeedButton2->OnClick([this] { SpeedButton2Click(); });
  SpeedButton3->OnClick(dataset::Dispatched([this] { SpeedButton3Click(); }));
  OnShow = [this] { FormShow(); };
  FormCreate();
}

// Runs at the end of the constructor, so a caller sets montagem_pallet after constructing the
// form.
void TF_ImpressaoEtiquetasMensagem::FormCreate() { montagem_pallet = false; }

void TF_ImpressaoEtiquetasMensagem::FormShow() { SomErro(); }

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click() {
  SetActiveControl(nullptr);
  resultado = 6;
  SetModalResult(ui::mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click() {
  SetActiveControl(nullptr);
  resultado = 7;
  SetModalResult(ui::mrCancel);
}

void TF_ImpressaoEtiquetasMensagem::BitBtn1Click() {
  resultado = 1;
  SetModalResult(ui::mrOk);
}

void TF_ImpressaoEtiquetasMensagem::SomErro() {
  const std::string arquivo = settings::Settings::Installation().Value(kErrorSoundSetting, "");
  // The beep is the fallback when no file is set, it does not exist or the player does not start.
  // The "--" keeps a path beginning with a dash from being read as an option.
  if (!arquivo.empty() && QFileInfo(QString::fromStdString(arquivo)).isFile() &&
      QProcess::startDetached("aplay", {"-q", "--", QString::fromStdString(arquivo)}))
    return;
  QApplication::beep();
}

}  // namespace duvka::exportorder
