/*
 * Names the PDF of a slip and writes it to a new file in a folder private to the user. ExportarPDF
 * checks the folder first, then reserves a free name by creating an empty file, and has the report
 * written to that path, removing the file if writing throws.
 */
#include "bankslip/layouts/ArquivoPDF.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "bankslip/Erros.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/report/banded/Outputs.h"

namespace duvka::bankslip {
namespace {

QString SoLetrasEDigitos(const std::string& texto) {
  QString limpo;
  for (const QChar c : QString::fromStdString(texto))
    if (c.isLetter() || c.isDigit() || c == '-' || c == '_') limpo += c;
  return limpo;
}

QString SoDigitos(const std::string& texto) {
  QString digitos;
  for (const char c : texto)
    if (c >= '0' && c <= '9') digitos += c;
  return digitos;
}

// Creates `caminho` for this user alone; false when the name is taken.
bool CriarSoParaODono(const QString& caminho) {
  // O_EXCL makes the test for a taken name and the creation a single step, so two programs cannot
  // both get the same name.
  const int descritor =
      ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (descritor >= 0) {
    ::close(descritor);
    return true;
  }
  if (errno == EEXIST) return false;
  throw ErroBoleto(Formatar("Não foi possível criar o arquivo %s", {caminho.toStdString()}));
}

QString ReservarArquivo(const QString& pasta, const QString& nome) {
  // Drops the last 4 characters unread, so the name must end in ".pdf". A taken Tit1.pdf leads to
  // Tit1_2.pdf, then Tit1_3.pdf.
  const QString base = pasta + '/' + nome.chopped(4);
  QString caminho = base + ".pdf";
  for (int numero = 2; !CriarSoParaODono(caminho); ++numero)
    caminho = base + '_' + QString::number(numero) + ".pdf";
  return caminho;
}

}  // namespace

QString NomeArquivoPDF(const TbsTitulo& titulo) {
  return "Tit" + SoLetrasEDigitos(titulo.NossoNumero + titulo.NumeroDocumento) +
         SoDigitos(dataset::FormatDateTime("ddddd tt", dataset::Now())) + ".pdf";
}

QString PastaTemporariaDoUsuario() {
  const uid_t usuario = ::getuid();
  const QString pasta = QDir::tempPath() + "/duvka-" + QString::number(usuario);
  const QByteArray local = QFile::encodeName(pasta);
  if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
    throw ErroBoleto(Formatar("Não foi possível criar a pasta %s", {pasta.toStdString()}));
  struct stat estado {};
  // An existing folder passes mkdir above, so it is checked here. lstat does not follow a link,
  // which therefore fails the directory test.
  if (::lstat(local.constData(), &estado) != 0 || !S_ISDIR(estado.st_mode) || estado.st_uid != usuario ||
      (estado.st_mode & 077) != 0)
    throw ErroBoleto(Formatar("A pasta %s não é uma pasta reservada ao usuário", {pasta.toStdString()}));
  return pasta;
}

QString ExportarPDF(const report::banded::Document& documento, const QString& nome) {
  const QString caminho = ReservarArquivo(PastaTemporariaDoUsuario(), nome);
  try {
    report::banded::WritePdf(documento, caminho);
  } catch (...) {
    QFile::remove(caminho);
    throw;
  }
  return caminho;
}

}  // namespace duvka::bankslip
