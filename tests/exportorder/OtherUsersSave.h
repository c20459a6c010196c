#pragma once
// Another user's process on the database file: it takes the write lock,
// runs SQL on the file as it is, past the server (what a careless import
// does), and holds the lock until Release, then commits.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace duvka::exportorder::test {

class OtherUsersSave {
 public:
  explicit OtherUsersSave(const std::string& file, const QString& sql = {}) {
    QStringList arguments{QString::fromStdString(file)};
    if (!sql.isEmpty()) arguments << sql;
    process_.start(DUVKA_HOLD_WRITE_LOCK, arguments);
    EXPECT_TRUE(process_.waitForReadyRead(10000));
    EXPECT_EQ(process_.readLine().trimmed(), "held");
  }
  ~OtherUsersSave() { Release(); }
  OtherUsersSave(const OtherUsersSave&) = delete;
  OtherUsersSave& operator=(const OtherUsersSave&) = delete;

  void Release() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    EXPECT_TRUE(process_.waitForFinished(10000));
  }

 private:
  QProcess process_;
};

}  // namespace duvka::exportorder::test
