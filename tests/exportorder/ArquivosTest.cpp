// What the export order screens share for files: the private temporary
// folder, the guard on file names read from the database, the user's
// preference and the open-file dialog that a test answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/PreferenciasOrdemVenda.h"
#include "forms/print/OpenDialog.h"
#include "platform/files/PrivateFolder.h"
#include "support/TempDir.h"

namespace duvka::exportorder {
namespace {

TEST(ArquivosTemporarios, TheFolderBelongsToTheUserAlone) {
  const QString pasta = PastaTemporaria();
  EXPECT_TRUE(pasta.endsWith('/'));
  struct stat estado {};
  ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &estado), 0);
  EXPECT_TRUE(S_ISDIR(estado.st_mode));
  EXPECT_EQ(estado.st_mode & 0777, 0700u);
  EXPECT_EQ(pasta, PastaTemporaria());

  duvka::test::TempDir dir;
  const QString aberta = QString::fromStdString((dir / "aberta").string());
  QDir().mkpath(aberta);
  QFile::setPermissions(aberta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther);
  EXPECT_THROW(files::PrivateFolder(aberta + "/"), std::runtime_error);
  const QString elo = QString::fromStdString((dir / "elo").string());
  const QString privada = files::PrivateFolder(QString::fromStdString((dir / "privada").string()));
  ASSERT_TRUE(QFile::link(privada, elo));
  EXPECT_THROW(files::PrivateFolder(elo + "/"), std::runtime_error);
}

TEST(ArquivosTemporarios, FileNamesFromTheDatabaseStayInTheFolder) {
  EXPECT_EQ(NomeArquivoSeguro("carta-remessa-banco.docx"), "carta-remessa-banco.docx");
  EXPECT_EQ(CaminhoTemporario("etiqueta.prn", "/tmp/pasta/"), "/tmp/pasta/etiqueta.prn");
  for (const char* nome : {"../../.bashrc", "/etc/passwd", "C:\\WINDOWS\\TEMP\\modelo.doc", "sub/modelo.doc", "..",
                           "", "   "}) {
    try {
      CaminhoTemporario(nome, "/tmp/pasta/");
      ADD_FAILURE() << "accepted " << nome;
    } catch (const std::runtime_error& erro) {
      EXPECT_EQ(std::string(erro.what()), "Nome de arquivo inválido: \"" + std::string(nome) + "\"");
    }
  }
}

TEST(PreferenciasOrdemVenda, TheValueLivesUnderTheOrganisationsKey) {
  QStandardPaths::setTestModeEnabled(true);
  QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").clear();
  EXPECT_EQ(LePreferencia("localizadorPrincipal", "\"INVOICE\""), "\"INVOICE\"");
  GravaPreferencia("localizadorPrincipal", "\"CONTAINER\"");
  EXPECT_EQ(LePreferencia("localizadorPrincipal", "\"INVOICE\""), "\"CONTAINER\"");
  EXPECT_EQ(QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").value("localizadorPrincipal").toString(),
            "\"CONTAINER\"");
  QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").clear();
}

TEST(OpenDialog, ATestAnswersInPlaceOfTheUser) {
  const auto antes = forms::OpenDialog::SetAnswer([](const forms::OpenDialog& dialog) {
    return dialog.Filter.contains("*.jpg") ? QString("/tmp/selo.jpg") : QString();
  });
  forms::OpenDialog imagem(nullptr);
  imagem.Filter = "Imagens (*.jpg)";
  EXPECT_TRUE(imagem.Execute());
  EXPECT_EQ(imagem.FileName, "/tmp/selo.jpg");
  forms::OpenDialog outro(nullptr);
  outro.FileName = "kept";
  EXPECT_FALSE(outro.Execute());
  EXPECT_EQ(outro.FileName, "kept");
  forms::OpenDialog::SetAnswer(antes);
}

}  // namespace
}  // namespace duvka::exportorder
