#pragma once
// What a report reads its rows from: a forward cursor over rows whose fields
// are found by name. A dataset, a query or rows held in memory stand behind it.
#include <QStringList>
#include <QVariant>

#include "platform/report/banded/ValueText.h"

namespace duvka::report::banded {

class Cursor {
 public:
  virtual ~Cursor() = default;

  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;

  // The fields in their order, by name.
  virtual QStringList FieldNames() const = 0;
  // The caption a listing or a spreadsheet shows for a field.
  virtual QString DisplayName(const QString& field) const { return field; }
  // The current row's value of `field`: a null QVariant for a null value; a
  // ReportError when the cursor has no such field.
  virtual QVariant Value(const QString& field) const = 0;
  // The current row's value of `field` as the source shows it (a dataset's
  // field through its own display format).
  virtual QString DisplayText(const QString& field) const { return ValueText(Value(field)); }
};

}  // namespace duvka::report::banded
