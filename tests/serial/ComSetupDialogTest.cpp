// The port settings dialog at the size it opens with: every caption and
// every choice shows whole (a picture of it is left in the build folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/serial/ComSetupDialog.h"

namespace duvka::serial {
namespace {

TEST(ComSetupDialogTest, EveryCaptionAndChoiceShowsWholeAtTheSizeTheDialogOpensWith) {
  ComPort port;
  port.SetPort("/dev/serial/by-id/usb-leitor-if00");
  port.SetParity(ParityBits::prSpace);
  port.SetFlowControl(FlowControl::fcHardware);
  ComSetupDialog dialog(port);
  dialog.show();
  QApplication::processEvents();
  dialog.grab().save(QDir::current().filePath("ComSetupDialog.png"));
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
        << label->text().toStdString();
  for (const QPushButton* button : dialog.findChildren<QPushButton*>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
  for (const QComboBox* box : dialog.findChildren<QComboBox*>())
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
  // The typed port is no choice of the list: the box makes room for it too
  // (a line edit keeps two points of margin on either side).
  const QLineEdit* typed = dialog.cbPort->lineEdit();
  EXPECT_GE(typed->contentsRect().width() - 4, typed->fontMetrics().horizontalAdvance(typed->text()))
      << typed->text().toStdString();
}

}  // namespace
}  // namespace duvka::serial
