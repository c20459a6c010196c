#pragma once
// The order editor with files to attach: a folder of the test's own for the
// files the user chooses (the open-file dialog answers with the file named),
// the programs the desktop was asked to open, and the errors the
// application showed.
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "OrderEditorFixture.h"
#include "forms/print/OpenDialog.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/ui/application/Application.h"

namespace duvka::exportorder::test {

class AnexosFixture : public OrderEditorTest {
 protected:
  using DesktopOpener = report::banded::DesktopOpener;

  AnexosFixture() {
    previousLauncher_ = DesktopOpener::SetLauncher([this](const QString& program, const QString& path) {
      opened << program + " " + path;
      return true;
    });
    ui::Application::Instance().SetOnException([this](const std::exception& e) { errors << e.what(); });
  }
  ~AnexosFixture() override {
    ui::Application::Instance().SetOnException([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    DesktopOpener::SetLauncher(previousLauncher_);
    forms::OpenDialog::SetAnswer({});
  }

  // Writes `content` as `name` in the test's folder; the open-file dialog
  // will answer with it.
  QString Choose(const QString& name, const QByteArray& content) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    forms::OpenDialog::SetAnswer([path](const forms::OpenDialog&) { return path; });
    return path;
  }
  // The file `name` the desktop was last asked to open, from a folder of its
  // own in the editor's document folder; empty when there is none.
  QByteArray Written(const QString& name) {
    for (auto each = opened.crbegin(); each != opened.crend(); ++each)
      if (const QString path = OpenedFrom(*each, "xdg-open", name); !path.isEmpty()) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      }
    return {};
  }
  // How many files `name` the editor's document folder holds, in any of its folders.
  int Copies(const QString& name) {
    int copies = 0;
    QDirIterator each(QString::fromStdString(editor->PastaDocumentos), {name}, QDir::Files, QDirIterator::Subdirectories);
    while (each.hasNext()) {
      each.next();
      ++copies;
    }
    return copies;
  }
  std::int64_t Count(const std::string& table, const std::string& where) {
    return Read("SELECT COUNT(*) FROM DUVKA_VEN." + table + " WHERE " + where).AsInteger();
  }
  static std::string Text(const sql::Value& value) {
    if (value.IsNull()) return {};
    const sql::Bytes& bytes = value.AsBlob();
    return std::string(bytes.begin(), bytes.end());
  }

  QTemporaryDir folder;
  QStringList opened;
  QStringList errors;

 private:
  DesktopOpener::Launcher previousLauncher_;
};

}  // namespace duvka::exportorder::test
