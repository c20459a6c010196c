/*
 * Turns a file name and its bytes into a private file and, when asked, opens it on the desktop. A
 * name goes through NomeArquivoSeguro before it is joined to a folder, so the joined path cannot
 * leave that folder. Opening checks the name, asks the user, makes the folder, writes and opens,
 * in that order: a refused name or a "Não" ends it before anything is written.
 */
#include "exportorder/ArquivosTemporarios.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

#include "platform/files/FileName.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

QString PastaTemporaria() { return files::PrivateTempFolder(); }

QString NomeArquivoSeguro(const std::string& nome) {
  const QString lido = QString::fromStdString(nome);
  const QString arquivo = lido.trimmed();
  // Both forms are tested because trimming can change the answer: "a.pdf" followed by a line break
  // is refused only as read, and blanks alone become the refused empty name only once trimmed.
  if (!files::IsPlainFileName(lido) || !files::IsPlainFileName(arquivo))
    throw std::runtime_error("Nome de arquivo inválido: \"" + nome + "\"");
  return arquivo;
}

QString CaminhoTemporario(const std::string& nome, const QString& pasta) {
  const QString arquivo = NomeArquivoSeguro(nome);
  // Joined without a separator, so a `pasta` given by the caller must end with '/'.
  return (pasta.isEmpty() ? PastaTemporaria() : pasta) + arquivo;
}

void GravaArquivo(const QString& caminho, const sql::Bytes& conteudo) {
  files::WritePrivateFile(caminho, QByteArray(reinterpret_cast<const char*>(conteudo.data()),
                                              static_cast<qsizetype>(conteudo.size())));
}

bool AbreSemPerguntar(const QString& arquivo) {
  static const QStringList kDocumentosEImagens = {
      "pdf", "txt", "csv", "rtf", "doc", "docx", "odt", "xls", "xlsx", "ods", "ppt", "pptx", "odp",
      "jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff", "prn"};
  // Only the text after the last dot counts: "nota.pdf.exe" gives "exe" and is asked about, as is
  // a name without a dot.
  return kDocumentosEImagens.contains(QFileInfo(arquivo).suffix().toLower());
}

bool ConfirmaAbertura(const QString& arquivo) {
  if (AbreSemPerguntar(arquivo)) return true;
  ui::ShownMessage pergunta;
  pergunta.caption = ui::TypeCaption(ui::mtConfirmation);
  pergunta.text = "O arquivo \"" + QFileInfo(arquivo).fileName() +
                  "\" não é um documento nem uma imagem e pode ser um programa. Deseja abri-lo mesmo assim?";
  pergunta.type = ui::mtConfirmation;
  pergunta.buttons = {ui::mbYes, ui::mbNo};
  pergunta.defaultButton = ui::mbNo;
  return ui::ShowMessage(pergunta) == ui::mrYes;
}

void AbreArquivoTemporario(const std::string& nome, const sql::Bytes& conteudo, const QString& pasta) {
  const QString arquivo = NomeArquivoSeguro(nome);
  if (!ConfirmaAbertura(arquivo)) return;
  const QString caminho = files::NewDocumentFolder(pasta.isEmpty() ? PastaTemporaria() : pasta) + arquivo;
  GravaArquivo(caminho, conteudo);
  report::banded::DesktopOpener::Open(caminho);
}

}  // namespace duvka::exportorder
