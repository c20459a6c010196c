/*
 * Presents a dataset's current row to the report by field name. Captions, values and display texts
 * all look their column up through FieldOf, so an unknown name ends in the same ReportError
 * everywhere. Value turns the column's type into a matching QVariant, while DisplayText leaves the
 * formatting to the field.
 */
#include "platform/report/banded/DataSetCursor.h"

#include <QDateTime>

#include "platform/dataset/Field.h"
#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {
namespace {

QDateTime DateTimeOf(dataset::TDateTime value) {
  const dataset::DateTimeParts parts = dataset::DecodeDateTime(value);
  return QDateTime(QDate(parts.Year, parts.Month, parts.Day),
                   QTime(parts.Hour, parts.Minute, parts.Second, parts.MilliSecond));
}

}  // namespace

QStringList DataSetCursor::FieldNames() const {
  QStringList names;
  for (int index = 0; index < rows_.FieldCount(); ++index)
    names << QString::fromStdString(rows_.Fields(index).FieldName());
  return names;
}

QString DataSetCursor::DisplayName(const QString& field) const {
  return QString::fromStdString(FieldOf(field).DisplayLabel());
}

QVariant DataSetCursor::Value(const QString& field) const {
  const dataset::Field& column = FieldOf(field);
  // Tested before the type, so a null column of any type gives a QVariant whose isNull is true,
  // distinct from 0 or an empty text.
  if (column.IsNull()) return {};
  switch (column.DataType()) {
    case dataset::FieldType::Smallint:
    case dataset::FieldType::Integer:
    case dataset::FieldType::Largeint:
      // The three integer types share one QVariant type, so values from columns of different width
      // compare alike.
      return QVariant::fromValue<qlonglong>(column.AsInteger());
    case dataset::FieldType::Float:
    case dataset::FieldType::Currency:
    case dataset::FieldType::BCD:
      return column.AsFloat();
    case dataset::FieldType::Date:
      return DateTimeOf(column.AsDateTime()).date();
    case dataset::FieldType::DateTime:
      return DateTimeOf(column.AsDateTime());
    case dataset::FieldType::Blob: {
      const sql::Bytes bytes = column.AsBytes();
      // This constructor copies the bytes, which it must, as the local buffer ends with this
      // block.
      return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    default:
      // Types without a case of their own reach the report as text.
      return QString::fromStdString(column.AsString());
  }
}

QString DataSetCursor::DisplayText(const QString& field) const {
  return QString::fromStdString(FieldOf(field).DisplayText());
}

dataset::Field& DataSetCursor::FieldOf(const QString& field) const {
  dataset::Field* found = rows_.FindField(field.toStdString());
  if (!found)
    throw ReportError("the dataset " + rows_.Name() + " has no field " + field.toStdString());
  return *found;
}

}  // namespace duvka::report::banded
