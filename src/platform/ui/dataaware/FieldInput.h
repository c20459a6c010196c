#pragma once
// What an editor of a field's value takes (a data-aware edit, a grid cell's
// editor) and how its text goes into the field. A number takes only what can
// be part of one, refused at the keystroke: digits, a leading minus sign and,
// when it has decimals, the workstation's decimal separator, no more digits
// before and after it than the number's column holds. A text takes no more
// characters than its column holds. What still cannot be read when the
// user leaves (a lone "-", a date that does not exist) is refused with a
// sentence in the user's language, then the silent abort; never with the
// conversion's own text (TypingRefusal.h).
class QLineEdit;
class QString;

namespace duvka::dataset {
class Field;
}

namespace duvka::ui {

// The digits a number edit takes before and after the decimal separator;
// kAnyDigits for no limit.
inline constexpr int kAnyDigits = -1;
struct NumberDigits {
  int whole = kAnyDigits;
  int decimals = kAnyDigits;
};
// What the column of `field` holds: p-s digits before the separator and s
// after for a NUMBER(p,s), whole numbers only for an integer field.
NumberDigits DigitsOf(const dataset::Field& field);

// Gives `edit` the limits of `field` (none without one). A validator the
// form set itself is kept.
void LimitTyping(QLineEdit& edit, const dataset::Field* field);
// A number edit: digits and a leading sign, with the decimal separator when
// `digits` allows decimals; leading zeros of the whole part and trailing ones
// of the decimals do not count against the limits.
void LimitToNumber(QLineEdit& edit, NumberDigits digits);

// Writes `typed` into `field`; an empty text makes it null.
void WriteTyped(dataset::Field& field, const QString& typed);
// The number in `typed`, which is not empty.
double ReadTypedNumber(const QString& typed);

}  // namespace duvka::ui
