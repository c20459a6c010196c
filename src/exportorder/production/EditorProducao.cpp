// The "Produção" tab of the export order editor. Above, the companies that
// can produce for the order (those with an active production line), each
// released ("Liberado") or not: a tick writes or deletes the release row at
// once, and withdrawing a company that has production distributed to it
// deletes that distribution after a confirmation. Below, the order's boxes
// produced and not yet shipped, grouped by production line and production
// date, with the buttons that tick a whole line and "Transferir", which
// gives boxes to another order.
#include <QLocale>
#include <utility>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "exportorder/production/U_OrdemVendaExportacaoTransferenciaEtq.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/FocusChange.h"
#include "platform/ui/grid/QuietWalk.h"

namespace duvka::exportorder {

using dataset::Variant;
namespace U_DUVKA = data::U_DUVKA;

namespace {

// The outer join on both company and order keeps a company with no release for this order: its OL
// columns come null and LIBERADO 0. Without the (+) on id_ordem_venda such a company would vanish
// and could not be ticked. EMPRESA repeats the code from the company table because CODIGO_EMPRESA,
// taken from the release, is null on those rows.
constexpr const char* kOrdemLinhaOP =
    "SELECT /*PRG #7313*/ OL.ID_ORDEM_VENDA_LINHA_PRODUCAO, OL.ID_ORDEM_VENDA, OL.CODIGO_EMPRESA,\n"
    "       E.CODIGO_EMPRESA EMPRESA, E.RAZAO_SOCIAL, E.SIF,\n"
    "       DECODE(OL.ID_ORDEM_VENDA_LINHA_PRODUCAO, NULL, 0, 1) LIBERADO\n"
    "  FROM duvka_fis.empresa E, duvka_ven.ordem_venda_linha_producao OL\n"
    " WHERE OL.codigo_empresa (+) = E.codigo_empresa\n"
    "   AND OL.id_ordem_venda (+) = :ID_ORDEM_VENDA\n"
    "   AND EXISTS (SELECT 1 FROM duvka_pcp.linha_producao LP\n"
    "                WHERE LP.codigo_empresa = E.codigo_empresa AND LP.ativa = 1)\n"
    " ORDER BY E.CODIGO_EMPRESA";

// Only whether a row comes back matters; the value 1 is not read.
constexpr const char* kExisteDistribuicao =
    "SELECT 1 /*PRG #7313*/   FROM duvka_ven.item_distribuicao_producao i   WHERE i.codigo_empresa = :codigo_empresa "
    "    AND i.id_ordem_venda = :id_ordem_venda ";

// Deletes all the items distributed to the company in this order, not a single item.
constexpr const char* kExcluiDistribuicao =
    "DELETE /*PRG #7313*/ duvka_ven.item_distribuicao_producao i  WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA    AND "
    "I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA ";

// A release is written only while the order has none for the company, so a
// grid read before another session released it never doubles it.
constexpr const char* kInsereLinha =
    "insert into /*PROG #7313*/ DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO (ID_ORDEM_VENDA_LINHA_PRODUCAO, ID_ORDEM_VENDA, "
    "CODIGO_EMPRESA)\n"
    "select :ID_ORDEM_VENDA_LINHA_PRODUCAO, :ID_ORDEM_VENDA, :CODIGO_EMPRESA from dual\n"
    " where not exists (select 1 from DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO\n"
    "                    where ID_ORDEM_VENDA = :ID_ORDEM_VENDA and CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Read after kInsereLinha, it gives the key that stands for the pair of order and company, whether
// that insert or an earlier release wrote it.
constexpr const char* kLinhaExistente =
    "select ID_ORDEM_VENDA_LINHA_PRODUCAO from DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO\n"
    " where ID_ORDEM_VENDA = :ID_ORDEM_VENDA and CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The release goes by its own key, so the row must hold the key found in the table, not one drawn
// from the sequence and never inserted.
constexpr const char* kExcluiLinha =
    "delete /*PRG #7313*/ DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO  where ID_ORDEM_VENDA_LINHA_PRODUCAO = "
    ":ID_ORDEM_VENDA_LINHA_PRODUCAO";

// The columns of a part of the labels' union; the production line differs.
#define DUVKA_ETQ_COLUNAS(linha, descricao, empresa)                                                                   \
  "       " empresa " CODIGO_EMPRESA, " linha " ID_LINHA_PRODUCAO, " descricao " DESCRICAO_LINHA_PRODUCAO,\n"           \
  "       " linha " || ' - ' || " descricao " LINHA_PRODUCAO,\n"                                                        \
  "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO PRODUTO,\n"         \
  "       L.ID_LOTE_ENTRADA, L.DATA_PRODUCAO, L.NUMERO_CAIXA, L.DATA_ETIQUETA, L.USUARIO_CRIACAO, L.PECAS,\n"          \
  "       L.PESO_LIQUIDO,\n"                                                                                            \
  "       DECODE(NVL(L.TARA, 0), 0, duvka_ven.peso_bruto_produto(L.SEQUENCIAL_PRODUTO, L.PESO_LIQUIDO, L.PECAS),\n"    \
  "              L.PESO_LIQUIDO + L.TARA) PESO_BRUTO\n"
// The condition each part of the union ends with. It starts with AND, so it must follow a WHERE
// condition, and it needs the aliases P and L. NVL makes a box with null flags count as neither
// shipped nor cancelled.
#define DUVKA_ETQ_LIVRE                                                                                                 \
  "   AND P.sequencial_produto = L.sequencial_produto\n"                                                               \
  "   AND L.id_item_pedido_lote IS NULL AND NVL(L.expedido, 0) = 0 AND NVL(L.cancelado, 0) = 0\n"

// The order's boxes: of its production items (1), of its production tables
// (2), its own on a line (3) and its own without a line (4).
constexpr const char* kEtqOv =
    "SELECT --PROG #7313\n"
    "       X.*, 0 SELECIONADO FROM (\n"
    "SELECT 'ITEM' TIPO, I.ID_ORDEM_VENDA,\n" DUVKA_ETQ_COLUNAS("LP.ID_LINHA_PRODUCAO", "LP.DESCRICAO", "LP.CODIGO_EMPRESA")
    "  FROM duvka_pcp.lote_entrada L, duvka_pcp.item_tabela_pcp I, duvka_pcp.tabela_pcp T,\n"
    "       duvka_pcp.linha_producao LP, duvka_ven.produto P\n"
    " WHERE I.id_item_tabela_pcp = L.id_item_tabela_pcp\n"
    "   AND T.id_tabela_pcp = I.id_tabela_pcp\n"
    "   AND LP.id_linha_producao = L.id_linha_producao\n"
    "   AND I.id_ordem_venda = :ID_ORDEM_VENDA\n"
    "   AND T.id_ordem_venda IS NULL AND L.id_ordem_venda IS NULL\n" DUVKA_ETQ_LIVRE
    "UNION ALL\n"
    "SELECT 'OP' TIPO, T.ID_ORDEM_VENDA,\n" DUVKA_ETQ_COLUNAS("LP.ID_LINHA_PRODUCAO", "LP.DESCRICAO", "LP.CODIGO_EMPRESA")
    "  FROM duvka_pcp.lote_entrada L, duvka_pcp.item_tabela_pcp I, duvka_pcp.tabela_pcp T,\n"
    "       duvka_pcp.linha_producao LP, duvka_ven.produto P\n"
    " WHERE I.id_item_tabela_pcp (+) = L.id_item_tabela_pcp\n"
    "   AND T.id_tabela_pcp = L.id_tabela_pcp\n"
    "   AND LP.id_linha_producao = L.id_linha_producao\n"
    "   AND T.id_ordem_venda = :ID_ORDEM_VENDA\n"
    "   AND I.id_ordem_venda IS NULL AND L.id_ordem_venda IS NULL\n" DUVKA_ETQ_LIVRE
    "UNION ALL\n"
    "SELECT 'OP' TIPO, L.ID_ORDEM_VENDA,\n" DUVKA_ETQ_COLUNAS("LP.ID_LINHA_PRODUCAO", "LP.DESCRICAO", "LP.CODIGO_EMPRESA")
    "  FROM duvka_pcp.lote_entrada L, duvka_pcp.linha_producao LP, duvka_ven.produto P\n"
    " WHERE LP.id_linha_producao = L.id_linha_producao\n"
    "   AND L.id_ordem_venda = :ID_ORDEM_VENDA\n" DUVKA_ETQ_LIVRE
    "UNION ALL\n"
    "SELECT 'OP' TIPO, L.ID_ORDEM_VENDA,\n" DUVKA_ETQ_COLUNAS("0", "'SEM LINHA PRODUCAO'", "A.CODIGO_EMPRESA")
    "  FROM duvka_pcp.lote_entrada L, duvka_mat.almoxarifado A, duvka_ven.produto P\n"
    " WHERE A.codigo_almoxarifado = L.codigo_almoxarifado\n"
    "   AND L.id_linha_producao IS NULL\n"
    "   AND L.id_ordem_venda = :ID_ORDEM_VENDA\n" DUVKA_ETQ_LIVRE
    ") X\n"
    " ORDER BY LINHA_PRODUCAO, DATA_PRODUCAO";

#undef DUVKA_ETQ_COLUNAS
#undef DUVKA_ETQ_LIVRE

// A database error of a release statement, with what was being done.
void Executa(const char* sql, std::initializer_list<std::pair<const char*, Variant>> params, const char* falha) {
  dataset::Query query(&data::DatabaseSession());
  query.SQL.SetText(sql);
  for (const auto& [name, value] : params) query.ParamByName(name).SetValue(value);
  try {
    query.ExecSQL();
  } catch (const dataset::EAbort&) {
    // An abort passes on as it is; caught below, it would turn into an ordinary error with a
    // message.
    throw;
  } catch (const std::exception& e) {
    // The database's message comes first, then falha. The new exception is a plain runtime_error,
    // so a caller can no longer tell the kind of database error by its type.
    throw std::runtime_error(std::string(e.what()) + falha);
  }
}

}  // namespace

// Sets up the queries, the two grids, the focus watch and the buttons, but opens nothing:
// AbreLinhasProducao and AbreEtiquetasOrdem read the rows later, with the statements set here.
void TF_OrdemVendaExportacaoDetalhe::PreparaProducao() {
  Q_OrdemLinhaOP.SQL.SetText(kOrdemLinhaOP);
  // The rows join two tables and LIBERADO is computed, so the post is not what writes the release:
  // Q_OrdemLinhaOPBeforePost does it with statements of its own.
  Q_OrdemLinhaOP.CachedUpdates = true;
  Q_OrdemLinhaOP.BeforeInsert = [this](dataset::DataSet&) { Q_OrdemLinhaOPBeforeInsert(); };
  Q_OrdemLinhaOP.BeforePost = [this](dataset::DataSet&) { Q_OrdemLinhaOPBeforePost(); };
  Q_EtqOv.SQL.SetText(kEtqOv);
  // SELECIONADO is a constant 0 in the select, with no column behind it, so the ticks live in the
  // cached rows.
  Q_EtqOv.CachedUpdates = true;
  Q_EtqOv.UpdateObject = &Upd_EtqOv;
  // The formats are set after the opening, and again at each one, as they belong to the fields of
  // the opened result.
  Q_EtqOv.AfterOpen = [this](dataset::DataSet&) {
    Q_EtqOv.FieldByName("PECAS").DisplayFormat = ",0";
    for (const char* campo : {"PESO_LIQUIDO", "PESO_BRUTO"}) Q_EtqOv.FieldByName(campo).DisplayFormat = ",0.000";
  };

  DbtvProducao = cxGrdProducao->AddView("DbtvProducao", &DS_OrdemLinhaOP);
  // The release's own key cannot identify a row here, since it is null for each company not yet
  // released.
  DbtvProducao->KeyField = "EMPRESA";
  DbtvProducao->OptionsData.Inserting = DbtvProducao->OptionsData.Appending = false;
  DbtvProducao->OptionsData.Deleting = false;
  DbtvProducao->OptionsView.ColumnAutoWidth = true;
  ui::ViewColumn* empresa = DbtvProducao->AddColumn("DbtvProducaoEMPRESA", "EMPRESA", "Empresa");
  empresa->Properties.DisplayFormat = "0";
  empresa->SetEditing(false);
  DbtvProducao->AddColumn("DbtvProducaoRAZAO_SOCIAL", "RAZAO_SOCIAL", "Razão Social")->SetEditing(false);
  DbtvProducao->AddColumn("DbtvProducaoSIF", "SIF", "SIF")->SetEditing(false);
  // The one column of this grid left editable; the handler of its change and BeforePost do the
  // rest.
  DbtvProducaoLIBERADO = DbtvProducao->AddColumn("DbtvProducaoLIBERADO", "LIBERADO", "Liberado");
  DbtvProducaoLIBERADO->Properties.Kind = ui::EditorKind::CheckBox;
  DbtvProducaoLIBERADO->Properties.ValueChecked = "1";
  DbtvProducaoLIBERADO->Properties.ValueUnchecked = "0";
  // The handler below reads LIBERADO from the dataset and not from the editor, so it relies on the
  // tick having reached the field.
  DbtvProducaoLIBERADO->Properties.ImmediatePost = true;
  DbtvProducaoLIBERADO->OnEditValueChanged = [this](ui::ViewColumn&) {
    DbtvProducaoLIBERADOPropertiesEditValueChanged();
  };

  DbtvEtiquetas = cxGrdEtiquetas->AddView("DbtvEtiquetas", &DS_EtqOv);
  DbtvEtiquetas->KeyField = "ID_LOTE_ENTRADA";
  DbtvEtiquetas->OptionsData.Inserting = DbtvEtiquetas->OptionsData.Appending = false;
  DbtvEtiquetas->OptionsData.Deleting = false;
  DbtvEtiquetas->OptionsView.Footer = DbtvEtiquetas->OptionsView.GroupFooters = true;
  DbtvEtiquetas->OptionsView.ColumnAutoWidth = true;
  struct Agrupa {
    const char* nome;
    const char* campo;
    const char* titulo;
  };
  int nivel = 0;
  // The order of this list is the nesting: line at level 0, date at level 1, the same order the
  // query sorts by. The columns themselves are hidden, as they serve for grouping.
  for (const Agrupa& grupo : {Agrupa{"DbtvEtiquetasLINHA_PRODUCAO", "LINHA_PRODUCAO", "Linha Produção"},
                              Agrupa{"DbtvEtiquetasDATA_PRODUCAO", "DATA_PRODUCAO", "Data Produção"}}) {
    ui::ViewColumn* coluna = DbtvEtiquetas->AddColumn(grupo.nome, grupo.campo, grupo.titulo);
    coluna->SetGroupIndex(nivel++);
    coluna->SetVisible(false);
  }
  ui::ViewColumn* selecionado = DbtvEtiquetas->AddColumn("DbtvEtiquetasSELECIONADO", "SELECIONADO", "...");
  selecionado->Properties.Kind = ui::EditorKind::CheckBox;
  struct Coluna {
    const char* nome;
    const char* campo;
    const char* titulo;
    const char* formato;
  };
  for (const Coluna& coluna : {Coluna{"DbtvEtiquetasCODIGO_PRODUTO", "CODIGO_PRODUTO", "Cód. Produto", ""},
                               Coluna{"DbtvEtiquetasDESCRICAO_PRODUTO", "DESCRICAO_PRODUTO", "Descrição Produto", ""},
                               Coluna{"DbtvEtiquetasNUMERO_CAIXA", "NUMERO_CAIXA", "N° Etiqueta", ""},
                               Coluna{"DbtvEtiquetasPECAS", "PECAS", "Peças", ",0"},
                               Coluna{"DbtvEtiquetasPESO_LIQUIDO", "PESO_LIQUIDO", "Peso Líq.", ",0.000"},
                               Coluna{"DbtvEtiquetasPESO_BRUTO", "PESO_BRUTO", "Peso Bruto", ",0.000"},
                               Coluna{"DbtvEtiquetasDATA_ETIQUETA", "DATA_ETIQUETA", "Data Criação", ""},
                               Coluna{"DbtvEtiquetasUSUARIO_CRIACAO", "USUARIO_CRIACAO", "Usuário Criação", ""}}) {
    ui::ViewColumn* added = DbtvEtiquetas->AddColumn(coluna.nome, coluna.campo, coluna.titulo);
    added->Properties.DisplayFormat = coluna.formato;
    added->SetEditing(false);
  }
  ui::SummaryItem contagem;
  // Counts by the box's key, one per row. This summary goes to the groups only, while the sums
  // below go to the groups and the footer.
  contagem.FieldName = "ID_LOTE_ENTRADA";
  contagem.Kind = ui::SummaryKind::Count;
  contagem.Format = ",0";
  contagem.OnGetText = [](const Variant& value, QString& text) {
    DbtvEtiquetasTcxGridDBDataControllerTcxDataSummaryDefaultGroupSummaryItems0GetText(value, text);
  };
  DbtvEtiquetas->AddGroupSummary(contagem);
  for (const auto& [campo, formato] :
       {std::pair{"PECAS", ",0"}, std::pair{"PESO_LIQUIDO", ",0.000"}, std::pair{"PESO_BRUTO", ",0.000"}})
    SomaNoGrupoENoRodape(DbtvEtiquetas, campo, formato);

  // cxGrdProducaoExit: the focus leaves the two grids for another control of
  // this window. Whether it was in them is remembered, not asked of the
  // widget that lost it (a refused cell commit may have destroyed that
  // editor); a message box or dialog over the window takes the focus for a
  // while only and is no leaving.
  ui::OnFocusChange(this, [this, dentroAntes = false](QWidget*, QWidget* agora) mutable {
    // Leaves dentroAntes untouched. If the focus goes from a grid to a message box and then to a
    // button of this window, the memory still says "inside" and the exit runs at that last step.
    if (!agora || agora->window() != window()) return;
    const bool dentro = cxGrdProducao->isAncestorOf(agora) || cxGrdEtiquetas->isAncestorOf(agora);
    // The new state is stored before the exit runs, and only a change from inside to outside fires
    // it. Going from one grid to the other is inside to inside, so nothing is posted.
    if (std::exchange(dentroAntes, dentro) && !dentro) dataset::DispatchEvent([this] { cxGrdProducaoExit(); });
  });
  b_SelecionarTodosEtqOV->OnClick([this] { b_SelecionarTodosEtqOVClick(); });
  b_DesmarcarTodosEtqOv->OnClick([this] { b_DesmarcarTodosEtqOvClick(); });
  b_InverterSelecaoEtqOV->OnClick([this] { b_InverterSelecaoEtqOVClick(); });
  btnTransfEtqOV->OnClick([this] { btnTransfEtqOVClick(); });
}

// Builds the group's caption from the count, such as "Etiquetas -> 12". A null count reads as 0,
// and the digits follow the default locale.
void TF_OrdemVendaExportacaoDetalhe::DbtvEtiquetasTcxGridDBDataControllerTcxDataSummaryDefaultGroupSummaryItems0GetText(
    const Variant& value, QString& text) {
  text = "Etiquetas -> " + QLocale().toString(value.IsNull() ? 0 : value.AsInteger());
}

// The order's key is passed as a value at the moment of the call, so a change of order needs a new
// call; the same holds for AbreEtiquetasOrdem.
void TF_OrdemVendaExportacaoDetalhe::AbreLinhasProducao() {
  Reabre(Q_OrdemLinhaOP, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
}

void TF_OrdemVendaExportacaoDetalhe::AbreEtiquetasOrdem() {
  Reabre(Q_EtqOv, {{"ID_ORDEM_VENDA", Campo("ID_ORDEM_VENDA").Value()}});
}

// The rows are companies from the query, never typed in. The grid already offers no insertion;
// this refuses one coming from anywhere else.
void TF_OrdemVendaExportacaoDetalhe::Q_OrdemLinhaOPBeforeInsert() { dataset::Abort(); }

// Turns the tick into an insert or a delete while the row is being posted. It runs before the
// post, so an error of the statement comes up before the row is taken as posted.
void TF_OrdemVendaExportacaoDetalhe::Q_OrdemLinhaOPBeforePost() {
  dataset::Field& chave = Q_OrdemLinhaOP.FieldByName("ID_ORDEM_VENDA_LINHA_PRODUCAO");
  const Variant ordem = Campo("ID_ORDEM_VENDA").Value();
  // Taken from EMPRESA, as CODIGO_EMPRESA is null on a row without a release.
  const Variant empresa = Q_OrdemLinhaOP.FieldByName("EMPRESA").Value();
  if (Q_OrdemLinhaOP.FieldByName("LIBERADO").AsFloat() != 0) {
    // A key found in the table means the company is released already, so the post writes nothing
    // and the row keeps its key.
    if (!U_DUVKA::BuscaValor("DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO", "ID_ORDEM_VENDA_LINHA_PRODUCAO",
                             "ID_ORDEM_VENDA_LINHA_PRODUCAO", "", chave.Value())
             .IsNull())
      return;
    // The key is drawn before the insert, which may write nothing. If the sequence gives 51 while
    // another session has released the company under 48, no row is inserted, 51 goes unused and
    // the field ends with 48.
    chave.SetAsFloat(U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_ORDEM_VENDA_LINHA_PRODUCAO"));
    Executa(kInsereLinha,
            {{"ID_ORDEM_VENDA_LINHA_PRODUCAO", chave.Value()}, {"ID_ORDEM_VENDA", ordem}, {"CODIGO_EMPRESA", empresa}},
            "Problemas ao inserir a Linha!");
    // Released meanwhile by someone else: the row stands for that release.
    dataset::Query existente(&data::DatabaseSession());
    existente.SQL.SetText(kLinhaExistente);
    Reabre(existente, {{"ID_ORDEM_VENDA", ordem}, {"CODIGO_EMPRESA", empresa}});
    // After an insert of its own this reads back the same key. Without it, a row released by
    // someone else would keep a key absent from the table, and a later untick would delete
    // nothing.
    chave.SetValue(existente.FieldByName("ID_ORDEM_VENDA_LINHA_PRODUCAO").Value());
  } else {
    // The deleted key stays in the field; on a later tick the lookup above no longer finds it and
    // a new one is drawn.
    Executa(kExcluiLinha, {{"ID_ORDEM_VENDA_LINHA_PRODUCAO", chave.Value()}}, "Problemas ao eliminar a Empresa!");
  }
}

// Guards the withdrawal of a company. It only deals with the distribution; the release row itself
// is deleted by Q_OrdemLinhaOPBeforePost when the row is posted.
void TF_OrdemVendaExportacaoDetalhe::DbtvProducaoLIBERADOPropertiesEditValueChanged() {
  // Ticking a company has no distribution to undo, so only an untick goes on.
  if (Q_OrdemLinhaOP.FieldByName("LIBERADO").AsFloat() != 0) return;
  const Variant ordem = Campo("ID_ORDEM_VENDA").Value();
  const Variant empresa = Q_OrdemLinhaOP.FieldByName("EMPRESA").Value();
  dataset::Query distribuicao(&data::DatabaseSession());
  distribuicao.SQL.SetText(kExisteDistribuicao);
  Reabre(distribuicao, {{"codigo_empresa", empresa}, {"id_ordem_venda", ordem}});
  if (distribuicao.IsEmpty()) return;
  const QString texto = "Existe Distribuição feita para a Empresa \"" +
                        QString::fromStdString(Q_OrdemLinhaOP.FieldByName("RAZAO_SOCIAL").AsString()) + "\"!\r" +
                        "Deseja desmarcá-la e excluir os itens distribuídos relativos a esta Empresa?";
  // Any answer other than Yes, closing the box included, keeps the company and its distribution.
  if (ui::MessageBox(texto, ".:: Confirmação ::.", ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::mrYes) {
    // Cancel comes first, to drop the edit and bring the tick back; Abort then throws, so the
    // distribution is not deleted. With Abort alone the unticked row would stay in edit and a
    // later post would delete the release.
    Q_OrdemLinhaOP.Cancel();
    dataset::Abort();
  }
  ExcluiDistribuicaoEmpresa(ordem, empresa);
}

// Asks nothing itself: the caller must have the user's confirmation. A database error goes up as
// it was raised, without the text Executa adds.
void TF_OrdemVendaExportacaoDetalhe::ExcluiDistribuicaoEmpresa(const Variant& ordem, const Variant& empresa) {
  dataset::Query exclui(&data::DatabaseSession());
  exclui.SQL.SetText(kExcluiDistribuicao);
  exclui.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
  exclui.ParamByName("ID_ORDEM_VENDA").SetValue(ordem);
  exclui.ExecSQL();
}

void TF_OrdemVendaExportacaoDetalhe::cxGrdProducaoExit() {
  // Posts a tick still in edit, which runs Q_OrdemLinhaOPBeforePost and so writes it. With no edit
  // pending, leaving the grids does nothing.
  if (Editing(Q_OrdemLinhaOP)) Q_OrdemLinhaOP.Post();
}

// Applies marca to the boxes of the production line of the current row, whatever their production
// date. marca receives the present tick, 0 or 1, and returns the new one, so the three buttons
// share this walk.
void TF_OrdemVendaExportacaoDetalhe::MarcaEtiquetasDaLinha(int (*marca)(int atual)) {
  // With no rows there is no current box to take the line from.
  if (!Q_EtqOv.Active() || Q_EtqOv.IsEmpty()) return;
  // Read before the walk, since First moves the current row. Boxes without a line carry 0 and are
  // therefore marked together, as a line of their own.
  const double linha = Q_EtqOv.FieldByName("ID_LINHA_PRODUCAO").AsFloat();
  // Declared before First, so that it lasts for the whole walk and ends with the method, also when
  // a post throws.
  ui::QuietWalk caminhada(Q_EtqOv);
  for (Q_EtqOv.First(); !Q_EtqOv.Eof(); Q_EtqOv.Next()) {
    if (Q_EtqOv.FieldByName("ID_LINHA_PRODUCAO").AsFloat() != linha) continue;
    // The row may be in edit already, so Edit is called only when it is not.
    if (!Editing(Q_EtqOv)) Q_EtqOv.Edit();
    dataset::Field& selecionado = Q_EtqOv.FieldByName("SELECIONADO");
    // A null tick counts as 0, so inverting it gives 1.
    selecionado.SetAsInteger(marca(selecionado.IsNull() ? 0 : static_cast<int>(selecionado.AsInteger())));
    Q_EtqOv.Post();
  }
}

void TF_OrdemVendaExportacaoDetalhe::b_SelecionarTodosEtqOVClick() {
  MarcaEtiquetasDaLinha([](int) { return 1; });
}

void TF_OrdemVendaExportacaoDetalhe::b_DesmarcarTodosEtqOvClick() {
  MarcaEtiquetasDaLinha([](int) { return 0; });
}

void TF_OrdemVendaExportacaoDetalhe::b_InverterSelecaoEtqOVClick() {
  MarcaEtiquetasDaLinha([](int atual) { return atual == 1 ? 0 : 1; });
}

// A transfer gives the order's boxes to another order: the update right is
// asked at the click.
void TF_OrdemVendaExportacaoDetalhe::btnTransfEtqOVClick() {
  // Comes before any change. Its result is not tested, so a refusal stops the click only by
  // throwing.
  ConfereDireito(forms::RecordChange::Update);
  // Leaves no tick in edit while the dialog, which receives this editor, is open.
  if (Editing(Q_EtqOv)) Q_EtqOv.Post();
  std::unique_ptr<TF_OrdemVendaExportacaoTransferenciaEtq> dialogo(new TF_OrdemVendaExportacaoTransferenciaEtq(*this));
  // The global only points to the dialog, which the unique_ptr owns. It is cleared on both ways
  // out, before the dialog is destroyed, or it would point to a dead window.
  F_OrdemVendaExportacaoTransferenciaEtq = dialogo.get();
  // Set before ShowModal, so the dialog knows the origin order from its first event.
  dialogo->vIdOrdemVendaOrigem = Campo("ID_ORDEM_VENDA").AsFloat();
  try {
    dialogo->ShowModal();
  } catch (...) {
    F_OrdemVendaExportacaoTransferenciaEtq = nullptr;
    throw;
  }
  F_OrdemVendaExportacaoTransferenciaEtq = nullptr;
}

}  // namespace duvka::exportorder
