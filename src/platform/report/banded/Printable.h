#pragma once
// Something placed on a band: a box in millimetres from the band's top-left
// corner, a name by which code finds it, visibility and optional frame edges.
// A printable may be placed below another of its band (`shiftBelow`, by
// name): it then keeps the designed gap under that one's printed bottom, and
// takes its place when that one is hidden or prints nothing.
#include <QDateTime>
#include <QRectF>
#include <QString>

#include "platform/report/banded/PageContent.h"

namespace duvka::report::banded {

class Report;

// What a printable may read while it prints.
struct PrintContext {
  const Report& report;
  QDateTime printedAt;
};

struct FrameEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  double widthMm = 0.2;
  QColor color = Qt::black;

  bool Any() const { return left || top || right || bottom; }
  static FrameEdges All() { return {true, true, true, true}; }
};

class Printable {
 public:
  explicit Printable(QString name = {}) : name(std::move(name)) {}
  virtual ~Printable() = default;
  Printable(const Printable&) = delete;
  Printable& operator=(const Printable&) = delete;

  // The kind's name in report templates ("label", "memo", ...).
  virtual QString TypeName() const = 0;
  // The height the printable takes when printed (more than its box when its
  // content stretches it).
  virtual double PrintHeight(const PrintContext&) const { return box.height(); }
  // Adds the printable, placed with its band at `bandOrigin` and its top at
  // `top` in the band, to `page`.
  void Print(const PrintContext& context, QPointF bandOrigin, double top, Page& page) const;
  // A printable held inside this one (a region's or a sub-report's); null when none.
  virtual Printable* FindInside(const QString&) const { return nullptr; }

  QString name;
  QRectF box;
  bool visible = true;
  FrameEdges frame;
  int tag = 0;  // free for the code of the report that holds it
  QString shiftBelow;

 protected:
  virtual void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const = 0;
};

}  // namespace duvka::report::banded
