#pragma once
// The printed text of a field's value, as the workstation writes it: numbers
// plain or through a display format ("#,0.00;-#,0.00"), dates and times plain
// or through a date format ("dd/mm/yyyy hh:nn"); a null value prints nothing.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace duvka::report::banded {

QString ValueText(const QVariant& value, const QString& displayFormat = {});

// Whether `value` holds a number (of any width).
bool IsNumber(const QVariant& value);

// `at` as text in a date format.
QString DateTimeText(const QDateTime& at, const QString& format);

}  // namespace duvka::report::banded
