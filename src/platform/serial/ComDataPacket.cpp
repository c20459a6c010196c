/*
 * Gathers received chunks in buffer_ and cuts packets out of it. Received loops because one chunk
 * may complete several packets, and returns once more bytes are needed. With markers "<" and ">",
 * the chunks "x<AB" and "C>" yield "ABC".
 */
#include "platform/serial/ComDataPacket.h"

namespace duvka::serial {

ComDataPacket::ComDataPacket(ComPort& port)
    : port_(port), listener_(port.AddListener([this](const QByteArray& chunk) { Received(chunk); })) {}

// The listener captures `this`, so it must go before the object does; the port has to outlive it.
ComDataPacket::~ComDataPacket() { port_.RemoveListener(listener_); }

void ComDataPacket::Received(const QByteArray& chunk) {
  buffer_ += chunk;
  const QByteArray start = StartString.toLatin1();
  const QByteArray stop = StopString.toLatin1();
  for (;;) {
    if (discarding_) {
      // The rest of a packet too long to keep goes up to its end marker.
      const qsizetype end = buffer_.indexOf(stop);
      if (end < 0) {
        // A marker may be split between chunks: for a two-byte stop marker the last byte is kept
        // to match with the next chunk.
        buffer_ = buffer_.right(stop.size() - 1);
        return;
      }
      buffer_.remove(0, end + stop.size());
      discarding_ = false;
    }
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
    // Without a stop marker, whatever has arrived ends the packet, and the length limit does not
    // apply.
    const qsizetype end = stop.isEmpty() ? buffer_.size() : buffer_.indexOf(stop, from);
    const qsizetype length = (end < 0 ? buffer_.size() : end) - from;
    if (!stop.isEmpty() && length > kMaxPacketBytes) {
      Discard(length, end, stop);
      continue;
    }
    if (end < 0 || (stop.isEmpty() && end == from)) return;
    const QString packet = QString::fromLatin1(buffer_.mid(from, end - from));
    // Removed before the callback, so a handler that calls ResetBuffer cannot upset the cut.
    buffer_.remove(0, end + stop.size());
    if (OnPacket) OnPacket(packet);
  }
}

void ComDataPacket::Discard(qsizetype length, qsizetype end, const QByteArray& stop) {
  if (end >= 0) {
    buffer_.remove(0, end + stop.size());
  } else {
    buffer_ = buffer_.right(stop.size() - 1);
    discarding_ = true;
  }
  if (OnDiscard) OnDiscard(length);
}

}  // namespace duvka::serial
