#pragma once
// The entries of a zip package (the container of .odt and .docx files), read
// whole and written back in the same order with the same compression and dates.
#include <QByteArray>
#include <QList>
#include <QString>

namespace duvka::office {

struct ZipPart {
  QString name;
  QByteArray data;
  bool stored = false;    // kept uncompressed (ODF's "mimetype" entry must be)
  unsigned long dosDate = 0;
};

// Raises MergeError naming the file when it is no readable zip, or when an
// entry's name passes 1 KiB, an entry unpacks to more than 64 MiB or the
// whole package to more than 256 MiB.
QList<ZipPart> ReadZip(const QString& path);
// Writes the parts to a new file at `path` (replacing any file there).
void WriteZip(const QString& path, const QList<ZipPart>& parts);

}  // namespace duvka::office
