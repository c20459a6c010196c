/*
 * Finds the application's visible top-level windows and either runs an event loop until none is
 * left or saves a picture of each.
 */
#include "ShownScreens.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace duvka::host {
namespace {

std::vector<QWidget*> ShownScreens() {
  std::vector<QWidget*> screens;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) screens.push_back(widget);
  return screens;
}

std::filesystem::path PictureFile(const std::filesystem::path& pngFile, const QWidget& screen, bool first) {
  if (first) return pngFile;
  std::filesystem::path file = pngFile;
  // With lists.png and a screen named F_Lista the file is lists-F_Lista.png, in the same folder.
  // Screens sharing an object name would share the file.
  file.replace_filename(pngFile.stem().string() + "-" + screen.objectName().toStdString() + pngFile.extension().string());
  return file;
}

}  // namespace

void WaitForShownScreens() {
  QEventLoop loop;
  QTimer poll;
  // The check runs from inside the loop, so quit takes effect even when no screen was shown to
  // begin with.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
    if (ShownScreens().empty()) loop.quit();
  });
  poll.start(200);
  loop.exec();
}

void SaveShownScreens(const std::filesystem::path& pngFile) {
  // Pending events run first, so windows still being shown or painted are ready before the list is
  // taken.
  QApplication::processEvents();
  const std::vector<QWidget*> screens = ShownScreens();
  if (screens.empty()) throw std::runtime_error("the library showed no screen");
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::filesystem::path file = PictureFile(pngFile, *screens[i], i == 0);
    if (!screens[i]->grab().save(QString::fromStdString(file.string()), "PNG"))
      throw std::runtime_error("cannot write " + file.string());
    std::printf("%s: %s\n", qPrintable(screens[i]->windowTitle()), file.c_str());
  }
}

}  // namespace duvka::host
