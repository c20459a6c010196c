/*
 * Keeps a serial port's name and line settings beside one QSerialPort that lives as long as the
 * object, open or not. The setters store a value and, on an open port, pass it on at once; on a
 * closed one it waits for Open, which sends them all through Apply. Check turns a refused call
 * into an exception. Incoming bytes go from readyRead to Received, which queues them for the
 * listeners.
 */
#include "platform/serial/ComPort.h"

#include <QSerialPort>
#include <stdexcept>

namespace duvka::serial {

namespace {

// Mapped by name because the numbers of the two enums differ: sbOne5StopBits is 1, which in Qt
// means OneStop.
QSerialPort::StopBits ToQt(StopBits bits) {
  switch (bits) {
    case StopBits::sbOneStopBit: return QSerialPort::OneStop;
    case StopBits::sbOne5StopBits: return QSerialPort::OneAndHalfStop;
    case StopBits::sbTwoStopBits: return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

QSerialPort::Parity ToQt(ParityBits parity) {
  switch (parity) {
    case ParityBits::prNone: return QSerialPort::NoParity;
    case ParityBits::prOdd: return QSerialPort::OddParity;
    case ParityBits::prEven: return QSerialPort::EvenParity;
    case ParityBits::prMark: return QSerialPort::MarkParity;
    case ParityBits::prSpace: return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

QSerialPort::FlowControl ToQt(FlowControl flow) {
  switch (flow) {
    case FlowControl::fcNone: return QSerialPort::NoFlowControl;
    case FlowControl::fcHardware: return QSerialPort::HardwareControl;
    case FlowControl::fcSoftware: return QSerialPort::SoftwareControl;
  }
  return QSerialPort::NoFlowControl;
}

// Has to run right after the port call it judges, since errorString() tells only of the latest
// error. The three texts enter in one arg() call, so a percent sign in the port name is not taken
// for a place marker.
void Check(bool done, const QSerialPort& port, const char* what) {
  if (!done)
    throw std::runtime_error(QString("%1 da porta %2 recusada: %3")
                                 .arg(what, port.portName(), port.errorString())
                                 .toStdString());
}

}  // namespace

ComPort::ComPort() : port_device_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_device_.get(), &QSerialPort::readyRead, [this] { Received(); });
}

ComPort::~ComPort() { Close(); }

void ComPort::SetPort(const QString& port) {
  if (port == port_) return;
  // The new port is not opened here; the caller has to call Open again.
  Close();
  port_ = port;
}

void ComPort::SetBaud(BaudRate baud) {
  baud_ = baud;
  if (Connected()) Check(port_device_->setBaudRate(static_cast<int>(baud)), *port_device_, "Velocidade");
}

void ComPort::SetDataBits(DataBits bits) {
  dataBits_ = bits;
  if (Connected())
    Check(port_device_->setDataBits(static_cast<QSerialPort::DataBits>(bits)), *port_device_, "Bits de dados");
}

void ComPort::SetStopBits(StopBits bits) {
  stopBits_ = bits;
  if (Connected()) Check(port_device_->setStopBits(ToQt(bits)), *port_device_, "Bits de parada");
}

void ComPort::SetParity(ParityBits parity) {
  parity_ = parity;
  if (Connected()) Check(port_device_->setParity(ToQt(parity)), *port_device_, "Paridade");
}

void ComPort::SetFlowControl(FlowControl flow) {
  flow_ = flow;
  if (Connected()) Check(port_device_->setFlowControl(ToQt(flow)), *port_device_, "Controle de fluxo");
}

void ComPort::Open() {
  if (Connected()) return;
  port_device_->setPortName(port_);
  Check(port_device_->open(QIODevice::ReadWrite), *port_device_, "Abertura");
  try {
    Apply();
  } catch (...) {
    // Without this the port would stay open half configured, and the next Open would return at its
    // first check.
    port_device_->close();
    throw;
  }
}

void ComPort::Apply() {
  Check(port_device_->setBaudRate(static_cast<int>(baud_)), *port_device_, "Velocidade");
  Check(port_device_->setDataBits(static_cast<QSerialPort::DataBits>(dataBits_)), *port_device_, "Bits de dados");
  Check(port_device_->setStopBits(ToQt(stopBits_)), *port_device_, "Bits de parada");
  Check(port_device_->setParity(ToQt(parity_)), *port_device_, "Paridade");
  Check(port_device_->setFlowControl(ToQt(flow_)), *port_device_, "Controle de fluxo");
}

void ComPort::Close() {
  if (port_device_->isOpen()) port_device_->close();
}

bool ComPort::Connected() const { return port_device_->isOpen(); }

// Chunks that Received has already queued are copies and still reach the listeners after the
// buffers are cleared.
void ComPort::ClearBuffer(bool input, bool output) {
  if (!Connected()) return;
  if (input) port_device_->readAll();
  if (input && output)
    port_device_->clear(QSerialPort::AllDirections);
  else if (input)
    port_device_->clear(QSerialPort::Input);
  else if (output)
    port_device_->clear(QSerialPort::Output);
}

int ComPort::AddListener(std::function<void(const QByteArray&)> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Ids start at 1 and are not reused after RemoveListener, so an old id does not remove a newer
  // listener.
  return nextListener_++;
}

void ComPort::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// What arrives is handed over once control is back in the event loop, so a
// listener that waits (a modal message) keeps receiving: the port does not
// signal again while one of its signals is being handled.
void ComPort::Received() {
  QByteArray chunk = port_device_->readAll();
  // The bytes 41 00 42 become 41 42; a chunk of nulls alone ends up empty and is not delivered.
  if (DiscardNull) chunk.replace('\0', QByteArray());
  if (chunk.isEmpty()) return;
  // With the device as context, a call still queued when the device is destroyed is dropped, so
  // the captured this is not used once the ComPort is gone.
  QMetaObject::invokeMethod(
      port_device_.get(),
      [this, chunk] {
        // A listener may close the port or go away while it runs.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(chunk);
      },
      Qt::QueuedConnection);
}

}  // namespace duvka::serial
