/*
 * Edits one counter-mark of an export order as a list of the order's products, where a tick means
 * the product belongs to it. Showing the dialog reads the stored items and adds rows for other
 * products; posting the counter-mark deletes unticked rows and checks the ticked ones; applying
 * writes the counter-mark and then its items. The counter-mark and product datasets belong to the
 * editor, and the handlers placed on them also run while the dialog is closed, so the item query
 * may be inactive then. Deleting a counter-mark removes its items with a separate statement at
 * commit.
 */
#include "exportorder/items/U_OrdemVendaExportacaoDetalheContraMarca.h"

#include <QApplication>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FloatText.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// SELECIONADO is a working column: every item comes unticked.
constexpr const char* kContraMarcaItem =
    "SELECT /*PRG #7313*/ CMI.ID_OV_CONTRA_MARCA_ITEM, CMI.ID_ORDEM_VENDA_CONTRA_MARCA, CMI.ID_ORDEM_VENDA_ITEM,\n"
    "       CMI.QUANTIDADE, P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,\n"
    "       DECODE(OI.TIPO_UNIDADE, 'P', 'Peso', 'Unidade') DESC_TIPO_UNIDADE,\n"
    "       ROUND(NVL(OI.QUANTIDADE_PECAS,\n"
    "                 DECODE(OI.TIPO_UNIDADE, 'P', CMI.QUANTIDADE / P.PESO_LIQUIDO, CMI.QUANTIDADE))) VOLUME,\n"
    "       DECODE(OI.TIPO_UNIDADE, 'P', CMI.QUANTIDADE, CMI.QUANTIDADE * P.PESO_LIQUIDO) PESO,\n"
    "       0 SELECIONADO\n"
    "  FROM duvka_ven.ordem_venda_contra_marca_item CMI, duvka_ven.ordem_venda_item OI, duvka_ven.produto P\n"
    " WHERE OI.id_ordem_venda_item = CMI.id_ordem_venda_item\n"
    "   AND P.sequencial_produto = OI.sequencial_produto\n"
    "   AND CMI.id_ordem_venda_contra_marca = :id_ordem_venda_contra_marca\n"
    " ORDER BY P.CODIGO_PRODUTO";

// Adds up what the order's counter-marks hold of one product code, leaving out one item row, so
// that the caller can add that row's edited quantity itself without counting it twice.
constexpr const char* kQuantidadeEmContraMarcas =
    "SELECT /*PRG #7313*/ NVL(SUM(CMI.QUANTIDADE), 0) QUANTIDADE\n"
    "  FROM duvka_ven.ordem_venda_contra_marca_item CMI, duvka_ven.ordem_venda_contra_marca CM,\n"
    "       duvka_ven.ordem_venda_item OI, duvka_ven.produto P\n"
    " WHERE CM.id_ordem_venda_contra_marca = CMI.id_ordem_venda_contra_marca\n"
    "   AND OI.id_ordem_venda_item = CMI.id_ordem_venda_item\n"
    "   AND P.sequencial_produto = OI.sequencial_produto\n"
    "   AND CM.id_ordem_venda = :id_ordem_venda\n"
    "   AND P.codigo_produto = :codigo_produto\n"
    "   AND CMI.id_ov_contra_marca_item <> :id_ov_contra_marca_item";

// Gives one row even for an item without production, with QUANTIDADE 0. For production tables 12
// and 15, ORDENS reads "OP 12,OP 15", cut to 100 characters for use in the message.
constexpr const char* kProducaoProgramada =
    "SELECT /*PRG #7313*/ NVL(SUM(I.QUANTIDADE_PRODUZIR), 0) QUANTIDADE,\n"
    "       SUBSTR(LISTAGG('OP ' || I.ID_TABELA_PCP, ',') WITHIN GROUP (ORDER BY I.ID_TABELA_PCP), 1, 100) ORDENS\n"
    "  FROM DUVKA_PCP.ITEM_TABELA_PCP I\n"
    " WHERE I.ID_OV_CONTRA_MARCA_ITEM = :id_ov_contra_marca_item";

constexpr const char* kExcluiItens =
    "DELETE FROM DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM WHERE ID_ORDEM_VENDA_CONTRA_MARCA = :id_ordem_venda_contra_marca";


// Shows the reason and then leaves by the abort, so a caller needs no return after it. Called from
// the BeforePost handler, it keeps the counter-mark from being posted.
[[noreturn]] void Recusa(const std::string& texto) {
  ui::MessageDlg(QString::fromStdString(texto), ui::mtError, {ui::mbOK});
  dataset::Abort();
}

// The save writes the counter-mark and then its items, while the dialog
// holds them, in one transaction; the counter-mark is compared with what is
// stored first when its items changed, also when it did not, so that no
// item is written under a counter-mark another user changed or deleted
// meanwhile.
class ContraMarcaRecords : public forms::DataBaseRecords {
 public:
  explicit ContraMarcaRecords(TF_OrdemVendaExportacaoDetalheContraMarca* dialogo) : dialogo_(dialogo) {}
  // Q_ContraMarcaAfterPost: the counter-mark written
  void ApplyUpdates(dataset::Query& table) override {
    dataset::Query& itens = dialogo_->Q_ContraMarcaItem;
    // Asked before anything is applied, while the items' changes are still pending.
    if (itens.Active() && itens.UpdatesPending()) table.CompareStored();
    // The counter-mark goes first, so that a new one has its row before items naming its id are
    // written.
    table.ApplyUpdates();
    // The items are closed when the counter-mark is saved or deleted without the dialog; then only
    // the counter-mark is applied.
    if (itens.Active()) itens.ApplyUpdates();
  }

 private:
  TF_OrdemVendaExportacaoDetalheContraMarca* dialogo_;
};

}  // namespace

// The records object receives `this` before Q_ContraMarcaItem is constructed. That works because
// its constructor merely stores the pointer; it must not touch the dialog's members there.
TF_OrdemVendaExportacaoDetalheContraMarca::TF_OrdemVendaExportacaoDetalheContraMarca(
    TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor, std::make_unique<ContraMarcaRecords>(this)),
      Q_ContraMarcaItem(&data::DatabaseSession(), "Q_ContraMarcaItem"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheContraMarca");
  setWindowTitle("Detalhes Contra Marca");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(640, 380);

  Q_ContraMarcaItem.SQL.SetText(kContraMarcaItem);
  Q_ContraMarcaItem.CachedUpdates = true;
  Q_ContraMarcaItem.UpdateObject = &upd_ContraMarcaItem;
  // Only the item table's own columns are listed for writing. Those joined from the product and
  // order item, the computed ones and SELECIONADO serve the screen alone.
  MontaAtualizacao(upd_ContraMarcaItem, "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA_ITEM", "ID_OV_CONTRA_MARCA_ITEM",
                   {"ID_ORDEM_VENDA_CONTRA_MARCA", "ID_ORDEM_VENDA_ITEM", "QUANTIDADE"});
  Q_ContraMarcaItem.AfterInsert = [this](dataset::DataSet&) { Q_ContraMarcaItemAfterInsert(); };
  Q_ContraMarcaItem.AfterOpen = [this](dataset::DataSet&) { Q_ContraMarcaItemAfterOpen(); };

  dataset::Query& contraMarca = editor_.Q_ContraMarca;
  // These handlers sit on the editor's dataset and capture this dialog, so the dialog must outlive
  // any insert, post or delete made there, including those made while it is hidden.
  contraMarca.AfterInsert = [this](dataset::DataSet&) { Q_ContraMarcaAfterInsert(); };
  contraMarca.BeforePost = [this](dataset::DataSet&) { Q_ContraMarcaBeforePost(); };
  // Once the row is deleted its id can no longer be read from the dataset, so it is kept for
  // ExcluiItensDaContraMarca, which runs later. Only the latest id is held.
  contraMarca.BeforeDelete = [this](dataset::DataSet& marca) {
    contraMarcaExcluida_ = marca.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA").Value();
  };
  edtContraMarca->Bind(&editor_.DS_ContraMarca, "CONTRA_MARCA");

  grdContraMarca = cxGrid1->AddView("grdContraMarca", &DS_ContraMarcaItem);
  // Columns refer to these bands by position: 0 is the untitled one, 1 is "Quantidade". Reordering
  // the list moves the columns.
  grdContraMarca->Bands = {"", "Quantidade"};
  grdContraMarca->OptionsView.Footer = true;
  grdContraMarca->OptionsData.Inserting = grdContraMarca->OptionsData.Appending = false;
  grdContraMarca->OptionsData.Deleting = false;
  ui::ViewColumn* habilitar = grdContraMarca->AddColumn("grdContraMarcaColumn5", "SELECIONADO", "Habilitar");
  habilitar->Properties.Kind = ui::EditorKind::CheckBox;
  // TravaContraMarca reads the ticks from the dataset, not from the grid, so it relies on a new
  // tick being posted at once.
  habilitar->Properties.ImmediatePost = true;
  habilitar->OnChange = [this](ui::ViewColumn&) { grdContraMarcaColumn5PropertiesChange(); };
  habilitar->Band = 0;
  struct Coluna {
    const char* nome;
    const char* campo;
    const char* titulo;
    int banda;
    bool editavel;
  };
  // Besides the tick, QUANTIDADE alone can be edited. Its title here is a starting value that
  // CarregaItensContraMarca replaces with the product's unit.
  for (const Coluna& coluna : {Coluna{"grdContraMarcaCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto", 0, false},
                               Coluna{"grdContraMarcaDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO", "Descrição", 0, false},
                               Coluna{"grdContraMarcaDESC_TIPO_UNIDADE", "DESC_TIPO_UNIDADE", "Tipo", 1, false},
                               Coluna{"grdContraMarcaQUANTIDADE", "QUANTIDADE", "Volume", 1, true}}) {
    ui::ViewColumn* added = grdContraMarca->AddColumn(coluna.nome, coluna.campo, coluna.titulo);
    added->Band = coluna.banda;
    added->SetEditing(coluna.editavel);
  }
  grdContraMarca->AddFooterSummary("VOLUME", ui::SummaryKind::Sum, "#,##0.00");

  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction& action) { FormClose(action); };
  SetActiveControl(edtContraMarca);
  FormCreate();
}

void TF_OrdemVendaExportacaoDetalheContraMarca::FormCreate() {
  RecordProtocol::FormCreate();
  // A save needs nothing here, as ContraMarcaRecords has already applied the items. A deletion
  // does, because the item query may be closed and so cannot carry the deletes.
  OnCommit = [this](bool excluindo) {
    if (excluindo) ExcluiItensDaContraMarca();
  };
}

// The three steps depend on each other: the stored items must be open before products are matched
// with them, and the ticks set while matching decide the lock. A new counter-mark already has its
// id from Q_ContraMarcaAfterInsert.
void TF_OrdemVendaExportacaoDetalheContraMarca::FormShow() {
  TF_DetailGrid5::FormShow();
  Reabre(Q_ContraMarcaItem,
         {{"id_ordem_venda_contra_marca", editor_.Q_ContraMarca.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA").Value()}});
  CarregaItensContraMarca();
  TravaContraMarca();
}

// The items' pending changes go with the dialog; a delete made without it
// touches only the counter-mark.
void TF_OrdemVendaExportacaoDetalheContraMarca::FormClose(ui::CloseAction& Action) {
  RecordProtocol::FormClose(Action);
  // Tested after the base handler, which may refuse the closing with caNone; the dialog then stays
  // open and still needs its items.
  if (Action != ui::caNone) Q_ContraMarcaItem.Close();
}

double TF_OrdemVendaExportacaoDetalheContraMarca::QuantidadeEmOutrasContraMarcas(const Variant& codigoProduto,
                                                                                 const Variant& item) {
  dataset::Query quantidade(&data::DatabaseSession());
  quantidade.SQL.SetText(kQuantidadeEmContraMarcas);
  // A comparison with NULL is never true in SQL, so a null item would exclude every row and give
  // 0. Passing 0 instead leaves out only an item with id 0.
  Reabre(quantidade, {{"id_ordem_venda", editor_.MainTable->FieldByName("ID_ORDEM_VENDA").Value()},
                      {"codigo_produto", codigoProduto},
                      {"id_ov_contra_marca_item", item.IsNull() ? Variant::Integer(0) : item}});
  return ValorOuZero(quantidade.FieldByName("QUANTIDADE"));
}

// Walks the editor's products and makes sure each has a row to tick. A stored item is ticked and
// keeps its quantity; any other product gets an inserted row proposing what remains. If the order
// holds 1000 and counter-marks already take 600, the proposal is 400, ticked for a new
// counter-mark and unticked for an existing one.
void TF_OrdemVendaExportacaoDetalheContraMarca::CarregaItensContraMarca() {
  dataset::Query& produtos = editor_.Q_Produto;
  dataset::Query& contraMarca = editor_.Q_ContraMarca;
  const bool nova = contraMarca.State() == dataset::DataSetState::Insert;
  const Variant proprio = contraMarca.FieldByName("ID_OV_CONTRA_MARCA_ITEM").Value();
  for (produtos.First(); !produtos.Eof(); produtos.Next()) {
    grdContraMarca->ColumnByField("QUANTIDADE")
        ->SetCaption(QString::fromStdString(produtos.FieldByName("DESCRICAO_TIPO_UNIDADE").AsString()));
    const Variant codigo = produtos.FieldByName("CODIGO_PRODUTO").Value();
    const double restante =
        ValorOuZero(produtos.FieldByName("QUANTIDADE")) - QuantidadeEmOutrasContraMarcas(codigo, proprio);
    // The key includes the counter-mark, so only an item of this very counter-mark counts as
    // stored.
    if (Q_ContraMarcaItem.Locate("CODIGO_PRODUTO;ID_ORDEM_VENDA_CONTRA_MARCA",
                                 {codigo, contraMarca.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA").Value()})) {
      Q_ContraMarcaItem.Edit();
      Q_ContraMarcaItem.FieldByName("SELECIONADO").SetAsInteger(1);
    } else {
      // Inserting fires Q_ContraMarcaItemAfterInsert, which fills in the item's id and its
      // counter-mark; the code below sets the rest.
      Q_ContraMarcaItem.Insert();
      Q_ContraMarcaItem.FieldByName("SELECIONADO").SetAsInteger(nova ? 1 : 0);
      Q_ContraMarcaItem.FieldByName("QUANTIDADE").SetAsFloat(restante);
    }
    // A product fully used elsewhere, say 1000 of 1000, is not offered in a new counter-mark, and
    // its inserted row is dropped. An existing counter-mark keeps the row with 0. The continue
    // still advances to the next product.
    if (nova && ValorOuZero(Q_ContraMarcaItem.FieldByName("QUANTIDADE")) == 0) {
      Q_ContraMarcaItem.Cancel();
      continue;
    }
    // Common to found and inserted rows. ID_ORDEM_VENDA_ITEM is written to the database; the
    // product fields are repeated because an inserted row has no join to supply them.
    Q_ContraMarcaItem.FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    Q_ContraMarcaItem.FieldByName("ID_ORDEM_VENDA_ITEM").SetValue(produtos.FieldByName("ID_ORDEM_VENDA_ITEM").Value());
    Q_ContraMarcaItem.FieldByName("SEQUENCIAL_PRODUTO").SetValue(produtos.FieldByName("SEQUENCIAL_PRODUTO").Value());
    Q_ContraMarcaItem.FieldByName("DESCRICAO_PRODUTO").SetValue(produtos.FieldByName("DESC_PRODUTO").Value());
    Q_ContraMarcaItem.FieldByName("DESC_TIPO_UNIDADE").SetValue(produtos.FieldByName("DESCRICAO_TIPO_UNIDADE").Value());
    Q_ContraMarcaItem.FieldByName("VOLUME").SetAsFloat(restante);
    Q_ContraMarcaItem.Post();
  }
  Q_ContraMarcaItem.First();
}

// Locks the counter-mark's name when it already exists and has at least one ticked item. Ticks 0,
// 1, 0 lock it at the second row; with all at 0, or while it is new, it can be typed. Clearing the
// last tick therefore unlocks it again.
void TF_OrdemVendaExportacaoDetalheContraMarca::TravaContraMarca() {
  bool travada = false;
  if (editor_.Q_ContraMarca.State() != dataset::DataSetState::Insert) {
    // The walk moves the cursor, and this also runs on a click in the grid, so the user's row is
    // remembered and restored.
    const dataset::Bookmark onde = Q_ContraMarcaItem.GetBookmark();
    for (Q_ContraMarcaItem.First(); !Q_ContraMarcaItem.Eof() && !travada; Q_ContraMarcaItem.Next())
      travada = ValorOuZero(Q_ContraMarcaItem.FieldByName("SELECIONADO")) == 1;
    if (Q_ContraMarcaItem.BookmarkValid(onde)) Q_ContraMarcaItem.GotoBookmark(onde);
  }
  edtContraMarca->SetReadOnly(travada);
  PintaFundo(edtContraMarca, travada ? QPalette::Button : QPalette::Base);
}

void TF_OrdemVendaExportacaoDetalheContraMarca::grdContraMarcaColumn5PropertiesChange() { TravaContraMarca(); }

void TF_OrdemVendaExportacaoDetalheContraMarca::Q_ContraMarcaAfterInsert() {
  dataset::Query& contraMarca = editor_.Q_ContraMarca;
  // The id is taken at insertion and not at posting, because the dialog opens its items by it and
  // each new item row copies it.
  contraMarca.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA")
      .SetAsFloat(U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_CONTRA_MARCA"));
  // The order's limits are copied into the counter-mark, and Q_ContraMarcaBeforePost compares with
  // these copies, not with the order's current values. The loop needs the same field names in both
  // datasets.
  for (const char* campo : {"QUANTIDADE_MAXIMA_VOLUME", "QUANTIDADE_MAXIMA_PESO", "ID_ORDEM_VENDA"})
    contraMarca.FieldByName(campo).SetValue(editor_.MainTable->FieldByName(campo).Value());
}

void TF_OrdemVendaExportacaoDetalheContraMarca::Q_ContraMarcaItemAfterInsert() {
  Q_ContraMarcaItem.FieldByName("ID_OV_CONTRA_MARCA_ITEM")
      .SetAsFloat(U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_OV_CONTRA_MARCA_ITEM"));
  Q_ContraMarcaItem.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA")
      .SetValue(editor_.Q_ContraMarca.FieldByName("ID_ORDEM_VENDA_CONTRA_MARCA").Value());
}

void TF_OrdemVendaExportacaoDetalheContraMarca::Q_ContraMarcaItemAfterOpen() {
  // The format belongs to the whole column, so the current product's unit decides it: two decimals
  // for "Peso", none otherwise or when there is no product. It is set on each opening.
  const bool peso = editor_.Q_Produto.Active() && !editor_.Q_Produto.IsEmpty() &&
                    editor_.Q_Produto.FieldByName("DESCRICAO_TIPO_UNIDADE").AsString() == "Peso";
  Q_ContraMarcaItem.FieldByName("QUANTIDADE").DisplayFormat = peso ? ",0.00" : ",0";
}

// Unticked items leave the counter-mark; each ticked one is checked against
// what it asks, what production programmed of it and what the order item
// holds; the kilograms of weight items and the units of the others are each
// held to the market's limit of their own unit.
// Without the dialog's items (a counter-mark posted after the dialog closed)
// nothing of them changed, and nothing is checked.
void TF_OrdemVendaExportacaoDetalheContraMarca::Q_ContraMarcaBeforePost() {
  if (!Q_ContraMarcaItem.Active()) return;
  dataset::Query& contraMarca = editor_.Q_ContraMarca;
  dataset::Query& produtos = editor_.Q_Produto;
  double somaPeso = 0;
  double somaUnidades = 0;
  Q_ContraMarcaItem.First();
  while (!Q_ContraMarcaItem.Eof()) {
    if (ValorOuZero(Q_ContraMarcaItem.FieldByName("SELECIONADO")) == 0) {
      // Deleting the last item puts the cursor back on the one before it,
      // already counted: the walk ends there.
      const bool ultimo = Q_ContraMarcaItem.RecNo() == Q_ContraMarcaItem.RecordCount();
      // Deleting moves the cursor to the following row, so the loop continues without Next, which
      // would skip one. With A unticked, B ticked and C unticked, A goes, B is counted, and C is
      // last: after its deletion the cursor is on B again, and without the break B would be added
      // twice. The position is compared before deleting because the count changes.
      Q_ContraMarcaItem.Delete();
      if (ultimo) break;
      continue;
    }
    const double quantidade = ValorOuZero(Q_ContraMarcaItem.FieldByName("QUANTIDADE"));
    // A ticked item must have a positive quantity; zero and negative values both stop the save.
    if (quantidade <= 0) Recusa("Atenção! É Necessário informar a quantidade!");

    const Variant item = Q_ContraMarcaItem.FieldByName("ID_OV_CONTRA_MARCA_ITEM").Value();
    dataset::Query programada(&data::DatabaseSession());
    programada.SQL.SetText(kProducaoProgramada);
    Reabre(programada, {{"id_ov_contra_marca_item", item}});
    // With 300 programmed, a quantity of 200 is refused and 300 passes. An item without production
    // compares with 0 and passes.
    if (quantidade < ValorOuZero(programada.FieldByName("QUANTIDADE")))
      Recusa("Atenção! A Quantidade da Contra Marca não pode ser menor que a programada na Ordem de Produção (" +
             programada.FieldByName("ORDENS").AsString() + ") ! ");

    const Variant codigo = Q_ContraMarcaItem.FieldByName("CODIGO_PRODUTO").Value();
    // Moves the editor's product cursor to this item's product; the order quantity, the
    // description and the unit used below are all read from that row.
    produtos.Locate("CODIGO_PRODUTO", {codigo});
    // The item's stored quantity is left out of the sum and its edited one added. With 1000 in the
    // order and 600 in other items, 400 passes and 401 is refused.
    if (quantidade + QuantidadeEmOutrasContraMarcas(codigo, item) > ValorOuZero(produtos.FieldByName("QUANTIDADE")))
      Recusa("Atenção! Peso programado nas contra marcas (" + contraMarca.FieldByName("CONTRA_MARCA").AsString() +
             "), é maior que o informado para o item da O.V, produto (" + codigo.AsText() + " - " +
             produtos.FieldByName("DESC_PRODUTO").AsString() + ")! ");

    (produtos.FieldByName("DESCRICAO_TIPO_UNIDADE").AsString() == "Peso" ? somaPeso : somaUnidades) += quantidade;
    Q_ContraMarcaItem.Next();
  }

  dataset::Field& ordemMercado = editor_.MainTable->FieldByName("ID_DESTINO_ABATE");
  const std::string mercado = ordemMercado.AsString() + " - " +
                              editor_.MainTable->FieldByName("DESCRICAO_DESTINO_ABATE").AsString() + ", ";
  const double pesoMaximo = ValorOuZero(contraMarca.FieldByName("QUANTIDADE_MAXIMA_PESO"));
  // A sum equal to the limit passes. A limit of 0 refuses any positive weight, while a
  // counter-mark without weight items has sum 0 and passes; the units below follow the same rule.
  if (somaPeso > pesoMaximo)
    Recusa("Atenção! A soma do Peso dos Itens da Contra Marca é maior que o máximo permitido no mercado de destino " +
           mercado + dataset::FormatFloat("#,##0", pesoMaximo) + " Kg! ");
  const double volumeMaximo = ValorOuZero(contraMarca.FieldByName("QUANTIDADE_MAXIMA_VOLUME"));
  if (somaUnidades > volumeMaximo)
    Recusa("Atenção! A soma do valume dos Itens da Contra Marca é maior que o máximo permitido no mercado de destino " +
           mercado + dataset::FormatFloat("##0", volumeMaximo) + " Caixas! ");
}

// Works from the id kept by the BeforeDelete handler and a direct statement, so it needs neither
// the deleted row nor an open item query. A null id would match no rows.
void TF_OrdemVendaExportacaoDetalheContraMarca::ExcluiItensDaContraMarca() {
  dataset::Query itens(&data::DatabaseSession());
  itens.SQL.SetText(kExcluiItens);
  itens.ParamByName("id_ordem_venda_contra_marca").SetValue(contraMarcaExcluida_);
  itens.ExecSQL();
}

}  // namespace duvka::exportorder
