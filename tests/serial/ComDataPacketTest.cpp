// The packet component on a real port: a pseudo-terminal whose other side
// the test writes as the reader would.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QTest>

#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComPort.h"

namespace duvka::serial {
namespace {

// Sends raw bytes through a pseudo-terminal into a ComPort and records in events_, as text, what
// the ComDataPacket on top of it reports. The constructor hands the slave's name to the port and
// installs both callbacks before Open, so that no report can come before there is someone to note
// it. Write feeds the master side and runs the event loop until the slave side has nothing left to
// read, then until enough events have come.
class ComDataPacketTest : public ::testing::Test {
 protected:
  ComDataPacketTest() {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    port_.SetPort(QString::fromLocal8Bit(ttyname(slave_)));
    port_.SetFlowControl(FlowControl::fcNone);
    packet_.StopString = "\r\n";
    // Only the length and the last twelve characters are kept, which is exactly the code each test
    // packet ends with, so a failure message stays short.
    packet_.OnPacket = [this](const QString& packet) { events_ << "packet " + QString::number(packet.size()) + " " + packet.right(12); };
    packet_.OnDiscard = [this](qsizetype discarded) { events_ << "discarded " + QString::number(discarded); };
    port_.Open();
  }
  ~ComDataPacketTest() override {
    port_.Close();
    close(master_);
    close(slave_);
  }

  // Writes each chunk once the port has read the one before.
  void Write(const QList<QByteArray>& chunks, qsizetype events) {
    for (const QByteArray& chunk : chunks) {
      ASSERT_EQ(write(master_, chunk.constData(), static_cast<size_t>(chunk.size())), chunk.size());
      ASSERT_TRUE(QTest::qWaitFor([&] { return port_.Connected() && Pending() == 0; }));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return events_.size() >= events; })) << events_.join(" | ").toStdString();
  }
  // Asks the test's own slave descriptor, which shares its input queue with the port's; a failed
  // ioctl counts as nothing waiting.
  int Pending() const {
    int waiting = 0;
    return ioctl(slave_, FIONREAD, &waiting) == 0 ? waiting : 0;
  }

  int master_ = -1;
  int slave_ = -1;
  ComPort port_;
  ComDataPacket packet_{port_};
  QStringList events_;
};

TEST_F(ComDataPacketTest, APacketPastTheLimitIsDroppedWholeAndToldAndTheNextOneComesThrough) {
  const qsizetype limit = ComDataPacket::kMaxPacketBytes;
  const QByteArray code = "900032010001";
  const QString next = "packet 12 " + code;
  struct Case {
    const char* what;
    QList<QByteArray> chunks;
    bool dropped;
  };
  // In the first case limit - 12 nines and the 12 characters of the code make exactly limit. The
  // last one also splits the stop string between two chunks, and its first code still belongs to
  // the dropped packet.
  const Case cases[] = {
      {"at the limit: kept", {QByteArray(limit - code.size(), '9') + code + "\r\n" + code + "\r\n"}, false},
      {"one past the limit in one piece", {QByteArray(limit + 1 - code.size(), '9') + code + "\r\n" + code + "\r\n"},
       true},
      {"past the limit across pieces: the rest up to its end goes too",
       {QByteArray(limit, '9'), QByteArray(limit, '8'), code + "\r", "\n" + code + "\r\n"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    Write(c.chunks, 2);
    ASSERT_EQ(events_.size(), 2) << events_.join(" | ").toStdString();
    if (c.dropped) {
      ASSERT_TRUE(events_[0].startsWith("discarded ")) << events_[0].toStdString();
      // Ten is the length of "discarded ", so mid(10) leaves the number.
      EXPECT_GT(events_[0].mid(10).toLongLong(), limit);
    } else {
      EXPECT_EQ(events_[0], "packet " + QString::number(limit) + " " + code);
    }
    EXPECT_EQ(events_[1], next) << "the reading after it is whole";
  }
}

}  // namespace
}  // namespace duvka::serial
