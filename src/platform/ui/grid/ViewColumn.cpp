/*
 * Holds one column's settings and tells its host after each change made through a setter, so the
 * view can show it. The dataset and the shown texts are asked of the host when needed, not kept.
 */
#include "platform/ui/grid/ViewColumn.h"

#include <QFontMetrics>
#include <QApplication>
#include <algorithm>

#include "platform/dataset/DataSet.h"

namespace duvka::ui {

ViewColumn::ViewColumn(QObject* view, Host* host, const QString& name, const QString& fieldName,
                       const QString& caption)
    : QObject(view), host_(host), fieldName_(fieldName), caption_(caption) {
  setObjectName(name);
  // This already calls the host, so its DataSet() must work while the view is still creating
  // columns.
  TellCaption();
}

void ViewColumn::TellCaption() const {
  if (dataset::DataSet* dataSet = host_->DataSet(); dataSet && !fieldName_.isEmpty())
    dataSet->KnowCaption(fieldName_.toStdString(), caption_.toStdString());
}

QString ViewColumn::Caption() const {
  if (!caption_.isEmpty()) return caption_;
  const dataset::DataSet* dataSet = host_->DataSet();
  // Fields are looked up only in an active dataset; until then the field name serves as the title.
  const dataset::Field* field = dataSet && dataSet->Active() ? dataSet->FindField(fieldName_.toStdString()) : nullptr;
  return field ? QString::fromStdString(field->DisplayLabel()) : fieldName_;
}

void ViewColumn::SetCaption(const QString& caption) {
  caption_ = caption;
  TellCaption();
  host_->Changed();
}

void ViewColumn::SetVisible(bool visible) {
  visible_ = visible;
  host_->Changed();
}

void ViewColumn::SetWidth(int width) {
  width_ = width;
  host_->Changed();
}

void ViewColumn::ApplyBestFit() {
  const QFontMetrics metrics(QApplication::font());
  // A title 60 wide and a longest text of 80 give max(84, 92) = 92.
  int widest = metrics.horizontalAdvance(Caption()) + 24;
  for (const QString& text : host_->ShownTexts(this))
    widest = std::max(widest, metrics.horizontalAdvance(text) + 12);
  SetWidth(widest);
}

void ViewColumn::SetEditing(bool editing) {
  editing_ = editing;
  host_->Changed();
}

void ViewColumn::SetContentStyle(const GridStyle* style) {
  contentStyle_ = style;
  host_->Changed();
}

void ViewColumn::SetGroupIndex(int index) {
  groupIndex_ = index;
  host_->Changed();
}

void ViewColumn::PropertiesChanged() { host_->Changed(); }

}  // namespace duvka::ui
