#pragma once
// The direct purchase order list ("Compra Direta"): the orders of a company
// and period, or those bought for one export sales order; the selection of
// orders to send to their suppliers; and the record the header editor edits,
// with the rules of a new order and of every order posted.
//
// Built with the host session's server, user, password and company, the list
// holds the library's second connection (opened by the first holder, closed
// by the last); built with the owner alone it uses the connection someone
// else holds.
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <memory>
#include <optional>
#include <string>

#include "data/U_Global_Library.h"
#include "forms/xe/C_EntryGridXE.h"
#include "platform/ui/grid/DBGrid.h"

namespace Ui {
class TF_OrdemCompraDireta;
}

namespace duvka::exportorder {

class TF_OrdemCompraDiretaDetalhe;

// Holds the second connection before the list's datasets are made on it.
class SecondConnectionHolder {
 protected:
  SecondConnectionHolder() = default;
  SecondConnectionHolder(const std::string& serverName, const std::string& userName, const std::string& password,
                         const std::string& defaultCompany) {
    use_.emplace(serverName, userName, password, defaultCompany);
  }

 private:
  std::optional<data::SecondConnectionUse> use_;
};

class TF_OrdemCompraDireta : private SecondConnectionHolder, public forms::TCF_EntryGridXE {
 public:
  explicit TF_OrdemCompraDireta(QWidget* AOwner);
  TF_OrdemCompraDireta(QWidget* AOwner, const std::string& AServerName, const std::string& AUserName,
                       const std::string& APassword, const std::string& ADefaultCompany);
  ~TF_OrdemCompraDireta() override;

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void B_NovoClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void B_LocalizaClick();
  void B_PrintClick();
  void btnEnviarOrdemCompraClick();
  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();
  // The selection check of a box being checked; refuses with the text of
  // the last test that failed.
  void cxGridPrincipalDBTVSELECIONADOPropertiesValidate(dataset::Field& Sender);
  void MainTableAfterInsert(dataset::DataSet& DataSet);
  void MainTableBeforePost(dataset::DataSet& DataSet);
  void MainTableAfterOpen(dataset::DataSet& DataSet);

  bool possuiItens(double anoOrdemCompra, double numeroOrdemCompra);
  void SelecionaTodos(int selecao);
  void InverterSelecao();
  void CarregaSelecionadas();
  int QuantidadeSelecionadas();
  bool ExisteOrdemCompra(double ano, double numero);

  bool destroyGlobalLibrary = false;
  std::string OrigemOrdemCompra = "C";
  double IdOrdemVenda = 0;
  int vCodEmpresa = 0;

  dataset::Query Q_Parametros;
  ui::SpeedButton* btnEnviarOrdemCompra;
  // The controls of the Designer form.
  QComboBox* cmbEmpresa;
  QDateEdit* edtDateInicial;
  QDateEdit* edtDateFinal;
  ui::DBGrid* cxGridPrincipal;
  QToolButton* b_SelecionarTodos;
  QToolButton* b_DesmarcarTodos;
  QToolButton* b_InverterSelecao;

  // The header editor this list created.
  TF_OrdemCompraDiretaDetalhe* Detalhe() const { return detalhe_; }

 private:
  void Build();
  void BuildGrid();
  void FillCompanies();
  // Moves qryEmpresa and the combo to the company.
  void SelectCompany(std::int64_t company);
  // Whether the current order may be selected to be sent.
  bool Elegivel();
  // Runs `change` on every eligible order the grid shows, the current
  // record kept and the controls disabled meanwhile.
  void ForEachEligible(const std::function<void()>& change, const std::function<bool()>& skip);

  std::unique_ptr<Ui::TF_OrdemCompraDireta> ui_;
  TF_OrdemCompraDiretaDetalhe* detalhe_ = nullptr;
  bool selecting_ = false;
};

// The current list; whoever constructs a list assigns it.
extern TF_OrdemCompraDireta* F_OrdemCompraDireta;
// The header editor of the current list.
extern TF_OrdemCompraDiretaDetalhe* F_OrdemCompraDiretaDetalhe;

}  // namespace duvka::exportorder
