/*
 * Reads translated texts from a file into one process-wide table and looks them up by name. Load
 * decodes the whole file, gathers one table per section and makes the chosen one active only at
 * the end, so a file that raises an error leaves the earlier texts in place. Text falls back to
 * the caller's own wording for a name the active table lacks.
 */
#include "platform/ui/application/SuiteTexts.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <stdexcept>
#include <vector>

namespace duvka::ui {
namespace {

QHash<QString, QString>& Active() {
  static QHash<QString, QString> texts;
  return texts;
}

// Translation files come from Windows editors: UTF-8 when they decode as
// such, else the Latin-1 code page.
QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  // trimmed() would keep this mark, and a section header on the first line would then not start
  // with '['.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

std::runtime_error Malformed(const std::filesystem::path& path, int line, const char* what) {
  return std::runtime_error("translation file " + path.string() + ", line " + std::to_string(line) + ": " + what);
}

}  // namespace

bool SuiteTexts::Load(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("translation file " + path.string() + " cannot be read");

  std::vector<QHash<QString, QString>> languages;
  const QStringList lines = Decode(file.readAll()).split('\n');
  for (int number = 1; number <= lines.size(); ++number) {
    // Trimming also drops the '\r' of Windows line ends.
    const QString line = lines[number - 1].trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[')) {
      if (!line.endsWith(']')) throw Malformed(path, number, "malformed section header");
      languages.emplace_back();
      continue;
    }
    const auto equals = line.indexOf('=');
    if (equals <= 0) throw Malformed(path, number, "expected name=text");
    if (languages.empty()) throw Malformed(path, number, "text outside a language section");
    // Only the first '=' splits: "a=b=c" gives the name a the text "b=c". A name repeated in a
    // section keeps its last text.
    languages.back().insert(line.left(equals).trimmed(), line.mid(equals + 1));
  }
  if (languages.empty()) throw std::runtime_error("translation file " + path.string() + " holds no language");
  // One section gives index min(1, 0) = 0, three give min(1, 2) = 1.
  Active() = languages[std::min<std::size_t>(1, languages.size() - 1)];
  return true;
}

void SuiteTexts::Reset() { Active().clear(); }

QString SuiteTexts::Text(const char* name, const QString& builtIn) {
  return Active().value(QString::fromLatin1(name), builtIn);
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : executable.parent_path();
}

}  // namespace duvka::ui
