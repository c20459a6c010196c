#pragma once
// The dialog that asks for an existing file to open (a label file, an image,
// a document to attach). Tests answer it in place of the user.
//
//   OpenDialog dialog(this);
//   dialog.Filter = "Imagens (*.jpg *.bmp)";
//   if (dialog.Execute()) Carrega(dialog.FileName);
#include <QString>
#include <functional>

class QWidget;

namespace duvka::forms {

class OpenDialog {
 public:
  explicit OpenDialog(QWidget* parent) : parent_(parent) {}

  // Asks for the file; true, with FileName set, when the user chose one.
  bool Execute();

  QString Title;       // the window's caption; empty: the system's own
  QString Filter;      // "Description (*.ext *.ext2)"; empty: every file
  QString InitialDir;
  QString FileName;

  // Answers in place of the dialog: the file chosen, empty for a cancel.
  using Answer = std::function<QString(const OpenDialog&)>;
  // Gives back the answer it replaces (none: the real dialog).
  static Answer SetAnswer(Answer answer);

 private:
  QWidget* parent_;
};

}  // namespace duvka::forms
