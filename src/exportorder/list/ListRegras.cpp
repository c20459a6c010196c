// The header rules of the export order list. Every post of an order header
// (the editor's save, the editor's steps that save first, the item copy of a
// new order) runs the rules (RegrasCabecalho.h); the first that fails shows
// its message, may send the user to the editor's control, and aborts the post
// silently, leaving the header in edit.
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/list/RegrasCabecalho.h"
#include "exportorder/list/U_OrdemVendaExportacao.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// Focuses `control` when it is shown and enabled.
void FocaSePuder(QWidget* control) {
  if (control->isVisible() && control->isEnabled()) control->setFocus();
}

// Sends the user to where `foco` points in the order editor: the tab is shown
// and its data read, never saved again (the refusal came from a save).
void Foca(TF_OrdemVendaExportacaoDetalhe& editor, FocoCabecalho foco) {
  switch (foco) {
    case FocoCabecalho::Nenhum:
      return;
    case FocoCabecalho::Descricao:
      return U_DUVKA::FocaControle(editor.edtDescricao);
    case FocoCabecalho::Incoterms:
      return U_DUVKA::FocaControle(editor.DBEdit8);
    case FocoCabecalho::Pais:
      MostraAba(editor.PageControl1, editor.TabDados);
      return FocaSePuder(editor.DBEdit6);
    case FocoCabecalho::Importador:
      MostraAba(editor.PageControl1, editor.TabDados);
      if (editor.DBEdit4->isEnabled()) editor.DBEdit4->setFocus();
      return;
    case FocoCabecalho::LinhaProducao:
      MostraAba(editor.PageControl1, editor.TabLinhaProducao);
      return editor.AbreAba(editor.TabLinhaProducao);
    case FocoCabecalho::DestinoAbate:
      return U_DUVKA::FocaControle(editor.dbedtDestinoAbate);
    case FocoCabecalho::Comprador:
      return FocaSePuder(editor.dbeComprador);
  }
}

void Mostra(const RecusaCabecalho& recusa) {
  if (recusa.titulo)
    ui::MessageBox(recusa.texto, *recusa.titulo, recusa.tipo == ui::mtError ? ui::MB_ICONERROR : ui::MB_ICONWARNING);
  else
    ui::MessageDlg(recusa.texto, recusa.tipo, {ui::mbOK});
}

}  // namespace

// An order another user deleted is said to be so before any rule reads the
// rows that went with it (its production companies, its invoices).
void TF_OrdemVendaExportacao::MainTableBeforePost(dataset::DataSet& DataSet) {
  MainTable.CheckStillStored();
  TF_OrdemVendaExportacaoDetalhe& editor = *F_OrdemVendaExportacaoDetalhe;
  const Variant anterior = DataSet.FieldByName("NUMERO_PROFORMA").OldValue();
  vNumeroProformaOld = anterior.IsNull() ? "" : anterior.AsText();

  EditorDoCabecalho estado{
      .empresaSelecionada = Parametro(Q_Empresa, "CODIGO_EMPRESA"),
      .invoicesCadastradas = editor.Q_Invoice.Active() && !editor.Q_Invoice.IsEmpty(),
      .obrigaInformarProforma = editor.obrigaInformarProforma,
      .distribuicaoProducao = nullptr,
      .agentePossuiTipoComissao = [&editor](double agente) { return editor.AgentePossuiTipoComissao(agente); },
      .permiteAlterarProforma = [&editor] { return editor.permiteAlterarProforma(); },
  };
  if (editor.TabLinhaProducao->TabVisible())
    estado.distribuicaoProducao = [this](dataset::DataSet& cabecalho) {
      return VerificaDistribuicaoProducao(cabecalho);
    };

  const std::optional<RecusaCabecalho> recusa = RegrasCabecalho(DataSet, estado);
  if (!recusa) return;
  Mostra(*recusa);
  Foca(editor, recusa->foco);
  dataset::Abort();
}

}  // namespace duvka::exportorder
