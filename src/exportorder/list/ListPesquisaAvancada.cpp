// The list's advanced search: the locator's chosen row opened in the order
// editor, the invoice form or the container form. The invoice and container
// forms work on the list's row of the chosen order, as when they are opened
// from the order editor, and keep "Novo" off while shown from here; their
// integration locks are applied by their own opening.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "exportorder/EditorSupport.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/invoices/U_OrdemVendaExportacaoDetalheInvoice.h"
#include "exportorder/list/U_OrdemVendaLocalizaInvoice.h"
#include "platform/dataset/Field.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// "Novo" is off while `form` is shown, whatever its opening enables; on again after.
class SemNovo {
 public:
  explicit SemNovo(forms::TF_DetailGrid5& form) : form_(form), onShow_(form.OnShow) {
    form_.B_Novo->setEnabled(false);
    form_.OnShow = [this] {
      if (onShow_) onShow_();
      form_.B_Novo->setEnabled(false);
    };
  }
  ~SemNovo() {
    form_.OnShow = onShow_;
    form_.B_Novo->setEnabled(true);
  }
  SemNovo(const SemNovo&) = delete;
  SemNovo& operator=(const SemNovo&) = delete;

 private:
  forms::TF_DetailGrid5& form_;
  std::function<void()> onShow_;
};

// The order editor's form `proprio`, or one made by `cria` for this call and released after it.
template <typename Form>
forms::TF_DetailGrid5& FormDoEditor(forms::TF_DetailGrid5* proprio, TF_OrdemVendaExportacaoDetalhe& editor,
                                    std::unique_ptr<Form>& criado) {
  if (proprio) return *proprio;
  criado = std::make_unique<Form>(editor);
  return *criado;
}

}  // namespace

void TF_OrdemVendaExportacao::B_LocalizaInvoiceClick() {
  const auto localiza = std::make_unique<TF_OrdemVendaLocalizaInvoice>(*this);
  if (localiza->ShowModal() != ui::mrYes) return;
  const std::string acao = localiza->cbAcao->currentText().toUpper().toStdString();
  dataset::Query& escolhido = localiza->Q_Pesquisa;
  if (acao == "ORDEM VENDA") {
    if (LocalizaOrdem(escolhido.FieldByName("ID_ORDEM_VENDA").Value())) B_Altera->Click();
  } else if (acao == "INVOICE") {
    AbreInvoiceLocalizada(escolhido);
  } else if (acao == "CONTAINER") {
    AbreContainerLocalizado(escolhido);
  }
}

bool TF_OrdemVendaExportacao::LocalizaOrdem(const Variant& ordem) {
  if (MainTable.Locate("ID_ORDEM_VENDA", {ordem})) return true;
  B_LocalizaClick();
  return MainTable.Locate("ID_ORDEM_VENDA", {ordem});
}

// The editor's parameters of the row's company, and its invoices of the
// row's order: the one invoice `invoice`, or all of them when it is null.
bool TF_OrdemVendaExportacao::PreparaEditorLocalizado(dataset::Query& escolhido, const Variant& invoice) {
  if (!LocalizaOrdem(escolhido.FieldByName("ID_ORDEM_VENDA").Value())) return false;
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  editor.MainTable = &MainTable;
  Reabre(editor.Q_ParametroExportacao, {{"codigo_empresa", escolhido.FieldByName("Cód. Empresa OV").Value()}});
  Reabre(editor.Q_Invoice,
         {{"id_ordem_venda", escolhido.FieldByName("ID_ORDEM_VENDA").Value()},
          {"id_invoice", invoice},
          {"utiliza_valor_base_fob", Parametro(editor.Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB")}});
  return true;
}

void TF_OrdemVendaExportacao::AbreInvoiceLocalizada(dataset::Query& escolhido) {
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  std::unique_ptr<TF_OrdemVendaExportacaoDetalheInvoice> criado;
  forms::TF_DetailGrid5& invoice = FormDoEditor(editor.F_OrdemVendaExportacaoDetalheInvoice, editor, criado);
  const SemNovo semNovo(invoice);
  if (!PreparaEditorLocalizado(escolhido, escolhido.FieldByName("ID_INVOICE").Value())) return;
  invoice.AlteraRegistro(editor.Q_Invoice);
}

// Every invoice of the order, standing on the container's, so that what the
// container's save recalculates is its own invoice.
void TF_OrdemVendaExportacao::AbreContainerLocalizado(dataset::Query& escolhido) {
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  std::unique_ptr<TF_OrdemVendaExportacaoDetalheContainer> criado;
  forms::TF_DetailGrid5& container = FormDoEditor(editor.F_OrdemVendaExportacaoDetalheContainer, editor, criado);
  const SemNovo semNovo(container);
  if (!PreparaEditorLocalizado(escolhido, Variant{})) return;
  editor.Q_Invoice.Locate("ID_INVOICE", {escolhido.FieldByName("ID_INVOICE").Value()});
  editor.ReabreContainer();
  editor.ReabreContainerProduto();
  if (!editor.Q_Container.IsEmpty()) {
    try {
      editor.Q_Container.Locate("ID_CONTAINER", {escolhido.FieldByName("ID_CONTAINER").Value()}, dataset::loPartialKey);
    } catch (const std::exception&) {
      // Not found: the form shows the order's first container.
    }
  }
  container.AlteraRegistro(editor.Q_Container);
}

}  // namespace duvka::exportorder
