#pragma once
// The address form of the export order: the free-text addresses of the
// notified party, the importer and the consignee, which replace the
// registered ones on the printed order. The editor shows it with one of the
// three group boxes at a time.
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/windows/Form.h"
#include "ui_U_OrdemVendaExportacaoComplemento.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoComplemento : public ui::Form, public Ui::OrdemVendaExportacaoComplemento {
 public:
  // The memos edit the order rows of `DS_MainTable`.
  TF_OrdemVendaExportacaoComplemento(QWidget* owner, ui::DataSource& DS_MainTable);
};

}  // namespace duvka::exportorder
