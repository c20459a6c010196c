#pragma once
// The serial port component of a barcode reader or a scale (`ComPortLeitor`):
// the port's name and line settings, opened and closed by the form that owns
// it. Settings changed while the port is open apply at once; a setting the
// device refuses raises an error and leaves the others as they were. What
// arrives is handed, through the user-interface thread's event loop, to the
// packet components attached to the port (ComDataPacket), in the order it
// came; with DiscardNull the null characters are dropped first.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSerialPort;

namespace duvka::serial {

enum class BaudRate { br2400 = 2400, br4800 = 4800, br9600 = 9600, br14400 = 14400, br19200 = 19200, br38400 = 38400 };
enum class DataBits { dbFive = 5, dbSix = 6, dbSeven = 7, dbEight = 8 };
enum class StopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class ParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class FlowControl { fcNone, fcHardware, fcSoftware };

class ComPort {
 public:
  // The defaults of the component: the first serial port of the system
  // ("/dev/ttyS0", "COM1" on Windows), 9600 baud, 8 data bits, no parity,
  // one stop bit, hardware (RTS/CTS) flow.
  ComPort();
  ~ComPort();
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;

  QString Port() const { return port_; }
  // Another port closes the open one first.
  void SetPort(const QString& port);
  BaudRate Baud() const { return baud_; }
  void SetBaud(BaudRate baud);
  DataBits Bits() const { return dataBits_; }
  void SetDataBits(DataBits bits);
  StopBits Stop() const { return stopBits_; }
  void SetStopBits(StopBits bits);
  ParityBits Parity() const { return parity_; }
  void SetParity(ParityBits parity);
  FlowControl Flow() const { return flow_; }
  void SetFlowControl(FlowControl flow);
  bool DiscardNull = false;

  // Opens the port with the settings; raises a clear error naming the port
  // when it cannot be opened.
  void Open();
  void Close();
  bool Connected() const;
  // Drops what waits to be read and to be written.
  void ClearBuffer(bool input, bool output);

  // For the packet components: called with each chunk received.
  int AddListener(std::function<void(const QByteArray&)> listener);
  void RemoveListener(int id);

 private:
  void Apply();
  void Received();

  std::unique_ptr<QSerialPort> port_device_;
#ifdef Q_OS_WIN
  QString port_ = "COM1";
#else
  QString port_ = "/dev/ttyS0";
#endif
  BaudRate baud_ = BaudRate::br9600;
  DataBits dataBits_ = DataBits::dbEight;
  StopBits stopBits_ = StopBits::sbOneStopBit;
  ParityBits parity_ = ParityBits::prNone;
  FlowControl flow_ = FlowControl::fcHardware;
  std::vector<std::pair<int, std::function<void(const QByteArray&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace duvka::serial
