// The message panel's error sound: the WAV file of the installation's setting
// reaches aplay as a file, whatever its name looks like.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "exportorder/production/U_ImpressaoEtiquetasMensagem.h"
#include "platform/settings/Settings.h"
#include "support/TempDir.h"
#include "ui/UiTest.h"

namespace duvka::exportorder {
namespace {

class SomErroTest : public ui::test::UiTest {};

TEST_F(SomErroTest, ASoundFileNamedLikeAnOptionReachesAplayAsAFile) {
  duvka::test::TempDir dir;
  const QString pasta = QString::fromStdString(dir.Path().string());
  QDir().mkpath(pasta + "/bin");
  {
    // The block closes the script before it is run: Linux refuses to execute a file still open for
    // writing.
    QFile aplay(pasta + "/bin/aplay");
    ASSERT_TRUE(aplay.open(QIODevice::WriteOnly));
    // The rename makes the .args file appear only once complete, so waiting for its existence is
    // enough. PATH will hold only the test's folder, hence the full /bin/mv.
    aplay.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.args\"\n");
    aplay.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile som(pasta + "/-Dnull.wav");
    ASSERT_TRUE(som.open(QIODevice::WriteOnly));
  }
  const std::filesystem::path anterior = settings::Settings::Installation().File();
  settings::Settings::Save(dir / "duvka.conf", {{"exportorder.error_sound", "-Dnull.wav"}});
  settings::Settings::UseInstallation(dir / "duvka.conf");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(pasta + "/bin"));
  const QString atual = QDir::currentPath();
  QDir::setCurrent(pasta);

  TF_ImpressaoEtiquetasMensagem painel;
  painel.SomErro();
  QFile argumentos(pasta + "/bin/aplay.args");
  EXPECT_TRUE(QTest::qWaitFor([&] { return argumentos.exists(); }));
  ASSERT_TRUE(argumentos.open(QIODevice::ReadOnly));
  // The "--" ends the options, so "-Dnull.wav" cannot be read as -D with a device name.
  EXPECT_EQ(argumentos.readAll(), "-q\n--\n-Dnull.wav\n");

  QDir::setCurrent(atual);
  qputenv("PATH", path);
  settings::Settings::UseInstallation(anterior);
}

}  // namespace
}  // namespace duvka::exportorder
