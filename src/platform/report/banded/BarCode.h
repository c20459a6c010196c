#pragma once
// A bar code drawn as vector bars: module widths, bar and space in turn from
// a bar, spread over the printable's box and as tall as it.
#include <QString>
#include <vector>

#include "platform/report/banded/Printable.h"

namespace duvka::report::banded {

class BarCode : public Printable {
 public:
  explicit BarCode(QString name = {}) : Printable(std::move(name)) {}
  QString TypeName() const override { return "barcode"; }

  std::vector<int> modules;
  QColor color = Qt::black;

 protected:
  void PrintContent(const PrintContext&, const QRectF& placed, Page& page) const override;
};

// Interleaved 2 of 5: the module widths of `digits` (an even count), with
// its start and stop patterns, narrow elements 1 module and wide ones
// `wide` modules. A ReportError for an odd count or a character that is no digit.
std::vector<int> Interleaved2of5(const QString& digits, int wide = 3);

}  // namespace duvka::report::banded
