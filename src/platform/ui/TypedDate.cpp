/*
 * Turns text typed into a masked date or time field into a value. Blank input gives nullopt,
 * readable input gives the value, and anything else shows an error and leaves through Abort, so
 * callers handle only the first two.
 */
#include "platform/ui/TypedDate.h"

#include <QStringList>

#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/Dialogs.h"

namespace duvka::ui {
namespace {

// The mask's blanks and separators alone are nothing typed.
bool Empty(const QString& typed) {
  // One letter or digit counts as typed: "  /  /    " is empty, "1 /  /    " is not.
  for (const QChar character : typed)
    if (character.isLetterOrNumber()) return false;
  return true;
}

[[noreturn]] void RefuseTime() {
  MessageDlg("Hora Inválida!\n\rFormato válido : HH:MM", mtError, {mbOK});
  dataset::Abort();
}

}  // namespace

void RefuseDate() {
  MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", mtError, {mbOK});
  dataset::Abort();
}

std::optional<dataset::TDateTime> ReadTypedDate(const QString& typed) {
  if (Empty(typed)) return std::nullopt;
  try {
    return dataset::StrToDateTime(typed.trimmed().toStdString());
  } catch (const dataset::EConvertError&) {
    // Abort does not come back, so this branch has no value to return.
    RefuseDate();
  }
}

std::optional<dataset::TDateTime> ReadTypedTime(const QString& typed) {
  if (Empty(typed)) return std::nullopt;
  const QStringList parts = typed.split(':');
  bool hourRead = false, minuteRead = false;
  const int hour = parts.value(0).trimmed().toInt(&hourRead);
  // value(1) yields an empty string when there is no colon, so "12" fails here instead of reading
  // past the list.
  const int minute = parts.value(1).trimmed().toInt(&minuteRead);
  // "7:5" passes as 07:05; "24:00" and the three parts of "12:30:15" are refused.
  if (parts.size() != 2 || !hourRead || !minuteRead || hour < 0 || hour > 23 || minute < 0 || minute > 59)
    RefuseTime();
  return dataset::EncodeTime(hour, minute, 0, 0);
}

}  // namespace duvka::ui
