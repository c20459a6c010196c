#include "platform/files/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <stdexcept>

namespace duvka::files {

QString PrivateFolder(const QString& path) {
  // Without a trailing '/', so that a link in its place is seen as a link.
  QString folder = path;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  const QByteArray local = QFile::encodeName(folder);
  if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("Não foi possível criar a pasta " + path.toStdString());
  struct stat status {};
  if (::lstat(local.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 077) != 0)
    throw std::runtime_error("A pasta " + path.toStdString() + " não é uma pasta reservada ao usuário");
  return path;
}

QString PrivateTempFolder() {
  return PrivateFolder(QDir::tempPath() + "/duvka-" + QString::number(::getuid()) + "/");
}

}  // namespace duvka::files
