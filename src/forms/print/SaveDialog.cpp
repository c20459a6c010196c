/*
 * Asks for a file name to save under, through Qt's dialog or the replacement answer that all
 * SaveDialog objects share.
 */
#include "forms/print/SaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace duvka::forms {
namespace {

SaveDialog::Answer& CurrentSaveAnswer() {
  static SaveDialog::Answer answer;
  return answer;
}

}  // namespace

bool SaveDialog::Execute() {
  QString chosen;
  if (CurrentSaveAnswer()) {
    chosen = CurrentSaveAnswer()(*this);
  } else {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.selectFile(FileName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) chosen = dialog.selectedFiles().front();
  }
  if (chosen.isEmpty()) return false;
  // Covers replacement answers as well as the dialog: with DefaultExt "pdf", "nota" becomes
  // "nota.pdf", while "nota.v2" already has a suffix and stays unchanged.
  if (QFileInfo(chosen).suffix().isEmpty() && !DefaultExt.isEmpty()) chosen += "." + DefaultExt;
  FileName = chosen;
  return true;
}

SaveDialog::Answer SaveDialog::SetAnswer(Answer answer) { return std::exchange(CurrentSaveAnswer(), std::move(answer)); }

}  // namespace duvka::forms
