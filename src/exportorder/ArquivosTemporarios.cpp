#include "exportorder/ArquivosTemporarios.h"

#include <stdexcept>

#include "platform/files/PrivateFolder.h"

namespace duvka::exportorder {

QString PastaTemporaria() { return files::PrivateTempFolder(); }

QString NomeArquivoSeguro(const std::string& nome) {
  const QString arquivo = QString::fromStdString(nome).trimmed();
  if (arquivo.isEmpty() || arquivo.contains('/') || arquivo.contains('\\') || arquivo.contains(".."))
    throw std::runtime_error("Nome de arquivo inválido: \"" + nome + "\"");
  return arquivo;
}

QString CaminhoTemporario(const std::string& nome, const QString& pasta) {
  const QString arquivo = NomeArquivoSeguro(nome);
  return (pasta.isEmpty() ? PastaTemporaria() : pasta) + arquivo;
}

}  // namespace duvka::exportorder
