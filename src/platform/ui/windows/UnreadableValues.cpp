#include "platform/ui/windows/UnreadableValues.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <set>
#include <string>
#include <tuple>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/ViewColumn.h"

namespace duvka::ui {
namespace {

// The text of the label a control stands beside (on its left, on the same
// line) or under, as a person reads a form.
QString LabelOf(const QWidget& control) {
  const QWidget* parent = control.parentWidget();
  if (!parent) return {};
  const QRect place = control.geometry();
  const QLabel* beside = nullptr;
  const QLabel* above = nullptr;
  for (QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (label->text().trimmed().isEmpty() || DataAware::Of(label)) continue;
    const QRect at = label->geometry();
    const bool sameLine = at.top() < place.bottom() && at.bottom() > place.top();
    if (sameLine && at.right() <= place.left() && (!beside || at.right() > beside->geometry().right())) beside = label;
    const bool sameColumn = at.left() < place.right() && at.right() > place.left();
    if (sameColumn && at.bottom() <= place.top() && (!above || at.bottom() > above->geometry().bottom())) above = label;
  }
  const QLabel* found = beside ? beside : above;
  if (!found) return {};
  QString text = found->text().remove('&').trimmed();
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

// What is kept of a field told of until the warning shows: the field and its
// dataset may be gone by then, so they are only compared, never read.
struct Unreadable {
  const dataset::Field* field;
  const dataset::DataSet* dataSet;
  std::string fieldName;
  std::string label;
  std::string stored;
  bool date;
};

bool Shows(const QString& fieldName, const Unreadable& value) {
  return fieldName.compare(QString::fromStdString(value.fieldName), Qt::CaseInsensitive) == 0;
}

// The label of a control or the caption of a grid column showing the field;
// the field's display label when none shows it.
QString CaptionOf(const Unreadable& value) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (const DataAware* control = DataAware::Of(widget); control && control->GetField() == value.field) {
      if (QString label = LabelOf(*widget); !label.isEmpty()) return label;
    }
    if (auto* grid = dynamic_cast<DBGrid*>(widget); grid && grid->Model()->DataSet() == value.dataSet) {
      for (int column = 0; column < grid->ColumnCount(); ++column)
        if (Shows(grid->Column(column).FieldName, value))
          return grid->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    for (const ViewColumn* column : widget->findChildren<ViewColumn*>(QString(), Qt::FindDirectChildrenOnly))
      if (column->DataSet() == value.dataSet && Shows(column->FieldName(), value)) return column->Caption();
  }
  return QString::fromStdString(value.label);
}

void Tell(const dataset::Field& field) {
  Unreadable value{&field,           &field.GetDataSet(), field.FieldName(), field.DisplayLabel(), field.AsString(),
                   dataset::IsDateType(field.DataType())};
  static std::set<std::tuple<const dataset::DataSet*, std::string, std::string>> told;
  if (!told.insert({value.dataSet, value.fieldName, value.stored}).second) return;
  QTimer::singleShot(0, qApp, [value = std::move(value)] {
    const std::string sentence = dataset::UnreadableValueSentence(CaptionOf(value).toStdString(), value.stored, value.date);
    MessageDlg(QString::fromStdString(sentence), mtWarning, {mbOK});
  });
}

}  // namespace

void TellUnreadableValues() {
  static const bool installed = (dataset::SetUnreadableValueHandler(Tell), true);
  (void)installed;
}

}  // namespace duvka::ui
