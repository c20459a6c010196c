// The "Contra Marca" tab of the export order editor: the order's
// counter-marks and their items, grouped by counter-mark with the sums of
// boxes and kilograms, and the buttons that add, change and delete a
// counter-mark through the counter-mark dialog. Nothing of it changes once
// production has made boxes for the order.
#include <QApplication>

#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/items/LotesProduzidos.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheContraMarca.h"
#include "forms/base/RecordDatabase.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

namespace {

constexpr const char* kContraMarca =
    "SELECT /*PRG #7313*/ CM.ID_ORDEM_VENDA_CONTRA_MARCA, CM.ID_ORDEM_VENDA, CM.CONTRA_MARCA,\n"
    "       CM.QUANTIDADE_MAXIMA_VOLUME, CM.QUANTIDADE_MAXIMA_PESO,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,\n"
    "       DECODE(OI.TIPO_UNIDADE, 'P', 'Peso', 'Unidade') DESC_TIPO_UNIDADE,\n"
    "       ROUND(NVL(OI.QUANTIDADE_PECAS,\n"
    "                 DECODE(OI.TIPO_UNIDADE, 'P', CMI.QUANTIDADE / P.PESO_LIQUIDO, CMI.QUANTIDADE))) VOLUME,\n"
    "       DECODE(OI.TIPO_UNIDADE, 'P', CMI.QUANTIDADE, CMI.QUANTIDADE * P.PESO_LIQUIDO) PESO,\n"
    "       CM.ID_ORDEM_VENDA_CONTRA_MARCA || ' - ' || CM.CONTRA_MARCA DESC_CONTRA_MARCA,\n"
    "       CMI.ID_OV_CONTRA_MARCA_ITEM\n"
    "  FROM duvka_ven.ordem_venda_contra_marca CM, duvka_ven.ordem_venda_contra_marca_item CMI,\n"
    "       duvka_ven.ordem_venda_item OI, duvka_ven.produto P\n"
    " WHERE CMI.id_ordem_venda_contra_marca (+) = CM.id_ordem_venda_contra_marca\n"
    "   AND OI.id_ordem_venda_item (+) = CMI.id_ordem_venda_item\n"
    "   AND P.sequencial_produto (+) = OI.sequencial_produto\n"
    "   AND CM.id_ordem_venda = :id_ordem_venda\n"
    " ORDER BY CM.ID_ORDEM_VENDA_CONTRA_MARCA";

}  // namespace

void TF_OrdemVendaExportacaoDetalhe::PreparaContraMarcas() {
  Q_ContraMarca.SQL.SetText(kContraMarca);
  Q_ContraMarca.CachedUpdates = true;
  Q_ContraMarca.UpdateObject = &upd_ContraMarca;
  MontaAtualizacao(upd_ContraMarca, "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA", "ID_ORDEM_VENDA_CONTRA_MARCA",
                   {"ID_ORDEM_VENDA", "CONTRA_MARCA", "QUANTIDADE_MAXIMA_VOLUME", "QUANTIDADE_MAXIMA_PESO"});
  Q_ContraMarca.AfterOpen = [this](dataset::DataSet&) { Q_ContraMarcaAfterOpen(); };

  ui::GridView* view = grdContraMarcaDBBandedTableView1 = grdContraMarca->AddView("grdContraMarcaDBBandedTableView1",
                                                                                  &DS_ContraMarca);
  view->Bands = {"", "Quantidade"};
  view->OptionsData.Editing = view->OptionsData.Inserting = view->OptionsData.Appending = false;
  view->OptionsData.Deleting = false;
  view->OptionsView.Footer = view->OptionsView.GroupFooters = true;
  view->OptionsView.ColumnAutoWidth = true;
  ui::ViewColumn* grupo = view->AddColumn("grdContraMarcaDBBandedTableView1DESC_CONTRA_MARCA", "DESC_CONTRA_MARCA",
                                          "Contra Marca");
  grupo->SetGroupIndex(0);
  grupo->SetVisible(false);
  struct Coluna {
    const char* nome;
    const char* campo;
    const char* titulo;
    int banda;
  };
  for (const Coluna& coluna :
       {Coluna{"grdContraMarcaDBBandedTableView1CODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto", 0},
        Coluna{"grdContraMarcaDBBandedTableView1DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO", "Descrição", 0},
        Coluna{"grdContraMarcaDBBandedTableView1DESC_TIPO_UNIDADE", "DESC_TIPO_UNIDADE", "Tipo", 1},
        Coluna{"grdContraMarcaDBBandedTableView1VOLUME", "VOLUME", "Volume", 1},
        Coluna{"grdContraMarcaDBBandedTableView1PESO", "PESO", "Peso Líquido/Caixas", 1}})
    view->AddColumn(coluna.nome, coluna.campo, coluna.titulo)->Band = coluna.banda;
  for (const auto& [campo, formato] : {std::pair{"VOLUME", "#,###,##0"}, std::pair{"PESO", "#,###,##0.00"}})
    SomaNoGrupoENoRodape(view, campo, formato);
  view->OnDblClick = [this] { AltContraMarcaClick(); };  // grdContraMarcaDblClick
  AddContraMarca->OnClick([this] { AddContraMarcaClick(); });
  AltContraMarca->OnClick([this] { AltContraMarcaClick(); });
  ExclContraMarca->OnClick([this] { ExclContraMarcaClick(); });
}

void TF_OrdemVendaExportacaoDetalhe::Q_ContraMarcaAfterOpen() {
  Q_ContraMarca.FieldByName("VOLUME").DisplayFormat = ",0";
  Q_ContraMarca.FieldByName("PESO").DisplayFormat = ",0.00";
}

void TF_OrdemVendaExportacaoDetalhe::ReabreContraMarcas() {
  Reabre(Q_ContraMarca, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
  grdContraMarcaDBBandedTableView1->FullExpand();
}

// A write the server refuses (or finds over another user's change) leaves
// the order in editing with what was typed, as a refused "Grava" does;
// written at once, the order and what its save rules write beside it
// (the production distribution) go in one transaction, as "Grava" writes
// them. Another user's change is said as "Grava" says it, and leaving the
// editor then asks its one question.
void TF_OrdemVendaExportacaoDetalhe::PostaOrdem(bool gravaJa) {
  if (OrdemEditando()) {
    // What is being typed goes with the order.
    if (ui::DataAware* typing = ui::DataAware::Of(QApplication::focusWidget())) typing->UpdateRecord();
    try {
      if (gravaJa) {
        forms::DataBaseRecords banco;
        forms::SaveRecord(*MainTable, banco, {});
      } else {
        MainTable->Post();
      }
    } catch (const dataset::ERecordChanged& error) {
      MainTable->Edit();
      RecusaAlteradoPorOutro(error);
    }
  }
  MainTable->Edit();
}

void TF_OrdemVendaExportacaoDetalhe::VerificaEtiquetasProduzidas(const char* mensagem) {
  dataset::Query produzidas(&data::DatabaseSession());
  produzidas.SQL.SetText(kLotesProduzidosDaOrdem);
  Reabre(produzidas, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
  if (produzidas.FieldByName("QUANTIDADE").AsFloat() <= 0) return;
  ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
  dataset::Abort();
}

// A new counter-mark is a row beside the order: the insert right is asked
// before anything. The order's header is posted (its save rules write the
// production distribution) only for a user who may change the order; the
// others view the counter-mark.
void TF_OrdemVendaExportacaoDetalhe::MostraContraMarca(void (forms::RecordProtocol::*registro)(dataset::Query&)) {
  if (registro == &forms::RecordProtocol::NovoRegistro) ConfereDireito(forms::RecordChange::Insert);
  if (Permite(forms::RecordChange::Update)) PostaOrdem();
  if (!abriuProdutosInvoice) {
    ReabreProdutos();
    ReabreAnexos();
  }
  VerificaEtiquetasProduzidas("Atenção! Ordem de Venda possui itens produzidos! ");
  (F_OrdemVendaExportacaoDetalheContraMarca->*registro)(Q_ContraMarca);
  ReabreContraMarcas();
}

void TF_OrdemVendaExportacaoDetalhe::AddContraMarcaClick() { MostraContraMarca(&forms::RecordProtocol::NovoRegistro); }
void TF_OrdemVendaExportacaoDetalhe::AltContraMarcaClick() { MostraContraMarca(&forms::RecordProtocol::AlteraRegistro); }

// The grid shows the counter-marks as they stand after the delete.
void TF_OrdemVendaExportacaoDetalhe::ExclContraMarcaClick() {
  VerificaEtiquetasProduzidas("Atenção! Ordem de Venda, possui itens produzidos! ");
  F_OrdemVendaExportacaoDetalheContraMarca->ExcluiRegistro(Q_ContraMarca, true, 0);
  ReabreContraMarcas();
}

}  // namespace duvka::exportorder
