#pragma once
// The exchange-contract movement list "Movimento de Contratos de Câmbio": the
// movements of one company (0: every company) whose movement date, or
// creation day when none is stored, lies in a period. It owns the movement
// dataset MainTable and its save and delete rules; its editor
// TF_MovimentoContratoCambioDetalhe edits one movement.
//
// The invoice editor drives it without showing it: it sets CadastroInvoice,
// vId_Invoice, vAdiantamentoInvoice and vPermitirLiquidar, appends a
// condition on the list's columns after the statement's closing parenthesis,
// selects the company, binds the parameters, opens MainTable, calls
// InverterCamposInvoiceContratoCambio and then B_NovoClick, B_AlteraClick or
// B_ExcluiClick. The editor reads the user's rights on each of them.
//
// Its controls below the tool bar are laid out in U_MovimentoContratoCambio.ui.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "forms/base/C_EntryGrid5.h"
#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataSource.h"
#include "ui_U_MovimentoContratoCambio.h"

namespace duvka::exportorder {

class TF_MovimentoContratoCambioDetalhe;

// The billing notes of the invoice's containers that carry a note number
// (parameters ID_INVOICE and NOTA_SAIDA), each described by `descricao`.
std::string NotaDaInvoice(std::string_view descricao);

class TF_MovimentoContratoCambio : public forms::TF_EntryGrid5, public Ui::TF_MovimentoContratoCambio {
 public:
  explicit TF_MovimentoContratoCambio(QWidget* owner = nullptr);
  ~TF_MovimentoContratoCambio() override;

  void FormCreate();
  void FormDestroy();
  void FormShow();
  void B_LocalizaClick();
  void DBLookupComboBox1CloseUp();
  void cxDateEdit2Exit();
  void B_NovoClick();
  void B_AlteraClick();
  void B_ExcluiClick();
  void MainTableAfterInsert(dataset::DataSet& DataSet);
  void MainTableAfterOpen(dataset::DataSet& DataSet);
  void MainTableBeforePost(dataset::DataSet& DataSet);
  void MainTableBeforeDelete(dataset::DataSet& DataSet);
  void InverterCamposInvoiceContratoCambio();

  // The code of the company chosen in the company box (0: every company).
  std::int64_t EmpresaSelecionada() const;

  dataset::Query Q_Empresa;
  ui::DataSource DS_Empresa;

  bool CadastroInvoice = false;
  std::string OperacaoContrato;
  double vId_Invoice = 0;
  int vAdiantamentoInvoice = 0;
  bool vPermitirLiquidar = false;

  std::unique_ptr<TF_MovimentoContratoCambioDetalhe> F_MovimentoContratoCambioDetalhe;
  std::unique_ptr<ui::Translator> siLang_F_MovimentoContratoCambio;

 private:
  void MontaGrade();
};

}  // namespace duvka::exportorder
