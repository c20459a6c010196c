// What the export order screens share for files: the private temporary
// folder, the guard on file names read from the database, the user's
// preference and the open-file dialog that a test answers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "exportorder/ArquivosEscolhidos.h"
#include "exportorder/ArquivosTemporarios.h"
#include "exportorder/PreferenciasOrdemVenda.h"
#include "forms/print/OpenDialog.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/settings/Settings.h"
#include "platform/ui/application/Dialogs.h"
#include "support/TempDir.h"

namespace duvka::exportorder {
namespace {

// Exercises the file helpers on real files and folders, replacing only what would need a user or a
// desktop. Folder tests check ownership and clean-up, name tests check what may become a path, and
// the opening tests follow a document from its bytes to the launcher that Abertura substitutes.
// Reading from the user's disk, the stored preference and the file dialog follow. Several tests
// change state shared by the whole process, such as the environment, the launcher, the
// installation settings and the dialog's answer, so each saves the earlier value and puts it back
// at its end.
TEST(ArquivosTemporarios, TheFolderBelongsToTheUserAlone) {
  const QString pasta = PastaTemporaria();
  EXPECT_TRUE(pasta.endsWith('/'));
  struct stat estado {};
  ASSERT_EQ(::lstat(QFile::encodeName(pasta).constData(), &estado), 0);
  EXPECT_TRUE(S_ISDIR(estado.st_mode));
  // The mask drops the file type bits and leaves the permissions, which must be read, write and
  // enter for the owner alone.
  EXPECT_EQ(estado.st_mode & 0777, 0700u);
  // A second call must accept the folder that now exists and return the same path.
  EXPECT_EQ(pasta, PastaTemporaria());

  duvka::test::TempDir dir;
  const QString aberta = QString::fromStdString((dir / "aberta").string());
  QDir().mkpath(aberta);
  // This gives mode 0705: the owner has full access, but others may read and enter, which is
  // enough for PrivateFolder to refuse it.
  QFile::setPermissions(aberta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther);
  EXPECT_THROW(files::PrivateFolder(aberta + "/"), std::runtime_error);
  // The link points to a folder that PrivateFolder accepts by its own path, so the refusal is due
  // to the link itself.
  const QString elo = QString::fromStdString((dir / "elo").string());
  const QString privada = files::PrivateFolder(QString::fromStdString((dir / "privada").string()));
  ASSERT_TRUE(QFile::link(privada, elo));
  EXPECT_THROW(files::PrivateFolder(elo + "/"), std::runtime_error);
}

// The user's runtime folder when it is the user's alone, else the folder of
// the system's temporary folder; each document in a folder of its own; every
// file written for the user alone; what this process wrote removed at the end.
TEST(ArquivosTemporarios, TheRuntimeFolderHoldsEachDocumentApartAndWhatWasWrittenGoesAtTheEnd) {
  const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
  duvka::test::TempDir dir;
  const QString raiz = QString::fromStdString(dir.Path().string());
  // The user's number is part of the name, so users sharing the temporary folder get different
  // folders, such as /tmp/duvka-1000/ for user 1000.
  const QString fallback = QDir::tempPath() + "/duvka-" + QString::number(::getuid()) + "/";
  QDir().mkpath(raiz + "/run");
  QFile::setPermissions(raiz + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QDir().mkpath(raiz + "/aberta");
  struct Caso {
    const char* porque;
    QByteArray runtime;
    QString pasta;
  };
  const Caso casos[] = {
      {"the runtime folder", QFile::encodeName(raiz + "/run"), raiz + "/run/duvka/"},
      {"a runtime folder others may enter", QFile::encodeName(raiz + "/aberta"), fallback},
      {"a relative runtime folder", "run", fallback},
      {"none", "", fallback},
  };
  for (const Caso& caso : casos) {
    qputenv("XDG_RUNTIME_DIR", caso.runtime);
    EXPECT_EQ(PastaTemporaria(), caso.pasta) << caso.porque;
  }
  // The loop left the variable at its last case, so the private runtime folder is set again for
  // the rest of the test.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(raiz + "/run"));
  const QString pasta = PastaTemporaria();
  const QString um = files::NewDocumentFolder(pasta);
  const QString outro = files::NewDocumentFolder(pasta);
  EXPECT_NE(um, outro);
  EXPECT_TRUE(um.startsWith(pasta) && um.endsWith('/')) << um.toStdString();
  // Qt reports the current user's rights separately from the owner's, so a file this user owns
  // shows both sets of flags and the exact comparison needs both.
  const auto soDoDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
  {
    // The earlier file is longer and readable by others, so the rewrite must both cut it to the
    // new two bytes and narrow its permissions. The block closes it before GravaArquivo runs.
    QFile antigo(um + "relatorio.pdf");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("uma versao mais longa");
    antigo.setPermissions(soDoDono | QFile::ReadGroup | QFile::ReadOther);
  }
  GravaArquivo(um + "relatorio.pdf", sql::Bytes{'%', 'P'});
  files::CreatePrivateFile(outro + "relatorio.pdf");
  for (const QString& arquivo : {um + "relatorio.pdf", outro + "relatorio.pdf"})
    EXPECT_EQ(QFile::permissions(arquivo), soDoDono) << arquivo.toStdString();
  QFile escrito(um + "relatorio.pdf");
  ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
  EXPECT_EQ(escrito.readAll(), "%P");

  // The target starts empty, so its size would reveal anything written through the link.
  const QString alvo = raiz + "/alvo.txt";
  QFile(alvo).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::link(alvo, outro + "elo.txt"));
  EXPECT_THROW(GravaArquivo(outro + "elo.txt", sql::Bytes{'x'}), std::runtime_error);
  EXPECT_EQ(QFileInfo(alvo).size(), 0) << "a link is never followed";
  // With the link gone, outro holds only the file CreatePrivateFile made when the clean-up runs.
  QFile::remove(outro + "elo.txt");

  // Written with plain QFile and not through the helpers, this file is unknown to the clean-up,
  // just as another process's file would be.
  QFile alheio(pasta + "de-outro-processo.txt");
  ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
  alheio.close();
  files::RemoveWrittenFiles();
  EXPECT_FALSE(QFileInfo::exists(um));
  EXPECT_FALSE(QFileInfo::exists(outro));
  EXPECT_TRUE(QFile::exists(pasta + "de-outro-processo.txt")) << "only what this process wrote goes";
  qputenv("XDG_RUNTIME_DIR", antes);
}

TEST(ArquivosTemporarios, FileNamesFromTheDatabaseStayInTheFolder) {
  // Dots are harmless within a longer name, even two at the start; only a name that is nothing but
  // "." or ".." is refused.
  for (const char* nome : {"carta-remessa-banco.docx", "Invoice..docx", "..ordem", "relação de embarque.pdf"})
    EXPECT_EQ(NomeArquivoSeguro(nome), QString::fromUtf8(nome));
  // Spaces around a name are trimmed, so " .. " in the list below is refused as "..". A tab or
  // line break at either end is refused and not trimmed away.
  EXPECT_EQ(NomeArquivoSeguro(" etiqueta.prn "), "etiqueta.prn");
  EXPECT_EQ(CaminhoTemporario("etiqueta.prn", "/tmp/pasta/"), "/tmp/pasta/etiqueta.prn");
  // Besides separators of both systems and control characters, invisible formatting characters are
  // refused: U+202E would make "fatura" followed by "fdp.exe" display as "faturaexe.pdf". The last
  // two names use characters beyond U+FFFF, which a QString holds as surrogate pairs, so testing
  // single 16-bit units would not recognise them.
  for (const char* nome : {"../../.bashrc", "../../x.rtf", "/etc/passwd", "C:\\WINDOWS\\TEMP\\modelo.doc",
                           "sub/modelo.doc", "..", ".", " .. ", "", "   ", "a.docx\r\nX-Injected: yes", "a.docx\r",
                           "a\nb.pdf", "fatura.pdf\n", "\tfatura.pdf", "a\tb.pdf", "a\x7f.pdf", "a\x1b[2J.pdf",
                           "fatura\u202Efdp.exe", "a\u200Bb.pdf", "\u2066carta.docx", "fatura\U000E0001.pdf",
                           "carta\U0001D173.docx"}) {
    try {
      CaminhoTemporario(nome, "/tmp/pasta/");
      ADD_FAILURE() << "accepted " << nome;
    } catch (const std::runtime_error& erro) {
      // The message quotes the name exactly as it was given, spaces and control characters
      // included.
      EXPECT_EQ(std::string(erro.what()), "Nome de arquivo inválido: \"" + std::string(nome) + "\"");
    }
  }
}

// A folder of the test's own, and the files the desktop was asked to open
// (nothing is opened for real) while it lives.
struct Abertura {
  // The members are initialised in the order they are declared: dir must exist before pasta is
  // built from it, and abertos before the launcher that fills it is installed. Returning true
  // reports each launch as successful.
  Abertura()
      : pasta(QString::fromStdString(dir.Path().string()) + "/"),
        antes(report::banded::DesktopOpener::SetLauncher([this](const QString&, const QString& arquivo) {
          abertos << arquivo;
          return true;
        })) {}
  // The installed launcher holds a pointer to this object, so the earlier one must be back before
  // the object goes.
  ~Abertura() { report::banded::DesktopOpener::SetLauncher(antes); }

  duvka::test::TempDir dir;
  QString pasta;
  QStringList abertos;
  report::banded::DesktopOpener::Launcher antes;
};

// Documents and pictures open at once; anything else, which the desktop may
// run as a program, only after the user said yes to a question naming it.
TEST(ArquivosTemporarios, OnlyDocumentsAndPicturesOpenWithoutAQuestion) {
  struct Caso {
    const char* nome;
    bool pergunta;
  };
  // The last extension decides, whatever its case: "Fatura.PDF" opens at once, while
  // "fatura.pdf.desktop" asks. A name without a dot asks too, even when it is just "pdf".
  const Caso casos[] = {
      {"fatura.pdf", false},       {"Fatura.PDF", false},        {"carta.docx", false},
      {"carta.doc", false},        {"carta.odt", false},         {"carta.rtf", false},
      {"nota.txt", false},         {"lista.csv", false},         {"planilha.xlsx", false},
      {"planilha.xls", false},     {"planilha.ods", false},      {"slides.pptx", false},
      {"slides.odp", false},       {"foto.jpg", false},          {"foto.JPEG", false},
      {"etiqueta.bmp", false},     {"selo.png", false},          {"selo.gif", false},
      {"scan.tiff", false},        {"Invoice..docx", false},     {"atalho.desktop", true},
      {"app.jar", true},           {"script.sh", true},          {"instalar.py", true},
      {"programa.exe", true},      {"pagina.html", true},        {"fatura.pdf.desktop", true},
      {"macro.docm", true},        {"desenho.svg", true},        {"sem-extensao", true},
      {"fatura.xml", true},        {"pdf", true},                {"picanha-exportacao.prn", false},
  };
  Abertura abertura;
  const QString& pasta = abertura.pasta;
  QStringList& abertos = abertura.abertos;
  const sql::Bytes conteudo{'x'};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(AbreSemPerguntar(caso.nome), !caso.pergunta);
    // Each name is tried with both answers. Where no question is due, the answer must go unused
    // and the file opens under either one.
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
      abertos.clear();
      ui::DialogScript script({resposta});
      AbreArquivoTemporario(caso.nome, conteudo, pasta);
      const bool abre = !caso.pergunta || resposta == ui::mrYes;
      ASSERT_EQ(abertos.size(), abre ? 1 : 0);
      if (abre) {
        EXPECT_EQ(QFileInfo(abertos[0]).fileName(), caso.nome);
        // The file sits one level down, as in pasta/<new folder>/fatura.pdf, so going up twice
        // must lead back to pasta.
        EXPECT_EQ(QFileInfo(QFileInfo(abertos[0]).path()).path() + "/", pasta);
        EXPECT_TRUE(QFile::exists(abertos[0]));
      }
      // After a No the folder must still be empty, so nothing is left on disk for a file that was
      // not opened.
      EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), abre ? 1 : 0);
      ASSERT_EQ(script.Shown().size(), caso.pergunta ? 1u : 0u);
      if (caso.pergunta) {
        EXPECT_TRUE(script.Shown()[0].text.contains(QString("\"") + caso.nome + "\"")) << script.Shown()[0].text.toStdString();
        EXPECT_EQ(script.Shown()[0].buttons, (ui::MsgDlgButtons{ui::mbYes, ui::mbNo}));
        // No is the default button, so just pressing Enter does not open the file.
        EXPECT_EQ(script.Shown()[0].defaultButton, ui::mbNo);
      }
      // The document's folder is removed so that the next round counts its entries from zero.
      if (abre) QDir(QFileInfo(abertos[0]).path()).removeRecursively();
    }
  }
}

// Two stored files of one name (two orders' "invoice.pdf") open side by side,
// each in a folder of its own, the first untouched while a viewer shows it.
TEST(ArquivosTemporarios, TwoFilesOfOneNameNeverReplaceEachOther) {
  Abertura abertura;
  const QString& pasta = abertura.pasta;
  QStringList& abertos = abertura.abertos;
  AbreArquivoTemporario("invoice.pdf", sql::Bytes{'1'}, pasta);
  AbreArquivoTemporario("invoice.pdf", sql::Bytes{'2'}, pasta);
  ASSERT_EQ(abertos.size(), 2);
  EXPECT_NE(abertos[0], abertos[1]);
  // Both files are read only after the second was written, so finding "1" in the first shows that
  // it was not overwritten.
  for (int i = 0; i < 2; ++i) {
    QFile aberto(abertos[i]);
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), QByteArray::number(i + 1));
  }
}

// What is chosen to be stored is read only when it is a regular file: a
// pipe (which would wait for a writer for ever), a folder or a device is
// refused at once with the reading message.
TEST(ArquivosEscolhidos, OnlyARegularFileIsRead) {
  duvka::test::TempDir dir;
  // The pipe has a .pdf name, so the refusal must rest on the kind of file and not on its
  // extension.
  const QString fifo = QString::fromStdString((dir / "anexo.pdf").string());
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& caminho : {fifo, QString::fromStdString(dir.Path().string()), QString("/dev/zero")}) {
    SCOPED_TRACE(caminho.toStdString());
    try {
      LeArquivo(caminho);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& erro) {
      EXPECT_EQ(std::string(erro.what()), "Não foi possível ler o arquivo " + caminho.toStdString());
    }
  }
}

// A file stored from the user's disk is read only up to the installation's
// limit (20 MiB unless set); past it, or with a limit that is no number,
// nothing is read and the message names the file or the setting.
TEST(ArquivosEscolhidos, AFileOverTheLimitIsRefusedWithAMessage) {
  duvka::test::TempDir dir;
  const std::filesystem::path anterior = settings::Settings::Installation().File();
  // Writes a settings file holding just this limit, or no key at all for null, and makes it the
  // installation's. It has to run before LeArquivo in each case.
  const auto limite = [&](const char* valor) {
    std::map<std::string, std::string> values;
    if (valor) values["exportorder.max_attachment_mib"] = valor;
    settings::Settings::Save(dir / "duvka.conf", values);
    settings::Settings::UseInstallation(dir / "duvka.conf");
  };
  // The size is set with resize, so a file of 20 MiB and one byte needs no content written.
  // Opening for writing empties the file left by the previous case.
  const auto arquivo = [&](const char* nome, qint64 bytes) {
    const QString caminho = QString::fromStdString((dir / nome).string());
    QFile file(caminho);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(bytes));
    return caminho;
  };
  const qint64 mib = 1024 * 1024;
  struct Caso {
    const char* limite;  // null: unset
    qint64 bytes;
    const char* erro;    // empty: read whole
  };
  // The limit itself is allowed: with "1", 1048576 bytes are read and 1048577 are refused. Spaces
  // around the number are accepted, so " 2 " lets that larger file through. A setting outside 1 to
  // 1024 is refused even for a single byte, with no fallback to 20.
  const Caso casos[] = {
      {nullptr, 20 * mib, ""},
      {nullptr, 20 * mib + 1, "passa do limite de 20 MiB dos arquivos anexados."},
      {"1", mib, ""},
      {"1", mib + 1, "passa do limite de 1 MiB dos arquivos anexados."},
      {" 2 ", mib + 1, ""},
      {"0", 1, "\"exportorder.max_attachment_mib\" das configurações deve ser um número inteiro de MiB de 1 a 1024."},
      {"muito", 1, "\"exportorder.max_attachment_mib\" das configurações deve ser um número inteiro de MiB de 1 a 1024."},
      {"4096", 1, "\"exportorder.max_attachment_mib\" das configurações deve ser um número inteiro de MiB de 1 a 1024."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.limite ? caso.limite : "unset") + " / " + std::to_string(caso.bytes));
    limite(caso.limite);
    const QString caminho = arquivo("anexo.pdf", caso.bytes);
    try {
      EXPECT_EQ(static_cast<qint64>(LeArquivo(caminho).size()), caso.bytes);
      // Reaching this line means the file was read, which is a failure for any case that names an
      // error; the check in the handler covers the opposite mistake.
      EXPECT_STREQ(caso.erro, "");
    } catch (const std::runtime_error& erro) {
      // Only the end of the message is compared, so what precedes it is left open.
      EXPECT_TRUE(std::string(erro.what()).ends_with(caso.erro)) << erro.what();
      EXPECT_STRNE(caso.erro, "") << erro.what();
    }
  }
  // Later tests in this process read the same installation settings, so the earlier file is made
  // current again.
  settings::Settings::UseInstallation(anterior);
}

TEST(PreferenciasOrdemVenda, TheValueLivesUnderTheOrganisationsKey) {
  QStandardPaths::setTestModeEnabled(true);
  // A value left by an earlier run would hide the default, so the group is cleared before the
  // first read and again at the end.
  QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").clear();
  EXPECT_EQ(LePreferencia("localizadorPrincipal", "\"INVOICE\""), "\"INVOICE\"");
  GravaPreferencia("localizadorPrincipal", "\"CONTAINER\"");
  EXPECT_EQ(LePreferencia("localizadorPrincipal", "\"INVOICE\""), "\"CONTAINER\"");
  // Reading through QSettings directly fixes where the value is stored; the two helpers alone
  // would still agree if both moved to another key.
  EXPECT_EQ(QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").value("localizadorPrincipal").toString(),
            "\"CONTAINER\"");
  QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").clear();
}

TEST(OpenDialog, ATestAnswersInPlaceOfTheUser) {
  // The answer depends on the filter: a path when it includes *.jpg, otherwise an empty string,
  // which stands for a cancelled dialog.
  const auto antes = forms::OpenDialog::SetAnswer([](const forms::OpenDialog& dialog) {
    return dialog.Filter.contains("*.jpg") ? QString("/tmp/selo.jpg") : QString();
  });
  forms::OpenDialog imagem(nullptr);
  imagem.Filter = "Imagens (*.jpg)";
  EXPECT_TRUE(imagem.Execute());
  EXPECT_EQ(imagem.FileName, "/tmp/selo.jpg");
  forms::OpenDialog outro(nullptr);
  // No filter is set on this dialog, so the answer is a cancel: Execute must return false and
  // leave the earlier FileName in place.
  outro.FileName = "kept";
  EXPECT_FALSE(outro.Execute());
  EXPECT_EQ(outro.FileName, "kept");
  forms::OpenDialog::SetAnswer(antes);
}

}  // namespace
}  // namespace duvka::exportorder
