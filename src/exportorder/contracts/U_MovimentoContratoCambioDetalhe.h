#pragma once
// "Detalhes Movimento de Contratos de Câmbio": edits one movement of the
// movement list (contract, invoice, movement date, value, advance flag and
// the liquidation: date, quote and fiscal note), shows the balances the
// server computes for the contract and the invoice, proposes the value,
// looks codes up (F3 or the search buttons) and undoes a liquidation. Its
// controls are bound to the list's DS_MainTable and DS_Empresa; its save is
// the base Grava under the list's save rules.
//
// Its controls below the tool bar are laid out in
// U_MovimentoContratoCambioDetalhe.ui (absolute places, so the invoice row
// can take the contract row's place).
#include <memory>
#include <string>

#include "forms/base/C_DetailGrid5.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "platform/ui/windows/SpeedButton.h"
#include "ui_U_MovimentoContratoCambioDetalhe.h"

namespace duvka::exportorder {

class TF_MovimentoContratoCambio;

class TF_MovimentoContratoCambioDetalhe : public forms::TF_DetailGrid5, public Ui::TF_MovimentoContratoCambioDetalhe {
 public:
  explicit TF_MovimentoContratoCambioDetalhe(TF_MovimentoContratoCambio& lista);

  void FormShow();
  void DBEdit1Exit();
  void DBEdit2Exit();
  void edtNotaFiscalExit();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void btnNotaFiscalClick();
  void cxDBDateEdit1Exit();
  void cxDBDateEdit2Enter();
  void cxDBDateEdit2Exit();
  void B_DesfazLiquidacaoClick();
  void DesfazLiquidacao();
  void MostraEmpresa(const dataset::DataSet& registro);
  void Q_TotalBeforeOpen(dataset::DataSet& DataSet);
  void Q_TotalAfterOpen(dataset::DataSet& DataSet);
  void Q_ParametroBeforeOpen(dataset::DataSet& DataSet);
  void Q_CotacaoBeforeOpen(dataset::DataSet& DataSet);

  // Read-only with the button-face colour, or writable with the window colour.
  void SomenteLeitura(QWidget* controle, bool somenteLeitura);

  dataset::Query Q_Total;
  ui::DataSource DS_Total;
  dataset::Query Q_Invoice;
  dataset::Query Q_Parametro;
  dataset::Query Q_Cotacao;
  ui::SpeedButton* B_DesfazLiquidacao;
  std::unique_ptr<ui::Translator> siLang_F_MovimentoContratoCambioDetalhe;

  // The liquidation date before and after the user's change; 0 when none.
  dataset::TDateTime oldDataLiquidacao = 0;
  dataset::TDateTime newDataLiquidacao = 0;
  // The contract currency's index, set when the contract is validated.
  double codigo_indice = 0;

 private:
  dataset::DataSet& Registro() const { return *MainTable; }
  void RotuloValor(const std::string& cifra);
  // Proposes the smaller of the two balances for a new movement without a value.
  void PropoeValor(const char* saldo);
  // Opens the search dialog over `sql` and, on a choice, writes it into `campo`
  // and runs `saida`.
  void Pesquisa(QWidget* edit, const std::string& sql, const char* campo, void (TF_MovimentoContratoCambioDetalhe::*saida)());
  void LimpaNota();

  TF_MovimentoContratoCambio& lista_;
};

}  // namespace duvka::exportorder
