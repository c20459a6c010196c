/*
 * Edits one product line of an export container. The form keeps no row of its own: its controls
 * are bound to the container form's product query, and the container row and company parameters
 * are read from the editor. Each showing applies the integration lock first, then closes what an
 * existing note forbids, then shows or hides the panels the parameters ask for. Leaving the
 * product edit copies unit, prices, freight and description from the order's item; leaving a price
 * edit checks it against that order. Totals and the loading sequence are left to the container
 * form, and the expedition criteria open in a modal form over the same line.
 */
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainerProduto.h"

#include <QApplication>
#include <memory>
#include <stdexcept>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/containers/U_OrdemVendaExportacaoCriterioExpedicaoContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {

using dataset::Variant;

namespace {

constexpr const char* kPesquisaEmpresaDoProduto =
    "SELECT /*PRG #8209*/ codigo_empresa \"Código\", razao_social \"Razão Social\" FROM duvka_fis.Empresa E";
// The text ends in the middle of the EXISTS subquery. b_produtoClick appends the order number and
// the closing " )", so a condition added here must come before "OI.id_ordem_venda = ".
constexpr const char* kPesquisaProdutoDoContainer =
    "SELECT /*PRG #8209*/ codigo_produto \"Código\", descricao \"Descrição\" FROM duvka_ven.produto P WHERE "
    "EXISTS "
    "(select 1 from duvka_ven.ordem_venda_item OI where OI.sequencial_produto = P.sequencial_produto and "
    "OI.id_ordem_venda = ";

// The value searches: the order's unit values of the line's product.
std::string PesquisaValor(const char* coluna, long long produto, long long ordem) {
  // coluna becomes part of the SQL text as an identifier, so it must stay a literal given by the
  // callers. The product and order numbers are integers turned into digits, which need no quoting.
  return std::string("SELECT /*PRG #8209*/ oi.") + coluna +
         " \"Valor Unitário\", p.codigo_produto \"Código\", p.descricao \"Descrição\" FROM "
         "duvka_ven.ordem_venda_item oi ,duvka_ven.produto p WHERE oi.sequencial_produto = "
         "p.sequencial_produto AND "
         "oi.sequencial_produto = " +
         std::to_string(produto) + " AND oi.id_ordem_venda = " + std::to_string(ordem);
}

// The description comes from a subquery in the select list and not from a join: an item whose
// product has no text in the order's language still returns its row, with a null description. The
// subquery may give at most one row per product and language.
constexpr const char* kItemOrdemVenda =
    "select /*PRG #8209*/ oi.sequencial_produto, oi.tipo_unidade, oi.valor_unitario, oi.valor_unitario_fob, "
    "oi.valor_frete\n"
    " , ( select descricao\n"
    "       from duvka_ven.produto_pcp pcp\n"
    "      where p.sequencial_produto = pcp.sequencial_produto\n"
    "        and pcp.id_idioma = :id_idioma ) descricao_produto_idioma\n"
    "  from duvka_ven.ordem_venda_item oi, duvka_ven.produto p\n"
    " where p.sequencial_produto = oi.sequencial_produto\n"
    "   and oi.id_ordem_venda    = :id_ordem_venda\n"
    "   and p.codigo_produto     = :codigo_produto";

// The column compared is one of these two, never a name from elsewhere. An
// item without the value has 0, as a line without it is asked with 0.
constexpr const char* kColunasValorItem[] = {"valor_unitario", "valor_unitario_fob"};

// campo is used twice, as the column and as the name of the bind parameter. For "valor_unitario"
// the text ends in "NVL(oi.valor_unitario, 0)  = :valor_unitario", so the caller must bind a
// parameter of that same name.
std::string ValorItem(const std::string& campo) {
  return " SELECT /*PRG #8209*/ 1\n"
         "   FROM duvka_ven.ordem_venda_item oi,\n"
         "        duvka_ven.produto p\n"
         "  WHERE p.sequencial_produto  = oi.sequencial_produto\n"
         "    AND oi.id_ordem_venda     = :id_ordem_venda\n"
         "    AND p.codigo_produto      = :codigo_produto\n"
         "    AND NVL(oi." +
         campo + ", 0)  = :" + campo;
}

constexpr const char* kTituloAdvertenciaProduto = ".:: advertência ::.";

// Does not return: Abort leaves the calling handler, so whatever follows the warning there is
// skipped. dbCodProdutoExit relies on this to stop before it loads the order's item.
[[noreturn]] void AdverteProduto(const QString& texto, const char* titulo) {
  ui::MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONWARNING);
  dataset::Abort();
}

}  // namespace

// The container form is the parent, and both forms are kept as references, so they must outlive
// this one. FormCreate comes last, when the controls are already bound and their handlers set.
TF_OrdemVendaExportacaoDetalheContainerProduto::TF_OrdemVendaExportacaoDetalheContainerProduto(
    TF_OrdemVendaExportacaoDetalheContainer& container, TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&container), container_(container), editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoDetalheContainerProduto");
  setWindowTitle("Item do Container");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(660, 440);

  // This button is made here and not by setupUi, so it must exist before the click table below and
  // before habilitaCampos, which both use it.
  B_Criterios =
      new ui::SpeedButton(ToolBar1, "B_Criterios", "&Critérios Expedição", "Critérios de expedição do item");
  B_Criterios->setFixedWidth(140);
  toolBar_.Add(B_Criterios);
  toolBar_.PlaceAfter(B_Criterios, B_Grava);

  // One data source serves the whole form. What an exit handler writes through Linha goes into the
  // row these controls show, and the container form works on that same row.
  ui::DataSource* linha = &container_.DS_ContainerProduto;
  struct Ligacao {
    ui::DataAware* controle;
    const char* campo;
  };
  for (const Ligacao& ligacao :
       std::initializer_list<Ligacao>{{dbCodEmpresa, "CODIGO_EMPRESA"},
                                      {DBText6, "RAZAO_SOCIAL_EMPRESA"},
                                      // "Sequência": the loading sequence the grid shows as "Seq.",
                                      // proposed for the company and open to another.
                                      {DBEdit1, "SEQUENCIA_EMBARQUE"},
                                      {dbCodProduto, "CODIGO_PRODUTO"},
                                      {DBText1, "DESCRICAO_PRODUTO"},
                                      {DBEdit2, "DESCRICAO_CLIENTE"},
                                      {rgUnidade, "TIPO_UNIDADE"},
                                      {rgLocalExpedicao, "LOCAL_EXPEDICAO"},
                                      {dbQtd, "QUANTIDADE"},
                                      {dbVlrUnitarioVenda, "VALOR"},
                                      {dbUndExpedido, "QUANTIDADE_EXPEDIDO"},
                                      {dbPesoExpedido, "PESO_EXPEDIDO"},
                                      {dbVlrUnitarioFOB, "VALOR_UNITARIO_FOB"},
                                      {dbVlrFrete, "VALOR_FRETE"},
                                      {dbVlrDescontoUnitario, "VALOR_DESCONTO_TRANSFERENCIA"},
                                      {DBText2, "VALOR_TOTAL"},
                                      {DBText3, "VALOR_TOTAL_TRANSFERENCIA"},
                                      {DBText4, "VALOR_TOTAL_FOB"},
                                      {DBText5, "VALOR_TOTAL_FOB_TRANSFERENCIA"}})
    ligacao.controle->Bind(linha, ligacao.campo);
  // Captions and stored codes pair up by position: "Peso" stands for P and "Unidade" for U. The
  // group is disabled because the unit is not typed here; CarregaItemOrdemVenda takes it from the
  // order's item.
  rgUnidade->SetItems({"Peso", "Unidade"}, {"P", "U"}, 2);
  rgUnidade->setEnabled(false);
  rgLocalExpedicao->SetItems({"Local", "Armazem"}, {"L", "A"}, 2);
  // Freight takes three decimals along with the quantities, while the unit prices and the unit
  // discount below take five.
  for (ui::DBNumericEdit* quantidade : {dbQtd, dbPesoExpedido, dbVlrFrete}) quantidade->SetDecimals(3);
  for (ui::DBNumericEdit* preco : {dbVlrUnitarioVenda, dbVlrUnitarioFOB, dbVlrDescontoUnitario})
    preco->SetDecimals(5);

  using F = TF_OrdemVendaExportacaoDetalheContainerProduto;
  struct Saida {
    ui::DataAware* controle;
    void (F::*handler)();
  };
  // The lambda copies the member pointer out of the table entry, since the table is gone once the
  // loop ends and the handler is called much later.
  for (const Saida& saida :
       {Saida{dbCodEmpresa, &F::dbCodEmpresaExit}, Saida{dbCodProduto, &F::dbCodProdutoExit},
        Saida{dbQtd, &F::dbQtdExit}, Saida{dbVlrDescontoUnitario, &F::dbVlrDescontoUnitarioExit},
        Saida{dbVlrUnitarioVenda, &F::dbVlrUnitarioVendaExit},
        Saida{dbVlrUnitarioFOB, &F::dbVlrUnitarioFOBExit}})
    saida.controle->OnExit = [this, handler = saida.handler] { (this->*handler)(); };
  struct Clique {
    ui::SpeedButton* botao;
    void (F::*handler)();
  };
  for (const Clique& clique :
       {Clique{b_empresa, &F::b_empresaClick}, Clique{b_produto, &F::b_produtoClick},
        Clique{b_valor_unit, &F::b_valor_unitClick}, Clique{b_valor_unit_fob, &F::b_valor_unit_fobClick},
        Clique{B_Criterios, &F::B_CriteriosClick}})
    clique.botao->OnClick([this, handler = clique.handler] { (this->*handler)(); });
  // The form receives the key and passes it on by focus, so at most one of these four tests holds.
  // F3 takes the key by value, so the key is left unchanged here.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    QWidget* focado = QApplication::focusWidget();
    if (focado == dbCodEmpresa) dbCodEmpresaKeyDown(key);
    if (focado == dbCodProduto) dbCodProdutoKeyDown(key);
    if (focado == dbVlrUnitarioVenda) dbVlrUnitarioVendaKeyDown(key);
    if (focado == dbVlrUnitarioFOB) dbVlrUnitarioFOBKeyDown(key);
  };
  OnShow = [this] { FormShow(); };
  SetActiveControl(dbCodEmpresa);
  FormCreate();
}

dataset::Field& TF_OrdemVendaExportacaoDetalheContainerProduto::Linha(const char* nome) {
  return container_.Q_ContainerProduto.FieldByName(nome);
}

// Reads the editor's current container row, so the editor must stay positioned on the container
// that owns the line while this form is open.
dataset::Field& TF_OrdemVendaExportacaoDetalheContainerProduto::Container(const char* nome) {
  return editor_.Q_Container.FieldByName(nome);
}

Variant TF_OrdemVendaExportacaoDetalheContainerProduto::ParametroExp(const char* nome) {
  return Parametro(editor_.Q_ParametroExportacao, nome);
}

// Every opening takes the company's integration parameters as they are now,
// for a new line as for a change.
void TF_OrdemVendaExportacaoDetalheContainerProduto::AplicaParametrosIntegracao() {
  // The lock needs both conditions: integration 1 with editing permission 0 locks, while 1 with 1,
  // or 0 with 0, does not. The states are set in both directions, so a lock from an earlier
  // showing is lifted when the parameters no longer ask for it.
  const double integracao = ParametroExp("UTILIZA_INTEGRACAO_OSGT").AsFloat();
  const bool travado = integracao == 1 && ParametroExp("OSGT_PERMITE_EDITAR_CONTAINER").AsFloat() == 0;
  DBEdit2->setEnabled(!travado);
  B_Grava->setEnabled(!travado);
  for (ui::PopupMenu* menu : {PopupMenu1, PopupMenu2})
    for (QAction* item : menu->actions()) item->setEnabled(!travado);
  // Kept for habilitaCampos, which reads it to decide on the criteria button; this method
  // therefore has to run before that one.
  Parametro_OSGT = integracao;
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::FormShow() {
  TF_DetailGrid5::FormShow();
  // The parameter reads below go through this query, so it must be open before the first of them.
  // If it is already open, its rows are used as they stand.
  if (!editor_.Q_ParametroExportacao.Active()) editor_.buscaParametrosExp();
  AplicaParametrosIntegracao();
  habilitaCampos();
  pnlSequencia->setVisible(ParametroExp("TIPO_TRANSFERENCIA").AsText() == "F");
  const bool valoresLivres = ParametroExp("PERMITE_ALTERAR_VLR_CONTAINER").AsFloat() == 1;
  Colore(dbVlrUnitarioVenda, valoresLivres);
  Colore(dbVlrUnitarioFOB, valoresLivres);
  const bool baseFob = ParametroExp("UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
  PanelUnitFOB->setVisible(baseFob);
  pnlTotalFOB->setVisible(baseFob);
  // Either number is enough to count as having a note: a container with an empty NUMERO_NOTA but a
  // filled NOTA_SAIDA gives false. The two dispatched amounts also depend on the stuffing type
  // being "T".
  const bool semNotas = Container("NUMERO_NOTA").IsNull() && Container("NOTA_SAIDA").IsNull();
  const std::string estufagem = Container("TIPO_ESTUFAGEM").AsString();
  Colore(dbUndExpedido, semNotas && estufagem == "T");
  Colore(dbPesoExpedido, semNotas && estufagem == "T");
  // For parameters of 0 or 1 this is the opposite of the lock in AplicaParametrosIntegracao. Focus
  // falls back to DBEdit2 because habilitaCampos disables the company edit when there is a note,
  // while DBEdit2 is disabled by the lock alone.
  if (ParametroExp("UTILIZA_INTEGRACAO_OSGT").AsFloat() == 0 ||
      ParametroExp("OSGT_PERMITE_EDITAR_CONTAINER").AsFloat() == 1)
    SetActiveControl(dbCodEmpresa->isEnabled() ? static_cast<QWidget*>(dbCodEmpresa) : DBEdit2);
  Linha("NUMERO_RE").EditMask = Mascara(editor_.Q_ParametroExportacao, "MASCARA_NUMERO_RE");
  // Stuffing type "L" fixes the line's place at L and "T" fixes it at A, replacing what the line
  // held. With another type the line keeps its own value.
  if (estufagem == "L") Linha("local_expedicao").SetAsString("L");
  if (estufagem == "T") Linha("local_expedicao").SetAsString("A");
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::habilitaCampos() {
  const bool semNotas = Container("NUMERO_NOTA").IsNull() && Container("NOTA_SAIDA").IsNull();
  // A note on the container closes these controls. DBEdit2 and B_Grava are not in the list, so the
  // client's description can still be changed and saved under a note, unless the integration lock
  // closes them.
  for (QWidget* controle : std::initializer_list<QWidget*>{
           B_Novo, B_Criterios, dbCodEmpresa, b_empresa, DBEdit1, dbCodProduto, b_produto, gbEstufado, dbQtd,
           dbVlrUnitarioVenda, b_valor_unit, dbVlrUnitarioFOB, dbVlrFrete, dbVlrDescontoUnitario})
    controle->setEnabled(semNotas);
  Novo1->setEnabled(semNotas);
  // The place is a choice only for "Ambos"; for the types "L" and "T" FormShow writes it.
  rgLocalExpedicao->setEnabled(semNotas && Container("DESC_TIPO_ESTUFAGEM").AsString() == "Ambos");
  // With integration on, the criteria stay reachable even when the container has a note. This must
  // follow the loop, which would otherwise close the button again.
  if (Parametro_OSGT == 1) B_Criterios->setEnabled(true);
}

// Writes the chosen value straight into the line's field, then runs depois, the edit's own exit
// handler, so that the dependent fields follow the choice at once. A search closed without a
// choice returns before the line is touched. The value searches pass no handler.
void TF_OrdemVendaExportacaoDetalheContainerProduto::Pesquisa(
    QWidget* edit, const std::string& sql, const char* campo,
    void (TF_OrdemVendaExportacaoDetalheContainerProduto::*depois)()) {
  edit->setFocus();
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  if (escolhido.IsNull()) return;
  if (!Editing(container_.Q_ContainerProduto)) container_.Q_ContainerProduto.Edit();
  Linha(campo).SetValue(escolhido);
  if (depois) (this->*depois)();
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::b_empresaClick() {
  Pesquisa(dbCodEmpresa, kPesquisaEmpresaDoProduto, "codigo_empresa",
           &TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodEmpresaExit);
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::b_produtoClick() {
  Pesquisa(dbCodProduto, kPesquisaProdutoDoContainer + NumeroSql(Linha("ID_ORDEM_VENDA")) + " )",
           "codigo_produto", &TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodProdutoExit);
}

// Without a product there is no value of it to choose.
void TF_OrdemVendaExportacaoDetalheContainerProduto::b_valor_unitClick() {
  if (Linha("SEQUENCIAL_PRODUTO").IsNull()) return;
  Pesquisa(dbVlrUnitarioVenda,
           PesquisaValor("valor_unitario", Linha("SEQUENCIAL_PRODUTO").AsInteger(),
                         Linha("ID_ORDEM_VENDA").AsInteger()),
           "valor", nullptr);
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::b_valor_unit_fobClick() {
  if (Linha("SEQUENCIAL_PRODUTO").IsNull()) return;
  Pesquisa(dbVlrUnitarioFOB,
           PesquisaValor("valor_unitario_fob", Linha("SEQUENCIAL_PRODUTO").AsInteger(),
                         Linha("ID_ORDEM_VENDA").AsInteger()),
           "valor_unitario_fob", nullptr);
}

namespace {

// The key acts through the button, so a search closed by disabling its button, as habilitaCampos
// does under a note, is closed to the keyboard as well.
void F3(int Key, ui::SpeedButton* botao) {
  if (Key == Qt::Key_F3 && botao->isEnabled()) botao->Click();
}

}  // namespace

void TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodEmpresaKeyDown(int& Key) { F3(Key, b_empresa); }
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodProdutoKeyDown(int& Key) { F3(Key, b_produto); }
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbVlrUnitarioVendaKeyDown(int& Key) {
  F3(Key, b_valor_unit);
}
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbVlrUnitarioFOBKeyDown(int& Key) {
  F3(Key, b_valor_unit_fob);
}

// The company's name is looked up again in any state, but the loading sequence is touched only
// while a line is being inserted: a stored line keeps its sequence when its company changes. An
// emptied company code clears the proposed sequence too.
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodEmpresaExit() {
  Linha("RAZAO_SOCIAL_EMPRESA")
      .SetValue(data::U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                          Linha("CODIGO_EMPRESA").Value()));
  if (container_.Q_ContainerProduto.State() != dataset::DataSetState::Insert) return;
  if (Vazio(Linha("CODIGO_EMPRESA")))
    Linha("SEQUENCIA_EMBARQUE").Clear();
  else
    container_.setaSequenciaEmbarque();
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::dbCodProdutoExit() {
  dataset::Field& codigo = Linha("CODIGO_PRODUTO");
  // Three conditions together refuse the change: the line has criteria ("Sim" and "SIM" count
  // alike), it is a stored line being edited, and the code differs from the stored one. Leaving
  // the edit without a change therefore raises no warning.
  if (QString::fromStdString(Linha("CRITERIOS").AsString()).toUpper() == "SIM" &&
      container_.Q_ContainerProduto.State() == dataset::DataSetState::Edit &&
      codigo.AsString() != codigo.OldValue().AsText()) {
    // The product may not change: the edit shows the stored one again, beside its description.
    codigo.SetValue(codigo.OldValue());
    AdverteProduto(QString("Existe \"critério de expedição\" lançado para esse Item!") + "\r" +
                "Remova os critérios para poder alterar o produto ou a empresa.",
            kTituloAdvertenciaProduto);
  }
  if (!Vazio(codigo)) {
    // The result is written before it is tested, so an unknown code leaves a blank description
    // beside it and not the previous product's. The warning then ends the handler, and the order's
    // item is not read.
    const Variant descricao =
        data::U_DUVKA::BuscaValor("duvka_ven.produto", "descricao", "codigo_produto", "", codigo.Value());
    Linha("DESCRICAO_PRODUTO").SetValue(descricao);
    if (descricao.IsNull()) AdverteProduto("Produto não localizado.", kTituloAdvertenciaProduto);
  } else {
    Linha("DESCRICAO_PRODUTO").Clear();
  }
  // Reached whether or not the code was changed, so when the order has the product, the item's
  // prices and freight replace those in the line.
  CarregaItemOrdemVenda(codigo.Value(), Linha("ID_ORDEM_VENDA").Value());
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::CarregaItemOrdemVenda(const Variant& codigoProduto,
                                                                           const Variant& idOrdemVenda) {
  const auto item =
      Consulta(kItemOrdemVenda, {{"id_idioma", editor_.MainTable->FieldByName("ID_IDIOMA").Value()},
                                 {"id_ordem_venda", idOrdemVenda},
                                 {"codigo_produto", Variant::Text(codigoProduto.AsText())}});
  // Without a matching item in the order the line keeps the values it has.
  if (!item) return;
  auto de = [&item](const char* nome) { return item->FieldByName(nome).Value(); };
  Linha("sequencial_produto").SetValue(de("sequencial_produto"));
  Linha("tipo_unidade").SetValue(de("tipo_unidade"));
  Linha("valor").SetValue(de("valor_unitario"));
  Linha("valor_unitario_fob").SetValue(de("valor_unitario_fob"));
  Linha("valor_frete").SetValue(de("valor_frete"));
  // Only "P" reads as "Peso"; another code, or none, shows as "Unidade".
  Linha("descricao_tipo_unidade").SetAsString(de("tipo_unidade").AsText() == "P" ? "Peso" : "Unidade");
  Linha("DESCRICAO_CLIENTE").SetValue(de("descricao_produto_idioma"));
}

// True when at least one item of the order with this product has exactly this value, with no
// tolerance: 12.5 does not match an item at 12.51. The column put into the SQL is the entry of
// kColunasValorItem and not the caller's string, and a name outside that list throws.
bool TF_OrdemVendaExportacaoDetalheContainerProduto::verificaValorCampoOVItem(const Variant& codProduto,
                                                                              const std::string& campo,
                                                                              const Variant& valor,
                                                                              const Variant& idOV) {
  for (const char* coluna : kColunasValorItem)
    if (campo == coluna)
      return Consulta(ValorItem(coluna).c_str(),
                      {{"id_ordem_venda", idOV},
                       {"codigo_produto", Variant::Text(codProduto.AsText())},
                       {coluna, Variant::Float(valor.IsNull() ? 0 : valor.AsFloat())}}) != nullptr;
  throw std::invalid_argument("verificaValorCampoOVItem: " + campo);
}

// campo names the line's field and coluna the order item's column. They differ for the sale price,
// which is "valor" in the line and "valor_unitario" in the item. A parameter other than 0 lets
// prices differ from the order and skips the check.
void TF_OrdemVendaExportacaoDetalheContainerProduto::VerificaValor(const char* campo, const char* coluna) {
  if (ParametroExp("PERMITE_ALTERAR_VLR_CONTAINER").AsFloat() != 0) return;
  if (verificaValorCampoOVItem(Linha("codigo_produto").Value(), coluna, Linha(campo).Value(),
                               Linha("id_ordem_venda").Value()))
    return;
  ui::MessageBox("Valor digitado não pertence ao produto desta Ordem de Venda.", ".:: Advertência ::.",
                 ui::MB_OK | ui::MB_ICONWARNING);
  // The refused price is replaced by 0 before Abort, which would skip anything after it. The 0 is
  // checked in turn the next time the edit is left, and passes only if an item of the product has
  // 0 or no value.
  Linha(campo).SetAsInteger(0);
  dataset::Abort();
}

void TF_OrdemVendaExportacaoDetalheContainerProduto::dbVlrUnitarioVendaExit() {
  VerificaValor("valor", "valor_unitario");
}
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbVlrUnitarioFOBExit() {
  VerificaValor("valor_unitario_fob", "valor_unitario_fob");
}
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbQtdExit() { container_.CalculaTotalProduto(); }
void TF_OrdemVendaExportacaoDetalheContainerProduto::dbVlrDescontoUnitarioExit() {
  container_.CalculaTotalProduto();
}

// A line being edited is saved before its criteria are worked on; the line
// is in editing afterwards, also when an error interrupts them.
void TF_OrdemVendaExportacaoDetalheContainerProduto::B_CriteriosClick() {
  dataset::Query& linha = container_.Q_ContainerProduto;
  // Runs on both ways out. By then the try block has ended and its unique_ptr has destroyed the
  // criteria form, so the global pointer must be cleared here or it would point to a deleted
  // object.
  auto voltaAEditar = [&linha] {
    F_OrdemVendaExportacaoCriterioExpedicaoContainer = nullptr;
    if (!Editing(linha)) linha.Edit();
  };
  try {
    // Grava saves the pending changes first, so the criteria are entered against a saved line;
    // Edit then reopens it. If saving fails, the exception skips the criteria form, and the catch
    // below returns the line to editing before passing the error on.
    if (Editing(linha)) {
      Grava();
      linha.Edit();
    }
    const std::unique_ptr<TF_OrdemVendaExportacaoCriterioExpedicaoContainer> criterios(
        new TF_OrdemVendaExportacaoCriterioExpedicaoContainer(this, container_.DS_ContainerProduto));
    F_OrdemVendaExportacaoCriterioExpedicaoContainer = criterios.get();
    criterios->ShowModal();
  } catch (...) {
    voltaAEditar();
    throw;
  }
  voltaAEditar();
}

}  // namespace duvka::exportorder
