#pragma once
// A prepared report: its pages as lists of things to draw, placed in
// millimetres from the page's top-left corner. Every output paints these.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

#include "platform/report/banded/FontSpec.h"
#include "platform/report/banded/PageSetup.h"

namespace duvka::report::banded {

// Values a report knows only while (or after) it lays out its pages.
enum class SystemVariable { None, Date, Time, DateTime, PageNumber, PageCount, PageOfPages };

struct TextItem {
  QRectF box;
  QString text;
  FontSpec font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  bool wordWrap = false;
  QColor color = Qt::black;
  QColor background;  // invalid: transparent
  // Page numbers and counts are written into `text` once all pages are
  // known: `format` with %1 the page number and %2 the page count.
  SystemVariable pending = SystemVariable::None;
  QString format;
};

struct LineItem {
  QLineF line;
  double widthMm = 0.2;
  Qt::PenStyle style = Qt::SolidLine;
  QColor color = Qt::black;
};

struct FillItem {
  // Made in place in a page's items (clang 14 builds no aggregate from
  // parentheses).
  FillItem(QRectF box, QColor color) : box(box), color(color) {}
  QRectF box;
  QColor color = Qt::black;
};

enum class ImageFit { Stretch, KeepAspect, Natural };

struct ImageItem {
  QRectF box;
  QImage image;
  ImageFit fit = ImageFit::Stretch;
};

using PageItem = std::variant<TextItem, LineItem, FillItem, ImageItem>;

// Moves a placed item by `offset` millimetres.
void Translate(PageItem& item, QPointF offset);

struct Page {
  std::vector<PageItem> items;
  // Page numbering: a run of pages numbered from 1 (a group can start one).
  int numberInRun = 1;
  int pagesInRun = 1;
};

struct Document {
  QString title;
  PageSetup setup;
  std::vector<Page> pages;

  int PageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace duvka::report::banded
