#include "platform/serial/ComDataPacket.h"

namespace duvka::serial {

ComDataPacket::ComDataPacket(ComPort& port)
    : port_(port), listener_(port.AddListener([this](const QByteArray& chunk) { Received(chunk); })) {}

ComDataPacket::~ComDataPacket() { port_.RemoveListener(listener_); }

void ComDataPacket::Received(const QByteArray& chunk) {
  buffer_ += chunk;
  const QByteArray start = StartString.toLatin1();
  const QByteArray stop = StopString.toLatin1();
  for (;;) {
    if (!start.isEmpty()) {
      const qsizetype begin = buffer_.indexOf(start);
      if (begin < 0) {
        // Keep what could still be the start marker's beginning.
        buffer_ = buffer_.right(start.size() - 1);
        return;
      }
      buffer_.remove(0, begin);
    }
    const qsizetype from = start.size();
    const qsizetype end = stop.isEmpty() ? buffer_.size() : buffer_.indexOf(stop, from);
    if (end < 0 || (stop.isEmpty() && end == from)) return;
    const QString packet = QString::fromLatin1(buffer_.mid(from, end - from));
    buffer_.remove(0, end + stop.size());
    if (OnPacket) OnPacket(packet);
  }
}

}  // namespace duvka::serial
