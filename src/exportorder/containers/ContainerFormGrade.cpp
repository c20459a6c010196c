// The container form's product tab: the banded grid of the lines, where only
// the shipping place and the gross weight are typed (each posted at once),
// the buttons and menu that open the line dialog, and the context menus of
// the certificate and shipping-mark grids.
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainerProduto.h"
#include "platform/dataset/EventDispatch.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// The two values LOCAL_EXPEDICAO can take from the grid, built from DUAL because no table holds
// them. 'L' is shown as "Local" and 'A' as "Armazem". MontaGradeProdutos uses the aliases as the
// lookup's key and list fields, so a renamed alias has to change there too.
constexpr const char* kDescricaoLocal =
    "SELECT 'L' codigo ,\n"
    "            'Local' descricao\n"
    "  FROM DUAL\n"
    "union all\n"
    "SELECT 'A' codigo ,\n"
    "            'Armazem' descricao\n"
    "  FROM DUAL";

// One column of the product grid. The field name also ends the name of the view column, so a field
// can appear only once in the table without giving two columns the same name.
struct ColunaDaGrade {
  const char* campo;
  const char* titulo;
  // Null leaves the column without a display format of its own; the loop that builds the columns
  // tests for it.
  const char* formato;
  // Position in the view's Bands list set by MontaGradeProdutos: 0 is the untitled first band, 1
  // "Estufado", 2 "Venda", 3 the transfer discounts and 4 the untitled last one. A band put in the
  // middle shifts these numbers.
  int banda;
};

// The columns are added in this order. Each field has to come from the statement behind
// Q_ContainerProduto, and the ones that are shown, hidden or edited by name later (ID_CONTAINER,
// LOCAL_EXPEDICAO, PESO_BRUTO_EXPEDIDO, SEQUENCIA_EMBARQUE, VALOR and the FOB fields) must stay in
// the table, because they are looked up with ColumnByField.
constexpr ColunaDaGrade kColunasDaGrade[] = {
    {"CODIGO_EMPRESA", "Empresa", "0", 0},
    {"SEQUENCIA_EMBARQUE", "Seq.", "0", 0},
    {"CODIGO_PRODUTO", "Produto", nullptr, 0},
    {"DESCRICAO_PRODUTO", "Descrição", nullptr, 0},
    {"DESCRICAO_TIPO_UNIDADE", "Und", nullptr, 0},
    {"QUANTIDADE", "Quantidade", ",0.000;(,0.000)", 0},
    {"ID_CONTAINER", "ID_CONTAINER", nullptr, 0},
    {"LOCAL_EXPEDICAO", "Expedir", nullptr, 0},
    {"QUANTIDADE_EXPEDIDO", "Und", "0", 1},
    {"PESO_EXPEDIDO", "Peso Liq.", ",0.000;(,0.000)", 1},
    {"PESO_BRUTO_EXPEDIDO", "Peso Bruto", nullptr, 1},
    {"VALOR_UNITARIO_FOB", "Vlr Unitário FOB", ",0.00000;(,0.00000)", 2},
    {"VALOR", "Vlr Unitário", ",0.00000;(,0.00000)", 2},
    {"VALOR_TOTAL_FOB", "Vlr Total FOB", ",0.00;(,0.00)", 2},
    {"VALOR_FRETE", "Vlr Frete", ",0.000;(,0.000)", 2},
    {"VALOR_TOTAL", "Vlr Total Venda", ",0.00;(,0.00)", 2},
    {"VALOR_DESCONTO_TRANSFERENCIA", "Vlr Desconto", ",0.00000;(,0.00000)", 3},
    {"VALOR_TOTAL_FOB_TRANSFERENCIA", "Vlr  Total Fob", ",0.00;(,0.00)", 3},
    {"VALOR_TOTAL_TRANSFERENCIA", "Vlr Total", ",0.00;(,0.00)", 3},
    {"CRITERIOS", "Critérios", nullptr, 4},
};

// The columns of the FOB prices, shown only to a company that prices on FOB.
constexpr const char* kColunasFob[] = {"VALOR_UNITARIO_FOB", "VALOR_TOTAL_FOB", "VALOR_FRETE",
                                       "VALOR_TOTAL_FOB_TRANSFERENCIA"};

// A grid's own "Inclui Item" and "Exclui Item", and a "Modifica" it never offers.
void MenuDaGrade(QWidget* form, ui::Grid* grade, const char* nome, ui::SpeedButton* inclui,
                 ui::SpeedButton* exclui) {
  auto* menu = new ui::PopupMenu(form, nome);
  // The prefix keeps the entries of the two grids' menus apart by name: "pmCertificado" gives
  // pmCertificadoAdiciona, "pmShiping" gives pmShipingAdiciona.
  const QString prefixo(nome);
  MenuDosBotoes(
      menu, {{qPrintable(prefixo + "Adiciona"), "&Adiciona", QKeySequence(Qt::Key_Insert), inclui},
             {qPrintable(prefixo + "Exclui"), "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), exclui}});
  ui::MenuItem* modifica = menu->AddItem(prefixo + "Modifica", "&Modifica");
  modifica->setVisible(false);
  modifica->setEnabled(false);
  menu->AttachTo(grade);
}

}  // namespace

// Builds the view once and stores it in DBTVContainerProdutoDetalhe. AplicaColunasProduto and
// AplicaColunaExpedir work on that pointer, so they can run only after this.
void TF_OrdemVendaExportacaoDetalheContainer::MontaGradeProdutos() {
  Q_DescricaoLocal.SQL.SetText(kDescricaoLocal);
  DBTVContainerProdutoDetalhe = cxGrid1->AddView("DBTVContainerProdutoDetalhe", &DS_ContainerProduto);
  ui::GridView* view = DBTVContainerProdutoDetalhe;
  // Rows are told apart by the line's own key, so lines that share a null key cannot be;
  // GeraIdContainerProduto gives such lines a key.
  view->KeyField = "ID_CONTAINER_PRODUTO";
  view->Bands = {"", "Estufado", "Venda", "Venda (Descontos Transferência)", ""};
  // Lines are added and removed only by the buttons and menus, which go through the line dialog. A
  // row appended in the grid would skip GravaContainerNovo, and its container might not be saved
  // yet.
  view->OptionsData.Inserting = view->OptionsData.Appending = false;
  view->OptionsData.Deleting = false;
  view->OptionsView.Footer = true;
  for (const ColunaDaGrade& coluna : kColunasDaGrade) {
    ui::ViewColumn* column =
        view->AddColumn(QString("DBTVContainerProdutoDetalhe") + coluna.campo, coluna.campo, coluna.titulo);
    column->Band = coluna.banda;
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
    // Columns start read-only and just two are opened below, so a column added to the table cannot
    // be typed into by accident.
    column->SetEditing(false);
  }
  view->ColumnByField("ID_CONTAINER")->SetVisible(false);
  ui::ViewColumn* expedir = view->ColumnByField("LOCAL_EXPEDICAO");
  expedir->SetEditing(true);
  // The cell shows DESCRICAO but stores CODIGO: choosing "Armazem" puts 'A' into the line.
  expedir->Properties.Kind = ui::EditorKind::Lookup;
  expedir->Properties.ListSource = &dsDescricaoLocal;
  expedir->Properties.KeyField = "CODIGO";
  expedir->Properties.ListField = "DESCRICAO";
  expedir->Properties.ImmediatePost = true;
  ui::ViewColumn* pesoBruto = view->ColumnByField("PESO_BRUTO_EXPEDIDO");
  pesoBruto->SetEditing(true);
  // The post runs the line's checks in Q_ContainerProdutoBeforePost, which may abort it; when they
  // pass, the line is written and the invoice totals are recalculated. Outside edit or insert
  // there is nothing to post.
  pesoBruto->OnChange = [this](ui::ViewColumn&) {
    if (Editing(Q_ContainerProduto)) Q_ContainerProduto.Post();
  };
  for (const char* soma : {"QUANTIDADE", "QUANTIDADE_EXPEDIDO", "PESO_EXPEDIDO", "PESO_BRUTO_EXPEDIDO"})
    view->AddFooterSummary(soma, ui::SummaryKind::Sum, ",0.000");
  // Only line totals are summed here. The unit prices and the unit discount get no footer, as
  // their sum would mean nothing.
  for (const char* soma :
       {"VALOR_TOTAL", "VALOR_TOTAL_FOB", "VALOR_TOTAL_TRANSFERENCIA", "VALOR_TOTAL_FOB_TRANSFERENCIA"})
    view->AddFooterSummary(soma, ui::SummaryKind::Sum, ",0.00");
  view->OnDblClick = [this] { DBTVContainerProdutoDetalheDblClick(); };

  b_adiciona->OnClick([this] { b_adicionaClick(); });
  b_altera->OnClick([this] { b_alteraClick(); });
  b_exclui->OnClick([this] { b_excluiClick(); });
  // The menu entries call handlers that test the matching button first, so a menu cannot start
  // what a disabled button refuses.
  QObject::connect(Adiciona1, &QAction::triggered, this, dataset::Dispatched([this] { Adiciona1Click(); }));
  QObject::connect(Exclui1, &QAction::triggered, this, dataset::Dispatched([this] { Exclui1Click(); }));
  PopupMenu2->AttachTo(cxGrid1);

  MenuDaGrade(this, cxGrid2, "pmCertificado", btnAddContainerCertificado, btnExcluiContainerCertificado);
  MenuDaGrade(this, cxGrid4, "pmShiping", SpeedButton4, btnExcluirShiping);
  cxGrid2DBTableView1->OnCellClick = [this](ui::ViewColumn&) { cxGrid2DBTableView1CellClick(); };
}

// What the company's parameters show of the lines.
void TF_OrdemVendaExportacaoDetalheContainer::AplicaColunasProduto() {
  dataset::Query& parametros = editor_.Q_ParametroExportacao;
  // Only the value 1 shows the four FOB columns. CalculaTotalProduto makes the same test and sets
  // the FOB totals to zero otherwise, so the two conditions have to change together.
  const bool baseFob = Parametro(parametros, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
  for (const char* campo : kColunasFob)
    DBTVContainerProdutoDetalhe->ColumnByField(campo)->SetVisible(baseFob);
  DBTVContainerProdutoDetalhe->ColumnByField("VALOR")->SetVisible(true);
  DBTVContainerProdutoDetalhe->ColumnByField("SEQUENCIA_EMBARQUE")
      ->SetVisible(Parametro(parametros, "TIPO_TRANSFERENCIA").AsText() == "F");
}

// The shipping place is chosen only in a container stuffed both ways.
void TF_OrdemVendaExportacaoDetalheContainer::AplicaColunaExpedir() {
  // Hiding the column does not leave the place empty on new lines: Q_ContainerProdutoAfterInsert
  // has already set it to 'L'.
  DBTVContainerProdutoDetalhe->ColumnByField("LOCAL_EXPEDICAO")
      ->SetVisible(Campo("DESC_TIPO_ESTUFAGEM").AsString() == "Ambos");
}

// A click on any cell of a certificate row sets its type to "Sanitário", whichever column was hit,
// since the handler ignores the column it receives. With no focused row it does nothing.
void TF_OrdemVendaExportacaoDetalheContainer::cxGrid2DBTableView1CellClick() {
  const ui::GridRecord focado = cxGrid2DBTableView1->FocusedRecord();
  if (!focado.IsValid()) return;
  cxGrid2DBTableView1->SetDisplayValue(focado, cxGrid2DBTableView1->ColumnByField("DESCRICAO_TIPO"),
                                       Variant::Text("Sanitário"));
}

// A new container is saved before its first line.
void TF_OrdemVendaExportacaoDetalheContainer::b_adicionaClick() {
  GravaContainerNovo();
  F_OrdemVendaExportacaoDetalheContainerProduto->NovoRegistro(Q_ContainerProduto);
  ReabreContainerProduto();
}

// The line changed is the current one again once the list is read anew; the
// dialog takes the company's integration locks itself at every opening.
void TF_OrdemVendaExportacaoDetalheContainer::b_alteraClick() {
  // The key is copied out before the dialog opens because the reread loses the row position. An
  // empty list leaves it null, and then no row is searched for.
  const Variant linha = Q_ContainerProduto.IsEmpty() ? Variant() : Linha("ID_CONTAINER_PRODUTO").Value();
  F_OrdemVendaExportacaoDetalheContainerProduto->AlteraRegistro(Q_ContainerProduto);
  ReabreContainerProduto();
  if (!linha.IsNull()) Q_ContainerProduto.Locate("ID_CONTAINER_PRODUTO", {linha});
}

// The invoice's totals are read once the delete is written.
void TF_OrdemVendaExportacaoDetalheContainer::b_excluiClick() {
  F_OrdemVendaExportacaoDetalheContainerProduto->ExcluiRegistro(Q_ContainerProduto, true, 0);
  // The buttons are otherwise refreshed by the AfterOpen of the list, and this handler does not
  // reread it after the delete. A line with criteria does not get this far:
  // Q_ContainerProdutoBeforeDelete aborts.
  HabilitaAlteraItem();
  editor_.RecalculaTotalInvoice();
}

// A double click counts as "altera" only while that button is enabled, so it follows the same
// locks.
void TF_OrdemVendaExportacaoDetalheContainer::DBTVContainerProdutoDetalheDblClick() {
  if (b_altera->isEnabled()) b_alteraClick();
}

void TF_OrdemVendaExportacaoDetalheContainer::Adiciona1Click() {
  if (b_adiciona->isEnabled()) b_adicionaClick();
}

void TF_OrdemVendaExportacaoDetalheContainer::Exclui1Click() {
  if (b_exclui->isEnabled()) b_excluiClick();
}

}  // namespace duvka::exportorder
