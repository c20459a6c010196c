#pragma once
// Something placed on a band: a box in millimetres from the band's top-left
// corner, a name by which code finds it, visibility and optional frame edges.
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
  // Adds the printable, placed with its band at `bandOrigin`, to `page`.
  void Print(const PrintContext& context, QPointF bandOrigin, Page& page) const;

  QString name;
  QRectF box;
  bool visible = true;
  FrameEdges frame;
  int tag = 0;  // free for the code of the report that holds it

 protected:
  virtual void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const = 0;
};

}  // namespace duvka::report::banded
