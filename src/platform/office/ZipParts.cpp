/*
 * Loads a zip package into memory entry by entry and writes such a list back as a new package.
 * ReadZip hands each entry to ReadCurrent, which checks the declared sizes before allocating and
 * adds them to a running total for the package. Both directions hold the archive in a unique_ptr,
 * so it is closed when Fail throws.
 */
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

// Limits of what a model may unpack to: a name longer than any a word
// processor writes, or more bytes than a letter or an invoice can hold, make
// the model unreadable rather than exhaust the screen's memory.
constexpr uLong kMaxNameBytes = 1024;
constexpr ZPOS64_T kMaxEntryBytes = 64u << 20;
constexpr ZPOS64_T kMaxPackageBytes = 256u << 20;

ZipPart ReadCurrent(unzFile file, const QString& path, ZPOS64_T& unpacked) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    Fail(path, "tem uma entrada ilegível.");
  if (info.size_filename > kMaxNameBytes) Fail(path, "tem uma entrada de nome longo demais.");
  // The subtraction cannot wrap, because this same test keeps the total within the package limit.
  // With 200 MiB unpacked, 56 MiB remain, so a 60 MiB entry fails although it is under the entry
  // limit.
  if (info.uncompressed_size > kMaxEntryBytes || info.uncompressed_size > kMaxPackageBytes - unpacked)
    Fail(path, "é grande demais para ser preenchido.");
  unpacked += info.uncompressed_size;
  // The first query gave the length; the second fills this buffer of exactly that size.
  QByteArray name(static_cast<qsizetype>(info.size_filename), '\0');
  if (unzGetCurrentFileInfo64(file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    Fail(path, "tem uma entrada ilegível.");
  ZipPart part;
  part.name = QString::fromUtf8(name);
  part.stored = info.compression_method == 0;
  part.dosDate = info.dosDate;
  part.data.resize(static_cast<qsizetype>(info.uncompressed_size));
  if (unzOpenCurrentFile(file) != UNZ_OK) Fail(path, "tem uma entrada ilegível.");
  // An empty entry has nothing to read and counts as 0 bytes. The cast fits, as the size is at
  // most 64 MiB here.
  const int read = part.data.isEmpty() ? 0 : unzReadCurrentFile(file, part.data.data(), static_cast<unsigned>(part.data.size()));
  const int closed = unzCloseCurrentFile(file);  // checks the CRC
  // The CRC is compared only once an entry was read to its end, so the byte count has to be
  // checked as well.
  if (read != part.data.size() || closed != UNZ_OK) Fail(path, "tem uma entrada corrompida.");
  return part;
}

}  // namespace

QList<ZipPart> ReadZip(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  std::unique_ptr<void, UnzipClose> file(unzOpen64(local.constData()));
  if (!file) Fail(path, "não pôde ser aberto como pacote zip.");
  QList<ZipPart> parts;
  ZPOS64_T unpacked = 0;
  for (int rc = unzGoToFirstFile(file.get()); rc == UNZ_OK; rc = unzGoToNextFile(file.get()))
    parts.append(ReadCurrent(file.get(), path, unpacked));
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
    // From this size on an entry needs zip64 fields; parts that come from ReadZip stay far below
    // it.
    const bool large = part.data.size() >= 0xffffffffLL;
    if (zipOpenNewFileInZip64(file.get(), name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              Z_DEFAULT_COMPRESSION, large ? 1 : 0) != ZIP_OK ||
        zipWriteInFileInZip(file.get(), part.data.constData(), static_cast<unsigned>(part.data.size())) != ZIP_OK ||
        zipCloseFileInZip(file.get()) != ZIP_OK)
      Fail(path, "não pôde ser gravado.");
  }
  // Closing writes the central directory, so its result decides whether the package is complete.
  // Releasing first keeps the deleter from closing the archive twice.
  if (zipClose(file.release(), nullptr) != ZIP_OK) Fail(path, "não pôde ser gravado.");
}

}  // namespace duvka::office
