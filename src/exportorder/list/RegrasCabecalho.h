#pragma once
// The header rules of the export order list, without a window: what a post
// of an order header checks, in its order, and the first refusal it meets.
// On the way the stored keys are derived from the codes the editor shows.
// The list's post handler shows the refusal, moves the focus and aborts.
#include <QString>
#include <functional>
#include <optional>

#include "platform/dataset/DataSet.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

// Where a refusal sends the user in the order editor.
enum class FocoCabecalho { Nenhum, Descricao, Incoterms, Pais, Importador, LinhaProducao, DestinoAbate, Comprador };

struct RecusaCabecalho {
  QString texto;
  ui::MsgDlgType tipo;
  // Set: a plain box with this caption and the icon of `tipo`; unset: the
  // message dialog of `tipo` with its own caption.
  std::optional<QString> titulo;
  FocoCabecalho foco = FocoCabecalho::Nenhum;
};

// What the rules ask of the order editor besides the header row.
struct EditorDoCabecalho {
  // The company chosen in the list, whose parameter rows apply.
  dataset::Variant empresaSelecionada;
  bool invoicesCadastradas = false;
  bool obrigaInformarProforma = false;
  // The production companies' check; empty when the editor does not show them.
  std::function<std::optional<RecusaCabecalho>(dataset::DataSet&)> distribuicaoProducao;
  std::function<bool(double agente)> agentePossuiTipoComissao;
  std::function<bool()> permiteAlterarProforma;
};

// Runs the rules on the header row of `DataSet` (in insert or edit) and gives
// the first refusal, or none when the header may be posted. A refused change
// of the proforma number is put back.
std::optional<RecusaCabecalho> RegrasCabecalho(dataset::DataSet& DataSet, const EditorDoCabecalho& editor);

}  // namespace duvka::exportorder
