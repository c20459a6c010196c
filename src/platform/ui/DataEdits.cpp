/*
 * Form controls that show a dataset field and write the user's text back into it. ShowField
 * carries the field's value to the widget and WriteField carries the text to the field, while the
 * widget's change signal reports typing through UserChanged. The date, time and number editors
 * build on DBEdit and replace both conversions; the memo also translates line ends.
 */
#include "platform/ui/DataEdits.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <optional>

#include "platform/FalseWarnings.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/TypedDate.h"

namespace duvka::ui {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace

DBEdit::DBEdit(QWidget* parent, const QString& name) : DataControl<QLineEdit>(parent) {
  setObjectName(name);
  // textEdited fires for the user's typing but not for setText, so showing a value does not count
  // as a change.
  connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
  Refresh();
}

// With an input mask, text() keeps the mask's separators, so an empty date reads "//". Without a
// letter or digit such a text counts as empty; an unmasked text is returned as typed.
QString DBEdit::TypedText() const {
  const QString typed = text();
  for (const QChar character : typed)
    if (character.isLetterOrNumber()) return typed;
  return inputMask().isEmpty() ? typed : QString();
}

void DBEdit::ShowField(const dataset::Field* field, bool focused) {
  if (field && field->DataType() == dataset::FieldType::String && field->Size() > 0) setMaxLength(field->Size());
  // The same text is left alone, and the cursor with it.
  const QString shown = !field ? QString() : ToQt(focused ? field->AsString() : field->DisplayText());
  if (shown != text()) setText(shown);
}

void DBEdit::WriteField(dataset::Field& field) { field.SetAsString(FromQt(TypedText())); }

DBDateEdit::DBDateEdit(QWidget* parent, const QString& name) : DBEdit(parent, name) {
  setInputMask("00/00/0000;_");
  // A virtual call made in DBEdit's constructor does not reach this class's overrides, so the
  // refresh is repeated here, with the mask set.
  Refresh();
}

void DBDateEdit::ShowField(const dataset::Field* field, bool) {
  setText(!field || field->IsNull() ? QString() : ToQt(dataset::FormatDateTime("dd/mm/yyyy", field->AsDateTime())));
}

void DBDateEdit::WriteField(dataset::Field& field) {
  const std::optional<dataset::TDateTime> date = ReadTypedDate(text());
  if (!date) return field.Clear();
  field.SetAsDateTime(*date);
}

DBTimeEdit::DBTimeEdit(QWidget* parent, const QString& name) : DBEdit(parent, name) {
  setInputMask("00:00;_");
  Refresh();
}

void DBTimeEdit::ShowField(const dataset::Field* field, bool) {
  setText(!field || field->IsNull() ? QString() : ToQt(dataset::FormatDateTime("hh:nn", field->AsDateTime())));
}

void DBTimeEdit::WriteField(dataset::Field& field) {
  const std::optional<dataset::TDateTime> time = ReadTypedTime(text());
  if (!time) return field.Clear();
  // The whole part of a TDateTime is the day and the fraction the time. Typing 18:00 over 45000.25
  // keeps day 45000 and stores 45000.75; a null field starts from day 0.
  const dataset::TDateTime day = field.IsNull() ? 0 : dataset::DateOf(field.AsDateTime());
  field.SetAsDateTime(day + *time);
}

DBNumericEdit::DBNumericEdit(QWidget* parent, const QString& name, int decimals)
    : DBEdit(parent, name), decimals_(decimals) {
  setAlignment(Qt::AlignRight);
  Refresh();
}

void DBNumericEdit::SetDecimals(int decimals) {
  decimals_ = decimals;
  Refresh();
}

// With two decimals the pattern is "0.00" while focused and ",0.00" otherwise, so thousands
// separators do not get into the text being edited.
void DBNumericEdit::ShowField(const dataset::Field* field, bool focused) {
  if (!field || field->IsNull()) return setText(QString());
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  const std::string decimals = decimals_ > 0 ? "." + std::string(decimals_, '0') : std::string();
  DUVKA_FALSE_WARNING_END
  setText(ToQt(dataset::FormatFloat((focused ? "0" : ",0") + decimals, field->AsFloat())));
}

void DBNumericEdit::WriteField(dataset::Field& field) {
  const QString typed = TypedText().trimmed();
  // An emptied editor stores null, not zero.
  if (typed.isEmpty()) return field.Clear();
  field.SetAsFloat(dataset::StrToFloat(FromQt(typed)));
}

DBMemo::DBMemo(QWidget* parent, const QString& name) : DataControl<QPlainTextEdit>(parent) {
  setObjectName(name);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged also fires for setPlainText, so showing_ tells ShowField's own change from the
    // user's.
    if (showing_) return;
    if (MaxLength > 0 && toPlainText().size() > MaxLength) {
      // setPlainText puts the cursor at the start, so its place is kept, but within the cut text:
      // with a limit of 10, position 12 becomes 10 and 5 stays 5.
      const int at = std::min(textCursor().position(), MaxLength);
      setPlainText(toPlainText().left(MaxLength));
      QTextCursor cursor = textCursor();
      cursor.setPosition(at);
      setTextCursor(cursor);
      // The setPlainText above has fired this handler again with a text that fits, and that call
      // reported the change.
      return;
    }
    UserChanged();
  });
  Refresh();
}

// The stored text keeps the original's line ends (CR LF).
void DBMemo::ShowField(const dataset::Field* field, bool) {
  // The widget gives lines back with "\n" alone, so without this the comparison below would see a
  // difference in any text of several lines.
  const QString text = field ? ToQt(field->AsString()).replace("\r\n", "\n") : QString();
  if (text == toPlainText()) return;
  // The earlier value is put back rather than false, so a caller that had already set the flag
  // keeps it.
  const bool wasShowing = showing_;
  showing_ = true;
  setPlainText(text);
  showing_ = wasShowing;
}

void DBMemo::WriteField(dataset::Field& field) { field.SetAsString(FromQt(toPlainText().replace("\n", "\r\n"))); }

}  // namespace duvka::ui
