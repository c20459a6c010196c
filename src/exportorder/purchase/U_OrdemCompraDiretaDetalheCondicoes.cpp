// The header editor's totals, commercial conditions and instalments.
#include "exportorder/purchase/PurchaseAmounts.h"
#include "exportorder/purchase/U_OrdemCompraDireta.h"
#include "exportorder/purchase/U_OrdemCompraDiretaDetalhe.h"
#include "forms/base/GravaJunto.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

// Binds the order's key, its freight and the two amounts, then opens the items. The query is
// closed first because it is opened twice in one calculation with different parameters. `desconto`
// and `acrescimo` are the results of DescontoAcrescimo, or 0 on the first pass.
void AbreItens(dataset::Query& itens, const dataset::Query& ordem, double desconto, double acrescimo) {
  itens.Close();
  itens.ParamByName("ANO_ORDEM_COMPRA").SetValue(ordem.FieldByName("ANO_ORDEM_COMPRA").Value());
  itens.ParamByName("NUMERO_ORDEM_COMPRA").SetValue(ordem.FieldByName("NUMERO_ORDEM_COMPRA").Value());
  itens.ParamByName("VALOR_FRETE").SetAsFloat(ordem.FieldByName("FRETE").AsFloat());
  itens.ParamByName("DESCONTO_COMERCIAL").SetAsFloat(desconto);
  itens.ParamByName("ACRESCIMO_COMERCIAL").SetAsFloat(acrescimo);
  itens.Open();
}

// An empty field yields a blank, so the conditions hold a character even when no type was chosen.
char Tipo(const dataset::Field& field) {
  const std::string text = field.AsString();
  return text.empty() ? ' ' : text[0];
}

}  // namespace

// Reads the current record, so values typed but not yet saved count. DESCONTO2 is the payment-term
// discount that GeraParcelas fills in before it asks for the total.
CommercialConditions TF_OrdemCompraDiretaDetalhe::CondicoesComerciais() const {
  CommercialConditions conditions;
  conditions.Desconto = Campo("DESCONTO").AsFloat();
  conditions.TipoDesconto = Tipo(Campo("TIPO_DESCONTO"));
  conditions.Desconto2 = Campo("DESCONTO2").AsFloat();
  conditions.Acrescimos = Campo("ACRESCIMOS").AsFloat();
  conditions.TipoAcrescimo = Tipo(Campo("TIPO_ACRESCIMO"));
  return conditions;
}

// Works in two passes, because the discount and surcharge depend on a sum that the query itself
// delivers. The first opening, with both at 0, gives VALOR_TOTAL_ITEM as the base; the second
// takes the resulting amounts and gives TOTAL_GERAL. Without items there is no base to read, and
// the second pass is skipped.
void TF_OrdemCompraDiretaDetalhe::CalculaTotalCompra() {
  AbreItens(Q_ItemCompra, Ordem(), 0, 0);
  if (Q_ItemCompra.IsEmpty()) return;
  const DiscountAndSurcharge amounts =
      DescontoAcrescimo(Q_ItemCompra.FieldByName("VALOR_TOTAL_ITEM").AsFloat(), CondicoesComerciais());
  AbreItens(Q_ItemCompra, Ordem(), amounts.Desconto, amounts.Acrescimo);
  // Outside editing the items are still reopened with the right amounts, but the order's record is
  // left alone.
  if (permiteAlteracao && Editando())
    Campo("VALOR_TOTAL").SetAsFloat(Q_ItemCompra.FieldByName("TOTAL_GERAL").AsFloat());
}

// The list of conditions depends on the supplier, so it has to be opened again once
// CODIGO_FORNECEDOR changes.
void TF_OrdemCompraDiretaDetalhe::AbreCondicoesPagamento() {
  Q_ListaCondicaoPagamento.Close();
  Q_ListaCondicaoPagamento.ParamByName("CODIGO_FORNECEDOR").SetValue(Campo("CODIGO_FORNECEDOR").Value());
  Q_ListaCondicaoPagamento.Open();
  ReabreParcelas();
}

// The instalments are written by a separate statement, Q_GeraParcelasPagamento, so this query
// shows them only after being closed and opened again.
void TF_OrdemCompraDiretaDetalhe::ReabreParcelas() {
  Q_CondicaoPagamento.Close();
  Q_CondicaoPagamento.ParamByName("ANO_ORDEM_COMPRA").SetValue(Campo("ANO_ORDEM_COMPRA").Value());
  Q_CondicaoPagamento.ParamByName("NUMERO_ORDEM_COMPRA").SetValue(Campo("NUMERO_ORDEM_COMPRA").Value());
  Q_CondicaoPagamento.Open();
}

void TF_OrdemCompraDiretaDetalhe::Q_CondicaoPagamentoAfterOpen(dataset::DataSet& DataSet) {
  SetFlagKey(DataSet, {"ID_PAGAMENTO_ORDEM"});
  SetFlagField(DataSet, {"DIAS", "MEDIA", "TOTAL_PARCELAS"}, 0);
  for (const char* name : {"TOTAL_PARCELAS", "VALOR_PARCELA"}) DataSet.FieldByName(name).DisplayFormat = "###,###,##0.00";
}

// Sends the posted instalment to the database at once and then clears the pending change. The grid
// is locked again last, which ends the editing begun in btnAlteraParcelaClick; if ApplyUpdates
// throws, it stays editable.
void TF_OrdemCompraDiretaDetalhe::Q_CondicaoPagamentoAfterPost(dataset::DataSet&) {
  Q_CondicaoPagamento.ApplyUpdates();
  Q_CondicaoPagamento.CommitUpdates();
  grdParcelas->SetReadOnly(true);
}

// Keeps the condition as it was before the user chose, for cmbPrazoPagamentoCloseUp to compare
// with and to restore.
void TF_OrdemCompraDiretaDetalhe::cmbPrazoPagamentoEnter() {
  condicaoPagamentoCompraOld = Campo("ID_CONDICAO_PAGAMENTO_COMPRA").AsFloat();
}

void TF_OrdemCompraDiretaDetalhe::cmbPrazoPagamentoCloseUp() {
  if (Campo("ID_CONDICAO_PAGAMENTO_COMPRA").AsFloat() == condicaoPagamentoCompraOld) return;
  try {
    if (ui::MessageDlg("Esta mudança irá regerar as parcelas! Deseja prosseguir?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) == ui::mrYes) {
      GeraParcelas();
      // Reached only when the instalments were drawn. With 3 remembered and 5 chosen, an abort in
      // GeraParcelas keeps 3, so closing the list on 5 asks again; after success 5 is remembered
      // and does not.
      condicaoPagamentoCompraOld = Campo("ID_CONDICAO_PAGAMENTO_COMPRA").AsFloat();
    } else {
      // The field can be written only while the order is being edited, so editing is started if
      // needed before the old condition goes back.
      if (!Editando()) Ordem().Edit();
      Campo("ID_CONDICAO_PAGAMENTO_COMPRA").SetAsFloat(condicaoPagamentoCompraOld);
    }
  } catch (const dataset::EAbort&) {
    // The message was shown where the change stopped.
  }
}

// The order's save and its instalments drawn again are one transaction, the
// order compared with what is stored first: over another user's change
// nothing is written and the refusal is "Grava"'s.
void TF_OrdemCompraDiretaDetalhe::GeraParcelas() {
  if (Editando()) {
    // The condition's payment-term discount, and the total it gives, before
    // the order is stored and its instalments drawn from that total.
    Campo("DESCONTO2").SetValue(Q_ListaCondicaoPagamento.Locate("ID_CONDICAO_PAGAMENTO_COMPRA",
                                                                {Campo("ID_CONDICAO_PAGAMENTO_COMPRA").Value()})
                                    ? Q_ListaCondicaoPagamento.FieldByName("DESCONTO").Value()
                                    : dataset::Variant::Integer(0));
    // Must follow the assignment of DESCONTO2, which CondicoesComerciais reads for the new total.
    CalculaTotalCompra();
  }
  // Declared outside the callbacks so that the missing delivery forecast can be reported after
  // GravaJunto has returned, not from inside it.
  bool semPrevisao = false;
  try {
    forms::GravaJunto(*this, Ordem(), [this] { GravaOrdemEmEdicao(); }, [&] {
      semPrevisao = Campo("PREVISAO_ENTREGA").IsNull();
      if (semPrevisao) return;
      Q_GeraParcelasPagamento.Close();
      Q_GeraParcelasPagamento.ParamByName("ID_CONDICAO_PAGAMENTO_COMPRA")
          .SetValue(Campo("ID_CONDICAO_PAGAMENTO_COMPRA").Value());
      Q_GeraParcelasPagamento.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA").Value());
      Q_GeraParcelasPagamento.ParamByName("PREVISAO_ENTREGA")
          .SetAsDate(dataset::DateOf(Campo("PREVISAO_ENTREGA").AsDateTime()));
      // The instalments are drawn from the order's VALOR_TOTAL, which is why the total is
      // recalculated before this step when the order is being edited.
      Q_GeraParcelasPagamento.ParamByName("VALOR_TOTAL").SetAsFloat(Campo("VALOR_TOTAL").AsFloat());
      Q_GeraParcelasPagamento.ParamByName("ANO_ORDEM_COMPRA").SetValue(Campo("ANO_ORDEM_COMPRA").Value());
      Q_GeraParcelasPagamento.ParamByName("NUMERO_ORDEM_COMPRA").SetValue(Campo("NUMERO_ORDEM_COMPRA").Value());
      Q_GeraParcelasPagamento.ExecSQL();
    });
  } catch (...) {
    // After a failure the list is read again to show what is stored, and the error goes on to the
    // caller. With no forecast date nothing was drawn, so there is nothing to refresh.
    if (!semPrevisao) ReabreParcelas();
    throw;
  }
  if (semPrevisao) {
    ui::MessageDlg(
        "ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega antes de Gerar as Parcelas Pagamento. Por "
        "favor verifique.",
        ui::mtError, {ui::mbOK});
    // Leaves by EAbort, which cmbPrazoPagamentoCloseUp catches quietly because the message has
    // already been shown.
    dataset::Abort();
  }
  ReabreParcelas();
}

void TF_OrdemCompraDiretaDetalhe::btnGeraParcelasClick() {
  // The question below depends on whether instalments exist, so the query must be open first. An
  // order without any gets them drawn without being asked.
  if (!Q_CondicaoPagamento.Active()) ReabreParcelas();
  if (!Q_CondicaoPagamento.IsEmpty() &&
      ui::MessageDlg("Deseja regerar as Parcelas?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
    return;
  GeraParcelas();
}

// Only a drawn instalment is changed here: with none, there is nothing to
// edit (an edit of an empty list would start a blank instalment).
void TF_OrdemCompraDiretaDetalhe::btnAlteraParcelaClick() {
  const dataset::DataSetState state = Q_CondicaoPagamento.State();
  if (state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert) return;
  if (!Q_CondicaoPagamento.Active() || Q_CondicaoPagamento.IsEmpty()) return;
  // The grid is unlocked only for this change; Q_CondicaoPagamentoAfterPost locks it again.
  grdParcelas->SetReadOnly(false);
  Q_CondicaoPagamento.Edit();
}

}  // namespace duvka::exportorder
