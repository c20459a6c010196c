// The word-processor models of "Enviar Documentos": the program that opens a
// merged document, and the model's file name, used as it stands or refused.
#include <QFile>
#include <QSettings>

#include "DocumentosFixture.h"
#include "forms/print/OpenDialog.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// Gives each test a program search path that holds just what the test puts there: PATH points to
// the folder "bin" inside `pasta`, which does not exist until a test creates it. A file chooser
// that would wait for the user is answered at once with `resposta`, and each showing is counted in
// `perguntas`. The answer function refers to this object, and the base class's destructor takes it
// out again.
class DocumentoWordTest : public EnviarDocumentosTest {
 protected:
  // `caminho_` takes the old PATH in the initialiser list, before the body replaces it; read any
  // later, the destructor would put back the test's own value.
  DocumentoWordTest() : caminho_(qgetenv("PATH")) {
    qputenv("PATH", QByteArray::fromStdString((pasta / "bin").string()));
    forms::OpenDialog::SetAnswer([this](const forms::OpenDialog&) {
      ++perguntas;
      return resposta;
    });
  }
  ~DocumentoWordTest() override { qputenv("PATH", caminho_); }

  // An executable file in the test's folder.
  QString Programa(const std::string& nome) {
    // `nome` may contain a folder, as in "bin/xdg-open", but that folder has to exist already
    // because opening the file does not create it.
    const QString caminho = QString::fromStdString((pasta / nome).string());
    QFile programa(caminho);
    EXPECT_TRUE(programa.open(QIODevice::WriteOnly));
    // A newly created file is not executable, so the execute bit is set explicitly. The content
    // stays empty, since the fixture's launcher records a program instead of running it.
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
  }
  // Each call builds a fresh object, and as a temporary it is destroyed at the end of the
  // statement, which writes pending changes out. The file lands in the settings folder that the
  // fixture sets through XDG_CONFIG_HOME.
  static QSettings Preferencias() { return QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao"); }

  int perguntas = 0;
  // An empty string stands for a cancelled file chooser.
  QString resposta;

 private:
  QByteArray caminho_;
};

TEST_F(DocumentoWordTest, TheDesktopsOpenerElseTheRememberedProgramElseTheOneTheUserLocates) {
  std::filesystem::create_directory(pasta / "bin");
  const QString lembrado = Programa("lembrado");
  const QString escolhido = Programa("escolhido");
  struct Caso {
    const char* porque;
    bool abridorDaArea;
    QString preferencia;
    QString resposta;
    QString aberto;  // the program started; empty: none
    int perguntas;
    QString preferenciaDepois;
  };
  // Just the path is built here; the loop creates or removes the file itself for each case.
  const QString abridor = QString::fromStdString((pasta / "bin" / "xdg-open").string());
  const std::vector<Caso> casos{
      {"the desktop has an opener: the preference is neither read nor written", true, "/nao/existe", "",
       abridor, 0, "/nao/existe"},
      {"a remembered program that exists", false, lembrado, "", lembrado, 0, lembrado},
      {"none remembered: located and remembered", false, "", escolhido, escolhido, 1, escolhido},
      {"the remembered one is gone: located again", false, "/nao/existe", escolhido, escolhido, 1, escolhido},
      {"locating it cancelled: nothing opens", false, "", "", "", 1, ""},
  };
  const QString arquivo = QString::fromStdString((pasta / "carta.rtf").string());
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    for (const Caso& caso : casos) {
      // The opener made for the first case would otherwise win in every later one. Removing a file
      // that is not there does no harm.
      QFile::remove(abridor);
      if (caso.abridorDaArea) Programa("bin/xdg-open");
      Preferencias().setValue("Editor/WinWord", caso.preferencia);
      resposta = caso.resposta;
      // The count and the recorded programs add up over the whole dialog, so both start again for
      // each case.
      perguntas = 0;
      abertos.clear();
      const bool abriu = dataset::DispatchEvent([&] { dialogo.AbreDocumentoWord(arquivo); });
      EXPECT_EQ(abriu, !caso.aberto.isEmpty()) << caso.porque;
      // A failing ASSERT leaves the lambda, not the test, so NoDialogo still closes the dialog
      // afterwards.
      ASSERT_EQ(abertos.size(), caso.aberto.isEmpty() ? 0u : 1u) << caso.porque;
      if (!abertos.empty()) {
        EXPECT_EQ(abertos.front().programa, caso.aberto) << caso.porque;
        EXPECT_EQ(abertos.front().arquivo, arquivo) << caso.porque;
      }
      EXPECT_EQ(perguntas, caso.perguntas) << caso.porque;
      EXPECT_EQ(Preferencias().value("Editor/WinWord").toString(), caso.preferenciaDepois) << caso.porque;
    }
  });
}

// The same rule as for the order's attachments: a stored name that is no
// plain file name is refused with its message and nothing is written.
TEST_F(DocumentoWordTest, TheModelsFileNameIsUsedAsItStandsInThePrivateFolderOrRefused) {
  struct Caso {
    const char* nome;
    bool aceito;
  };
  // Two dots inside a name are fine ("Carta..rtf"), while ".." alone, a path in either slash style
  // and control characters are refused: two names pass and six fail.
  const std::vector<Caso> casos{{"carta.rtf", true},           {"Carta..rtf", true},
                                {"C:\\Modelos\\carta.rtf", false}, {"../../x.rtf", false},
                                {"/etc/carta.rtf", false},     {"..", false},
                                {"carta\r\n.rtf", false},      {"carta\t.rtf", false}};
  QStringList erros;
  QStringList esperados;
  QStringList gerados;
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    ui::Application::Instance().SetOnException([&](const std::exception& e) { erros << e.what(); });
    // Index 1 is e-mail. In this mode the document is merged into a file but no program is
    // started, which the check on `abertos` at the end relies on.
    dialogo.ComboBox1->setCurrentIndex(1);
    for (const Caso& caso : casos) {
      Execute(std::string("UPDATE DUVKA.MODELO_DOCUMENTO SET NOME_ARQUIVO = '") + caso.nome +
              "' WHERE ID_MODELO_DOCUMENTO = 872");
      Posiciona(dialogo.Q_Documentos, "ID_MODELO_DOCUMENTO", Variant::Integer(872));
      // Called directly so that the handler runs after the UPDATE even if the cursor was already
      // on row 872.
      dialogo.Q_DocumentosAfterScroll();
      // Emptied first, so that a name left by an accepted case cannot be mistaken for the result
      // of a refused one.
      dialogo.NomeArquivo.clear();
      const bool gerou = dataset::DispatchEvent([&] { dialogo.GeraDocumentoWord(); });
      EXPECT_EQ(gerou, caso.aceito) << caso.nome;
      if (!gerou) {
        esperados << QString("Nome de arquivo inválido: \"") + caso.nome + "\"";
        EXPECT_TRUE(dialogo.NomeArquivo.isEmpty()) << caso.nome;
        EXPECT_FALSE(QFile::exists(dialogo.TempDuvka + "../../x.rtf"));
        continue;
      }
      EXPECT_TRUE(dialogo.NomeArquivo.startsWith(dialogo.TempDuvka)) << caso.nome;
      EXPECT_TRUE(dialogo.NomeArquivo.endsWith(QString("/") + caso.nome)) << dialogo.NomeArquivo.toStdString();
      EXPECT_FALSE(gerados.contains(dialogo.NomeArquivo)) << "each document has a file of its own";
      gerados << dialogo.NomeArquivo;
      // Qt reports the rights of the owner and of the current user separately; for a file the test
      // owns both sets appear, so these four flags mean mode 0600, with nothing for group or
      // others.
      EXPECT_EQ(QFile::permissions(dialogo.NomeArquivo),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
      EXPECT_TRUE(dialogo.TempDuvka.startsWith(QString::fromStdString(pasta.Path().string())));
      QFile gerado(dialogo.NomeArquivo);
      ASSERT_TRUE(gerado.open(QIODevice::ReadOnly)) << caso.nome;
      // FE-0014/20 is the number of invoice 811, so finding it shows that the model was filled
      // with the invoice's data and not merely copied.
      EXPECT_TRUE(gerado.readAll().contains("FE-0014/20")) << caso.nome;
    }
  });
  EXPECT_TRUE(abertos.empty()) << "for e-mail the merged file is only left for the message";
  // Comparing the whole lists checks that each of the six refusals gave one message, in order, and
  // that the accepted names gave none.
  EXPECT_EQ(erros, esperados);
}

}  // namespace
}  // namespace duvka::exportorder::test
