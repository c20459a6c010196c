#pragma once
// A date or a time typed into a masked edit (a data-aware edit, a grid's date
// cell), read once the user leaves it, never while typing. What cannot be
// read is refused with a plain message naming the format the edit takes (the
// silent abort follows), not with the conversion's error text; an edit that
// holds nothing but its mask is empty.
#include <QString>
#include <optional>

#include "platform/dataset/DateTime.h"

namespace duvka::ui {

// "dd/mm/yyyy": the date, none when empty.
std::optional<dataset::TDateTime> ReadTypedDate(const QString& typed);
// "hh:nn": the time of day, none when empty.
std::optional<dataset::TDateTime> ReadTypedTime(const QString& typed);

// The refusal of a date that cannot be read: "Data Inválida!" with the
// format, then the silent abort.
[[noreturn]] void RefuseDate();

}  // namespace duvka::ui
