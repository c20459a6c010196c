#pragma once
// The handler of every unhandled error of the library's screens. A save
// refused because another user changed the record, and an operation a
// screen asked of a dataset in a state that does not allow it, say so in the
// screens' language. An error
// of the server's online accounting ("CTB_ONLINE" in its text) becomes the
// list of accounting inconsistencies, which are then cleared; when there is
// none to list, or for any other error, the server's text for the error is
// shown in a small dialog whose menu copies the raw message as the technical
// detail. When the server cannot translate, the raw message is shown. An
// error raised while the dialog shows is joined to what it shows.
#include <QLabel>
#include <QPlainTextEdit>
#include <exception>
#include <string>

#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TF_Erro : public ui::Form {
 public:
  explicit TF_Erro(QWidget* owner = nullptr);

  void Translate(const std::exception& E);
  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

  // The background picture that fills the dialog, and the icon at its top.
  QLabel* Image1;
  QLabel* Image2;
  QPlainTextEdit* Memo1;
  ui::SpeedButton* SpeedButton1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Copiarinformaestcnicas1;
  ui::MenuItem* Fechar1;
  std::string sMensagemTecnica;

 private:
  void ShowTranslated(const std::string& message);
  void Show(const QString& shown, const std::string& technical);
  // True when inconsistencies were listed.
  bool ListAccountingInconsistencies();
};

}  // namespace duvka::forms
