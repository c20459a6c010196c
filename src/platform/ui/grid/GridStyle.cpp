/*
 * Keeps a named cell colour as a QObject and unpacks Windows colours, whose lowest byte is red.
 */
#include "platform/ui/grid/GridStyle.h"

namespace duvka::ui {

GridStyle::GridStyle(QObject* owner, const QString& name, const QColor& color) : QObject(owner), Color(color) {
  setObjectName(name);
}

QColor GridStyle::FromWindowsColor(unsigned value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace duvka::ui
