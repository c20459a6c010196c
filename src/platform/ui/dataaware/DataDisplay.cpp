// The spin edit and the field text of DataEdits.h.
#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

#include "platform/dataset/Field.h"
#include "platform/ui/dataaware/DataEdits.h"

namespace duvka::ui {

// Empty is a value of its own: one below the minimum, shown blank. A number
// out of the bounds is never taken: leaving it shows the value before.
DBSpinEdit::DBSpinEdit(QWidget* parent, const QString& name) : DataControl<QSpinBox>(parent) {
  setObjectName(name);
  setSpecialValueText(" ");
  SetRange(0, std::numeric_limits<int>::max() - 1);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { UserChanged(); });
  connect(this, &QSpinBox::valueChanged, this, [this] {
    if (hasFocus() && !lineEdit()->isModified()) UserChose();
  });
  Refresh();
}

void DBSpinEdit::SetRange(int minimum, int maximum) {
  const QSignalBlocker quiet(this);
  setRange(minimum - 1, maximum);
  Refresh();
}

QValidator::State DBSpinEdit::validate(QString& input, int& position) const {
  if (input.trimmed().isEmpty()) return QValidator::Acceptable;
  const QValidator::State state = QSpinBox::validate(input, position);
  return state == QValidator::Acceptable && valueFromText(input) == minimum() ? QValidator::Intermediate : state;
}

int DBSpinEdit::valueFromText(const QString& text) const {
  return text.trimmed().isEmpty() ? minimum() : QSpinBox::valueFromText(text);
}

void DBSpinEdit::ShowField(const dataset::Field* field, bool) {
  const QSignalBlocker quiet(this);
  if (!field || field->IsNull()) return setValue(minimum());
  // A stored value the field cannot read is told when read, and shows empty.
  const auto value = static_cast<int>(field->AsInteger());
  setValue(field->Unreadable() ? minimum() : value);
}

void DBSpinEdit::WriteField(dataset::Field& field) {
  interpretText();
  if (value() == minimum())
    field.Clear();
  else
    field.SetAsInteger(value());
}

DBText::DBText(QWidget* parent, const QString& name) : DataControl<QLabel>(parent) {
  setObjectName(name);
  Refresh();
}

void DBText::ShowField(const dataset::Field* field, bool) {
  setText(field ? QString::fromStdString(field->DisplayText()) : QString());
}

}  // namespace duvka::ui
