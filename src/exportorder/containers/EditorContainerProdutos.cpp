// The products of the released containers, third level of the "Invoices"
// grid: what each company stuffed of each product, net of the transfers for
// the billing company, with prices and totals; the look-ups of company and
// product with the prices of the order's items, the price pick-lists, and the
// filling of a warehouse container's products from its remittance note. The
// level is read-only: products are changed in the container form.
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/ComandosAtualizacao.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// What the billing company stuffed of a product, less the other companies'
// rows of it in the same container; the other companies' rows as stored.
std::string Liquido(const std::string& coluna) {
  // For the billing company's row the DECODE subtracts the sum of the other companies' rows; for a
  // row of another company it subtracts 0. With 1000 stored for the billing company and 300 and
  // 200 for two others, the grid shows 500, 300 and 200, which add up to the 1000 once. The NVL
  // covers a product without transfers, where SUM gives null and would blank the result. The text
  // ends with a comma, so another column has to follow it in the select list.
  return "       CP." + coluna + " - DECODE(CP.codigo_empresa, PD.codigo_empresa,\n"
         "              NVL((SELECT SUM(O." + coluna + ") FROM duvka_ven.container_produto O\n"
         "                    WHERE O.id_container = CP.id_container AND O.sequencial_produto = CP.sequencial_produto\n"
         "                      AND O.codigo_empresa <> CP.codigo_empresa), 0), 0) " + coluna + ",\n";
}

// The line's value at `preco`: stuffed weight for lines by weight, stuffed
// quantity for the others, ordered quantity when nothing was stuffed.
std::string Total(const std::string& preco, const std::string& coluna) {
  // The fallback to the ordered quantity depends on null, not on zero: a stored stuffed quantity
  // of 0 gives a total of 0. The stored CP columns are used here, not the net ones of Liquido. A
  // line of type 'P' with 1200.5 stuffed at 2.50 gives 3001.25. `preco` is pasted in right after
  // the multiplication sign, so a price that is itself a subtraction must bring its own brackets,
  // as the transfer totals do.
  return "       ROUND(NVL(DECODE(CP.tipo_unidade, 'P', CP.peso_expedido, CP.quantidade_expedido), CP.quantidade) * " +
         preco + ", 2) " + coluna;
}

// Reads the lines of all containers of the order in one go; the grid then shares them out by
// ID_CONTAINER. The join to the sales order is an inner one, so a container whose
// SEQUENCIAL_PEDIDO is null brings no lines at all. That same order supplies the billing company,
// against which each line is told apart as FATURAMENTO or TRANSFERENCIA. CRITERIOS is a count of
// the criteria turned into yes or no.
std::string ContainerProduto() {
  return "SELECT /*PROG# 7313*/ DECODE(CP.codigo_empresa, PD.codigo_empresa, 'FATURAMENTO', 'TRANSFERENCIA') "
         "TIPO_EXPEDICAO,\n"
         "       CP.ID_CONTAINER_PRODUTO, CP.ID_CONTAINER, CP.CODIGO_EMPRESA, CP.SEQUENCIA_EMBARQUE, "
         "CP.SEQUENCIAL_PRODUTO,\n"
         "       CP.TIPO_UNIDADE, CP.QUANTIDADE, CP.VALOR, CP.SEQUENCIAL_ITEM_PEDIDO, CP.VALOR_UNITARIO_FOB, "
         "CP.VALOR_FRETE,\n"
         "       CP.PERMITE_CARREGAR_PRODUCAO_DIA, CP.DESATIVAR_CONTRATO, CP.DESATIVAR_TOLERANCIA_EXPEDICAO,\n"
         "       CP.VALOR_DESCONTO_TRANSFERENCIA,\n" +
         Liquido("QUANTIDADE_EXPEDIDO") + Liquido("PESO_EXPEDIDO") + Liquido("PESO_BRUTO_EXPEDIDO") +
         "       I.ID_ORDEM_VENDA, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,\n"
         "       DECODE(CP.TIPO_UNIDADE, 'P', 'Peso', 'Unidade') DESCRICAO_TIPO_UNIDADE,\n"
         "       DECODE((SELECT COUNT(*) FROM duvka_ven.criterio_expedicao_container CE\n"
         "                WHERE CE.id_container = CP.id_container AND CE.codigo_empresa = CP.codigo_empresa\n"
         "                  AND CE.sequencial_produto = CP.sequencial_produto), 0, 'Não', 'Sim') CRITERIOS,\n" +
         Total("CP.valor", "VALOR_TOTAL") + ",\n" + Total("CP.valor_unitario_fob", "VALOR_TOTAL_FOB") + ",\n" +
         Total("(CP.valor - NVL(CP.valor_desconto_transferencia, 0))", "VALOR_TOTAL_TRANSFERENCIA") + ",\n" +
         Total("(CP.valor_unitario_fob - NVL(CP.valor_desconto_transferencia, 0))", "VALOR_TOTAL_FOB_TRANSFERENCIA") +
         "\n"
         "  FROM duvka_ven.container_produto CP, duvka_ven.container C, duvka_ven.invoice I, duvka_ven.produto P,\n"
         "       duvka_ven.pedido PD\n"
         " WHERE C.id_container = CP.id_container\n"
         "   AND I.id_invoice = C.id_invoice\n"
         "   AND I.id_ordem_venda = :id_ordem_venda\n"
         "   AND P.sequencial_produto = CP.sequencial_produto\n"
         "   AND PD.sequencial_pedido = C.sequencial_pedido\n"
         " ORDER BY CP.id_container, CP.sequencia_embarque, CP.codigo_empresa";
}

// The columns the update object writes; the key is the line's own.
// The columns written after the key; the update takes 1 for an empty
// SEQUENCIA_EMBARQUE, the insert takes it as it is.
constexpr ColunaGravada kColunasProduto[] = {
    "ID_CONTAINER", "SEQUENCIAL_PRODUTO", "TIPO_UNIDADE", "QUANTIDADE", "VALOR", "VALOR_UNITARIO_FOB", "VALOR_FRETE",
    "QUANTIDADE_EXPEDIDO", "PESO_EXPEDIDO", "PERMITE_CARREGAR_PRODUCAO_DIA", "DESATIVAR_CONTRATO",
    "DESATIVAR_TOLERANCIA_EXPEDICAO", {"SEQUENCIA_EMBARQUE", "NVL(:SEQUENCIA_EMBARQUE, 1)"}, "CODIGO_EMPRESA",
    "VALOR_DESCONTO_TRANSFERENCIA", "PESO_BRUTO_EXPEDIDO"};

// One row for each distinct unit price, with the number of items that carry it. A parameter of 0
// lifts its filter, so a product key of 0 lists the prices of every product of the order. The
// alias VALOR is the name the pick-list asks for as its list field.
constexpr const char* kLocalizaItem =
    "SELECT /*PROG# 7313*/ OI.valor_unitario VALOR, COUNT(*) QTDE FROM duvka_ven.ordem_venda_item OI\n"
    " WHERE (OI.id_ordem_venda = :id_ordem_venda OR :id_ordem_venda = 0)\n"
    "   AND (OI.sequencial_produto = :sequencial_produto OR :sequencial_produto = 0)\n"
    " GROUP BY OI.valor_unitario";
// Grouped by the three prices together, so a FOB price can appear more than once: two items at
// 2.00 FOB with freights of 0.10 and 0.15 give two rows. The parameters work as in kLocalizaItem,
// 0 meaning no filter.
constexpr const char* kLocalizaProduto =
    "SELECT /*PROG# 7313*/ OI.VALOR_UNITARIO_FOB, OI.VALOR_FRETE, OI.VALOR_UNITARIO, COUNT(*) QTDE\n"
    "  FROM duvka_ven.ordem_venda_item OI\n"
    " WHERE (OI.id_ordem_venda = :id_ordem_venda OR :id_ordem_venda = 0)\n"
    "   AND (OI.sequencial_produto = :sequencial_produto OR :sequencial_produto = 0)\n"
    " GROUP BY OI.VALOR_UNITARIO_FOB, OI.VALOR_FRETE, OI.VALOR_UNITARIO";

// The same product can be in several items of the order; sorting by the item key puts the item
// with the lowest key first, so the row order does not vary from one read to the next.
constexpr const char* kDadosProduto =
    "select /*PRG# 7313*/ oi.tipo_unidade, oi.valor_unitario, oi.valor_unitario_fob, oi.valor_frete\n"
    "  from duvka_ven.ordem_venda_item oi, duvka_ven.produto p\n"
    " where p.sequencial_produto = oi.sequencial_produto\n"
    "   and oi.id_ordem_venda = :id_ordem_venda\n"
    "   and p.codigo_produto = :codigo_produto\n"
    " order by oi.id_ordem_venda_item";

// The note has to belong to a remittance of this order, otherwise nothing comes back. The outer
// joins keep each product of the note even when the order has no item for it (its prices are then
// null) or the remittance has none (quantidade_remessa is then null). Turning them into inner
// joins would drop such products silently, before the rules of the container form could refuse
// them.
constexpr const char* kProdutosNotaRemessa =
    "select /*PRG# 7313*/ ra.codigo_empresa_armazenagem, i.sequencial_nota_saida, i.sequencial_produto,\n"
    "       i.tipo_unidade_medida, i.quantidade, i.peso, pr.codigo_produto, pr.descricao, oi.valor_unitario_fob,\n"
    "       oi.valor_frete, oi.valor_unitario, ri.quantidade quantidade_remessa\n"
    "  from duvka_ven.remessa_armazenagem ra, duvka_mat.nota_saida n, duvka_ven.item_saida_produto i,\n"
    "       duvka_ven.remessa_armazenagem_item ri, duvka_ven.ordem_venda_item oi, duvka_ven.produto pr\n"
    " where ra.id_ordem_venda = :id_ordem_venda\n"
    "   and ra.sequencial_pedido = n.sequencial_pedido\n"
    "   and i.sequencial_nota_saida = n.sequencial_nota_saida\n"
    "   and oi.id_ordem_venda (+) = ra.id_ordem_venda\n"
    "   and oi.sequencial_produto (+) = i.sequencial_produto\n"
    "   and ri.id_remessa_armazenagem (+) = ra.id_remessa_armazenagem\n"
    "   and ri.sequencial_produto (+) = i.sequencial_produto\n"
    "   and pr.sequencial_produto = i.sequencial_produto\n"
    "   and n.sequencial_nota_saida = :sequencial_nota_saida\n"
    " order by i.sequencial_item_saida_produto, oi.id_ordem_venda_item";

constexpr const char* kPesquisaEmpresa =
    "SELECT /*PRG# 7313*/ codigo_empresa \"Código\", razao_social \"Razão Social\" FROM duvka_fis.Empresa E";
// The text stops right after the equals sign inside the EXISTS: the caller must append the order's
// key and the closing bracket, or the statement is not valid SQL. The EXISTS lists a product once
// even when several items of the order have it.
constexpr const char* kPesquisaProduto =
    "SELECT /*PRG# 7313*/ codigo_produto \"Código\", descricao \"Descrição\" FROM duvka_ven.produto P WHERE EXISTS "
    "(select 1 from duvka_ven.ordem_venda_item OI                 where OI.sequencial_produto = P.sequencial_produto "
    "                  and OI.id_ordem_venda     = ";

// One column of the product level, turned into a grid column by the loop in
// PreparaContainerProdutos.
struct Coluna {
  // Dataset field shown, and also the suffix of the column's component name, so it must be unique
  // within the table.
  const char* campo;
  const char* titulo;
  // Null leaves the column without a display format of its own.
  const char* formato;
  // True closes the column's own editing flag; Q_ContainerAfterScroll sets that flag again for
  // some columns, according to the container in focus.
  bool leitura;
  bool cinza;
};

// Columns are created in this order. The ColumnByField calls in PreparaContainerProdutos,
// Q_ContainerProdutoAfterOpen and Q_ContainerAfterScroll look up their columns by the field names
// given here, so an entry cannot be renamed or removed without changing those too.
constexpr Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", nullptr, false, false},
    {"SEQUENCIA_EMBARQUE", "Seq.", nullptr, false, false},
    {"CODIGO_PRODUTO", "Produto", nullptr, false, false},
    {"DESCRICAO_PRODUTO", "Descrição", nullptr, true, false},
    {"DESCRICAO_TIPO_UNIDADE", "Und", nullptr, true, true},
    {"QUANTIDADE", "Quantidade Pedido", ",0.000;(,0.000)", false, false},
    {"QUANTIDADE_EXPEDIDO", "Estufado (Und)", nullptr, true, false},
    {"PESO_EXPEDIDO", "Estufado (Peso Liq.)", nullptr, false, false},
    {"PESO_BRUTO_EXPEDIDO", "Estufado (Peso Bruto)", nullptr, false, false},
    {"VALOR", "Valor", nullptr, false, true},
    {"VALOR_UNITARIO_FOB", "Unitário FOB", nullptr, false, true},
    {"VALOR_TOTAL_FOB", "Total FOB", ",0.000;(,0.000)", true, true},
    {"VALOR_FRETE", "Frete", ",0.000", true, true},
    {"VALOR_TOTAL", "Total Geral", ",0.000;(,0.000)", true, true},
};

}  // namespace

// Needs DTVContainer and cxStyle15 to exist already, since the new view hangs under the one and
// uses the other; PreparaContainers therefore has to run first. Both must be done before
// Q_Container is opened, because Q_ContainerAfterScroll works on columns of this view as well.
void TF_OrdemVendaExportacaoDetalhe::PreparaContainerProdutos() {
  Q_ContainerProduto.SQL.SetText(ContainerProduto());
  // The query is a join with computed columns, so changes stay in the cache and are written
  // through the update object, whose statements address CONTAINER_PRODUTO alone.
  Q_ContainerProduto.CachedUpdates = true;
  Q_ContainerProduto.UpdateObject = &Upd_ContainerProduto;
  MontaAtualizacao(Upd_ContainerProduto, "DUVKA_VEN.CONTAINER_PRODUTO", "ID_CONTAINER_PRODUTO", kColunasProduto,
                   "/*PROG# 7313*/");
  Q_ContainerProduto.AfterOpen = [this](dataset::DataSet&) { Q_ContainerProdutoAfterOpen(); };
  Q_LocalizaItem.SQL.SetText(kLocalizaItem);
  Q_LocalizaProduto.SQL.SetText(kLocalizaProduto);

  // The view matches its rows to the container by ID_CONTAINER on both sides. As the query holds
  // the lines of the whole order, moving from one container to another needs no new read.
  DTVContainerProduto =
      cxGrid1->AddView("DTVContainerProduto", &DS_ContainerProduto, DTVContainer, "ID_CONTAINER", "ID_CONTAINER");
  DTVContainerProduto->KeyField = "ID_CONTAINER_PRODUTO";
  // These view-level switches are what makes the level read-only; the SetEditing calls for single
  // columns, here and in Q_ContainerAfterScroll, only set each column's own flag.
  DTVContainerProduto->OptionsData.Editing = false;
  DTVContainerProduto->OptionsData.Inserting = DTVContainerProduto->OptionsData.Appending = false;
  DTVContainerProduto->OptionsData.Deleting = false;
  DTVContainerProduto->OptionsBehavior.GoToNextCellOnEnter = true;
  DTVContainerProduto->OptionsBehavior.FocusCellOnCycle = true;
  DTVContainerProduto->OptionsView.Footer = true;
  auto* cxStyle3 = new ui::GridStyle(this, "cxStyle3", ui::GridStyle::FromWindowsColor(15204327));
  for (const Coluna& coluna : kColunas) {
    ui::ViewColumn* column =
        DTVContainerProduto->AddColumn(QString("DTVContainerProduto") + coluna.campo, coluna.campo, coluna.titulo);
    if (coluna.formato) column->Properties.DisplayFormat = coluna.formato;
    column->SetEditing(!coluna.leitura);
    if (coluna.cinza) column->SetContentStyle(cxStyle15);
  }
  // The three stuffed columns have `cinza` false in the table, so the loop above has given them no
  // style that this one would replace.
  for (const char* estufado : {"QUANTIDADE_EXPEDIDO", "PESO_EXPEDIDO", "PESO_BRUTO_EXPEDIDO"})
    DTVContainerProduto->ColumnByField(estufado)->SetContentStyle(cxStyle3);
  ui::ViewColumn* empresa = DTVContainerProduto->ColumnByField("CODIGO_EMPRESA");
  empresa->Properties.Kind = ui::EditorKind::Button;
  empresa->OnButtonClick = [this](ui::ViewColumn&) { DTVContainerProdutoCODIGO_EMPRESAPropertiesButtonClick(); };
  // The handler may change the text through the reference, but the method takes it as const: a
  // company code is either accepted as typed or refused by an abort.
  empresa->OnValidate = [this](ui::ViewColumn&, QString& valor) {
    DTVContainerProdutoCODIGO_EMPRESAPropertiesValidate(valor);
  };
  ui::ViewColumn* produto = DTVContainerProduto->ColumnByField("CODIGO_PRODUTO");
  produto->Properties.Kind = ui::EditorKind::Button;
  produto->OnButtonClick = [this](ui::ViewColumn& coluna) {
    // Q_ContainerAfterScroll switches this button off once the container has an invoice number,
    // and the test here makes a click on it do nothing.
    if (coluna.Properties.ButtonEnabled) DTVContainerProdutoCODIGO_PRODUTOPropertiesButtonClick();
  };
  produto->OnValidate = [this](ui::ViewColumn&, QString& valor) {
    DTVContainerProdutoCODIGO_PRODUTOPropertiesValidate(valor);
  };
  ui::ViewColumn* unidade = DTVContainerProduto->ColumnByField("DESCRICAO_TIPO_UNIDADE");
  unidade->Properties.Kind = ui::EditorKind::PickList;
  // The same two words come out of the query's DECODE and of BuscaDadosProduto; a change to one of
  // them has to be made in all three places, and in BuscaDadosProdutoNFRemessa.
  unidade->Properties.Items = {"Peso", "Unidade"};
  struct Lista {
    const char* campo;
    ui::DataSource* fonte;
    const char* listField;
  };
  // The two price lists are refreshed at different moments: Q_LocalizaItem when a product code is
  // validated, Q_LocalizaProduto each time the FOB list is about to open.
  for (const Lista& lista : {Lista{"VALOR", &DS_LocalizaItem, "VALOR"},
                             Lista{"VALOR_UNITARIO_FOB", &dsLocalizaProduto, "VALOR_UNITARIO_FOB"}}) {
    ui::ViewColumn* column = DTVContainerProduto->ColumnByField(lista.campo);
    column->Properties.Kind = ui::EditorKind::PickList;
    column->Properties.ListSource = lista.fonte;
    column->Properties.ListField = lista.listField;
    // Typing stays allowed, so a price is not limited to those found in the order's items.
    column->Properties.AllowTyping = true;
    column->Properties.ImmediatePost = true;
  }
  DTVContainerProduto->ColumnByField("VALOR_UNITARIO_FOB")->OnInitPopup = [this](ui::ViewColumn&) {
    DTVContainerProdutoVALOR_UNITARIO_FOBPropertiesInitPopup();
  };
  // The stuffed columns can be summed plainly because Liquido has already taken the transfers out
  // of the billing company's row: 700 and 300 add up to the 1000 stuffed. QUANTIDADE_EXPEDIDO is
  // added apart, as it has an empty format.
  for (const char* soma : {"QUANTIDADE", "VALOR_TOTAL", "VALOR_TOTAL_FOB", "PESO_EXPEDIDO", "PESO_BRUTO_EXPEDIDO"})
    DTVContainerProduto->AddFooterSummary(soma, ui::SummaryKind::Sum, ",0.000");
  DTVContainerProduto->AddFooterSummary("QUANTIDADE_EXPEDIDO", ui::SummaryKind::Sum, "");
  // The flag that could refuse the focus is left untouched; the event only serves to call the
  // form's own method.
  DTVContainerProduto->OnCanFocusRecord = [this](ui::GridView&, const ui::GridRecord&, bool&) {
    DTVContainerProdutoCanFocusRecord();
  };
}

// Binds the order, not the container, so the lines of all its containers are read again.
// Q_ContainerAfterPost calls it after a warehouse container is written, unless the lines have just
// been taken from the note.
void TF_OrdemVendaExportacaoDetalhe::ReabreContainerProduto() {
  Reabre(Q_ContainerProduto, {{"id_ordem_venda", Variant::Float(Campo("ID_ORDEM_VENDA").AsFloat())}});
}

void TF_OrdemVendaExportacaoDetalhe::Q_ContainerProdutoAfterOpen() {
  for (const char* campo : {"PESO_EXPEDIDO", "PESO_BRUTO_EXPEDIDO"})
    Q_ContainerProduto.FieldByName(campo).DisplayFormat = ",0.000";
  // The parameters are loaded at the first need; the test keeps later openings from reading them
  // again. It has to come before the sequence column is decided, which is shown only when
  // TIPO_TRANSFERENCIA is "F".
  if (!Q_ParametroExportacao.Active()) buscaParametrosExp();
  DTVContainerProduto->ColumnByField("SEQUENCIA_EMBARQUE")
      ->SetVisible(Parametro(Q_ParametroExportacao, "TIPO_TRANSFERENCIA").AsText() == "F");
}

// A search closed without a choice returns null and leaves at once. The line goes into editing
// only after that test, so giving up the search does not leave it in an edit state.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoCODIGO_EMPRESAPropertiesButtonClick() {
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(kPesquisaEmpresa, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(Q_ContainerProduto)) Q_ContainerProduto.Edit();
  Q_ContainerProduto.FieldByName("CODIGO_EMPRESA").SetValue(escolhido);
}

// Looks the code up in the company table and asks for the code itself back, so null means there is
// no such company. Empty text is let through, and so is the event when the line is not being
// edited.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoCODIGO_EMPRESAPropertiesValidate(const QString& DisplayValue) {
  if (!Editing(Q_ContainerProduto) || DisplayValue.trimmed().isEmpty()) return;
  if (!data::U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "",
                                 Variant::Text(DisplayValue.trimmed().toStdString()))
           .IsNull())
    return;
  ui::MessageBox("Empresa informada não foi localizada!\nInforme uma empresa válida.", ".:: Advertência ::.",
                 ui::MB_OK | ui::MB_ICONWARNING);
  // The abort is raised after the user has been told, and stops the refused code from being taken
  // over by the cell.
  dataset::Abort();
}

void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoCODIGO_PRODUTOPropertiesButtonClick() {
  // Completes kPesquisaProduto with the order's key and the bracket that closes its EXISTS, so
  // only products of this order are offered.
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(
      std::string(kPesquisaProduto) + Campo("ID_ORDEM_VENDA").Value().AsText() + " )", 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(Q_ContainerProduto)) Q_ContainerProduto.Edit();
  Q_ContainerProduto.FieldByName("CODIGO_PRODUTO").SetValue(escolhido);
  // Called directly so that a product picked in the search gets its description, key and prices
  // just as a typed one does.
  DTVContainerProdutoCODIGO_PRODUTOPropertiesValidate(QString::fromStdString(escolhido.AsText()));
}

// The order of the steps matters: BuscaDadosProduto reads CODIGO_PRODUTO back from the line, so
// the code is stored first, and the price list is filtered by SEQUENCIAL_PRODUTO, so the key is
// looked up before the list is reopened.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoCODIGO_PRODUTOPropertiesValidate(const QString& DisplayValue) {
  if (!Editing(Q_ContainerProduto)) return;
  auto campo = [this](const char* name) -> dataset::Field& { return Q_ContainerProduto.FieldByName(name); };
  const Variant codigo = Variant::Text(DisplayValue.toStdString());
  campo("CODIGO_PRODUTO").SetValue(codigo);
  campo("DESCRICAO_PRODUTO").SetValue(data::U_DUVKA::BuscaValor("duvka_ven.produto", "descricao", "codigo_produto", "", codigo));
  campo("SEQUENCIAL_PRODUTO")
      .SetValue(data::U_DUVKA::BuscaValor("duvka_ven.produto", "sequencial_produto", "codigo_produto", "", codigo));
  BuscaDadosProduto();
  Reabre(Q_LocalizaItem, {{"id_ordem_venda", Variant::Float(Campo("ID_ORDEM_VENDA").AsFloat())},
                          {"sequencial_produto", Variant::Float(campo("SEQUENCIAL_PRODUTO").AsFloat())}});
}

// Copies unit type and prices from the order's item into the line, which must already be in
// editing.
void TF_OrdemVendaExportacaoDetalhe::BuscaDadosProduto() {
  const auto item = Consulta(kDadosProduto, {{"id_ordem_venda", Campo("ID_ORDEM_VENDA").Value()},
                                             {"codigo_produto", Q_ContainerProduto.FieldByName("CODIGO_PRODUTO").Value()}});
  // A product that is no item of the order leaves unit and prices as they were.
  if (!item) return;
  auto campo = [this](const char* name) -> dataset::Field& { return Q_ContainerProduto.FieldByName(name); };
  campo("TIPO_UNIDADE").SetValue(item->FieldByName("tipo_unidade").Value());
  campo("VALOR").SetValue(item->FieldByName("valor_unitario").Value());
  campo("VALOR_UNITARIO_FOB").SetValue(item->FieldByName("valor_unitario_fob").Value());
  campo("VALOR_FRETE").SetValue(item->FieldByName("valor_frete").Value());
  // Anything other than 'P', an empty type included, reads as "Unidade", which agrees with the
  // query's DECODE.
  campo("DESCRICAO_TIPO_UNIDADE").SetAsString(campo("TIPO_UNIDADE").AsString() == "P" ? "Peso" : "Unidade");
}

// The list depends on the product of the line in focus, so it is read again at each opening and
// does not show the prices of the line visited before.
void TF_OrdemVendaExportacaoDetalhe::DTVContainerProdutoVALOR_UNITARIO_FOBPropertiesInitPopup() {
  Reabre(Q_LocalizaProduto,
         {{"id_ordem_venda", Variant::Float(Campo("ID_ORDEM_VENDA").AsFloat())},
          {"sequencial_produto", Variant::Float(Q_ContainerProduto.FieldByName("SEQUENCIAL_PRODUTO").AsFloat())}});
}

// Every product of the note goes into the container form's lines, within
// the transaction of the container's write (Q_ContainerAfterPost): a line its
// rules refuse undoes those already written and the container's own write. A
// product of the note that is no item of the order comes too (without the
// item's prices), so the form's rules refuse it rather than the container
// being loaded without it. The form's lines of the container are read first
// when it has not opened them (a container posted in the grid).
void TF_OrdemVendaExportacaoDetalhe::BuscaDadosProdutoNFRemessa() {
  // Without the container form's query there is nowhere to put the lines; the caller goes on and
  // writes the container alone.
  if (!Q_ContainerProdutoContainer) return;
  dataset::Query& linhas = *Q_ContainerProdutoContainer;
  const Variant container = Q_Container.FieldByName("ID_CONTAINER").Value();
  if (!linhas.Active()) Reabre(linhas, {{"id_container", container}});
  dataset::Query nota(&data::DatabaseSession());
  nota.SQL.SetText(kProdutosNotaRemessa);
  Reabre(nota, {{"id_ordem_venda", Variant::Float(Campo("ID_ORDEM_VENDA").AsFloat())},
                {"sequencial_nota_saida", Variant::Text(Q_Container.FieldByName("SEQUENCIAL_NOTA_REMESSA").Value().AsText())}});
  for (nota.First(); !nota.Eof(); nota.Next()) {
    auto de = [&nota](const char* name) { return nota.FieldByName(name).Value(); };
    auto campo = [&linhas](const char* name) -> dataset::Field& { return linhas.FieldByName(name); };
    linhas.Insert();
    campo("codigo_empresa").SetValue(de("codigo_empresa_armazenagem"));
    campo("sequencia_embarque").SetAsInteger(1);
    campo("sequencial_produto").SetValue(de("sequencial_produto"));
    campo("codigo_produto").SetValue(de("codigo_produto"));
    campo("descricao_produto").SetValue(de("descricao"));
    campo("tipo_unidade").SetValue(de("tipo_unidade_medida"));
    // The ordered quantity comes from the remittance and the stuffed one from the note: 480
    // remitted and 500 on the note give QUANTIDADE 480 and QUANTIDADE_EXPEDIDO 500. A product the
    // remittance does not have gets 0 instead of null.
    campo("quantidade").SetValue(de("quantidade_remessa").IsNull() ? Variant::Integer(0) : de("quantidade_remessa"));
    campo("valor").SetValue(de("valor_unitario"));
    campo("valor_unitario_fob").SetValue(de("valor_unitario_fob"));
    campo("valor_frete").SetValue(de("valor_frete"));
    campo("descricao_tipo_unidade").SetAsString(campo("tipo_unidade").AsString() == "P" ? "Peso" : "Unidade");
    campo("id_container").SetValue(container);
    campo("quantidade_expedido").SetValue(de("quantidade"));
    campo("peso_expedido").SetValue(de("peso"));
    // Runs when the function has been set, and before the Post, while the line can still take
    // values.
    if (CalculaTotalProduto) CalculaTotalProduto();
    linhas.Post();
    // Each line is sent to the database as soon as it is posted, so a refusal by the database also
    // surfaces at the line concerned and leaves the loop as an exception.
    linhas.ApplyUpdates();
  }
  // The cache is confirmed only after the last line. Until then the lines remain pending, so the
  // CancelUpdates in Q_ContainerAfterPost can still drop them.
  linhas.CommitUpdates();
}

}  // namespace duvka::exportorder
