/*
 * Lets the user edit a ComPort's settings in combo boxes that start from its current values. Each
 * fixed list keeps the enum value as item data, put there by Choices and read back by Chosen. The
 * buttons only close the dialog; ShowSetupDialog calls Store after an accepted one, and only then
 * does the port change. The dialog holds the port by reference, so the port must outlive it.
 */
#include "platform/serial/ComSetupDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <algorithm>

namespace duvka::serial {

namespace {

// Room for a usual port name such as "/dev/ttyUSB0" when none is set.
constexpr qsizetype kPortChars = 16;

// Qt selects the first entry of a filled list by itself, so a current value that is not among the
// items shows the first one. With 9600 current, the third baud entry matches when count() is 3,
// and index 2 is selected.
template <typename T>
QComboBox* Choices(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, T>> items, T current) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const auto& [text, value] : items) {
    box->addItem(text, static_cast<int>(value));
    if (value == current) box->setCurrentIndex(box->count() - 1);
  }
  return box;
}

// T must be the enum the box was filled with, as only its number is kept: the entry "1,5" of the
// stop bits carries 1.
template <typename T>
T Chosen(const QComboBox* box) {
  return static_cast<T>(box->currentData().toInt());
}

}  // namespace

ComSetupDialog::ComSetupDialog(ComPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setObjectName("ComSetupDialog");
  setWindowTitle("Configuração da Porta Serial");
  cbPort = new QComboBox(this);
  cbPort->setObjectName("cbPort");
  cbPort->setEditable(true);
  // An editable box sizes itself by its list alone: the port it shows,
  // perhaps typed by hand and in no list, gets its room too.
  qsizetype longest = std::max(kPortChars, port.Port().size());
  // The width only grows: "/dev/ttyS0" has 10 characters and leaves it at 16, a location of 30
  // raises it to 30.
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    cbPort->addItem(info.systemLocation());
    longest = std::max(longest, info.systemLocation().size());
  }
  // Set after the list is filled, because the first item added to an empty box becomes current and
  // would replace this text.
  cbPort->setCurrentText(port.Port());
  cbPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbPort->setMinimumContentsLength(static_cast<int>(longest));
  using enum BaudRate;
  cbBaud = Choices<BaudRate>(this, "cbBaud",
                             {{"2400", br2400}, {"4800", br4800}, {"9600", br9600}, {"14400", br14400},
                              {"19200", br19200}, {"38400", br38400}},
                             port.Baud());
  cbDataBits = Choices<DataBits>(
      this, "cbDataBits",
      {{"5", DataBits::dbFive}, {"6", DataBits::dbSix}, {"7", DataBits::dbSeven}, {"8", DataBits::dbEight}},
      port.Bits());
  cbStopBits = Choices<StopBits>(
      this, "cbStopBits",
      {{"1", StopBits::sbOneStopBit}, {"1,5", StopBits::sbOne5StopBits}, {"2", StopBits::sbTwoStopBits}}, port.Stop());
  cbParity = Choices<ParityBits>(this, "cbParity",
                                 {{"Nenhum", ParityBits::prNone}, {"Ímpar", ParityBits::prOdd},
                                  {"Par", ParityBits::prEven}, {"Marca", ParityBits::prMark},
                                  {"Espaço", ParityBits::prSpace}},
                                 port.Parity());
  cbFlow = Choices<FlowControl>(this, "cbFlow",
                                {{"Nenhum", FlowControl::fcNone}, {"Hardware", FlowControl::fcHardware},
                                 {"Software", FlowControl::fcSoftware}},
                                port.Flow());
  auto* form = new QFormLayout(this);
  form->addRow("Porta", cbPort);
  form->addRow("Bits por segundo", cbBaud);
  form->addRow("Bits de dados", cbDataBits);
  form->addRow("Bits de parada", cbStopBits);
  form->addRow("Paridade", cbParity);
  form->addRow("Controle de fluxo", cbFlow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancelar");
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The port goes first: a new name closes the open port, so the settings after it are merely
// stored. With the same name and an open port each one reaches the device at once, and a refusal
// throws before the later choices are stored.
void ComSetupDialog::Store() {
  port_.SetPort(cbPort->currentText().trimmed());
  port_.SetBaud(Chosen<BaudRate>(cbBaud));
  port_.SetDataBits(Chosen<DataBits>(cbDataBits));
  port_.SetStopBits(Chosen<StopBits>(cbStopBits));
  port_.SetParity(Chosen<ParityBits>(cbParity));
  port_.SetFlowControl(Chosen<FlowControl>(cbFlow));
}

// True means that "OK" was pressed and Store finished, even if the choices equal the old values;
// an error from Store passes to the caller.
bool ShowSetupDialog(ComPort& port, QWidget* parent) {
  ComSetupDialog dialog(port, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Store();
  return true;
}

}  // namespace duvka::serial
