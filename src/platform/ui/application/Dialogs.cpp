/*
 * Describes a message, shows it and turns the button pressed into a ModalResult. MessageDlg and
 * MessageBox each fill a ShownMessage from their own arguments and pass it to ShowMessage, which
 * hands it to the installed DialogScript or else to a real QMessageBox. Button and title texts
 * come from two tables and are picked in the active language at each call, so a change of language
 * shows in the next message.
 */
#include "platform/ui/application/Dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/ui/application/LanguageDispatcher.h"
#include "platform/ui/application/QuitGuard.h"

namespace duvka::ui {
namespace {

// Not owned: points at the living DialogScript, which sets it in its constructor and clears it in
// its destructor.
DialogScript* activeScript = nullptr;

struct ButtonRow {
  MsgDlgBtn button;
  ModalResult result;
  const char* english;
  const char* portuguese;  // nullptr: the English text
  const char* spanish;
  QMessageBox::ButtonRole role;
};

// The standard texts are those of the list form's translation component: what
// it does not translate stays English.
constexpr std::array<ButtonRow, 12> kButtons{{
    {mbYes, mrYes, "&Yes", "&Sim", "&Si", QMessageBox::YesRole},
    {mbNo, mrNo, "&No", "&Não", "&No", QMessageBox::NoRole},
    {mbOK, mrOk, "OK", "OK", "OK", QMessageBox::AcceptRole},
    {mbCancel, mrCancel, "Cancel", "Cancela", "Cancela", QMessageBox::RejectRole},
    {mbAbort, mrAbort, "&Abort", "&Aborta", nullptr, QMessageBox::RejectRole},
    {mbRetry, mrRetry, "&Retry", nullptr, nullptr, QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, "&Ignore", nullptr, nullptr, QMessageBox::AcceptRole},
    {mbAll, mrAll, "&All", nullptr, nullptr, QMessageBox::YesRole},
    {mbNoToAll, mrNoToAll, "N&o to All", nullptr, nullptr, QMessageBox::NoRole},
    {mbYesToAll, mrYesToAll, "Yes to &All", nullptr, nullptr, QMessageBox::YesRole},
    {mbHelp, mrNone, "&Help", nullptr, nullptr, QMessageBox::HelpRole},
    {mbClose, mrClose, "&Close", nullptr, nullptr, QMessageBox::RejectRole},
}};

struct TypeRow {
  MsgDlgType type;
  const char* english;
  const char* portuguese;
  const char* spanish;
  QMessageBox::Icon icon;
};

// mtCustom has no row on purpose; lookups for it give null, which means no icon and the
// application's own title.
constexpr std::array<TypeRow, 4> kTypes{{
    {mtWarning, "Warning", "Advertência", nullptr, QMessageBox::Warning},
    {mtError, "Error", "Erro", "Error", QMessageBox::Critical},
    {mtInformation, "Information", "Informação", "Informacíon", QMessageBox::Information},
    {mtConfirmation, "Confirm", "Confirmação", nullptr, QMessageBox::Question},
}};

// A null translation falls back to English: mbAbort gives "&Aborta" in Portuguese but "&Abort" in
// Spanish.
QString InActiveLanguage(const char* english, const char* portuguese, const char* spanish) {
  const char* text = english;
  switch (LanguageDispatcher::Main().ActiveLanguage()) {
    case Portuguese: text = portuguese ? portuguese : english; break;
    case Spanish: text = spanish ? spanish : english; break;
    case English: break;
  }
  return QString::fromUtf8(text);
}

// Dereferences the search result unchecked, which holds because every MsgDlgBtn value has a row. A
// new button needs its row in kButtons as well.
const ButtonRow& RowOf(MsgDlgBtn button) {
  return *std::find_if(kButtons.begin(), kButtons.end(), [&](const ButtonRow& row) { return row.button == button; });
}

const TypeRow* RowOf(MsgDlgType type) {
  const auto row = std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeRow& r) { return r.type == type; });
  return row == kTypes.end() ? nullptr : &*row;
}

bool Offers(const MsgDlgButtons& buttons, MsgDlgBtn button) {
  return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

ModalResult ShowMessageBox(const ShownMessage& message) {
  // Repeated here because a message can be shown without Application, whose constructor also
  // installs the guard.
  QuitGuard::Install();
  QMessageBox box;
  box.setWindowTitle(message.caption);
  box.setText(message.text);
  const TypeRow* type = RowOf(message.type);
  box.setIcon(type ? type->icon : QMessageBox::NoIcon);
  // Remembers which result belongs to which button, since the pressed button is later identified
  // by its pointer.
  std::vector<std::pair<QAbstractButton*, ModalResult>> results;
  QAbstractButton* escape = nullptr;
  for (MsgDlgBtn button : message.buttons) {
    const ButtonRow& row = RowOf(button);
    QPushButton* pushButton = box.addButton(ButtonCaption(button), row.role);
    results.emplace_back(pushButton, row.result);
    if (button == message.defaultButton) box.setDefaultButton(pushButton);
    // Picks what Escape or closing the box means. Cancel wins wherever it stands, No counts only
    // while nothing is chosen, and OK only when it is alone. {Yes, No, Cancel} first takes No,
    // then Cancel; {Yes, No} keeps No; {Abort, Retry, Ignore} sets none and leaves the choice to
    // QMessageBox.
    if (button == mbCancel || (button == mbNo && !escape) || (button == mbOK && message.buttons.size() == 1))
      escape = pushButton;
  }
  if (escape) box.setEscapeButton(escape);
  box.exec();
  for (const auto& [button, result] : results)
    if (box.clickedButton() == button) return result;
  // Reached when the box ended without one of the listed buttons; it counts as a cancel.
  return mrCancel;
}

}  // namespace

ModalResult ResultOf(MsgDlgBtn button) { return RowOf(button).result; }

QString ButtonCaption(MsgDlgBtn button) {
  const ButtonRow& row = RowOf(button);
  return InActiveLanguage(row.english, row.portuguese, row.spanish);
}

QString TypeCaption(MsgDlgType type) {
  const TypeRow* row = RowOf(type);
  if (!row) return QGuiApplication::applicationDisplayName();
  return InActiveLanguage(row->english, row->portuguese, row->spanish);
}

ModalResult ShowMessage(const ShownMessage& message) {
  // Checked at the point both message functions share, so a script catches either kind.
  if (activeScript) return activeScript->Take(message);
  return ShowMessageBox(message);
}

ModalResult MessageDlg(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons, int) {
  // Starts with the first button, which stays the default when neither OK nor Yes is offered:
  // {Retry, Cancel} keeps Retry. front() must not be called on an empty list, hence the mbOK.
  ShownMessage message{TypeCaption(type), text, type, buttons, buttons.empty() ? mbOK : buttons.front()};
  if (Offers(buttons, mbOK))
    message.defaultButton = mbOK;
  else if (Offers(buttons, mbYes))
    message.defaultButton = mbYes;
  return ShowMessage(message);
}

// Splits flags into three hex digits: buttons, icon and default button. MB_YESNO | MB_ICONQUESTION
// | MB_DEFBUTTON2 is 0x124: set 4 is {Yes, No}, 0x20 gives the question icon, and index 1 makes No
// the default.
ModalResult MessageBox(const QString& text, const QString& caption, std::uint32_t flags) {
  // Indexed by the low digit of flags, so the order must follow the values MB_OK (0) to
  // MB_RETRYCANCEL (5).
  static const std::array<MsgDlgButtons, 6> kButtonSets{{
      {mbOK},
      {mbOK, mbCancel},
      {mbAbort, mbRetry, mbIgnore},
      {mbYes, mbNo, mbCancel},
      {mbYes, mbNo},
      {mbRetry, mbCancel},
  }};
  const std::uint32_t set = flags & 0xF;
  // A digit beyond the table falls back to a lone OK button.
  const MsgDlgButtons& buttons = kButtonSets.at(set < kButtonSets.size() ? set : 0);
  // The type chooses only the icon here, as the caption comes from the caller; unknown icon bits
  // leave it without one.
  MsgDlgType type = mtCustom;
  switch (flags & 0xF0) {
    case MB_ICONERROR: type = mtError; break;
    case MB_ICONQUESTION: type = mtConfirmation; break;
    case MB_ICONWARNING: type = mtWarning; break;
    case MB_ICONINFORMATION: type = mtInformation; break;
    default: break;
  }
  // Clamped to the last button: MB_OK | MB_DEFBUTTON3 asks for index 2 but has one button, so
  // index 0 is used.
  const std::size_t defaultIndex = std::min<std::size_t>((flags & 0xF00) >> 8, buttons.size() - 1);
  return ShowMessage({caption, text, type, buttons, buttons[defaultIndex]});
}

DialogScript::DialogScript(std::vector<ModalResult> answers) : answers_(answers.begin(), answers.end()) {
  // Throwing here leaves the first script installed: the destructor of an object whose constructor
  // threw does not run.
  if (activeScript) throw std::logic_error("a dialog script is already installed");
  activeScript = this;
}

DialogScript::~DialogScript() { activeScript = nullptr; }

QStringList DialogScript::Texts() const {
  QStringList texts;
  for (const auto& message : shown_) texts << message.text;
  return texts;
}

ModalResult DialogScript::Take(const ShownMessage& message) {
  // Recorded before answering, so Shown() also holds messages that used up no prepared answer.
  shown_.push_back(message);
  // With answers {mrNo} and two {Yes, No} messages from MessageDlg, the first returns mrNo and the
  // second its default, mrYes.
  if (answers_.empty()) return ResultOf(message.defaultButton);
  // Returned as given, without checking that the message offers a button with that result.
  const ModalResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace duvka::ui
