#include "forms/print/SaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace duvka::forms {
namespace {

SaveDialog::Answer& CurrentAnswer() {
  static SaveDialog::Answer answer;
  return answer;
}

}  // namespace

bool SaveDialog::Execute() {
  QString chosen;
  if (CurrentAnswer()) {
    chosen = CurrentAnswer()(*this);
  } else {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.selectFile(FileName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().front();
  }
  if (chosen.isEmpty()) return false;
  if (QFileInfo(chosen).suffix().isEmpty() && !DefaultExt.isEmpty()) chosen += "." + DefaultExt;
  FileName = chosen;
  return true;
}

SaveDialog::Answer SaveDialog::SetAnswer(Answer answer) { return std::exchange(CurrentAnswer(), std::move(answer)); }

}  // namespace duvka::forms
