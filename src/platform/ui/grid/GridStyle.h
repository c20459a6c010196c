#pragma once
// A content style of the grids' style repository (`cxStyle15`, `cxStyle21`):
// the colour a column's cells are painted with. Columns point at a style, so
// switching a column from one style to another repaints it.
#include <QColor>
#include <QObject>

namespace duvka::ui {

class GridStyle : public QObject {
  Q_OBJECT

 public:
  GridStyle(QObject* owner, const QString& name, const QColor& color);
  // The suite's colours are Windows values, 0x00BBGGRR (16768991, 13619151).
  static QColor FromWindowsColor(unsigned value);

  QColor Color;
};

}  // namespace duvka::ui
