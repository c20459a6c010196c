#include "exportorder/ArquivosEscolhidos.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace duvka::exportorder {

bool ExtensaoImagemValida(const QString& arquivo) {
  return arquivo.contains('.') &&
         QStringList{".bmp", ".jpg", ".BMP", ".JPG"}.contains(arquivo.mid(arquivo.lastIndexOf('.')));
}

sql::Bytes LeArquivo(const QString& arquivo) {
  QFile file(arquivo);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("Não foi possível ler o arquivo " + arquivo.toStdString());
  const QByteArray bytes = file.readAll();
  return sql::Bytes(bytes.begin(), bytes.end());
}

}  // namespace duvka::exportorder
