/*
 * Ends a refused purchase operation with an error box, and tells whether a date field really holds
 * a date.
 */
#include "exportorder/purchase/PurchaseMessages.h"

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

void Recusa(const QString& text) {
  ui::MessageDlg(text, ui::mtError, {ui::mbOK});
  dataset::Abort();
}

bool DataPreenchida(const dataset::Field& field) { return !field.IsNull() && field.AsDateTime() > 0; }

}  // namespace duvka::exportorder
