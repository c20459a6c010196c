/*
 * Shows the error box first and raises the silent abort after it, so control never returns to the
 * caller.
 */
#include "layouts/common/NoProducts.h"

#include <QString>

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::layouts {

void AbortWithoutProducts() {
  ui::MessageDlg(QString::fromUtf8(kNoProductsMessage), ui::mtError, {ui::mbOK});
  dataset::Abort();
}

}  // namespace duvka::layouts
