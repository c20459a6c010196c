/*
 * Picks a merge routine by file extension, loads the whole document, lets ReplaceMarks fill it
 * with the view and escaping of that format, and puts the result in place of the old file. Text
 * and RTF are handled as one string, while packages are unpacked, have their text parts filled one
 * by one, and are zipped again.
 */
#include "platform/office/MergeDocument.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "platform/office/MarkReplace.h"
#include "platform/office/ZipParts.h"

namespace duvka::office {
namespace {

[[noreturn]] void Fail(const QString& path, const QString& what) {
  throw MergeError(("O documento " + path + " " + what).toStdString());
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail(path, "não pôde ser lido: " + file.errorString());
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  // The bytes go to a temporary file that commit renames over the target. A short write skips
  // commit, so the old content remains.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    Fail(path, "não pôde ser gravado: " + file.errorString());
}

// A text model in UTF-8 (its byte-order mark kept) or, when it is not, in Latin-1.
void MergeText(const QString& path, const QList<MergeField>& fields) {
  QByteArray bytes = ReadAll(path);
  const QByteArray bom = bytes.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  bytes.remove(0, bom.size());
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  const bool isUtf8 = !utf8.hasError();
  // One invalid sequence decides for the whole file: a lone 0xE9 before a space is not UTF-8.
  // Latin-1 maps each byte to one character, so untouched text returns byte for byte.
  if (!isUtf8) text = QString::fromLatin1(bytes);
  ReplaceMarks(text, PlainTextView, [](const QString& value) { return value; }, fields);
  WriteAll(path, bom + (isUtf8 ? text.toUtf8() : text.toLatin1()));
}

void MergeRtf(const QString& path, const QList<MergeField>& fields) {
  // Latin-1 carries each byte through unchanged, and EscapeRtf adds ASCII only.
  QString rtf = QString::fromLatin1(ReadAll(path));
  ReplaceMarks(rtf, RtfTextView, EscapeRtf, fields);
  WriteAll(path, rtf.toLatin1());
}

// The XML parts whose text the document shows, and the escaping of its values.
struct Package {
  QRegularExpression textParts;
  Escape escape;
};

void MergePackage(const QString& path, const Package& package, const QList<MergeField>& fields) {
  QList<ZipPart> parts = ReadZip(path);
  for (ZipPart& part : parts) {
    if (!package.textParts.match(part.name).hasMatch()) continue;
    QString xml = QString::fromUtf8(part.data);
    ReplaceMarks(xml, XmlTextView, package.escape, fields);
    part.data = xml.toUtf8();
  }
  // Created in the document's own folder because rename cannot cross file systems.
  QTemporaryFile merged(QFileInfo(path).absolutePath() + "/.merge-XXXXXX");
  if (!merged.open()) Fail(path, "não pôde ser gravado: " + merged.errorString());
  WriteZip(merged.fileName(), parts);
  if (std::rename(QFile::encodeName(merged.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
    Fail(path, "não pôde ser substituído.");
  // Until this point an exception makes the destructor delete the temporary file; after the rename
  // there is nothing left to delete under that name.
  merged.setAutoRemove(false);
}

}  // namespace

void MergeDocument(const QString& path, const QList<MergeField>& fields) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "txt") return MergeText(path, fields);
  if (suffix == "rtf") return MergeRtf(path, fields);
  if (suffix == "odt")
    return MergePackage(path, {QRegularExpression("^(content|styles)\\.xml$"), EscapeOdf}, fields);
  if (suffix == "docx")
    return MergePackage(
        path, {QRegularExpression("^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"), EscapeWordprocessing},
        fields);
  Fail(path, "não é de um formato que se possa preencher (.odt, .docx, .rtf, .txt).");
}

}  // namespace duvka::office
