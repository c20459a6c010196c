#pragma once
// The packet component of a serial port (`ComDataPacketLeitor`): cuts what
// the port receives into packets, each the text between StartString (none
// when empty) and StopString, markers left out; a packet split across several
// receptions is joined first. OnPacket runs on the user-interface thread,
// once per packet, in the order received; the bytes are read as Latin-1.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/serial/ComPort.h"

namespace duvka::serial {

class ComDataPacket {
 public:
  explicit ComDataPacket(ComPort& port);
  ~ComDataPacket();
  ComDataPacket(const ComDataPacket&) = delete;
  ComDataPacket& operator=(const ComDataPacket&) = delete;

  QString StartString;
  QString StopString;
  std::function<void(const QString& packet)> OnPacket;

  // Forgets a packet begun and not finished.
  void ResetBuffer() { buffer_.clear(); }

 private:
  void Received(const QByteArray& chunk);

  ComPort& port_;
  int listener_;
  QByteArray buffer_;
};

}  // namespace duvka::serial
