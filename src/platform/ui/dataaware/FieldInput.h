#pragma once
// What an editor of a field's value takes (a data-aware edit, a grid cell's
// editor) and how its text goes into the field. A number takes only what can
// be part of one, refused at the keystroke: digits, a leading minus sign and,
// when it has decimals, the workstation's decimal separator. A text takes no
// more characters than its column holds. What still cannot be read when the
// user leaves (a lone "-", a date that does not exist) is refused with a
// sentence in the user's language, then the silent abort; never with the
// conversion's own text (TypingRefusal.h).
class QLineEdit;
class QString;

namespace duvka::dataset {
class Field;
}

namespace duvka::ui {

// Gives `edit` the limits of `field` (none without one). A validator the
// form set itself is kept.
void LimitTyping(QLineEdit& edit, const dataset::Field* field);
// A number edit: digits and a leading sign, with the decimal separator when
// `decimals`.
void LimitToNumber(QLineEdit& edit, bool decimals);

// Writes `typed` into `field`; an empty text makes it null.
void WriteTyped(dataset::Field& field, const QString& typed);
// The number in `typed`, which is not empty.
double ReadTypedNumber(const QString& typed);

}  // namespace duvka::ui
