#include "platform/ui/grid/ViewColumn.h"

#include <QFontMetrics>
#include <QApplication>
#include <algorithm>

#include "platform/dataset/DataSet.h"
#include "platform/ui/grid/GridView.h"

namespace duvka::ui {

ViewColumn::ViewColumn(GridView* view, const QString& name, const QString& fieldName, const QString& caption)
    : QObject(view), view_(view), fieldName_(fieldName), caption_(caption) {
  setObjectName(name);
}

QString ViewColumn::Caption() const {
  if (!caption_.isEmpty()) return caption_;
  const dataset::DataSet* dataSet = view_->DataSet();
  const dataset::Field* field = dataSet && dataSet->Active() ? dataSet->FindField(fieldName_.toStdString()) : nullptr;
  return field ? QString::fromStdString(field->DisplayLabel()) : fieldName_;
}

void ViewColumn::SetCaption(const QString& caption) {
  caption_ = caption;
  view_->Changed();
}

void ViewColumn::SetVisible(bool visible) {
  visible_ = visible;
  view_->Changed();
}

void ViewColumn::SetWidth(int width) {
  width_ = width;
  view_->Changed();
}

void ViewColumn::ApplyBestFit() {
  const QFontMetrics metrics(QApplication::font());
  int widest = metrics.horizontalAdvance(Caption()) + 24;
  for (int index = 0; index < view_->RecordCount(); ++index)
    widest = std::max(widest, metrics.horizontalAdvance(view_->DisplayText(view_->Record(index), this)) + 12);
  SetWidth(widest);
}

void ViewColumn::SetEditing(bool editing) {
  editing_ = editing;
  view_->Changed();
}

void ViewColumn::SetContentStyle(const GridStyle* style) {
  contentStyle_ = style;
  view_->Changed();
}

void ViewColumn::SetGroupIndex(int index) {
  groupIndex_ = index;
  view_->Changed();
}

void ViewColumn::PropertiesChanged() { view_->Changed(); }

}  // namespace duvka::ui
