#include "platform/office/ZipParts.h"

#include <unzip.h>
#include <zip.h>

#include <QFile>
#include <memory>

#include "platform/office/MergeDocument.h"

namespace duvka::office {
namespace {

[[noreturn]] void Fail(const QString& path, const char* what) {
  throw MergeError("O documento " + path.toStdString() + " " + what);
}

struct UnzipClose {
  void operator()(void* file) const { unzClose(file); }
};
struct ZipClose {
  void operator()(void* file) const { zipClose(file, nullptr); }
};

ZipPart ReadCurrent(unzFile file, const QString& path) {
  unz_file_info64 info{};
  char name[1024];
  if (unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > (1u << 30))
    Fail(path, "tem uma entrada ilegível.");
  ZipPart part;
  part.name = QString::fromUtf8(name);
  part.stored = info.compression_method == 0;
  part.dosDate = info.dosDate;
  part.data.resize(static_cast<qsizetype>(info.uncompressed_size));
  if (unzOpenCurrentFile(file) != UNZ_OK) Fail(path, "tem uma entrada ilegível.");
  const int read = part.data.isEmpty() ? 0 : unzReadCurrentFile(file, part.data.data(), static_cast<unsigned>(part.data.size()));
  const int closed = unzCloseCurrentFile(file);  // checks the CRC
  if (read != part.data.size() || closed != UNZ_OK) Fail(path, "tem uma entrada corrompida.");
  return part;
}

}  // namespace

QList<ZipPart> ReadZip(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  std::unique_ptr<void, UnzipClose> file(unzOpen64(local.constData()));
  if (!file) Fail(path, "não pôde ser aberto como pacote zip.");
  QList<ZipPart> parts;
  for (int rc = unzGoToFirstFile(file.get()); rc == UNZ_OK; rc = unzGoToNextFile(file.get()))
    parts.append(ReadCurrent(file.get(), path));
  return parts;
}

void WriteZip(const QString& path, const QList<ZipPart>& parts) {
  const QByteArray local = QFile::encodeName(path);
  std::unique_ptr<void, ZipClose> file(zipOpen64(local.constData(), APPEND_STATUS_CREATE));
  if (!file) Fail(path, "não pôde ser criado.");
  for (const ZipPart& part : parts) {
    zip_fileinfo info{};
    info.dosDate = part.dosDate;
    const QByteArray name = part.name.toUtf8();
    const int method = part.stored ? 0 : Z_DEFLATED;
    const bool large = part.data.size() >= 0xffffffffLL;
    if (zipOpenNewFileInZip64(file.get(), name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              Z_DEFAULT_COMPRESSION, large ? 1 : 0) != ZIP_OK ||
        zipWriteInFileInZip(file.get(), part.data.constData(), static_cast<unsigned>(part.data.size())) != ZIP_OK ||
        zipCloseFileInZip(file.get()) != ZIP_OK)
      Fail(path, "não pôde ser gravado.");
  }
  if (zipClose(file.release(), nullptr) != ZIP_OK) Fail(path, "não pôde ser gravado.");
}

}  // namespace duvka::office
