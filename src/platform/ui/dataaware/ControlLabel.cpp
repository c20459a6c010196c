/*
 * Finds the caption that belongs to a control and reports it to the dataset as the label of a
 * field. ControlLabel prefers a sibling label whose buddy is the control; without one, LabelBeside
 * searches the parent's layout, going down into nested layouts. The text found is then stripped of
 * its mnemonic mark and colon.
 */
#include "platform/ui/dataaware/ControlLabel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include "platform/dataset/DataSet.h"

namespace duvka::ui {
namespace {

// Whether `item` is `control` or a layout holding it.
bool Holds(QLayoutItem* item, const QWidget& control) {
  if (item->widget() == &control) return true;
  QLayout* layout = item->layout();
  if (!layout) return false;
  for (int index = 0; index < layout->count(); ++index)
    if (Holds(layout->itemAt(index), control)) return true;
  return false;
}

// A caption; a data-aware label shows data, not a caption.
QLabel* LabelOf(QLayoutItem* item) {
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  return label && !label->property(kShowsDataProperty).toBool() ? label : nullptr;
}

// The label left of the item of `layout` (or of a layout inside it) that
// holds `control`.
QLabel* LabelBeside(QLayout* layout, const QWidget& control) {
  for (int index = 0; index < layout->count(); ++index) {
    QLayoutItem* item = layout->itemAt(index);
    if (!Holds(item, control)) continue;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      // An item's position is its top left cell, so the label must reach into that row even when
      // the control spans several.
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(index, &row, &column, &rows, &columns);
      if (QLabel* label = column > 0 ? LabelOf(grid->itemAtPosition(row, column - 1)) : nullptr) return label;
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
      int row = 0;
      QFormLayout::ItemRole role{};
      form->getItemPosition(index, &row, &role);
      if (QLabel* label = role == QFormLayout::FieldRole ? LabelOf(form->itemAt(row, QFormLayout::LabelRole)) : nullptr)
        return label;
    }
    // Reached when this level has no label: a control in a layout inside a grid cell gets the
    // cell's left neighbour first, then whatever a grid or form within that cell offers.
    return item->layout() ? LabelBeside(item->layout(), control) : nullptr;
  }
  return nullptr;
}

}  // namespace

QString ControlLabel(const QWidget& control) {
  const QWidget* parent = control.parentWidget();
  if (!parent) return {};
  const QLabel* label = nullptr;
  // Where several labels name the control as their buddy, the last one found wins.
  for (const QLabel* candidate : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (candidate->buddy() == &control) label = candidate;
  if (!label && parent->layout()) label = LabelBeside(parent->layout(), control);
  if (!label) return {};
  QString text = label->text().trimmed();
  // Drops an '&' that no other follows: "&Name:" becomes "Name:", and "R&&D" becomes "R&D".
  text.remove(QRegularExpression("&(?!&)"));
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

void LabelField(dataset::DataSet& dataSet, const QString& fieldName, const QWidget& control) {
  dataSet.KnowLabel(fieldName.toStdString(), ControlLabel(control).toStdString());
}

}  // namespace duvka::ui
