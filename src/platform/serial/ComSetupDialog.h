#pragma once
// The serial component's own settings dialog: the port (typed, or one of
// the ports of this computer) and its line settings. "OK" writes them into
// the component; "Cancelar" leaves it as it was.
#include <QComboBox>
#include <QDialog>

#include "platform/serial/ComPort.h"

namespace duvka::serial {

class ComSetupDialog : public QDialog {
 public:
  ComSetupDialog(ComPort& port, QWidget* parent = nullptr);

  // Writes the choices into the component.
  void Store();

  QComboBox* cbPort;
  QComboBox* cbBaud;
  QComboBox* cbDataBits;
  QComboBox* cbStopBits;
  QComboBox* cbParity;
  QComboBox* cbFlow;

 private:
  ComPort& port_;
};

// Shows the dialog modally; true when the settings were changed.
bool ShowSetupDialog(ComPort& port, QWidget* parent = nullptr);

}  // namespace duvka::serial
