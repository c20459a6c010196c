/*
 * Chooses the text form of a value by its stored type, not by what its text looks like. Numbers
 * and dates go to the dataset formatting functions, with QDateTime converted to TDateTime on the
 * way. Other types use QVariant's own conversion, and a display format has no effect on them.
 */
#include "platform/report/banded/ValueText.h"

#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/FloatText.h"

namespace duvka::report::banded {
namespace {

dataset::TDateTime ToTDateTime(const QDateTime& at) {
  const QDate date = at.date();
  const QTime time = at.time();
  return dataset::EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                 time.msec());
}

}  // namespace

bool IsNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

QString DateTimeText(const QDateTime& at, const QString& format) {
  return QString::fromStdString(dataset::FormatDateTime(format.toStdString(), ToTDateTime(at)));
}

// Null is tested first, since a null number would otherwise convert to 0 and print as one.
QString ValueText(const QVariant& value, const QString& displayFormat) {
  if (value.isNull()) return {};
  if (IsNumber(value)) {
    if (!displayFormat.isEmpty())
      return QString::fromStdString(dataset::FormatFloat(displayFormat.toStdString(), value.toDouble()));
    // Only floating-point values need FloatToStr; integers keep all their digits through toString,
    // without passing through a double.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
      return QString::fromStdString(dataset::FloatToStr(value.toDouble()));
    return value.toString();
  }
  if (value.typeId() == QMetaType::QDate) {
    // A date has no time of its own, so a format that asks for hours shows those of the day's
    // start.
    const QDateTime at = value.toDate().startOfDay();
    return displayFormat.isEmpty() ? QString::fromStdString(dataset::DateToStr(ToTDateTime(at)))
                                   : DateTimeText(at, displayFormat);
  }
  if (value.typeId() == QMetaType::QDateTime) {
    const QDateTime at = value.toDateTime();
    return displayFormat.isEmpty() ? QString::fromStdString(dataset::DateTimeToStr(ToTDateTime(at)))
                                   : DateTimeText(at, displayFormat);
  }
  return value.toString();
}

}  // namespace duvka::report::banded
