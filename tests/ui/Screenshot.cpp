/*
 * Writes a picture as a PNG file; the widget overload renders the screen to an image and hands it
 * to the other.
 */
#include "Screenshot.h"

#include <QDir>
#include <QPixmap>

namespace duvka::ui::test {

QString SaveScreenshot(const QImage& picture, const QString& folder, const QString& name) {
  // Without DUVKA_BINARY_DIR the pictures go under the current folder.
  const QDir under(qEnvironmentVariable("DUVKA_BINARY_DIR", QDir::currentPath()) + "/test-artifacts/" + folder);
  if (!under.mkpath(".")) return {};
  const QString path = under.filePath(name + ".png");
  return picture.save(path) ? path : QString();
}

QString SaveScreenshot(QWidget& screen, const QString& folder, const QString& name) {
  return SaveScreenshot(screen.grab().toImage(), folder, name);
}

}  // namespace duvka::ui::test
