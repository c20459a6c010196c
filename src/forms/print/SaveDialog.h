#pragma once
// The dialog that asks for the name of a file to save. Tests answer it in
// place of the user.
#include <QString>
#include <functional>

class QWidget;

namespace duvka::forms {

class SaveDialog {
 public:
  explicit SaveDialog(QWidget* parent) : parent_(parent) {}

  // Asks for the file; true, with FileName set, when the user confirms.
  bool Execute();

  QString DefaultExt;  // added to a name chosen without an extension
  QString FileName;

  // Answers in place of the dialog: the name chosen, empty for a cancel.
  using Answer = std::function<QString(const SaveDialog&)>;
  // Gives back the answer it replaces (none: the real dialog).
  static Answer SetAnswer(Answer answer);

 private:
  QWidget* parent_;
};

}  // namespace duvka::forms
