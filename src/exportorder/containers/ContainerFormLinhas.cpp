// The product lines of the container on the container form: the lines of a
// container not yet released for expedition, or, once it is released, those
// of its shipping order; each line's totals on what was stuffed (on what was
// ordered while nothing was), written by its own key.
#include <string>

#include "data/U_DUVKA.h"
#include "data/U_DataModule_Library.h"
#include "exportorder/EditorSupport.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainer.h"
#include "exportorder/containers/U_OrdemVendaExportacaoDetalheContainerProduto.h"
#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;

// The columns both branches of the reading statement give.
constexpr const char* kColunasLinha =
    "SELECT /*PROG# 7313*/\n"
    "       cp.id_container_produto, cp.id_container, cp.codigo_empresa, cp.sequencia_embarque,\n"
    "       cp.sequencial_produto, cp.tipo_unidade, cp.quantidade, cp.valor, cp.sequencial_item_pedido,\n"
    "       cp.valor_unitario_fob, cp.valor_frete,\n"
    "       round(cp.quantidade_expedido,3) quantidade_expedido,\n"
    "       round(cp.peso_expedido,3) peso_expedido,\n"
    "       cp.permite_carregar_producao_dia, cp.desativar_contrato, cp.desativar_tolerancia_expedicao,\n"
    "       cp.valor_desconto_transferencia, cp.descricao_cliente, cp.numero_re, cp.drawback,\n"
    "       I.id_invoice, I.id_ordem_venda,\n"
    "       decode(C.sequencial_pedido, null, null, "
    "substr(duvka_ven.notas_pedido(C.sequencial_pedido),1,100)) "
    "numero_nota,\n"
    "       P.codigo_produto, P.descricao descricao_produto,\n"
    "       round((nvl(decode(cp.tipo_unidade, 'P', cp.peso_expedido, cp.quantidade_expedido),CP.quantidade) "
    "* "
    "CP.valor),2) valor_total,\n"
    "       round((nvl(decode(cp.tipo_unidade, 'P', cp.peso_expedido, cp.quantidade_expedido),CP.quantidade) "
    "* "
    "CP.valor_unitario_fob),2) valor_total_fob,\n"
    "       round((nvl(decode(cp.tipo_unidade, 'P', cp.peso_expedido, cp.quantidade_expedido),CP.quantidade) "
    "* "
    "(CP.valor              - CP.valor_desconto_transferencia)),2) valor_total_transferencia,\n"
    "       round((nvl(decode(cp.tipo_unidade, 'P', cp.peso_expedido, cp.quantidade_expedido),CP.quantidade) "
    "* "
    "(CP.valor_unitario_fob - CP.valor_desconto_transferencia)),2) valor_total_fob_transferencia,\n"
    "       decode(CP.tipo_unidade, 'P', 'Peso', 'Unidade') descricao_tipo_unidade,\n"
    "       decode((SELECT COUNT(1) FROM duvka_ven.criterio_expedicao_container ce\n"
    "                WHERE ce.id_container_produto       = cp.id_container_produto),0,'Não','Sim') "
    "CRITERIOS,\n"
    "       E.razao_social razao_social_empresa,\n"
    "       round(cp.peso_bruto_expedido,3) peso_bruto_expedido  ,\n"
    "       cp.local_expedicao ,\n"
    "       decode( cp.local_expedicao , 'L' , 'Local' , 'Terceiro' ) descricao_local_expedicao,\n"
    "       sum(decode(cp.id_container_produto, null, 1, 0)) over() total_sem_id\n"
    "   FROM duvka_ven.produto P, duvka_fis.empresa E, duvka_ven.invoice I, duvka_ven.container C, "
    "duvka_ven.container_produto CP\n";

// The two branches exclude each other on usuario_liberacao_expedicao, so UNION ALL cannot list a
// line twice. Once the container is released, a line shows only if its sequencial_pedido equals
// the container's; a line with none drops out. Sharing kColunasLinha keeps the columns of both
// branches equal in number and order, as a union requires.
std::string ConsultaContainerProduto() {
  // The company is joined with (+), so a line without a valid company is still listed. The totals
  // are rounded to cents: a line by weight with 1000.5 stuffed at 2.00 gives 2001.00, and with no
  // stuffed weight but 900 ordered it gives 1800.00. The outer select lets one ORDER BY sort the
  // whole union.
  return std::string("select t.* from (\n") + kColunasLinha +
         " WHERE P.sequencial_produto = CP.sequencial_produto\n"
         "   AND CP.codigo_empresa    = E.codigo_empresa(+)\n"
         "   AND CP.id_container      = C.id_container\n"
         "   AND C.id_invoice         = I.id_invoice\n"
         "   AND CP.id_container      = :id_container\n"
         "   and c.usuario_liberacao_expedicao is null\n"
         "union all\n" +
         kColunasLinha +
         " WHERE P.sequencial_produto = CP.sequencial_produto\n"
         "   and cp.sequencial_pedido = c.sequencial_pedido\n"
         "   AND CP.codigo_empresa    = E.codigo_empresa(+)\n"
         "   AND CP.id_container      = C.id_container\n"
         "   AND C.id_invoice         = I.id_invoice\n"
         "   AND CP.id_container      = :id_container\n"
         "   and c.usuario_liberacao_expedicao is not null\n"
         "   ) t\n"
         "ORDER BY id_container, sequencia_embarque, codigo_empresa";
}

// The parameters take their values from the dataset fields of the same names, so a column added
// here must also be read by kColunasLinha. Descriptions and totals are left out because the
// reading statement works them out. SEQUENCIAL_PEDIDO is not written either, and the released
// branch of that statement filters on it.
constexpr const char* kInsereLinha =
    "INSERT /*PROG# 7313*/ INTO DUVKA_VEN.CONTAINER_PRODUTO\n"
    "  (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, VALOR,\n"
    "   VALOR_UNITARIO_FOB, VALOR_FRETE, QUANTIDADE_EXPEDIDO, PESO_EXPEDIDO, PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    "   DESATIVAR_CONTRATO, DESATIVAR_TOLERANCIA_EXPEDICAO, SEQUENCIA_EMBARQUE, CODIGO_EMPRESA,\n"
    "   VALOR_DESCONTO_TRANSFERENCIA, PESO_BRUTO_EXPEDIDO, DESCRICAO_CLIENTE, NUMERO_RE, DRAWBACK, "
    "LOCAL_EXPEDICAO)\n"
    "VALUES\n"
    "  (:ID_CONTAINER_PRODUTO, :ID_CONTAINER, :SEQUENCIAL_PRODUTO, :TIPO_UNIDADE, :QUANTIDADE, :VALOR,\n"
    "   :VALOR_UNITARIO_FOB, :VALOR_FRETE, :QUANTIDADE_EXPEDIDO, :PESO_EXPEDIDO, "
    ":PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    "   :DESATIVAR_CONTRATO, :DESATIVAR_TOLERANCIA_EXPEDICAO, :SEQUENCIA_EMBARQUE, :CODIGO_EMPRESA,\n"
    "   :VALOR_DESCONTO_TRANSFERENCIA, :PESO_BRUTO_EXPEDIDO, :DESCRICAO_CLIENTE, :NUMERO_RE, :DRAWBACK, "
    ":LOCAL_EXPEDICAO)";

// OLD_ID_CONTAINER_PRODUTO is the key as it was read. A null key equals nothing in SQL, so a line
// without one would update no row; GeraIdContainerProduto supplies the missing keys. An empty
// loading sequence is stored as 1 here, while the insert stores it as it is.
constexpr const char* kAlteraLinha =
    "UPDATE /*PROG# 7313*/ DUVKA_VEN.CONTAINER_PRODUTO SET\n"
    "  ID_CONTAINER                   = :ID_CONTAINER,\n"
    "  SEQUENCIAL_PRODUTO             = :SEQUENCIAL_PRODUTO,\n"
    "  TIPO_UNIDADE                   = :TIPO_UNIDADE,\n"
    "  QUANTIDADE                     = :QUANTIDADE,\n"
    "  VALOR                          = :VALOR,\n"
    "  VALOR_UNITARIO_FOB             = :VALOR_UNITARIO_FOB,\n"
    "  VALOR_FRETE                    = :VALOR_FRETE,\n"
    "  QUANTIDADE_EXPEDIDO            = :QUANTIDADE_EXPEDIDO,\n"
    "  PESO_EXPEDIDO                  = :PESO_EXPEDIDO,\n"
    "  PERMITE_CARREGAR_PRODUCAO_DIA  = :PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    "  DESATIVAR_CONTRATO             = :DESATIVAR_CONTRATO,\n"
    "  DESATIVAR_TOLERANCIA_EXPEDICAO = :DESATIVAR_TOLERANCIA_EXPEDICAO,\n"
    "  SEQUENCIA_EMBARQUE             = NVL(:SEQUENCIA_EMBARQUE, 1),\n"
    "  CODIGO_EMPRESA                 = :CODIGO_EMPRESA,\n"
    "  VALOR_DESCONTO_TRANSFERENCIA   = :VALOR_DESCONTO_TRANSFERENCIA,\n"
    "  PESO_BRUTO_EXPEDIDO            = :PESO_BRUTO_EXPEDIDO,\n"
    "  DESCRICAO_CLIENTE              = :DESCRICAO_CLIENTE,\n"
    "  NUMERO_RE                      = :NUMERO_RE,\n"
    "  DRAWBACK                       = :DRAWBACK,\n"
    "  LOCAL_EXPEDICAO                = :LOCAL_EXPEDICAO\n"
    "WHERE ID_CONTAINER_PRODUTO = :OLD_ID_CONTAINER_PRODUTO";

// Deletes by the key as read, so only the one line goes even when the product appears several
// times in the container. A line without a key matches no row.
constexpr const char* kExcluiLinha =
    "DELETE /*PROG# 7313*/ FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER_PRODUTO = "
    ":OLD_ID_CONTAINER_PRODUTO";

// A field of Q_ContainerProduto and the format its values are shown in. Only the display changes;
// the stored value keeps its decimals.
struct Formato {
  const char* campo;
  const char* formato;
};

// Each name has to be a column of kColunasLinha, since the AfterOpen handler looks all of them up
// at every reading. The sale price and the transfer discount per unit keep five decimals, the
// totals two.
constexpr Formato kFormatos[] = {
    {"valor_unitario_fob", ",0.000"},
    {"peso_expedido", ",0.000"},
    {"peso_bruto_expedido", ",0.000"},
    {"valor_frete", ",0.000"},
    {"quantidade", ",0.000"},
    {"valor", ",0.00000"},
    {"valor_desconto_transferencia", ",0.00000"},
    {"valor_total", ",0.00"},
    {"valor_total_transferencia", ",0.00"},
    {"valor_total_fob", ",0.00"},
    {"valor_total_fob_transferencia", ",0.00"},
};

// The company that bills the container's invoice, which a new line starts with. It is read through
// the saved container, so a container not yet in the database gives no row.
constexpr const char* kEmpresaFaturamento =
    "SELECT /*PROG #7313*/ i.codigo_empresa_faturamento FROM duvka_ven.invoice i, duvka_ven.container c "
    "WHERE "
    "c.id_invoice = i.id_invoice AND c.id_container = :id_container";

// The loading sequence the company already has in this container. SugereSequenciaEmpresa takes the
// first row only.
constexpr const char* kSequenciaEmpresa =
    "Select /*PRG #7312*/ DISTINCT cp.sequencia_embarque FROM duvka_ven.container_produto cp WHERE "
    "cp.id_container = "
    ":id_container AND cp.codigo_empresa = :codigo_empresa";

// Only the presence of a row counts: it tells that the product is an item of the order.
constexpr const char* kItemDaOrdem =
    "select /*PRG# 7313*/ 1\n"
    "  from duvka_ven.ordem_venda_item\n"
    " where id_ordem_venda     = :id_ordem_venda\n"
    "   and sequencial_produto = :sequencial_produto";

// The product's own setting, copied to a new line when it is posted.
constexpr const char* kCarregaProducaoDia =
    "Select /*PRG# 7313*/ permite_carregar_producao_dia from duvka_ven.produto\n"
    " Where sequencial_produto = :sequencial_produto";

// Finds a line of another company that holds the same sequence in the container. The company comes
// back as code and name joined, such as "12 - NAME", ready for the refusal message.
constexpr const char* kSequenciaDeOutraEmpresa =
    "SELECT /*PRG# 7313*/ (e.codigo_empresa || ' - ' || e.razao_social) empresa\n"
    "  FROM duvka_ven.container_produto cp, duvka_fis.empresa e\n"
    " WHERE cp.codigo_empresa = e.codigo_empresa\n"
    "   AND cp.id_container = :id_Container\n"
    "   AND cp.codigo_empresa <> :codigo_empresa\n"
    "   AND cp.sequencia_embarque = :sequencia_embarque";

// Every line without a key gets one of its own, one row at a time; the
// criteria of its product not yet tied to a line go with it, and a keyed
// line's criteria stay where they are.
constexpr const char* kGeraIdContainerProduto =
    "BEGIN\n"
    "  FOR REG IN (SELECT DUVKA_VEN.SQ_CONTAINER_PRODUTO.NEXTVAL NOVO_ID,\n"
    "                     CP.CODIGO_EMPRESA,\n"
    "                     CP.SEQUENCIAL_PRODUTO,\n"
    "                     CP.ID_CONTAINER,\n"
    "                     CP.LOCAL_EXPEDICAO\n"
    "                FROM DUVKA_VEN.CONTAINER_PRODUTO CP\n"
    "               WHERE CP.ID_CONTAINER = :ID_CONTAINER\n"
    "                 AND CP.ID_CONTAINER_PRODUTO IS NULL) LOOP\n"
    "    UPDATE DUVKA_VEN.CONTAINER_PRODUTO\n"
    "       SET ID_CONTAINER_PRODUTO = REG.NOVO_ID\n"
    "     WHERE ROWID = (SELECT MIN(L.ROWID)\n"
    "                      FROM DUVKA_VEN.CONTAINER_PRODUTO L\n"
    "                     WHERE L.SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO\n"
    "                       AND L.ID_CONTAINER = REG.ID_CONTAINER\n"
    "                       AND L.CODIGO_EMPRESA = REG.CODIGO_EMPRESA\n"
    "                       AND (L.LOCAL_EXPEDICAO = REG.LOCAL_EXPEDICAO\n"
    "                            OR (L.LOCAL_EXPEDICAO IS NULL AND REG.LOCAL_EXPEDICAO IS NULL))\n"
    "                       AND L.ID_CONTAINER_PRODUTO IS NULL);\n"
    "    UPDATE DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER\n"
    "       SET ID_CONTAINER_PRODUTO = REG.NOVO_ID\n"
    "       WHERE ID_CONTAINER = REG.ID_CONTAINER\n"
    "         AND SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO\n"
    "         AND CODIGO_EMPRESA = REG.CODIGO_EMPRESA\n"
    "         AND ID_CONTAINER_PRODUTO IS NULL;\n"
    "  END LOOP;\n"
    "  COMMIT;\n"
    "END;";

constexpr const char* kTituloAdvertencia = ".:: Advertência ::.";

// Shows the warning and then raises Abort, so it does not return and callers need no return of
// their own. Raised from BeforePost or BeforeDelete, it stops the post or the delete and leaves
// the line as the user had it.
[[noreturn]] void Adverte(const std::string& texto, const char* titulo = kTituloAdvertencia) {
  ui::MessageBox(QString::fromStdString(texto), titulo, ui::MB_OK | ui::MB_ICONWARNING);
  dataset::Abort();
}

}  // namespace

// The list comes from a join, so the writing statements are given through Upd_ContainerProduto.
// With cached updates a post changes only memory until Q_ContainerProdutoAfterPost applies it. The
// handlers hang on the dataset, so they run for the dialog and for the grid's typed cells alike.
void TF_OrdemVendaExportacaoDetalheContainer::MontaContainerProduto() {
  Q_ContainerProduto.SQL.SetText(ConsultaContainerProduto());
  Q_ContainerProduto.CachedUpdates = true;
  Q_ContainerProduto.UpdateObject = &Upd_ContainerProduto;
  Upd_ContainerProduto.InsertSQL.SetText(kInsereLinha);
  Upd_ContainerProduto.ModifySQL.SetText(kAlteraLinha);
  Upd_ContainerProduto.DeleteSQL.SetText(kExcluiLinha);
  Q_ContainerProduto.AfterOpen = [this](dataset::DataSet&) { Q_ContainerProdutoAfterOpen(); };
  Q_ContainerProduto.AfterInsert = [this](dataset::DataSet&) { Q_ContainerProdutoAfterInsert(); };
  Q_ContainerProduto.BeforePost = [this](dataset::DataSet&) { Q_ContainerProdutoBeforePost(); };
  Q_ContainerProduto.AfterPost = [this](dataset::DataSet&) { Q_ContainerProdutoAfterPost(); };
  Q_ContainerProduto.BeforeDelete = [this](dataset::DataSet&) { Q_ContainerProdutoBeforeDelete(); };
}

// Reads the lines of the current container again, which also brings fresh totals and criteria.
// Formats and buttons are set by the AfterOpen handler; the row position is lost, so a caller that
// needs it must find the line again.
void TF_OrdemVendaExportacaoDetalheContainer::ReabreContainerProduto() {
  Reabre(Q_ContainerProduto, {{"id_container", Campo("ID_CONTAINER").Value()}});
}

// The block ends with its own COMMIT on the connection of Q_ContainerProduto, which also commits
// whatever is pending there. Calling it inside a save that may still be rolled back would make
// that save permanent.
void TF_OrdemVendaExportacaoDetalheContainer::GeraIdContainerProduto() {
  // TOTAL_SEM_ID is a sum over the whole result, repeated on each row: with three lines, one of
  // them without a key, all three show 1. Reading the current row is therefore enough, and an
  // empty list has no row to read.
  if (Q_ContainerProduto.IsEmpty() || Q_ContainerProduto.FieldByName("TOTAL_SEM_ID").AsInteger() <= 0) return;
  dataset::Query bloco(Q_ContainerProduto.Connection());
  bloco.SQL.SetText(kGeraIdContainerProduto);
  bloco.ParamByName("ID_CONTAINER").SetValue(Campo("ID_CONTAINER").Value());
  bloco.ExecSQL();
  // The rows in memory still have null keys, and the update and delete statements would match
  // nothing until they are read again.
  ReabreContainerProduto();
}

// A field of the line the list stands on. Names are written here in upper and lower case alike, so
// the lookup has to ignore case.
dataset::Field& TF_OrdemVendaExportacaoDetalheContainer::Linha(const char* nome) {
  return Q_ContainerProduto.FieldByName(nome);
}

// Gives a new line its key and its links to container, order and invoice before the dialog shows
// it. ID_ORDEM_VENDA and ID_INVOICE are not stored with the line; BeforePost needs the order to
// check product and prices.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerProdutoAfterInsert() {
  Linha("ID_CONTAINER_PRODUTO")
      .SetAsFloat(data::U_DUVKA::ProximoSequencial("DUVKA_VEN.SQ_CONTAINER_PRODUTO"));
  Linha("ID_CONTAINER").SetValue(Campo("ID_CONTAINER").Value());
  Linha("ID_ORDEM_VENDA").SetValue(editor_.MainTable->FieldByName("ID_ORDEM_VENDA").Value());
  Linha("ID_INVOICE").SetValue(editor_.Q_Invoice.FieldByName("ID_INVOICE").Value());
  for (const char* zero : {"quantidade", "valor", "valor_desconto_transferencia", "DESATIVAR_CONTRATO",
                           "DESATIVAR_TOLERANCIA_EXPEDICAO"})
    Linha(zero).SetAsInteger(0);
  // The code and its description are set as a pair, because BeforePost derives the code from the
  // description again. Setting only the code would be undone at the post.
  Linha("tipo_unidade").SetAsString("P");
  Linha("descricao_tipo_unidade").SetAsString("Peso");
  // A first value only. BeforePost replaces it with the product's own setting once the product is
  // known.
  Linha("permite_carregar_producao_dia")
      .SetAsInteger(data::U_DUVKA::ConfigSistema("CALCULO_FATURAMENTO").AsText() == "METODO_J" ? 1 : 0);
  // Without an invoice row, company and sequence stay empty, and BeforePost then refuses the line
  // until a valid company is given.
  if (const auto empresa = Consulta(kEmpresaFaturamento, {{"id_container", Campo("ID_CONTAINER").Value()}})) {
    const Variant codigo = empresa->FieldByName("codigo_empresa_faturamento").Value();
    Linha("codigo_empresa").SetValue(codigo);
    Linha("sequencia_embarque").SetAsInteger(SugereSequenciaEmpresa(codigo, Campo("ID_CONTAINER").Value()));
  }
  Linha("LOCAL_EXPEDICAO").SetAsString("L");
}

// A company keeps the sequence it already has in the container; a new one gets the highest plus
// one. With company 1 on sequence 1 and company 2 on sequence 2, another line of company 2 gets 2
// and the first line of company 3 gets 3. An empty container gives 1.
int TF_OrdemVendaExportacaoDetalheContainer::SugereSequenciaEmpresa(const Variant& codigoEmpresa,
                                                                    const Variant& idContainer) {
  if (const auto propria =
          Consulta(kSequenciaEmpresa, {{"id_container", idContainer}, {"codigo_empresa", codigoEmpresa}}))
    return propria->FieldByName("sequencia_embarque").AsInteger();
  // This reads the saved lines, so a line still being typed does not count towards the highest
  // sequence.
  const Variant maior =
      data::U_DUVKA::BuscaValor("duvka_ven.container_produto", "max( nvl(sequencia_embarque,0) )",
                                "id_container", "", Variant::Text(idContainer.AsText()));
  return (Vazio(maior) ? 0 : maior.AsInteger()) + 1;
}

// Renumbers a new line, or an edited one whose company has changed. An edited line with the same
// company keeps its sequence, even one typed by hand, while a new line has its typed sequence
// replaced.
void TF_OrdemVendaExportacaoDetalheContainer::setaSequenciaEmbarque() {
  if (!Q_ContainerProduto.Active()) return;
  const dataset::DataSetState estado = Q_ContainerProduto.State();
  // The company is compared with the value the line was read with, so changing it and then
  // changing it back counts as no change.
  const bool outraEmpresa = estado == dataset::DataSetState::Edit &&
                            Linha("CODIGO_EMPRESA").AsString() != Linha("CODIGO_EMPRESA").OldValue().AsText();
  if (estado != dataset::DataSetState::Insert && !outraEmpresa) return;
  Linha("SEQUENCIA_EMBARQUE")
      .SetAsInteger(SugereSequenciaEmpresa(Linha("CODIGO_EMPRESA").Value(), Linha("ID_CONTAINER").Value()));
}

// Stuffed weight for lines by weight, stuffed units for the others; what was
// ordered while nothing was stuffed.
double TF_OrdemVendaExportacaoDetalheContainer::BaseTotal() {
  // The ordered quantity serves only while both stuffed values are null; a stuffed zero counts as
  // stuffed. A line by weight with 1000 ordered and 980 stuffed is calculated on 980.
  if (Linha("QUANTIDADE_EXPEDIDO").IsNull() && Linha("PESO_EXPEDIDO").IsNull())
    return ValorOuZero(Linha("quantidade"));
  return ValorOuZero(
      Linha(Linha("tipo_unidade").AsString() == "P" ? "PESO_EXPEDIDO" : "QUANTIDADE_EXPEDIDO"));
}

// Updates the totals on screen while the line is edited; the insert and update statements do not
// store them. With a base of 1000, price 2.50, FOB price 2.20 and discount 0.10, the totals are
// 2500, FOB 2200, transfer 2400 and FOB transfer 2100. The values are not rounded here, whereas
// the reading statement rounds them to two decimals.
void TF_OrdemVendaExportacaoDetalheContainer::CalculaTotalProduto() {
  if (!Editing(Q_ContainerProduto)) return;
  const double base = BaseTotal();
  const double valor = ValorOuZero(Linha("valor"));
  const double fob = ValorOuZero(Linha("valor_unitario_fob"));
  const double desconto = ValorOuZero(Linha("valor_desconto_transferencia"));
  const bool baseFob = Parametro(editor_.Q_ParametroExportacao, "UTILIZA_VALOR_BASE_FOB").AsFloat() == 1;
  // A company that does not price on FOB gets zero in both FOB totals, even if the line carries a
  // FOB price.
  Linha("valor_total_fob").SetAsFloat(baseFob ? base * fob : 0);
  Linha("valor_total_fob_transferencia").SetAsFloat(baseFob ? (fob - desconto) * base : 0);
  Linha("valor_total").SetAsFloat(base * valor);
  Linha("valor_total_transferencia").SetAsFloat((valor - desconto) * base);
}

// Completes the line and then checks it, in an order that matters: the product's key comes first
// because the checks on order and product use it. Each refusal aborts the post, so nothing reaches
// the database and the user can correct the line.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerProdutoBeforePost() {
  dataset::Query& parametros = editor_.Q_ParametroExportacao;
  // The user works with the product's code, while the line stores its key. If the code gives no
  // key, the search among the order's items finds nothing and the post is refused.
  Linha("sequencial_produto")
      .SetValue(data::U_DUVKA::BuscaValor("duvka_ven.produto", "sequencial_produto", "codigo_produto", "",
                                          Linha("codigo_produto").Value()));
  Linha("valor_total").SetAsFloat(BaseTotal() * ValorOuZero(Linha("valor")));
  // The description is what counts here: "Peso" gives 'P' and any other text, an empty one
  // included, gives 'U'.
  Linha("tipo_unidade").SetAsString(Linha("descricao_tipo_unidade").AsString() == "Peso" ? "P" : "U");
  // Looks the company up by its own code just to see that it exists; an empty or unknown code ends
  // here.
  if (data::U_DUVKA::BuscaValor("DUVKA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "",
                                Linha("codigo_empresa").Value())
          .IsNull())
    Adverte("Informe uma empresa válida !");
  // Has to come before the test for an empty sequence, so that a company with this kind of
  // transfer gets its number instead of the refusal. With other kinds the sequence stays as typed.
  if (Parametro(parametros, "TIPO_TRANSFERENCIA").AsText() == "I") setaSequenciaEmbarque();
  if (Vazio(Linha("sequencia_embarque"))) Adverte("Informe uma sequência de produção válida !");
  if (!Consulta(kItemDaOrdem, {{"id_ordem_venda", Linha("id_ordem_venda").Value()},
                               {"sequencial_produto", Linha("sequencial_produto").Value()}})) {
    ui::MessageDlg("Produto inexistente nesta ordem de venda !", ui::mtError, {ui::mbOK});
    dataset::Abort();
  }
  // With this parameter at 0, the prices of the line must be ones the order has for the product.
  // Both prices go through the same check, and the first that fails stops the post.
  if (Parametro(parametros, "PERMITE_ALTERAR_VLR_CONTAINER").AsFloat() == 0) {
    // The line's field, the order item's column it is checked against, and the message shown on
    // refusal. The first two can differ: the line's "valor" is the item's "valor_unitario".
    struct Valor {
      const char* campo;
      const char* coluna;
      const char* recusa;
    };
    for (const Valor& valor :
         {Valor{"valor", "valor_unitario",
                "Valor Unitário de Venda digitado não pertence ao produto desta Ordem de Venda."},
          Valor{"valor_unitario_fob", "valor_unitario_fob",
                "Valor FOB Unitário de Venda digitado não pertence ao produto desta Ordem de Venda."}})
      if (!F_OrdemVendaExportacaoDetalheContainerProduto->verificaValorCampoOVItem(
              Linha("codigo_produto").Value(), valor.coluna, Linha(valor.campo).Value(),
              Linha("id_ordem_venda").Value()))
        Adverte(valor.recusa);
  }
  // Only a new line takes the product's setting; an edited one keeps its own, so a later change of
  // the product does not reach lines already saved.
  if (Q_ContainerProduto.State() == dataset::DataSetState::Insert)
    if (const auto produto =
            Consulta(kCarregaProducaoDia, {{"sequencial_produto", Linha("sequencial_produto").Value()}}))
      Linha("permite_carregar_producao_dia")
          .SetValue(produto->FieldByName("permite_carregar_producao_dia").Value());
  // Within a container a sequence belongs to one company, though that company may use it on
  // several lines. If company 1 holds sequence 1, a line of company 2 with sequence 1 is refused.
  // The test comes last because the sequence may have been set just above.
  if (const auto outra =
          Consulta(kSequenciaDeOutraEmpresa, {{"id_Container", Campo("ID_CONTAINER").Value()},
                                              {"codigo_empresa", Linha("codigo_empresa").Value()},
                                              {"sequencia_embarque", Linha("sequencia_embarque").Value()}}))
    Adverte("A sequência " + Linha("sequencia_embarque").AsString() + " já foi informada para a empresa " +
            outra->FieldByName("empresa").AsString() + "\r" +
            "Informe uma seqência posterior ainda não usada!");
}

// The line is written at once (inside the save's transaction when there is
// one), and the invoice shows its new totals.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerProdutoAfterPost() {
  Q_ContainerProduto.ApplyUpdates();
  // Empties the cache after the write; otherwise the same line would still be pending at the next
  // post. The invoice is recalculated only after this, when the line is in the database.
  Q_ContainerProduto.CommitUpdates();
  editor_.RecalculaTotalInvoice();
}

// A line with criteria cannot be deleted until they are removed. CRITERIOS holds "Sim" or "Não" as
// counted at the last reading, so criteria changed since then show here only after the list is
// read again. The comparison ignores case.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerProdutoBeforeDelete() {
  if (QString::fromStdString(Linha("CRITERIOS").AsString()).toUpper() != "SIM") return;
  Adverte(std::string("Existe \"critério de expedição\" lançado para esse Item!") + "\r" +
              "Remova os critérios para poder excluir o Item.",
          ".:: advertência ::.");
}

// Runs at every opening, so the formats are in place again after each reread, and the buttons are
// then set for the lines just read.
void TF_OrdemVendaExportacaoDetalheContainer::Q_ContainerProdutoAfterOpen() {
  for (const Formato& formato : kFormatos)
    Q_ContainerProduto.FieldByName(formato.campo).DisplayFormat = formato.formato;
  HabilitaAlteraItem();
}

}  // namespace duvka::exportorder
