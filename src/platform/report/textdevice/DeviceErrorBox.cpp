/*
 * Shows the UTF-8 message in an error dialog whose only button is OK.
 */
#include "platform/report/textdevice/DeviceErrorBox.h"

#include <QString>

#include "platform/ui/application/Dialogs.h"

namespace duvka::report {

void ShowDeviceErrorBox(const std::string& mensagem) {
  ui::MessageDlg(QString::fromStdString(mensagem), ui::mtError, {ui::mbOK});
}

}  // namespace duvka::report
