#include "exportorder/ArquivosTemporarios.h"

#include <QFile>
#include <stdexcept>

#include "platform/files/PrivateFolder.h"
#include "platform/report/banded/DesktopOpener.h"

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

void GravaArquivo(const QString& caminho, const sql::Bytes& conteudo) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      arquivo.write(reinterpret_cast<const char*>(conteudo.data()), static_cast<qint64>(conteudo.size())) !=
          static_cast<qint64>(conteudo.size()))
    throw std::runtime_error("Não foi possível gravar o arquivo " + caminho.toStdString() + ": " +
                             arquivo.errorString().toStdString());
}

void AbreArquivoTemporario(const std::string& nome, const sql::Bytes& conteudo, const QString& pasta) {
  const QString caminho = CaminhoTemporario(nome, pasta);
  GravaArquivo(caminho, conteudo);
  report::banded::DesktopOpener::Open(caminho);
}

}  // namespace duvka::exportorder
