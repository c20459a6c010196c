// The "Exigências" sub-tab of the export order editor: a standard remark of
// the catalogue copied whole into the order's requirement remark, and the
// catalogue itself.
#include "exportorder/editor/U_OrdemVendaDetalheExigencia.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"

namespace duvka::exportorder {
namespace {

constexpr const char* kExigencias =
    "SELECT /*PRG# 7313*/ ID_ORDEM_VENDA_EXIGENCIA \"Código\", SUBSTR(OBSERVACAO, 1, 250) \"Observação\"\n"
    "  FROM DUVKA_VEN.ORDEM_VENDA_EXIGENCIA";

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::btnObservacaoExigenciaClick() {
  PesquisaObservacao(edtObservacaoExigencia, kExigencias, "OBSERVACAO_EXIGENCIA", "duvka_ven.ordem_venda_exigencia",
                     "observacao", "id_ordem_venda_exigencia");
}

// The catalogue is kept from the order being changed: the update right is
// asked at the click.
void TF_OrdemVendaExportacaoDetalhe::btnAddObservacaoExigenciaClick() {
  ConfereDireito(forms::RecordChange::Update);
  const auto catalogo = std::make_unique<TF_OrdemVendaDetalheExigencia>(this);
  catalogo->ShowModal();
}

}  // namespace duvka::exportorder
