#include "platform/ui/windows/UnreadableValues.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <string>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/ViewColumn.h"

namespace duvka::ui {
namespace {

QString CaptionText(const QLabel& label) {
  QString text = label.text().remove('&').trimmed();
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

// The label of a control: the one its form names after it ("lblDBEdit13"
// for DBEdit13), else, on a form laid out on screen, the one it stands
// beside (on its left, on the same line) or under, as a person reads it.
QString LabelOf(const QWidget& control) {
  const QString named = "lbl" + control.objectName();
  for (const QLabel* label : control.window()->findChildren<QLabel*>())
    if (label->objectName().compare(named, Qt::CaseInsensitive) == 0 && !label->text().trimmed().isEmpty())
      return CaptionText(*label);
  const QWidget* parent = control.parentWidget();
  if (!parent || !control.isVisible()) return {};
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
  return found ? CaptionText(*found) : QString();
}

// What is kept of a field told of until the warning shows: the field and its
// dataset may be gone by then, so they are only compared, never read.
struct Unreadable {
  const dataset::Field* field;
  const dataset::DataSet* dataSet;
  std::string fieldName;
  std::string label;
  std::string stored;
  std::string expected;
};

bool SameName(const QString& fieldName, const Unreadable& value) {
  return fieldName.compare(QString::fromStdString(value.fieldName), Qt::CaseInsensitive) == 0;
}

// The label of a control or the caption of a grid column showing the field
// (`exact`), or, when none does, a field of the same name on any form; the
// field's display label when none is found.
QString CaptionOf(const Unreadable& value) {
  for (const bool exact : {true, false}) {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (const DataAware* control = DataAware::Of(widget);
          control && (exact ? control->GetField() == value.field : SameName(control->Link().FieldName(), value))) {
        if (QString label = LabelOf(*widget); !label.isEmpty()) return label;
      }
      if (auto* grid = dynamic_cast<DBGrid*>(widget); grid && (!exact || grid->Model()->DataSet() == value.dataSet)) {
        for (int column = 0; column < grid->ColumnCount(); ++column)
          if (SameName(grid->Column(column).FieldName, value))
            return grid->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      }
      for (const ViewColumn* column : widget->findChildren<ViewColumn*>(QString(), Qt::FindDirectChildrenOnly))
        if ((!exact || column->DataSet() == value.dataSet) && SameName(column->FieldName(), value))
          return column->Caption();
    }
  }
  return QString::fromStdString(value.label);
}

void Tell(const dataset::Field& field, const std::string& expected) {
  Unreadable value{&field, &field.GetDataSet(), field.FieldName(), field.DisplayLabel(), field.TextOf(field.Value()),
                   expected};
  QTimer::singleShot(0, qApp, [value = std::move(value)] {
    const std::string sentence = dataset::UnreadableValueSentence(CaptionOf(value).toStdString(), value.stored, value.expected);
    MessageDlg(QString::fromStdString(sentence), mtWarning, {mbOK});
  });
}

}  // namespace

void TellUnreadableValues() {
  static const bool installed = (dataset::SetUnreadableValueHandler(Tell), true);
  (void)installed;
}

}  // namespace duvka::ui
