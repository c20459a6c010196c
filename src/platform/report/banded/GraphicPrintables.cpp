/*
 * Turns rules, frame fills and pictures into page items, at most one per PrintContent call, placed
 * in the rectangle handed in. Picture bytes, from LoadData or a pipeline field, are decoded by
 * ReadPicture; LoadFile reads from disk with the type taken from the file's extension.
 */
#include "platform/report/banded/GraphicPrintables.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/report/banded/Report.h"

namespace duvka::report::banded {
namespace {

// File extension first, then the format name handed to Qt. Both sides are upper case, so lookups
// convert to upper case first.
constexpr std::array<std::pair<const char*, const char*>, 6> kPictureTypes{{
    {"BMP", "BMP"},
    {"GIF", "GIF"},
    {"ICO", "ICO"},
    {"JPEG", "JPEG"},
    {"JPG", "JPEG"},
    {"PNG", "PNG"},
}};

// Other names of the picture types.
constexpr std::array<std::pair<const char*, const char*>, 2> kTypeNames{{
    {"BITMAP", "BMP"},
    {"ICON", "ICO"},
}};

// The picture in `bytes`, read as `type` when it is one of ours, else as
// whatever picture the bytes hold.
QImage ReadPicture(const QByteArray& bytes, const QString& type) {
  QString format = type.toUpper();
  for (const auto& [name, same] : kTypeNames)
    if (format == name) format = same;
  // Matches format names, not extensions: a type of "JPG" is not known here and the bytes decide,
  // while "photo.jpg" has already become "JPEG" in PictureTypeForFile.
  const bool known = std::any_of(kPictureTypes.begin(), kPictureTypes.end(),
                                 [&format](const auto& entry) { return format == entry.second; });
  // A null format makes Qt detect the type from the bytes. The temporary Latin-1 array lives until
  // the call returns, so its pointer stays valid.
  return QImage::fromData(bytes, known ? format.toLatin1().constData() : nullptr);
}

}  // namespace

void Rule::PrintContent(const PrintContext&, const QRectF& placed, Page& page) const {
  const QPointF end = orientation == Qt::Horizontal ? placed.topRight() : placed.bottomLeft();
  page.items.push_back(LineItem{QLineF(placed.topLeft(), end), thicknessMm, style, color});
}

void Frame::PrintContent(const PrintContext&, const QRectF& placed, Page& page) const {
  if (fill.isValid()) page.items.emplace_back(std::in_place_type<FillItem>, placed, fill);
}

QString Image::PictureTypeForFile(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix().toUpper();
  for (const auto& [suffix, type] : kPictureTypes)
    if (extension == suffix) return type;
  return {};
}

bool Image::LoadFile(const QString& path) {
  pictureType = PictureTypeForFile(path);
  // An extension outside the table gives an empty format, which lets the reader detect the type.
  QImageReader reader(path, pictureType.toLatin1());
  picture = reader.read();
  return !picture.isNull();
}

bool Image::LoadData(const QByteArray& bytes, const QString& type) {
  pictureType = type;
  picture = ReadPicture(bytes, type);
  return !picture.isNull();
}

void Image::PrintContent(const PrintContext& context, const QRectF& placed, Page& page) const {
  QImage shown = picture;
  // A named pipeline replaces the held picture altogether: when its field holds no readable
  // picture, nothing is printed.
  if (!pipeline.isEmpty()) {
    const QByteArray bytes = context.report.PipelineCursor(pipeline).Value(field).toByteArray();
    shown = ReadPicture(bytes, pictureType);
  }
  if (!shown.isNull()) page.items.push_back(ImageItem{placed, shown, fit});
}

}  // namespace duvka::report::banded
