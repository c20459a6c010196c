#pragma once
// A dataset (a query, an in-memory dataset) as a report's pipeline: its
// cursor, its fields by name with their typed values, captions and display
// texts. The dataset must outlive the cursor.
#include "platform/dataset/DataSet.h"
#include "platform/report/banded/Cursor.h"

namespace duvka::report::banded {

class DataSetCursor : public Cursor {
 public:
  explicit DataSetCursor(dataset::DataSet& rows) : rows_(rows) {}

  void First() override { rows_.First(); }
  void Next() override { rows_.Next(); }
  bool Eof() const override { return rows_.Eof(); }
  QStringList FieldNames() const override;
  QString DisplayName(const QString& field) const override;
  QVariant Value(const QString& field) const override;
  QString DisplayText(const QString& field) const override;

 private:
  dataset::Field& FieldOf(const QString& field) const;

  dataset::DataSet& rows_;
};

}  // namespace duvka::report::banded
