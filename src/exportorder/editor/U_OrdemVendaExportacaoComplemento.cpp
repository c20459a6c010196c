#include "exportorder/editor/U_OrdemVendaExportacaoComplemento.h"

namespace duvka::exportorder {

TF_OrdemVendaExportacaoComplemento::TF_OrdemVendaExportacaoComplemento(QWidget* owner, ui::DataSource& DS_MainTable)
    : ui::Form(owner) {
  setupUi(this);
  setObjectName("F_OrdemVendaExportacaoComplemento");
  memoEnderecoNotificado->Bind(&DS_MainTable, "ENDERECO_NOTIFICADO");
  memoEnderecoImportador->Bind(&DS_MainTable, "ENDERECO_CLIENTE");
  memoEnderecoConsignatario->Bind(&DS_MainTable, "ENDERECO_CONSIGNATARIO");
  // The address being typed goes into the order when the form closes.
  OnClose = [this](ui::CloseAction&) { SetActiveControl(nullptr); };
}

}  // namespace duvka::exportorder
