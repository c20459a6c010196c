#include "platform/ui/dataaware/DataEdits.h"

#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <optional>

#include "platform/FalseWarnings.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/dataaware/FieldInput.h"
#include "platform/ui/dataaware/TypedDate.h"

namespace duvka::ui {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

std::string FromQt(const QString& text) { return text.toStdString(); }

// A date or time as `format` shows it; a stored one its field cannot read
// (told to the user when read) shows empty, as the mask takes no other text.
QString DateShown(const dataset::Field* field, const char* format) {
  if (!field || field->IsNull()) return {};
  const dataset::TDateTime value = field->AsDateTime();
  const bool unreadable = field->Unreadable() || dataset::UnreadableAs(dataset::FieldType::DateTime, field->Value());
  return unreadable ? QString() : ToQt(dataset::FormatDateTime(format, value));
}

}  // namespace

DBEdit::DBEdit(QWidget* parent, const QString& name) : DataControl<QLineEdit>(parent) {
  setObjectName(name);
  connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
  Refresh();
}

QString DBEdit::TypedText() const {
  const QString typed = text();
  for (const QChar character : typed)
    if (character.isLetterOrNumber()) return typed;
  return inputMask().isEmpty() ? typed : QString();
}

void DBEdit::ShowField(const dataset::Field* field, bool focused) {
  LimitTyping(*this, field);
  // The same text is left alone, and the cursor with it.
  const QString shown = !field ? QString() : ToQt(focused ? field->AsString() : field->DisplayText());
  if (shown != text()) setText(shown);
}

void DBEdit::WriteField(dataset::Field& field) { WriteTyped(field, TypedText()); }

DBDateEdit::DBDateEdit(QWidget* parent, const QString& name) : DBEdit(parent, name) {
  setInputMask("00/00/0000;_");
  Refresh();
}

void DBDateEdit::ShowField(const dataset::Field* field, bool) { setText(DateShown(field, "dd/mm/yyyy")); }

void DBDateEdit::WriteField(dataset::Field& field) {
  const std::optional<dataset::TDateTime> date = ReadTypedDate(text());
  if (!date) return field.Clear();
  field.SetAsDateTime(*date);
}

DBTimeEdit::DBTimeEdit(QWidget* parent, const QString& name) : DBEdit(parent, name) {
  setInputMask("00:00;_");
  Refresh();
}

void DBTimeEdit::ShowField(const dataset::Field* field, bool) { setText(DateShown(field, "hh:nn")); }

void DBTimeEdit::WriteField(dataset::Field& field) {
  const std::optional<dataset::TDateTime> time = ReadTypedTime(text());
  if (!time) return field.Clear();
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

// What the field's column holds, whole numbers only without decimals of its own.
void DBNumericEdit::ShowField(const dataset::Field* field, bool focused) {
  NumberDigits digits = field ? DigitsOf(*field) : NumberDigits{};
  if (decimals_ <= 0) digits.decimals = 0;
  LimitToNumber(*this, digits);
  if (!field || field->IsNull()) return setText(QString());
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  const std::string decimals = decimals_ > 0 ? "." + std::string(decimals_, '0') : std::string();
  DUVKA_FALSE_WARNING_END
  // A stored value the field cannot read is told when read, and shows empty.
  const double value = field->AsFloat();
  if (field->Unreadable()) return setText(QString());
  setText(ToQt(dataset::FormatFloat((focused ? "0" : ",0") + decimals, value)));
}

void DBNumericEdit::WriteField(dataset::Field& field) {
  const QString typed = TypedText().trimmed();
  if (typed.isEmpty()) return field.Clear();
  field.SetAsFloat(ReadTypedNumber(typed));
}

namespace {

// How many characters of `text` fit in `limit` stored characters, each line
// break stored as two (CR LF).
qsizetype StoredFit(const QString& text, int limit) {
  qsizetype stored = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    stored += text[i] == QLatin1Char('\n') ? 2 : 1;
    if (stored > limit) return i;
  }
  return text.size();
}

}  // namespace

// Tab moves on to the next control.
DBMemo::DBMemo(QWidget* parent, const QString& name) : DataControl<QPlainTextEdit>(parent) {
  setObjectName(name);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    const QString text = toPlainText();
    if (const int limit = Limit(); limit > 0 && StoredFit(text, limit) < text.size()) {
      const qsizetype fit = StoredFit(text, limit);
      const qsizetype at = std::min<qsizetype>(textCursor().position(), fit);
      setPlainText(text.left(fit));
      QTextCursor cursor = textCursor();
      cursor.setPosition(static_cast<int>(at));
      setTextCursor(cursor);
      return;
    }
    UserChanged();
  });
  Refresh();
}

int DBMemo::Limit() const {
  if (MaxLength > 0) return MaxLength;
  const dataset::Field* field = GetField();
  return field && field->DataType() == dataset::FieldType::String ? field->Size() : 0;
}

// The stored text keeps the original's line ends (CR LF).
void DBMemo::ShowField(const dataset::Field* field, bool) {
  const QString text = field ? ToQt(field->AsString()).replace("\r\n", "\n") : QString();
  if (text == toPlainText()) return;
  const bool wasShowing = showing_;
  showing_ = true;
  setPlainText(text);
  showing_ = wasShowing;
}

void DBMemo::WriteField(dataset::Field& field) { field.SetAsString(FromQt(toPlainText().replace("\n", "\r\n"))); }

}  // namespace duvka::ui
