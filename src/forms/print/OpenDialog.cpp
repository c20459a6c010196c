/*
 * Asks for an existing file through Qt's dialog or, when one has been set, through the replacement
 * answer kept in a single static slot that all OpenDialog objects share.
 */
#include "forms/print/OpenDialog.h"

#include <QFileDialog>
#include <utility>

namespace duvka::forms {
namespace {

OpenDialog::Answer& CurrentAnswer() {
  static OpenDialog::Answer answer;
  return answer;
}

}  // namespace

bool OpenDialog::Execute() {
  QString chosen;
  if (CurrentAnswer()) {
    chosen = CurrentAnswer()(*this);
  } else {
    QFileDialog dialog(parent_, Title, InitialDir, Filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().front();
  }
  // A cancel leaves FileName as it was before the call.
  if (chosen.isEmpty()) return false;
  FileName = chosen;
  return true;
}

OpenDialog::Answer OpenDialog::SetAnswer(Answer answer) { return std::exchange(CurrentAnswer(), std::move(answer)); }

}  // namespace duvka::forms
