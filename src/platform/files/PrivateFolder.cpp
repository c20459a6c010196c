/*
 * Makes folders and files that the current user alone can enter or read, and removes them again at
 * the end. A caller typically takes PrivateTempFolder, makes a document folder in it and writes a
 * file there. Two process-wide lists record what was made; RemoveWrittenFiles empties them. The
 * lists have no lock, so calls from several threads need one outside.
 */
#include "platform/files/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <stdexcept>
#include <utility>

namespace duvka::files {
namespace {

// What this process wrote, in the order written. Never destroyed: the
// library's unload step may run at process exit after the statics are gone.
QStringList& WrittenFiles() {
  static QStringList& files = *new QStringList;
  return files;
}
QStringList& MadeFolders() {
  static QStringList& folders = *new QStringList;
  return folders;
}

// Writing the same file twice leaves one entry, at its first place in the order.
void Remember(QStringList& list, const QString& path) {
  if (!list.contains(path)) list.append(path);
}

// Stops at one character so that "/" itself survives; "/tmp/x//" becomes "/tmp/x".
QString WithoutTrailingSlash(const QString& path) {
  QString folder = path;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder;
}

// lstat looks at a link itself, which then fails the folder test. The mask refuses any access for
// group or others: 0750 leaves 050 and fails.
bool IsOwnersAlone(const QByteArray& local) {
  struct stat status {};
  return ::lstat(local.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & 077) == 0;
}

// Why a file could not be written, as the user reads it.
std::string Reason(int error) {
  switch (error) {
    case ENAMETOOLONG: return "o nome é longo demais";
    case ENOSPC:
    case EDQUOT: return "não há espaço no disco";
    case EACCES:
    case EPERM:
    case EROFS: return "a gravação não é permitida";
    case ELOOP: return "há um atalho no lugar do arquivo";
    case EISDIR: return "há uma pasta com esse nome";
    case ENOENT:
    case ENOTDIR: return "a pasta não existe";
    default: return "erro " + std::to_string(error) + " do sistema";
  }
}

// The file is named, never the private folder it was to go in.
[[noreturn]] void CannotWrite(const QString& path, int error) {
  throw std::runtime_error("Não foi possível gravar o arquivo \"" + QFileInfo(path).fileName().toStdString() +
                           "\": " + Reason(error) + ".");
}

}  // namespace

QString PrivateFolder(const QString& path) {
  // Without a trailing '/', so that a link in its place is seen as a link.
  const QString folder = WithoutTrailingSlash(path);
  const QByteArray local = QFile::encodeName(folder);
  // Creating first and judging EEXIST afterwards leaves no gap between a check and the creation. A
  // folder that was already there is not remembered, so cleanup leaves it in place.
  if (::mkdir(local.constData(), 0700) == 0)
    Remember(MadeFolders(), folder);
  else if (errno != EEXIST)
    throw std::runtime_error("Não foi possível criar a pasta " + path.toStdString());
  if (!IsOwnersAlone(local))
    throw std::runtime_error("A pasta " + path.toStdString() + " não é uma pasta reservada ao usuário");
  // Returned as it was passed, so a trailing '/' is kept for callers that append a name.
  return path;
}

QString PrivateTempFolder() {
  const QString runtime = WithoutTrailingSlash(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
  // An unset variable gives an empty path, which fails the '/' test as a relative one does. The
  // fallback puts the user id in the name so that users do not compete for one folder.
  if (runtime.startsWith('/') && IsOwnersAlone(QFile::encodeName(runtime))) return PrivateFolder(runtime + "/duvka/");
  return PrivateFolder(QDir::tempPath() + "/duvka-" + QString::number(::getuid()) + "/");
}

QString NewDocumentFolder(const QString& folder) {
  // mkdtemp replaces the X's in this buffer, so it must be writable, and the final name is read
  // back from it. The new folder has mode 0700.
  QByteArray pattern = QFile::encodeName(WithoutTrailingSlash(folder) + "/doc-XXXXXX");
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("Não foi possível criar uma pasta em " + folder.toStdString());
  const QString made = QFile::decodeName(pattern);
  Remember(MadeFolders(), made);
  return made + '/';
}

void WritePrivateFile(const QString& path, const QByteArray& bytes) {
  // O_NOFOLLOW refuses a link in the last part of the path; folders before it are still resolved
  // through links.
  const int descriptor =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) CannotWrite(path, errno);
  // Listed as soon as it is open, so a file whose writing fails halfway is also removed at
  // cleanup.
  Remember(WrittenFiles(), path);
  // The mode given to open applies to a new file alone. An existing one is narrowed here, before
  // the first byte goes in.
  int error = ::fchmod(descriptor, 0600) == 0 ? 0 : errno;
  for (qsizetype done = 0; error == 0 && done < bytes.size();) {
    // A write may take part of the data: after 10 of 30 bytes, the next turn asks for the other
    // 20. An interrupted call is repeated from the same place.
    const ssize_t written = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written > 0)
      done += written;
    else if (written == 0)
      error = EIO;
    else if (errno != EINTR)
      error = errno;
  }
  // Some file systems report a failed write at close. An earlier error keeps precedence, being the
  // cause.
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) CannotWrite(path, error);
}

void CreatePrivateFile(const QString& path) { WritePrivateFile(path, QByteArray()); }

void RemoveWrittenFiles() {
  // Swapping in an empty list makes a second call find nothing. Files go before folders because
  // rmdir takes empty folders alone.
  for (const QString& file : std::exchange(WrittenFiles(), {})) ::unlink(QFile::encodeName(file).constData());
  const QStringList folders = std::exchange(MadeFolders(), {});
  // Backwards, so a document folder goes before the folder it was made in. A folder that still
  // holds something stays, as rmdir fails on it.
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    ::rmdir(QFile::encodeName(*folder).constData());
}

}  // namespace duvka::files
