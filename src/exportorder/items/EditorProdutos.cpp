// The "Produtos" tab of the export order editor: the order's items in the
// grid DTVProduto, edited in place (product, unit type, quantity, FOB price,
// freight, sale price), their defaults, the price rule, the checks before an
// item is posted, the product search and the delete of the selected items.
// Every posted or deleted item is written at once.
#include <QApplication>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/items/LotesProduzidos.h"
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"
#include "exportorder/items/U_OrdemVendaExportacaoDetalheProduto.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// One row per item of the order. The label layouts, label image, technical sheet and payment form
// are outer joined, so an item without them still shows; the product and the order must exist.
// TOTAL_ADIANTAMENTO covers the whole order and repeats on each of its rows: items adding up to
// 1,000.00 with a PERCENTUAL_ADIANTAMENTO of 30 give 300.00, and without a payment form it is
// null. VALOR_TOTAL is worked out by the server at load, so CalculaTotalProdutoOrdem has to repeat
// the multiplication while a row is edited.
constexpr const char* kProduto =
    "SELECT /*PRG #7313*/ OI.ID_ORDEM_VENDA_ITEM, OI.ID_ORDEM_VENDA, OI.SEQUENCIAL_PRODUTO, OI.TIPO_UNIDADE,\n"
    "       OI.QUANTIDADE, OI.VALOR_UNITARIO, OI.VALOR_UNITARIO_FOB, OI.VALOR_FRETE, OI.RESUMIDO, OI.NOME,\n"
    "       OI.EMBALAGEM_PRIMARIA, OI.EMBALAGEM_SECUNDARIA, OI.ETIQUETA_INTERNA, OI.ETIQUETA_EXTERNA, OI.TESTEIRA,\n"
    "       OI.QUANTIDADE_PECAS, OI.TARA, OI.VALIDADE, OI.PADRAO_LIMPEZA, OI.PREVISAO_INICIO_PRODUCAO,\n"
    "       OI.ARQUIVO_ETIQUETA, OI.NOME_ARQUIVO_ETIQUETA, OI.LAYOUT_TESTEIRA, OI.LAYOUT_INTERNA, OI.PESO_PADRAO,\n"
    "       SUBSTR(OI.DESCRICAO_PRODUTO, 1, 80) DESCRICAO_PRODUTO, OI.PREVISAO_EMBARQUE, OI.ID_IMAGEM_ETIQUETA,\n"
    "       OI.ID_FICHA_TECNICA, OI.SIF_DIPOA,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESC_PRODUTO,\n"
    "       LT.DESCRICAO DESCRICAO_LAYOUT_TESTEIRA, LI.DESCRICAO DESCRICAO_LAYOUT_INTERNA,\n"
    "       (OI.QUANTIDADE * OI.VALOR_UNITARIO) VALOR_TOTAL,\n"
    "       DECODE(OI.TIPO_UNIDADE, 'P', 'Peso', 'Unidade') DESCRICAO_TIPO_UNIDADE,\n"
    "       NVL(OI.NOME_ARQUIVO_ETIQUETA, '<nenhum>') ARQUIVO,\n"
    "       IE.DESCRICAO DESC_IMAGEM_ETIQUETA,\n"
    "       FT.CODIGO_FICHA_TECNICA, FT.DESCRICAO DESC_FICHA_TECNICA,\n"
    "       FP.PERCENTUAL_ADIANTAMENTO,\n"
    "       ROUND((SELECT SUM(T.QUANTIDADE * T.VALOR_UNITARIO)\n"
    "                FROM duvka_ven.ordem_venda_item T\n"
    "               WHERE T.id_ordem_venda = OI.id_ordem_venda) * FP.PERCENTUAL_ADIANTAMENTO / 100, 2) TOTAL_ADIANTAMENTO\n"
    "  FROM duvka_ven.ordem_venda_item OI, duvka_ven.produto P, duvka_ven.ordem_venda O,\n"
    "       duvka_ven.layout_exp LT, duvka_ven.layout_exp LI, duvka_ven.imagem_etiqueta IE,\n"
    "       duvka_pcp.ficha_tecnica FT, duvka_ven.forma_pagamento_exportacao FP\n"
    " WHERE P.sequencial_produto = OI.sequencial_produto\n"
    "   AND O.id_ordem_venda = OI.id_ordem_venda\n"
    "   AND LT.id_layout_exp (+) = OI.layout_testeira\n"
    "   AND LI.id_layout_exp (+) = OI.layout_interna\n"
    "   AND IE.id_imagem_etiqueta (+) = OI.id_imagem_etiqueta\n"
    "   AND FT.id_ficha_tecnica (+) = OI.id_ficha_tecnica\n"
    "   AND FP.id_forma_pagamento_exportacao (+) = O.id_forma_pagamento_exportacao\n"
    "   AND OI.id_ordem_venda = :id_ordem_venda\n"
    " ORDER BY P.codigo_produto";

constexpr const char* kLookupProduto =
    "SELECT 'U' TIPO_UNIDADE, 'Unidade' DESCRICAO FROM DUAL\n"
    "UNION ALL\n"
    "SELECT 'P' TIPO_UNIDADE, 'Peso' DESCRICAO FROM DUAL";

// Finds a row only if the image exists and has TIPO 'PR', so one empty result stands for both
// refusals in Q_ProdutoBeforePost.
constexpr const char* kImagemProduto =
    " SELECT /*PRG# 7313*/ 1 \n"
    "   FROM DUVKA_VEN.IMAGEM_ETIQUETA \n"
    "  WHERE ID_IMAGEM_ETIQUETA = :ID_IMAGEM_ETIQUETA \n"
    "    AND TIPO = 'PR' ";

// The type is selected rather than filtered on, which lets Q_ProdutoBeforePost tell a missing
// sheet from one of the wrong type.
constexpr const char* kFichaTecnica =
    "select /*PRG# 7313*/ tipo, id_ficha_tecnica from duvka_pcp.ficha_tecnica \n"
    " where codigo_ficha_tecnica = :codigo_ficha_tecnica ";

// The file's content has a statement of its own because ARQUIVO_ETIQUETA is not among the columns
// Upd_Produto writes.
constexpr const char* kArquivoEtiqueta =
    "UPDATE DUVKA_VEN.ORDEM_VENDA_ITEM \n"
    "SET ARQUIVO_ETIQUETA = :ARQUIVO\n"
    "WHERE ID_ORDEM_VENDA_ITEM = :ID_ORDEM_VENDA_ITEM";

constexpr const char* kPesquisaProduto =
    "SELECT /*PRG# 7313*/ codigo_produto \"Código\", descricao \"Descrição\" FROM duvka_ven.produto ";

// The price cells and how they show.
struct ColunaPreco {
  const char* nome;
  const char* campo;
  const char* titulo;
  const char* formato;
  void (TF_OrdemVendaExportacaoDetalhe::*validacao)();
};

constexpr ColunaPreco kColunasPreco[] = {
    {"DTVProdutoQUANTIDADE", "QUANTIDADE", "Quantidade", ",0.000;(,0.000)",
     &TF_OrdemVendaExportacaoDetalhe::DTVProdutoQUANTIDADEPropertiesValidate},
    {"DTVProdutoVALOR_UNITARIO_FOB", "VALOR_UNITARIO_FOB", "Unitário FOB", ",0.00000;(,0.00000)",
     &TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_UNITARIO_FOBPropertiesValidate},
    {"DTVProdutoVALOR_FRETE", "VALOR_FRETE", "Frete", ",0.00000;(,0.00000)",
     &TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_FRETEPropertiesValidate},
    {"DTVProdutoVALOR_UNITARIO", "VALOR_UNITARIO", "Unitário Venda", ",0.00000;(,0.00000)",
     &TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_UNITARIOPropertiesValidate},
};


// A value of the application's default number formatting.
std::string TextoNumero(double value) { return QString::number(value).toStdString(); }

}  // namespace

// Sets up the dataset, the grid and the buttons without loading any items. ReabreProdutos loads
// the rows, and from then on the dataset events wired below carry the rules: defaults after an
// insert, checks before a post, the write after a post or a delete.
void TF_OrdemVendaExportacaoDetalhe::PreparaProdutos() {
  Q_Produto.SQL.SetText(kProduto);
  // Cached updates hold a post or a delete back from the database, so each needs the GravaJa call
  // in Q_ProdutoAfterPost or Q_ProdutoAfterDelete to be written.
  Q_Produto.CachedUpdates = true;
  Q_Produto.UpdateObject = &Upd_Produto;
  // Only stored columns of the item belong in this list. Joined and computed ones such as
  // CODIGO_PRODUTO or VALOR_TOTAL can change in the row but are not written, which is why
  // Q_ProdutoBeforePost turns the codes into SEQUENCIAL_PRODUTO and ID_FICHA_TECNICA. A new stored
  // column has to be added both here and in kProduto.
  MontaAtualizacao(Upd_Produto, "duvka_ven.ordem_venda_item", "ID_ORDEM_VENDA_ITEM",
                   {"ID_ORDEM_VENDA", "SEQUENCIAL_PRODUTO", "TIPO_UNIDADE", "QUANTIDADE", "VALOR_UNITARIO",
                    "VALOR_UNITARIO_FOB", "VALOR_FRETE", "RESUMIDO", "NOME", "EMBALAGEM_PRIMARIA",
                    "EMBALAGEM_SECUNDARIA", "ETIQUETA_INTERNA", "ETIQUETA_EXTERNA", "TESTEIRA", "QUANTIDADE_PECAS",
                    "TARA", "VALIDADE", "PADRAO_LIMPEZA", "PREVISAO_INICIO_PRODUCAO", "NOME_ARQUIVO_ETIQUETA",
                    "LAYOUT_TESTEIRA", "LAYOUT_INTERNA", "PESO_PADRAO", "DESCRICAO_PRODUTO", "PREVISAO_EMBARQUE",
                    "ID_IMAGEM_ETIQUETA", "ID_FICHA_TECNICA", "SIF_DIPOA"});
  Q_Produto.BeforeOpen = [this](dataset::DataSet&) { Q_ProdutoBeforeOpen(); };
  Q_Produto.AfterOpen = [this](dataset::DataSet&) { Q_ProdutoAfterOpen(); };
  Q_Produto.BeforeInsert = [this](dataset::DataSet&) { Q_ProdutoBeforeInsert(); };
  Q_Produto.AfterInsert = [this](dataset::DataSet&) { Q_ProdutoAfterInsert(); };
  Q_Produto.BeforePost = [this](dataset::DataSet&) { Q_ProdutoBeforePost(); };
  Q_Produto.AfterPost = [this](dataset::DataSet&) { Q_ProdutoAfterPost(); };
  Q_Produto.AfterDelete = [this](dataset::DataSet&) { Q_ProdutoAfterDelete(); };
  Q_LookupProduto.SQL.SetText(kLookupProduto);

  cxStyle15 = new ui::GridStyle(this, "cxStyle15", QApplication::palette().color(QPalette::Button));
  cxStyle20 = new ui::GridStyle(this, "cxStyle20", QApplication::palette().color(QPalette::Base));

  DTVProduto = cxGrid3->AddView("DTVProduto", &DS_Produto);
  DTVProduto->KeyField = "ID_ORDEM_VENDA_ITEM";
  DTVProduto->OptionsView.NewItemRow = true;
  DTVProduto->OptionsView.NewItemRowInfoText = "Clique aqui para incluir um novo registro";
  DTVProduto->OptionsView.Footer = true;
  DTVProduto->OptionsView.ColumnAutoWidth = true;
  DTVProduto->OptionsBehavior.GoToNextCellOnEnter = true;
  DTVProduto->OptionsSelection.MultiSelect = true;
  ui::ViewColumn* produto = DTVProduto->AddColumn("DTVProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto");
  produto->Properties.Kind = ui::EditorKind::Button;
  produto->OnButtonClick = [this](ui::ViewColumn&) { DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(); };
  produto->OnChange = [this](ui::ViewColumn&) { DTVProdutoCODIGO_PRODUTOPropertiesValidate(); };
  DTVProduto->AddColumn("DTVProdutoDESCRICAO_PRODUTO", "DESC_PRODUTO", "Descrição")->SetEditing(false);
  // Bound to the code TIPO_UNIDADE, not to the text its name suggests; the lookup list supplies
  // the text.
  ui::ViewColumn* tipo = DTVProduto->AddColumn("DTVProdutoDESCRICAO_TIPO_UNIDADE", "TIPO_UNIDADE", "Tipo Und");
  tipo->Properties.Kind = ui::EditorKind::Lookup;
  tipo->Properties.ListSource = &DS_LookupProduto;
  tipo->Properties.KeyField = "TIPO_UNIDADE";
  tipo->Properties.ListField = "DESCRICAO";
  for (const ColunaPreco& preco : kColunasPreco) {
    ui::ViewColumn* coluna = DTVProduto->AddColumn(preco.nome, preco.campo, preco.titulo);
    coluna->Properties.DisplayFormat = preco.formato;
    coluna->OnChange = [this, validacao = preco.validacao](ui::ViewColumn&) { (this->*validacao)(); };
  }
  ui::ViewColumn* total = DTVProduto->AddColumn("DTVProdutoVALOR_TOTAL", "VALOR_TOTAL", "Valor Total");
  total->Properties.DisplayFormat = ",0.00000;(,0.00000)";
  total->SetEditing(false);
  total->SetContentStyle(cxStyle15);
  DTVProduto->AddFooterSummary("VALOR_TOTAL", ui::SummaryKind::Sum, ",0.00");
  DTVProduto->AddFooterSummary("QUANTIDADE", ui::SummaryKind::Sum, ",0.000");
  DTVProduto->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { DTVProdutoKeyDown(key); };

  b_AdicionaProduto->OnClick([this] { b_AdicionaProdutoClick(); });
  SpeedButton8->OnClick([this] { SpeedButton8Click(); });
  b_ExcluiProduto->OnClick([this] { b_ExcluiProdutoClick(); });
  btnCopiar->OnClick([this] { btnCopiarClick(); });
  PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
  PopupMenu3->AddItem("Adiciona3", "Adiciona", QKeySequence(Qt::Key_Insert), [this] { Adiciona3Click(); });
  // The menu entry and the double click press the button instead of calling the item form, so both
  // obey the button's enabled state.
  PopupMenu3->AddItem("Modifica3", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), [this] { SpeedButton8->Click(); });
  PopupMenu3->AddItem("Exclui3", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Exclui3Click(); });
  PopupMenu3->AttachTo(cxGrid3);
  DTVProduto->OnDblClick = [this] { SpeedButton8->Click(); };
}

void TF_OrdemVendaExportacaoDetalhe::ReabreProdutos() {
  Reabre(Q_Produto, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()}});
}

// Chooses between two ways of pricing. With UTILIZA_VALOR_BASE_FOB at 1 the user types FOB price
// and freight per item and the sale price is their sum, so it turns read-only and takes the style
// of the total column. Otherwise the sale price is typed and the two parts are hidden.
// CalculaTotalProdutoOrdem reads the same parameter, and the two must agree.
void TF_OrdemVendaExportacaoDetalhe::AjustaColunasValorBaseFob() {
  if (!Q_ParametroExportacao.Active() || Q_ParametroExportacao.IsEmpty()) return;
  const bool baseFob = Parametro(Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
  DTVProduto->ColumnByField("VALOR_UNITARIO_FOB")->SetVisible(baseFob);
  DTVProduto->ColumnByField("VALOR_FRETE")->SetVisible(baseFob);
  ui::ViewColumn* venda = DTVProduto->ColumnByField("VALOR_UNITARIO");
  venda->SetEditing(!baseFob);
  venda->SetContentStyle(baseFob ? cxStyle15 : cxStyle20);
  DTVContainer->ColumnByField("VALOR_FRETE")->SetVisible(!baseFob);
  for (const char* campo : {"VALOR_UNITARIO_FOB", "VALOR_TOTAL_FOB", "VALOR_FRETE"})
    DTVContainerProduto->ColumnByField(campo)->SetVisible(baseFob);
}

// The unit list is refreshed before the items load, so the unit column can translate its codes as
// soon as rows appear.
void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoBeforeOpen() {
  Q_LookupProduto.Close();
  Q_LookupProduto.Open();
}

void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoAfterOpen() {
  for (const char* campo : {"VALOR_FRETE", "VALOR_UNITARIO_FOB", "VALOR_UNITARIO", "VALOR_TOTAL"})
    Q_Produto.FieldByName(campo).DisplayFormat = ",0.00000";
  for (const char* campo : {"TARA", "PESO_PADRAO"}) Q_Produto.FieldByName(campo).DisplayFormat = ",0.000";
  Q_Produto.FieldByName("TOTAL_ADIANTAMENTO").DisplayFormat = ",0.00";
}

// The first item of a new order: the order is saved first. A new order that
// waits in the list's cache (the tab change posts it there) is new as well.
void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoBeforeInsert() {
  if (MainTable->State() != dataset::DataSetState::Insert &&
      MainTable->GetUpdateStatus() != dataset::UpdateStatus::Inserted)
    return;
  // The item carries the order's ID_ORDEM_VENDA and is written as soon as it is posted, so the
  // order's row has to reach the database before it.
  Grava();
  MainTable->Edit();
}

void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoAfterInsert() {
  auto campo = [this](const char* nome) -> dataset::Field& { return Q_Produto.FieldByName(nome); };
  // The key is drawn from the sequence now rather than by the server, so Q_ProdutoAfterPost
  // already has it when it writes the label file of a new item.
  campo("ID_ORDEM_VENDA_ITEM").SetAsFloat(U_DUVKA::ProximoSequencial("duvka_ven.sq_ordem_venda_item"));
  campo("ID_ORDEM_VENDA").SetValue(Campo("ID_ORDEM_VENDA").Value());
  campo("TIPO_UNIDADE").SetAsString("P");
  for (const char* nome : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_UNITARIO_FOB", "VALOR_FRETE"})
    campo(nome).SetAsFloat(0);
  // This text comes from the SELECT, which a new row has not been through, so it is set by hand
  // and must agree with the 'P' above.
  campo("DESCRICAO_TIPO_UNIDADE").SetAsString("Peso");
  campo("RESUMIDO").SetAsInteger(0);
}

// Keeps the derived fields of the row in step with the typed ones, blanks counting as zero. With
// the FOB base, a FOB price of 2.50 and a freight of 0.30 give a sale price of 2.80, and a
// quantity of 1,000 then gives a total of 2,800. The sale price is set first because the total
// reads it.
void TF_OrdemVendaExportacaoDetalhe::CalculaTotalProdutoOrdem() {
  if (!Editing(Q_Produto)) return;
  if (Parametro(Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1)
    Q_Produto.FieldByName("VALOR_UNITARIO")
        .SetAsFloat(ValorOuZero(Q_Produto.FieldByName("VALOR_UNITARIO_FOB")) + ValorOuZero(Q_Produto.FieldByName("VALOR_FRETE")));
  Q_Produto.FieldByName("VALOR_TOTAL")
      .SetAsFloat(ValorOuZero(Q_Produto.FieldByName("QUANTIDADE")) * ValorOuZero(Q_Produto.FieldByName("VALOR_UNITARIO")));
}

// The grid has written the typed value into its field by now.
void TF_OrdemVendaExportacaoDetalhe::DTVProdutoQUANTIDADEPropertiesValidate() { CalculaTotalProdutoOrdem(); }
void TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_UNITARIO_FOBPropertiesValidate() { CalculaTotalProdutoOrdem(); }
void TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_FRETEPropertiesValidate() { CalculaTotalProdutoOrdem(); }
// Under the FOB base the recalculation would replace a typed sale price with FOB plus freight;
// AjustaColunasValorBaseFob locks the column in that case.
void TF_OrdemVendaExportacaoDetalhe::DTVProdutoVALOR_UNITARIOPropertiesValidate() { CalculaTotalProdutoOrdem(); }

void TF_OrdemVendaExportacaoDetalhe::DTVProdutoCODIGO_PRODUTOPropertiesValidate() {
  if (!Editing(Q_Produto)) return;
  Q_Produto.FieldByName("DESC_PRODUTO")
      .SetValue(U_DUVKA::BuscaValor("duvka_ven.produto", "descricao", "codigo_produto", "",
                                    Q_Produto.FieldByName("CODIGO_PRODUTO").Value()));
}

void TF_OrdemVendaExportacaoDetalhe::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick() {
  // An order tied to a proforma does not open the search: an ID_PROFORMA that is neither null nor
  // zero ends here without a message, for the button and for F3 alike.
  if (!Campo("ID_PROFORMA").IsNull() && Campo("ID_PROFORMA").AsFloat() != 0) return;
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(kPesquisaProduto, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  // The search can be started on a row that is only being browsed, and a field takes a value only
  // in edit or insert state.
  if (!Editing(Q_Produto)) Q_Produto.Edit();
  Q_Produto.FieldByName("CODIGO_PRODUTO").SetValue(escolhido);
  DTVProdutoCODIGO_PRODUTOPropertiesValidate();
}

void TF_OrdemVendaExportacaoDetalhe::DTVProdutoKeyDown(int& Key) {
  if (Key != Qt::Key_F3) return;
  ui::ViewTable* tabela = cxGrid3->FocusedTable();
  const ui::ViewColumn* coluna = tabela ? tabela->ColumnAt(tabela->currentIndex().column()) : nullptr;
  if (coluna != DTVProduto->ColumnByField("CODIGO_PRODUTO")) return;
  // Zeroing the key, which is passed by reference, tells the caller that it has been handled.
  Key = 0;
  DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
}

// The gate an item passes before it is stored, whichever way it was edited: product, total, label
// image, technical sheet and, for an existing item, the quantity produced. Abort ends the post by
// exception, so nothing below a failed check runs.
void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoBeforePost() {
  dataset::Field& sequencial = Q_Produto.FieldByName("SEQUENCIAL_PRODUTO");
  // The user works with the code but the table stores SEQUENCIAL_PRODUTO, so it is looked up again
  // at every post, changed or not.
  sequencial.SetValue(U_DUVKA::BuscaValor("duvka_ven.produto", "sequencial_produto", "codigo_produto", "",
                                          Q_Produto.FieldByName("CODIGO_PRODUTO").Value()));
  // A code typed in the grid that names no product is refused as the item
  // form refuses it, before the server would call it a value left out.
  if (sequencial.IsNull() && !Vazio(Q_Produto.FieldByName("CODIGO_PRODUTO"))) {
    ui::MessageDlg(kProdutoInvalido, ui::mtWarning, {ui::mbOK});
    dataset::Abort();
  }
  // Worked out once more so that the total fits quantity and price even if they were changed
  // without passing through the grid's cells.
  Q_Produto.FieldByName("VALOR_TOTAL")
      .SetAsFloat(ValorOuZero(Q_Produto.FieldByName("QUANTIDADE")) * ValorOuZero(Q_Produto.FieldByName("VALOR_UNITARIO")));

  if (!Q_Produto.FieldByName("ID_IMAGEM_ETIQUETA").IsNull()) {
    dataset::Query imagem(&data::DatabaseSession());
    imagem.SQL.SetText(kImagemProduto);
    Reabre(imagem, {{"ID_IMAGEM_ETIQUETA", Q_Produto.FieldByName("ID_IMAGEM_ETIQUETA").Value()}});
    if (imagem.IsEmpty()) {
      ui::MessageDlg("Imagem não cadastrada ou não é do tipo produtos!", ui::mtInformation, {ui::mbOK});
      dataset::Abort();
    }
  }

  dataset::Field& codigoFicha = Q_Produto.FieldByName("CODIGO_FICHA_TECNICA");
  if (Vazio(codigoFicha)) {
    // Emptying the code removes the link to the sheet; left alone, the old id would be saved.
    Q_Produto.FieldByName("ID_FICHA_TECNICA").Clear();
  } else {
    dataset::Query ficha(&data::DatabaseSession());
    ficha.SQL.SetText(kFichaTecnica);
    Reabre(ficha, {{"codigo_ficha_tecnica", Variant::Text(codigoFicha.AsString())}});
    if (ficha.IsEmpty()) {
      ui::MessageDlg("Ficha técnica inexistente !", ui::mtError, {ui::mbOK});
      dataset::Abort();
    }
    if (ficha.FieldByName("TIPO").AsString() != "P") {
      ui::MessageDlg("A ficha técnica deve ser do tipo 'Produto Acabado' !", ui::mtError, {ui::mbOK});
      dataset::Abort();
    }
    Q_Produto.FieldByName("ID_FICHA_TECNICA").SetValue(ficha.FieldByName("ID_FICHA_TECNICA").Value());
  }

  // A new item has no earlier quantity to compare with. The check stands last because its refusal
  // cancels the whole edit instead of leaving the row open.
  if (Q_Produto.State() == dataset::DataSetState::Edit) ValidaQuantidadeProduzida();
}

// What production already made of the item's product (as it was before the
// edit) bounds a changed quantity: boxes for unit items, kilograms otherwise.
void TF_OrdemVendaExportacaoDetalhe::ValidaQuantidadeProduzida() {
  dataset::Field& quantidade = Q_Produto.FieldByName("QUANTIDADE");
  const Variant anterior = quantidade.OldValue();
  // An unchanged quantity is let through without a query, so other fields of an item can be edited
  // even if production has already passed its quantity.
  if (!anterior.IsNull() && !quantidade.IsNull() && anterior.AsFloat() == quantidade.AsFloat()) return;
  dataset::Query produzido(&data::DatabaseSession());
  // The shared statement has to end inside its WHERE clause, as one more condition is appended to
  // it.
  produzido.SQL.SetText(std::string(kLotesProduzidosDaOrdem) + "   AND P.CODIGO_PRODUTO = :codigo_produto");
  Reabre(produzido, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()},
                     {"codigo_produto", Q_Produto.FieldByName("CODIGO_PRODUTO").OldValue()}});
  // If 120 boxes weighing 2,400 kg were produced, a unit item may not go below 120 and any other
  // item not below 2,400. Nothing produced gives a limit of zero.
  const double limite = Q_Produto.FieldByName("TIPO_UNIDADE").AsString() == "U"
                            ? ValorOuZero(produzido.FieldByName("QUANTIDADE"))
                            : ValorOuZero(produzido.FieldByName("PESO"));
  // Equal is allowed: with a limit of 120, a quantity of 120 passes and 119 is refused. An emptied
  // quantity counts as zero.
  if (limite <= ValorOuZero(quantidade)) return;
  ui::MessageDlg(QString::fromStdString(
                     "Operação não Permitida! A Quantidade da Ordem de Venda não pode ser menor que a produzida(" +
                     TextoNumero(limite) + ")"),
                 ui::mtWarning, {ui::mbOK});
  // Unlike the other refusals, this one throws away all pending changes of the row. It has to come
  // before Abort, which does not return.
  Q_Produto.Cancel();
  dataset::Abort();
}

// The template's label file goes with the item's write, in its transaction.
void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoAfterPost() {
  // Without the item form's flag, the stored file content is left as it is and only the row is
  // written.
  if (!F_OrdemVendaExportacaoDetalheProduto->gravaArquivoEtiqueta) {
    GravaJa(Q_Produto);
    return;
  }
  const Variant item = Q_Produto.FieldByName("ID_ORDEM_VENDA_ITEM").Value();
  // The callback refers to local variables, so GravaJa must run it before this method returns.
  GravaJa(Q_Produto, [&] {
    GravaArquivoEtiqueta(item,
                         F_OrdemVendaExportacaoDetalheProduto->qryTemplateExp.FieldByName("ARQUIVO_ETIQUETA").AsBytes());
  });
}

void TF_OrdemVendaExportacaoDetalhe::GravaArquivoEtiqueta(const Variant& item, sql::Bytes conteudo) {
  dataset::Query arquivo(&data::DatabaseSession());
  arquivo.SQL.SetText(kArquivoEtiqueta);
  arquivo.ParamByName("ARQUIVO").SetAsBlob(std::move(conteudo));
  arquivo.ParamByName("ID_ORDEM_VENDA_ITEM").SetValue(item);
  arquivo.ExecSQL();
}

void TF_OrdemVendaExportacaoDetalhe::Q_ProdutoAfterDelete() { GravaJa(Q_Produto); }

void TF_OrdemVendaExportacaoDetalhe::b_ExcluiProdutoClick() {
  // No result is read, so a missing right can stop the delete only by an exception; the same holds
  // in btnCopiarClick.
  ConfereDireito(forms::RecordChange::Delete);
  // One question covers the whole selection, and any answer other than Yes keeps the rows.
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  DTVProduto->DeleteSelection();
}

// Copying adds items to the order: the insert right is asked at the click.
void TF_OrdemVendaExportacaoDetalhe::btnCopiarClick() {
  ConfereDireito(forms::RecordChange::Insert);
  F_OrdemVendaExportacaoCopia->ShowModal();
  ReabreProdutos();
}

void TF_OrdemVendaExportacaoDetalhe::b_AdicionaProdutoClick() {
  if (b_AdicionaProduto->isEnabled()) F_OrdemVendaExportacaoDetalheProduto->NovoRegistro(Q_Produto);
}

void TF_OrdemVendaExportacaoDetalhe::SpeedButton8Click() {
  if (SpeedButton8->isEnabled()) F_OrdemVendaExportacaoDetalheProduto->AlteraRegistro(Q_Produto);
}

void TF_OrdemVendaExportacaoDetalhe::Adiciona3Click() {
  if (b_AdicionaProduto->isEnabled()) b_AdicionaProduto->Click();
}

void TF_OrdemVendaExportacaoDetalhe::Exclui3Click() {
  if (b_ExcluiProduto->isEnabled()) b_ExcluiProduto->Click();
}

}  // namespace duvka::exportorder
