/*
 * Turns the text of a masked date or time edit into a value in three outcomes: nothing when only
 * the mask is there, the value when it reads, or a refusal that does not return. Both readers test
 * for emptiness first, so a blank edit raises no message.
 */
#include "platform/ui/dataaware/TypedDate.h"

#include <QStringList>

#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/dataaware/TypingRefusal.h"

namespace duvka::ui {
namespace {

// The mask's blanks and separators alone are nothing typed.
bool Empty(const QString& typed) {
  for (const QChar character : typed)
    if (character.isLetterOrNumber()) return false;
  return true;
}

}  // namespace

void RefuseDate() { RefuseTyped(TypingRefusal::Date); }

std::optional<dataset::TDateTime> ReadTypedDate(const QString& typed) {
  if (Empty(typed)) return std::nullopt;
  try {
    return dataset::StrToDateTime(typed.trimmed().toStdString());
  } catch (const dataset::EConvertError&) {
    // Never returns, so this path needs no value.
    RefuseDate();
  }
}

std::optional<dataset::TDateTime> ReadTypedTime(const QString& typed) {
  // A missing part reads as an empty string and fails toInt: "12" is refused for its single part,
  // "24:00" for its hour, and "7:5" gives 07:05.
  if (Empty(typed)) return std::nullopt;
  const QStringList parts = typed.split(':');
  bool hourRead = false, minuteRead = false;
  const int hour = parts.value(0).trimmed().toInt(&hourRead);
  const int minute = parts.value(1).trimmed().toInt(&minuteRead);
  if (parts.size() != 2 || !hourRead || !minuteRead || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    RefuseTyped(TypingRefusal::Time);
  return dataset::EncodeTime(hour, minute, 0, 0);
}

}  // namespace duvka::ui
