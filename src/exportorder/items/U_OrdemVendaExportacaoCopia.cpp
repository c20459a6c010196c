/*
 * Drives the dialog from a typed or searched source order to the copy on the server. Leaving the
 * number box checks the order against the destination and reopens the item query, whose cached
 * rows carry the ticks; the three selection buttons change those ticks through one shared loop.
 * Copying reads the ticks back into list 1 and then calls the package, which is passed the
 * destination's id alone, so the list has to be filled before the call. The destination is the
 * editor's own dataset, not a copy, so posting it here changes the editor's state.
 */
#include "exportorder/items/U_OrdemVendaExportacaoCopia.h"

#include <QApplication>
#include <QIntValidator>
#include <exception>
#include <string>

#include "data/MensagemErro.h"
#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/ValoresSql.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "forms/base/C_PesquisaGlobal5.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// SELECIONADO is a constant 0 added outside the subquery, so each reopening of the query brings
// every item back unticked.
constexpr const char* kOrdemVendas =
    "select tmp.*,\n"
    "       0 SELECIONADO\n"
    " from (\n"
    "        select p.codigo_produto,\n"
    "               p.descricao,\n"
    "               i.id_ordem_venda,\n"
    "               i.id_ordem_venda_item\n"
    "         from duvka_ven.ordem_venda_item i,\n"
    "              duvka_ven.produto p\n"
    "        where i.sequencial_produto = p.sequencial_produto\n"
    "          and i.id_ordem_venda =:id_ordem_venda\n"
    "      )tmp";

// A source order: of the destination's company, and not the destination.
constexpr const char* kOrdemOrigem =
    "SELECT DESCRICAO FROM DUVKA_VEN.ORDEM_VENDA\n"
    " WHERE ID_ORDEM_VENDA = :ID_ORDEM_VENDA AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND ID_ORDEM_VENDA <> :DESTINO";

constexpr const char* kCopiaItens =
    "begin\n"
    "duvka_ven.pkg_ordem_venda.copiar_itens_ordem_venda(:p_id_ordem_venda_destino);\n"
    "end;";

// Each row gives a component name followed by its text in Portuguese, Spanish and English. The
// first row bears the object name the constructor gives the dialog, so the two must stay equal.
const std::vector<ui::TranslatedText> kCaptionsCopia{
    {"F_OrdemVendaExportacaoCopia", "Copiar Itens", "Copiar Ítems", "Copy Items"},
    {"B_Novo", "&Copiar", "&Copiar", "&Copy"},
    {"lblOrdemVenda", "Ordem Venda Origem", "Orden de Venta Origen", "Source Sales Order"},
};

const std::vector<ui::TranslatedText> kHintsCopia{
    {"B_Novo", "Copiar itens", "Copiar ítems", "Copy items"},
};

}  // namespace

TF_OrdemVendaExportacaoCopia::TF_OrdemVendaExportacaoCopia(TF_OrdemVendaExportacaoDetalhe& editor)
    : forms::TF_DetailGrid5(&editor),
      qryOrdemVendas(&data::DatabaseSession(), "qryOrdemVendas"),
      editor_(editor) {
  setObjectName("F_OrdemVendaExportacaoCopia");
  setWindowTitle("Copiar Itens");
  auto* content = new QWidget(this);
  setupUi(content);
  Body->addWidget(content);
  resize(600, 400);

  B_Novo->setText("&Copiar");
  B_Novo->setToolTip("Copiar itens");
  B_Grava->setVisible(false);
  B_Novo->OnClick([this] { B_NovoClick(); });
  B_Sair->OnClick([this] { B_SairClick(); });
  btnOrdem_Venda->OnClick([this] { btnOrdem_VendaClick(); });
  b_SelecionarTodosEtqOV->OnClick([this] { b_SelecionarTodosEtqOVClick(); });
  b_DesmarcarTodosEtqOv->OnClick([this] { b_DesmarcarTodosEtqOvClick(); });
  b_InverterSelecaoEtqOV->OnClick([this] { b_InverterSelecaoEtqOVClick(); });
  // Limits typing to digits up to 999999999. The box can still be left empty, which
  // edtOrdemVendaExit reads as order 0.
  edtOrdemVenda->setValidator(new QIntValidator(0, 999999999, edtOrdemVenda));  // edtOrdemVendaKeyPress
  AoSair(edtOrdemVenda, [this] { edtOrdemVendaExit(); });
  // The key handler belongs to the whole dialog, so the focus test keeps F3 pressed in the grid or
  // on a button from opening the order search.
  OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (QApplication::focusWidget() == edtOrdemVenda) edtOrdemVendaKeyDown(key);
  };

  qryOrdemVendas.SQL.SetText(kOrdemVendas);
  // Cached updates let the rows of this joined query be edited in memory. ApplyUpdates is not
  // called on it in this class, and its update object is given no statements here.
  qryOrdemVendas.CachedUpdates = true;
  qryOrdemVendas.UpdateObject = &updOrdemVenda;

  DbtvProducao = cxGrid1->AddView("DbtvProducao", &dsOrdemVendas);
  DbtvProducao->KeyField = "ID_ORDEM_VENDA_ITEM";
  DbtvProducao->OptionsData.Inserting = DbtvProducao->OptionsData.Appending = false;
  DbtvProducao->OptionsData.Deleting = false;
  DbtvProducao->OptionsView.ColumnAutoWidth = true;
  DbtvProducao->AddColumn("DbtvProducaoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto")->SetEditing(false);
  DbtvProducao->AddColumn("DbtvProducaoDESCRICAO", "DESCRICAO", "Descrição")->SetEditing(false);
  ui::ViewColumn* copiar = DbtvProducao->AddColumn("DbtvProducaoSELECIONADO", "SELECIONADO", "Copiar");
  copiar->Properties.Kind = ui::EditorKind::CheckBox;
  // These texts match the 0 the query delivers and the "1" that B_NovoClick looks for; changing
  // one side alone would make ticked items go uncopied.
  copiar->Properties.ValueChecked = "1";
  copiar->Properties.ValueUnchecked = "0";
  copiar->Properties.ImmediatePost = true;
  DbtvProducao->AddColumn("DbtvProducaoID_ORDEM_VENDA_ITEM", "ID_ORDEM_VENDA_ITEM")->SetVisible(false);

  siLang_F_OrdemVendaExportacaoCopia =
      std::make_unique<ui::Translator>(this, kCaptionsCopia, std::vector<ui::TranslatedText>{}, kHintsCopia);
  SetActiveControl(edtOrdemVenda);
  FormCreate();
  // Comes last because it opens the query, which needs the SQL and cached mode set above.
  Esvazia();
}

// Follows the editor's MainTable pointer at each call instead of keeping a reference, so the
// pointer must be set by the time a handler runs; the constructor itself does not need it.
dataset::Query& TF_OrdemVendaExportacaoCopia::Destino() const { return *editor_.MainTable; }

// Reopens the query for order 0 instead of just closing it, so the dataset stays active, and sets
// the box to the same 0 so that number and list agree.
void TF_OrdemVendaExportacaoCopia::Esvazia() {
  edtOrdemVenda->setText("0");
  txtOrdemVenda->clear();
  Reabre(qryOrdemVendas, {{"id_ordem_venda", Variant::Integer(0)}});
}

void TF_OrdemVendaExportacaoCopia::btnOrdem_VendaClick() {
  if (edtOrdemVenda->isVisible() && edtOrdemVenda->isEnabled()) edtOrdemVenda->setFocus();
  // The search receives finished SQL text without parameters, so both numbers are written into it.
  // Its conditions repeat those of kOrdemOrigem; if they differed, the search could offer an order
  // that edtOrdemVendaExit then rejects.
  const std::string sql =
      "select o.id_ordem_venda \"Código\", o.descricao \"Descrição\" from duvka_ven.ordem_venda o\n"
      " where o.codigo_empresa = " + NumeroSql(Destino().FieldByName("CODIGO_EMPRESA")) + "\n"
      "   and o.id_ordem_venda <> " + NumeroSql(Destino().FieldByName("ID_ORDEM_VENDA")) + "\n"
      " order by o.id_ordem_venda desc";
  const Variant escolhido = forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, "");
  // Nothing chosen: the previous order, its items and their ticks stay as they were.
  if (escolhido.IsNull()) return;
  edtOrdemVenda->setText(QString::number(escolhido.AsInteger()));
  // Called directly so that the description and items are loaded for the chosen number at once,
  // without waiting for the user to leave the box.
  edtOrdemVendaExit();
}

void TF_OrdemVendaExportacaoCopia::edtOrdemVendaKeyDown(int& Key) {
  if (Key != Qt::Key_F3 || !btnOrdem_Venda->isEnabled()) return;
  // The key arrives by reference; zeroing it marks F3 as handled before the search opens.
  Key = 0;
  btnOrdem_Venda->Click();
}

// A number that is no order of the destination's company, or the destination
// itself, shows nothing.
void TF_OrdemVendaExportacaoCopia::edtOrdemVendaExit() {
  // Text that is no number, including an empty box, becomes order 0 and so takes the same path as
  // an unknown order.
  bool numero = false;
  const qlonglong digitado = edtOrdemVenda->text().toLongLong(&numero);
  const Variant ordem = Variant::Integer(numero ? digitado : 0);
  const auto origem = Consulta(kOrdemOrigem, {{"ID_ORDEM_VENDA", ordem},
                                              {"CODIGO_EMPRESA", Destino().FieldByName("CODIGO_EMPRESA").Value()},
                                              {"DESTINO", Destino().FieldByName("ID_ORDEM_VENDA").Value()}});
  txtOrdemVenda->setText(origem ? QString::fromStdString(origem->FieldByName("DESCRICAO").AsString()) : QString());
  // Runs whether or not an order was found, so the items of an earlier number cannot remain under
  // a new one. With destination 500, typing 500 finds no source and opens the list for order 0.
  // Reopening also drops the ticks, even when the number has not changed.
  Reabre(qryOrdemVendas, {{"id_ordem_venda", origem ? ordem : Variant::Integer(0)}});
}

// Rewrites the tick of each row in turn, posting into the cache alone. The rule is a plain
// function pointer, so callers can pass lambdas without captures only. A closed or empty query is
// left alone, since there is no row to edit.
void TF_OrdemVendaExportacaoCopia::Marca(int (*marca)(int atual)) {
  if (!qryOrdemVendas.Active() || qryOrdemVendas.IsEmpty()) return;
  ui::QuietWalk caminhada(qryOrdemVendas);
  for (qryOrdemVendas.First(); !qryOrdemVendas.Eof(); qryOrdemVendas.Next()) {
    qryOrdemVendas.Edit();
    dataset::Field& selecionado = qryOrdemVendas.FieldByName("SELECIONADO");
    selecionado.SetAsInteger(marca(static_cast<int>(ValorOuZero(selecionado))));
    qryOrdemVendas.Post();
  }
}

void TF_OrdemVendaExportacaoCopia::b_SelecionarTodosEtqOVClick() {
  Marca([](int) { return 1; });
}

void TF_OrdemVendaExportacaoCopia::b_DesmarcarTodosEtqOvClick() {
  Marca([](int) { return 0; });
}

void TF_OrdemVendaExportacaoCopia::b_InverterSelecaoEtqOVClick() {
  // Any value other than 1 counts as unticked: 1 becomes 0, and 0 becomes 1.
  Marca([](int atual) { return atual == 1 ? 0 : 1; });
}

// The order of steps matters: check the right, empty the list, save a new destination, collect the
// ticks, and call the package last, when both the order row and the list exist for it.
void TF_OrdemVendaExportacaoCopia::B_NovoClick() {
  editor_.ConfereDireito(forms::RecordChange::Insert);
  // A finished copy does not clear list 1, so ids from an earlier run are removed here; otherwise
  // they would be copied again.
  U_DUVKA::LimpaClausulaIn(1);
  edtOrdemVenda->setFocus();
  dataset::Query& destino = Destino();
  // A new order already posted into the list's cache (the "Produtos" tab
  // posts it) is still new: it is written as well.
  if (destino.State() == dataset::DataSetState::Insert ||
      destino.GetUpdateStatus() == dataset::UpdateStatus::Inserted) {
    // Post puts the order in the cache, ApplyUpdates writes it so the package can find its id, and
    // CommitUpdates clears the pending mark so the next copy does not insert it again. Edit then
    // returns the editor to the editing state it had.
    destino.Post();
    destino.ApplyUpdates();
    destino.CommitUpdates();
    destino.Edit();
  }
  // A tick still being edited is posted first, so that the walk below reads its new value.
  if (Editing(qryOrdemVendas)) qryOrdemVendas.Post();
  int marcados = 0;
  {
    ui::QuietWalk caminhada(qryOrdemVendas);
    for (qryOrdemVendas.First(); !qryOrdemVendas.Eof(); qryOrdemVendas.Next()) {
      if (qryOrdemVendas.FieldByName("SELECIONADO").AsString() != "1") continue;
      U_DUVKA::InsereClausulaIn(1, Variant::Float(qryOrdemVendas.FieldByName("ID_ORDEM_VENDA_ITEM").AsFloat()));
      ++marcados;
    }
  }
  if (marcados == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar ao menos um item para copiar. Por favor verifique.",
                   ui::mtInformation, {ui::mbOK});
    // Stands outside the try below, so ending the handler here is not reported as a failed copy.
    dataset::Abort();
  }
  try {
    dataset::Query copia(&data::DatabaseSession());
    copia.SQL.SetText(kCopiaItens);
    copia.ParamByName("p_id_ordem_venda_destino").SetValue(destino.FieldByName("ID_ORDEM_VENDA").Value());
    copia.ExecSQL();
    // Reached only when the package call succeeded; after an error the source order and its ticks
    // remain, and the user can try again.
    Esvazia();
    ui::MessageDlg("Produto(s) copiado(s) com sucesso!", ui::mtInformation, {ui::mbOK});
  } catch (const std::exception& erro) {
    ui::MessageDlg("ATENÇÃO: Não foi possível copiar os produtos! Ocorreu o seguinte erro: " +
                       data::MensagemErro(erro.what()),
                   ui::mtError, {ui::mbOK});
  }
}

// Empties the dialog after the base exit handler; if that throws, the chosen order and its ticks
// stay.
void TF_OrdemVendaExportacaoCopia::B_SairClick() {
  RecordProtocol::B_SairClick();
  Esvazia();
}

}  // namespace duvka::exportorder
