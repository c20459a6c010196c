#pragma once
// Keeps a picture of a screen or a page under the build tree
// (test-artifacts/<folder>/<name>.png) for a person to look at.
#include <QImage>
#include <QString>
#include <QWidget>

namespace duvka::ui::test {

// The saved file's path; empty when it could not be saved.
QString SaveScreenshot(const QImage& picture, const QString& folder, const QString& name);
QString SaveScreenshot(QWidget& screen, const QString& folder, const QString& name);

}  // namespace duvka::ui::test
