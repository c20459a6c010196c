#pragma once
// The one way the library shows a modal message. In the application it is a
// real message box; while a test has a DialogScript installed, the script
// answers and records what would have been shown.
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/ui/application/ModalResult.h"

namespace duvka::ui {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using MsgDlgButtons = std::vector<MsgDlgBtn>;

// Flags of MessageBox: buttons, icon and default button, combined with |.
enum MessageBoxFlags : std::uint32_t {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

// What one message showed.
struct ShownMessage {
  QString caption;
  QString text;
  MsgDlgType type = mtCustom;
  MsgDlgButtons buttons;
  MsgDlgBtn defaultButton = mbOK;
};

// The standard message dialog: the caption is the kind's title in the active
// language (the application's title for mtCustom); the default button is OK
// when offered, else Yes, else the first button.
ModalResult MessageDlg(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons, int helpContext = 0);
// A plain message box with its own caption; `flags` as in MessageBoxFlags.
ModalResult MessageBox(const QString& text, const QString& caption, std::uint32_t flags);
// Shows a message already described; the common path of the two above.
ModalResult ShowMessage(const ShownMessage& message);

// The modal result a button gives.
ModalResult ResultOf(MsgDlgBtn button);
// A standard dialog text ("&Sim", "Confirmação", ...) in the active language.
QString ButtonCaption(MsgDlgBtn button);
QString TypeCaption(MsgDlgType type);

// While it lives, messages are answered from `answers` in order (then by the
// default button) and recorded instead of shown. Scripts do not nest.
class DialogScript {
 public:
  explicit DialogScript(std::vector<ModalResult> answers = {});
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  void Answer(ModalResult answer) { answers_.push_back(answer); }
  const std::vector<ShownMessage>& Shown() const { return shown_; }
  QStringList Texts() const;

  ModalResult Take(const ShownMessage& message);

 private:
  std::deque<ModalResult> answers_;
  std::vector<ShownMessage> shown_;
};

}  // namespace duvka::ui
