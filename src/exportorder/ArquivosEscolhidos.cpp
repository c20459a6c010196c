#include "exportorder/ArquivosEscolhidos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "exportorder/ArquivosTemporarios.h"
#include "platform/settings/Settings.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kLimiteAnexoSetting = "exportorder.max_attachment_mib";
constexpr qint64 kLimiteMaximoMiB = 1024;

}  // namespace

bool ExtensaoImagemValida(const QString& arquivo) {
  return arquivo.contains('.') &&
         QStringList{".bmp", ".jpg", ".BMP", ".JPG"}.contains(arquivo.mid(arquivo.lastIndexOf('.')));
}

std::string NomeArquivoEscolhido(const QString& arquivo) {
  return NomeArquivoSeguro(QFileInfo(arquivo).fileName().toStdString()).toStdString();
}

qint64 LimiteAnexoMiB() {
  const std::string texto = settings::Settings::Installation().Value(kLimiteAnexoSetting, "20");
  bool numero = false;
  const qint64 limite = QString::fromStdString(texto).trimmed().toLongLong(&numero);
  if (!numero || limite <= 0 || limite > kLimiteMaximoMiB)
    throw std::runtime_error(std::string("O valor \"") + kLimiteAnexoSetting +
                             "\" das configurações deve ser um número inteiro de MiB de 1 a " +
                             std::to_string(kLimiteMaximoMiB) + ".");
  return limite;
}

sql::Bytes LeArquivo(const QString& arquivo) {
  // Opened without waiting (a pipe would wait for a writer for ever) and
  // read only when it is a regular file.
  const int descritor = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat tipo {};
  if (descritor < 0 || ::fstat(descritor, &tipo) != 0 || !S_ISREG(tipo.st_mode)) {
    if (descritor >= 0) ::close(descritor);
    throw std::runtime_error("Não foi possível ler o arquivo " + arquivo.toStdString());
  }
  QFile file;
  if (!file.open(descritor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descritor);
    throw std::runtime_error("Não foi possível ler o arquivo " + arquivo.toStdString());
  }
  const qint64 limiteMiB = LimiteAnexoMiB();
  const qint64 limite = limiteMiB * 1024 * 1024;
  // The size is checked first, and the reading stops past the limit even
  // for a file that has no size (a pipe, a device).
  const QByteArray bytes = file.size() > limite ? QByteArray() : file.read(limite + 1);
  if (file.size() > limite || bytes.size() > limite)
    throw std::runtime_error("O arquivo " + arquivo.toStdString() + " passa do limite de " +
                             std::to_string(limiteMiB) + " MiB dos arquivos anexados.");
  return sql::Bytes(bytes.begin(), bytes.end());
}

}  // namespace duvka::exportorder
