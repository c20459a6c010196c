#pragma once
// The packet component of a serial port (`ComDataPacketLeitor`): cuts what
// the port receives into packets, each the text between StartString (none
// when empty) and StopString, markers left out; a packet split across several
// receptions is joined first. OnPacket runs on the user-interface thread,
// once per packet, in the order received; the bytes are read as Latin-1.
// A packet longer than kMaxPacketBytes is not kept: what came of it is
// dropped, OnDiscard is told how many bytes, and the rest of it is dropped up
// to its end marker as it comes (so the buffer never grows past the limit).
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
  std::function<void(qsizetype discarded)> OnDiscard;

  // A barcode reading is some tens of characters.
  static constexpr qsizetype kMaxPacketBytes = 4096;

  // Forgets a packet begun and not finished.
  void ResetBuffer() {
    buffer_.clear();
    discarding_ = false;
  }

 private:
  void Received(const QByteArray& chunk);
  // Drops a packet of `length` bytes whose end marker is at `end` (-1: not yet come).
  void Discard(qsizetype length, qsizetype end, const QByteArray& stop);

  ComPort& port_;
  int listener_;
  QByteArray buffer_;
  bool discarding_ = false;
};

}  // namespace duvka::serial
