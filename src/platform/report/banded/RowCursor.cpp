/*
 * Walks in-memory rows by index and finds values by field name, relying on Append, which the
 * constructor also goes through, to keep each row as wide as the field list so that a column found
 * there is a valid index into the row.
 */
#include "platform/report/banded/RowCursor.h"

#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {

RowCursor::RowCursor(QStringList fields, std::vector<Row> rows) : fields_(std::move(fields)) {
  for (auto& row : rows) Append(std::move(row));
}

RowCursor RowCursor::Snapshot(const Cursor& source) {
  const QStringList fields = source.FieldNames();
  Row row;
  row.reserve(fields.size());
  // A source at its end still gives one row, made of nulls.
  for (const QString& field : fields) row.push_back(source.Eof() ? QVariant() : source.Value(field));
  return RowCursor(fields, {std::move(row)});
}

void RowCursor::Next() {
  if (!Eof()) ++position_;
}

QVariant RowCursor::Value(const QString& field) const {
  qsizetype column = 0;
  while (column < fields_.size() && fields_[column].compare(field, Qt::CaseInsensitive) != 0) ++column;
  // An unknown field throws even past the last row; only a known field reads as null there.
  if (column == fields_.size()) throw ReportError("the rows have no field " + field.toStdString());
  if (Eof()) return {};
  return rows_[position_][column];
}

void RowCursor::Append(Row row) {
  if (row.size() != static_cast<std::size_t>(fields_.size()))
    throw ReportError("a row of " + std::to_string(row.size()) + " values for " +
                      std::to_string(fields_.size()) + " fields");
  rows_.push_back(std::move(row));
}

}  // namespace duvka::report::banded
