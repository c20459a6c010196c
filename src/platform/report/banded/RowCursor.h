#pragma once
// Rows held in memory behind the cursor interface: for reports built from
// values at hand, and for the frozen row a group footer reads.
#include <vector>

#include "platform/report/banded/Cursor.h"

namespace duvka::report::banded {

class RowCursor : public Cursor {
 public:
  using Row = std::vector<QVariant>;

  RowCursor(QStringList fields, std::vector<Row> rows);
  // One row: the current row of `source` as it stands.
  static RowCursor Snapshot(const Cursor& source);

  void First() override { position_ = 0; }
  void Next() override;
  bool Eof() const override { return position_ >= rows_.size(); }
  QStringList FieldNames() const override { return fields_; }
  QVariant Value(const QString& field) const override;

  void Append(Row row);

 private:
  QStringList fields_;
  std::vector<Row> rows_;
  std::size_t position_ = 0;
};

}  // namespace duvka::report::banded
