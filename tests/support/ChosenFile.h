#pragma once
// A file the user chooses in an open-file dialog: `content` written as
// `name` in a folder of the test's own, the dialog answering with it while
// the object lives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "forms/print/OpenDialog.h"

namespace duvka::test {

class ChosenFile {
 public:
  ChosenFile(const QString& name, const QByteArray& content) : path_(folder_.filePath(name)) {
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path_.toStdString();
    file.write(content);
    file.close();
    forms::OpenDialog::SetAnswer([path = path_](const forms::OpenDialog&) { return path; });
  }
  ~ChosenFile() { forms::OpenDialog::SetAnswer({}); }
  ChosenFile(const ChosenFile&) = delete;
  ChosenFile& operator=(const ChosenFile&) = delete;

  const QString& Path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

}  // namespace duvka::test
