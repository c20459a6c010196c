#include "platform/ui/dataaware/FieldInput.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <optional>

#include "platform/dataset/Errors.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/FormatSettings.h"
#include "platform/ui/dataaware/TypedDate.h"
#include "platform/ui/dataaware/TypingRefusal.h"

namespace duvka::ui {
namespace {

// Digits, a leading minus sign and at most one decimal separator; a text
// with no digit yet ("", "-", ",") may still become a number.
class NumberInput : public QValidator {
 public:
  NumberInput(QObject* parent, bool decimals) : QValidator(parent), decimals_(decimals) {}

  void SetDecimals(bool decimals) { decimals_ = decimals; }

  State validate(QString& input, int&) const override {
    const QChar separator = QLatin1Char(dataset::CurrentFormatSettings().DecimalSeparator);
    bool digit = false;
    bool separated = false;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar character = input[i];
      if (character >= QLatin1Char('0') && character <= QLatin1Char('9'))
        digit = true;
      else if (character == QLatin1Char('-') && i == 0)
        continue;
      else if (character == separator && decimals_ && !separated)
        separated = true;
      else
        return Invalid;
    }
    return digit ? Acceptable : Intermediate;
  }

 private:
  bool decimals_;
};

bool IsWholeNumberType(dataset::FieldType type) {
  return type == dataset::FieldType::Smallint || type == dataset::FieldType::Integer ||
         type == dataset::FieldType::Largeint;
}

}  // namespace

void LimitToNumber(QLineEdit& edit, bool decimals) {
  if (auto* number = dynamic_cast<NumberInput*>(const_cast<QValidator*>(edit.validator())))
    return number->SetDecimals(decimals);
  edit.setValidator(new NumberInput(&edit, decimals));
}

void LimitTyping(QLineEdit& edit, const dataset::Field* field) {
  if (!field) return;
  const bool ownValidator = edit.validator() && !dynamic_cast<const NumberInput*>(edit.validator());
  if (!ownValidator) {
    if (dataset::IsNumericType(field->DataType()))
      LimitToNumber(edit, !IsWholeNumberType(field->DataType()));
    else
      edit.setValidator(nullptr);
  }
  if (field->DataType() == dataset::FieldType::String && field->Size() > 0)
    edit.setMaxLength(std::min(edit.maxLength(), field->Size()));
}

void WriteTyped(dataset::Field& field, const QString& typed) {
  if (dataset::IsDateType(field.DataType())) {
    const std::optional<dataset::TDateTime> date = ReadTypedDate(typed);
    return date ? field.SetAsDateTime(*date) : field.Clear();
  }
  if (!dataset::IsNumericType(field.DataType())) return field.SetAsString(typed.toStdString());
  const QString number = typed.trimmed();
  if (number.isEmpty()) return field.Clear();
  if (IsWholeNumberType(field.DataType())) {
    bool read = false;
    const qlonglong value = number.toLongLong(&read);
    if (!read) RefuseTyped(TypingRefusal::Number);
    return field.SetAsInteger(value);
  }
  field.SetAsFloat(ReadTypedNumber(number));
}

double ReadTypedNumber(const QString& typed) {
  try {
    return dataset::StrToFloat(typed.trimmed().toStdString());
  } catch (const dataset::EConvertError&) {
    RefuseTyped(TypingRefusal::Number);
  }
}

}  // namespace duvka::ui
