#pragma once
// Printables that draw: rules, frames (shapes) and images.
#include <QByteArray>
#include <QImage>

#include "platform/report/banded/Printable.h"

namespace duvka::report::banded {

// A line along the top of its box (horizontal) or down its left side
// (vertical), over the box's width or height.
class Rule : public Printable {
 public:
  explicit Rule(QString name = {}, Qt::Orientation orientation = Qt::Horizontal)
      : Printable(std::move(name)), orientation(orientation) {}
  QString TypeName() const override { return "rule"; }

  Qt::Orientation orientation;
  double thicknessMm = 0.2;
  Qt::PenStyle style = Qt::SolidLine;
  QColor color = Qt::black;

 protected:
  void PrintContent(const PrintContext&, const QRectF& placed, Page& page) const override;
};

// A rectangle, optionally filled, with the edges its frame names (all four
// unless told otherwise).
class Frame : public Printable {
 public:
  explicit Frame(QString name = {}) : Printable(std::move(name)) { frame = FrameEdges::All(); }
  QString TypeName() const override { return "frame"; }

  QColor fill;  // invalid: not filled

 protected:
  void PrintContent(const PrintContext&, const QRectF& placed, Page& page) const override;
};

// A picture: held by the printable, or read in each row from a field of a
// pipeline holding the file's bytes. `pictureType` names the file type
// ("PNG", "JPEG", "BMP" or "Bitmap", "GIF", "ICO" or "Icon"); any other type, or none, lets the
// bytes tell, so any picture Qt reads shows. Bytes that are no picture of
// the type print nothing.
class Image : public Printable {
 public:
  explicit Image(QString name = {}) : Printable(std::move(name)) {}
  QString TypeName() const override { return "image"; }

  // The picture type that a file name's extension stands for; empty when
  // the extension names none of them.
  static QString PictureTypeForFile(const QString& fileName);
  // Loads the picture from a file, of the type its extension names; false
  // (and an empty picture) when it cannot be read.
  bool LoadFile(const QString& path);
  // Loads the picture from a file's bytes; false when they are no picture.
  bool LoadData(const QByteArray& bytes, const QString& type = {});

  QImage picture;
  QString pictureType;
  ImageFit fit = ImageFit::Stretch;
  QString pipeline;
  QString field;

 protected:
  void PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const override;
};

}  // namespace duvka::report::banded
