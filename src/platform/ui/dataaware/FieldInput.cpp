/*
 * Limits what can be typed into a line edit to what the field's column holds, and converts the
 * finished text to the field's type. LimitTyping passes the counts from DigitsOf to a NumberInput
 * validator that the edit owns, and WriteTyped later chooses the conversion by field type.
 * Unfinished text such as a lone minus gets past the keystroke check as Intermediate, so the
 * conversion has to refuse it.
 */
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

// Digits, a leading minus sign and at most one decimal separator, no more
// digits on either side of it than allowed; a text with no digit yet ("",
// "-", ",") may still become a number.
class NumberInput : public QValidator {
 public:
  NumberInput(QObject* parent, NumberDigits digits) : QValidator(parent), digits_(digits) {}

  void SetDigits(NumberDigits digits) { digits_ = digits; }

  State validate(QString& input, int&) const override {
    const QChar separator = QLatin1Char(dataset::CurrentFormatSettings().DecimalSeparator);
    qsizetype separatorAt = -1;
    for (qsizetype i = 0; i < input.size(); ++i) {
      const QChar character = input[i];
      // QChar::isDigit also accepts the digits of other scripts, hence the ASCII bound.
      if (character.isDigit() && character.unicode() < 128) continue;
      if (character == QLatin1Char('-') && i == 0) continue;
      if (character != separator || digits_.decimals == 0 || separatorAt >= 0) return Invalid;
      separatorAt = i;
    }
    // With a comma as separator, "-007,50" splits into "007" and "50", which count as one digit
    // each and so fit limits of 1 and 1.
    const QString whole = input.left(separatorAt < 0 ? input.size() : separatorAt).remove(QLatin1Char('-'));
    const QString decimals = separatorAt < 0 ? QString() : input.mid(separatorAt + 1);
    if (Beyond(Significant(whole, true), digits_.whole) || Beyond(Significant(decimals, false), digits_.decimals))
      return Invalid;
    return whole.isEmpty() && decimals.isEmpty() ? Intermediate : Acceptable;
  }

 private:
  // The digits that count: without the leading zeros of a whole part or the
  // trailing zeros of decimals.
  static qsizetype Significant(const QString& digits, bool whole) {
    // A lone zero counts as no digit, so "0,5" fits a column that has no whole digits.
    qsizetype first = 0;
    qsizetype last = digits.size();
    if (whole)
      while (first < last && digits[first] == QLatin1Char('0')) ++first;
    else
      while (last > first && digits[last - 1] == QLatin1Char('0')) --last;
    return last - first;
  }
  static bool Beyond(qsizetype count, int limit) { return limit != kAnyDigits && count > limit; }

  NumberDigits digits_;
};

bool IsWholeNumberType(dataset::FieldType type) {
  return type == dataset::FieldType::Smallint || type == dataset::FieldType::Integer ||
         type == dataset::FieldType::Largeint;
}

}  // namespace

NumberDigits DigitsOf(const dataset::Field& field) {
  NumberDigits digits;
  if (field.Precision() > 0) {
    const int scale = std::max(field.Scale(), 0);
    // Precision 5 and scale 2 give 3 and 2. Precision 3 and scale 4 would give -1 whole digits,
    // which means kAnyDigits, so the difference is held at zero.
    digits = {std::max(field.Precision() - scale, 0), scale};
  }
  if (IsWholeNumberType(field.DataType())) digits.decimals = 0;
  return digits;
}

void LimitToNumber(QLineEdit& edit, NumberDigits digits) {
  // An existing NumberInput is updated in place, since setValidator does not delete the one it
  // replaces and this runs again whenever a field is shown.
  if (auto* number = dynamic_cast<NumberInput*>(const_cast<QValidator*>(edit.validator())))
    return number->SetDigits(digits);
  edit.setValidator(new NumberInput(&edit, digits));
}

void LimitTyping(QLineEdit& edit, const dataset::Field* field) {
  if (!field) return;
  const bool ownValidator = edit.validator() && !dynamic_cast<const NumberInput*>(edit.validator());
  if (!ownValidator) {
    if (dataset::IsNumericType(field->DataType()))
      LimitToNumber(edit, DigitsOf(*field));
    else
      edit.setValidator(nullptr);
  }
  // The smaller length wins, so a shorter maximum already set on the edit stays.
  if (field->DataType() == dataset::FieldType::String && field->Size() > 0)
    edit.setMaxLength(std::min(edit.maxLength(), field->Size()));
}

void WriteTyped(dataset::Field& field, const QString& typed) {
  if (dataset::IsDateType(field.DataType())) {
    const std::optional<dataset::TDateTime> date = ReadTypedDate(typed);
    return date ? field.SetAsDateTime(*date) : field.Clear();
  }
  // Text is stored as typed, outer spaces included; only numbers are trimmed.
  if (!dataset::IsNumericType(field.DataType())) return field.SetAsString(typed.toStdString());
  const QString number = typed.trimmed();
  if (number.isEmpty()) return field.Clear();
  if (IsWholeNumberType(field.DataType())) {
    bool read = false;
    const qlonglong value = number.toLongLong(&read);
    // toLongLong also fails beyond the 64-bit range and then yields 0; the refusal aborts before
    // that 0 could be stored.
    if (!read) RefuseTyped(TypingRefusal::Number);
    return field.SetAsInteger(value);
  }
  field.SetAsFloat(ReadTypedNumber(number));
}

double ReadTypedNumber(const QString& typed) {
  // Only a conversion error becomes a refusal; other exceptions pass through. RefuseTyped does not
  // return, so no value follows the catch.
  try {
    return dataset::StrToFloat(typed.trimmed().toStdString());
  } catch (const dataset::EConvertError&) {
    RefuseTyped(TypingRefusal::Number);
  }
}

}  // namespace duvka::ui
