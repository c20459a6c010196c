#pragma once
// The line dialog of the container form ("Item do Container"): one product
// line of the form's Q_ContainerProduto, every control bound to its
// DS_ContainerProduto, so the line's defaults, checks and writing are the
// form's. The container decides what may be typed: a billed container or
// one with a remittance note keeps its lines as they are, the unit values
// follow the company's parameter, the stuffed amounts are typed only for a
// warehouse container. Leaving the product fills the line from the order's
// item of that product.
#include <string>

#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/Query.h"
#include "ui_U_OrdemVendaExportacaoDetalheContainerProduto.h"

namespace duvka::exportorder {

class TF_OrdemVendaExportacaoDetalhe;
class TF_OrdemVendaExportacaoDetalheContainer;

class TF_OrdemVendaExportacaoDetalheContainerProduto
    : public forms::TF_DetailGrid5,
      public Ui::OrdemVendaExportacaoDetalheContainerProduto {
 public:
  TF_OrdemVendaExportacaoDetalheContainerProduto(TF_OrdemVendaExportacaoDetalheContainer& container,
                                                 TF_OrdemVendaExportacaoDetalhe& editor);

  // Whether order `idOV` has an item of the product with code `codProduto`
  // whose `campo` ("valor_unitario" or "valor_unitario_fob") is `valor`.
  bool verificaValorCampoOVItem(const dataset::Variant& codProduto, const std::string& campo,
                                const dataset::Variant& valor, const dataset::Variant& idOV);
  void habilitaCampos();
  void CarregaItemOrdemVenda(const dataset::Variant& codigoProduto, const dataset::Variant& idOrdemVenda);

  void FormShow();
  void b_empresaClick();
  void dbCodEmpresaKeyDown(int& Key);
  void dbCodEmpresaExit();
  void b_produtoClick();
  void dbCodProdutoKeyDown(int& Key);
  void dbCodProdutoExit();
  void dbQtdExit();
  void dbVlrDescontoUnitarioExit();
  void b_valor_unitClick();
  void dbVlrUnitarioVendaKeyDown(int& Key);
  void dbVlrUnitarioVendaExit();
  void b_valor_unit_fobClick();
  void dbVlrUnitarioFOBKeyDown(int& Key);
  void dbVlrUnitarioFOBExit();
  void B_CriteriosClick();

  ui::SpeedButton* B_Criterios = nullptr;
  // The outbox integration switch of the company.
  double Parametro_OSGT = 0;

 private:
  // The integration switch, the customer description and the save as the
  // company's parameters leave them now.
  void AplicaParametrosIntegracao();
  dataset::Field& Linha(const char* nome);
  dataset::Field& Container(const char* nome);
  dataset::Variant ParametroExp(const char* nome);
  // A search whose choice goes into the line's `campo`, then `depois`.
  void Pesquisa(QWidget* edit, const std::string& sql, const char* campo,
                void (TF_OrdemVendaExportacaoDetalheContainerProduto::*depois)());
  // A typed value of `campo` must be one of the order item's.
  void VerificaValor(const char* campo, const char* coluna);

  TF_OrdemVendaExportacaoDetalheContainer& container_;
  TF_OrdemVendaExportacaoDetalhe& editor_;
};

}  // namespace duvka::exportorder
