/*
 * Fills the two certificate forms that a print export reads. For the ordinary form it opens five
 * datasets on one connection and then derives the controls, counters and totals from them, so the
 * opening has to come before the rest. The orders covered are those stored under key 0, which must
 * be in place beforehand. The loose form takes just a city from the database and carries its two
 * item rows in memory.
 */
#include "CertificateForms.h"

#include <string_view>

namespace duvka::host {
namespace {

using dataset::Query;
using sql::Value;

// Shared by the order, SIF and item queries, so that they cover the same orders. It is spliced in
// after IN and therefore brings its own parentheses. A number stored twice adds no rows, since IN
// only tests membership.
constexpr std::string_view kOrdersUnderKeyZero = "(SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 0)";

// One row per product of the orders under key 0, with the columns the layouts
// read; consignee and destination read "DIVERSOS" when the orders differ; the
// invoice is the order's issued one (a cancelled invoice is left out).
std::string ItemsStatement() {
  // The one-row view D counts the distinct customers and city/state pairs over the whole load. Two
  // orders for different customers in the same city give CLIENTES = 2 and DESTINOS = 1: each row
  // then reads DIVERSOS as consignee but keeps the real destination. The (+) on SITUACAO keeps an
  // order without a 'G' invoice in the result, with null NOTAS and the order's own date as
  // DATA_EMISSAO. One row per item holds while an order has at most one such invoice.
  return std::string(
             "SELECT P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_EMPRESA,\n"
             "       NVL(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO) DESCRICAO,\n"
             "       PR.ESPECIE_VOLUME NATUREZA_VOLUME, PR.ESPECIE_VOLUME EMBALAGEM,\n"
             "       IP.QUANTIDADE_PESO PESO, IP.QUANTIDADE QUANTIDADE,\n"
             "       IP.QUANTIDADE NUMERO_VOLUMES, IP.QUANTIDADE QTDE_ITEM_NOTA,\n"
             "       DECODE(D.CLIENTES, 1, C.RAZAO_SOCIAL, 'DIVERSOS') CONSIGNATARIO,\n"
             "       DECODE(D.DESTINOS, 1, C.CIDADE || '/' || C.UF, 'DIVERSOS') DESTINO,\n"
             "       TO_CHAR(N.NOTA_SAIDA) NOTAS, N.MARCA,\n"
             "       R.NUMERO_LACRE, R.PLACA_VEICULO, R.PLACA_VEICULO PLACAS,\n"
             "       'RODOVIARIO' MEIO_TRANSPORTE, TO_CHAR(R.DATA_SAIDA, 'HH24:MI') HORA_LACRE,\n"
             "       E.RAZAO_SOCIAL EMBARCADOR, E.RAZAO_SOCIAL REMETENTE, E.NOME_FANTASIA,\n"
             "       E.ESTABELECIMENTO_ORIGEM, E.CIDADE || '/' || E.UF PONTO_EMBARQUE, E.CIDADE,\n"
             "       TO_CHAR(E.SIF) SIF, TO_CHAR(E.SIF) SIF_EMPRESA,\n"
             "       P.OBSERVACAO_CERTIFICADO, NVL(N.DATA_EMISSAO, P.DATA_EMISSAO) DATA_EMISSAO,\n"
             "       (SELECT TO_CHAR(MIN(LE.DATA_PRODUCAO), 'DD/MM/YYYY') || ' A ' ||\n"
             "               TO_CHAR(MAX(LE.DATA_VALIDADE), 'DD/MM/YYYY')\n"
             "          FROM DUVKA_VEN.ITEM_PEDIDO_LOTE IPL, DUVKA_PCP.LOTE_ENTRADA LE\n"
             "         WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
             "           AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE) producao_validade_produto\n"
             "  FROM DUVKA_VEN.PEDIDO P, DUVKA_VEN.ITEM_PEDIDO IP, DUVKA_VEN.PRODUTO PR,\n"
             "       DUVKA_FIS.EMPRESA E, DUVKA_FIN.CLIENTE C,\n"
             "       DUVKA_VEN.ROMANEIO R, DUVKA_MAT.NOTA_SAIDA N,\n"
             "       (SELECT COUNT(DISTINCT PD.CODIGO_CLIENTE) CLIENTES,\n"
             "               COUNT(DISTINCT CL.CIDADE || '/' || CL.UF) DESTINOS\n"
             "          FROM DUVKA_VEN.PEDIDO PD, DUVKA_FIN.CLIENTE CL\n"
             "         WHERE CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
             "           AND PD.SEQUENCIAL_PEDIDO IN ") +
         std::string(kOrdersUnderKeyZero) +
         ") D\n"
         " WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
         "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
         "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
         "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
         "   AND R.SEQUENCIAL_ROMANEIO (+) = P.SEQUENCIAL_ROMANEIO\n"
         "   AND N.SEQUENCIAL_PEDIDO (+) = P.SEQUENCIAL_PEDIDO\n"
         "   AND N.SITUACAO (+) = 'G'\n"
         "   AND P.SEQUENCIAL_PEDIDO IN " +
         std::string(kOrdersUnderKeyZero) +
         "\n"
         " ORDER BY P.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO";
}

void OpenOn(Query& query, sql::Connection& connection, const std::string& statement) {
  query.SetConnection(&connection);
  query.SQL.SetText(statement);
  query.Open();
}

// The statement has to contain :CODIGO_EMPRESA, because the parameter is looked up by that name.
// The text goes in first and the value before Open, so the query runs with the company already
// set.
void OpenForCompany(Query& query, sql::Connection& connection, const std::string& statement, std::int64_t company) {
  query.SetConnection(&connection);
  query.SQL.SetText(statement);
  query.ParamByName("CODIGO_EMPRESA").SetAsInteger(company);
  query.Open();
}

// What the host's screen holds of the load before a print, where the short
// template's data blocks read it: the consignee and destination and the
// totals of quantity and weight of the items.
void FillPreviousPage(hostform::TF_CertificadoInspecao& form) {
  // Needs QueryItens open. Items of 40 and 25 pieces give a total quantity of 65; without items
  // both totals become 0.
  double quantidade = 0;
  double peso = 0;
  for (form.QueryItens.First(); !form.QueryItens.Eof(); form.QueryItens.Next()) {
    quantidade += form.QueryItens.FieldByName("QUANTIDADE").AsFloat();
    peso += form.QueryItens.FieldByName("PESO").AsFloat();
  }
  // The loop leaves the dataset past its last row. Going back gives the reads below a current row
  // and hands the form over standing on the first item.
  form.QueryItens.First();
  form.TotalQuantidadeAnterior = quantidade;
  form.TotalPesoAnterior = peso;
  // Without a row there is nothing to read, so the two names keep what the form held before.
  if (form.QueryItens.IsEmpty()) return;
  // The first row speaks for the whole load, as the item query writes the same consignee and
  // destination, or DIVERSOS, on each row.
  form.ConsignatarioAnterior = form.QueryItens.FieldByName("CONSIGNATARIO").AsString();
  form.DestinoAnterior = form.QueryItens.FieldByName("DESTINO").AsString();
}

}  // namespace

void FillCertificateForm(hostform::TF_CertificadoInspecao& form, sql::Connection& connection,
                         const PrintChoices& choices) {
  OpenForCompany(form.QueryEmpresa, connection,
                 "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL NOME_EMPRESA, CIDADE, SIF FROM DUVKA_FIS.EMPRESA "
                 "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 choices.company);
  OpenForCompany(form.QueryImprimeDados, connection,
                 "SELECT IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA FROM DUVKA_VEN.PARAMETROS "
                 "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 choices.company);
  OpenOn(form.QueryPedidos, connection,
         "SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN " +
             std::string(kOrdersUnderKeyZero) + " ORDER BY SEQUENCIAL_PEDIDO");
  // DISTINCT folds the orders of one company, or of companies with equal SIF, into a single row.
  OpenOn(form.QuerySIF, connection,
         "SELECT DISTINCT E.SIF FROM DUVKA_VEN.PEDIDO P, DUVKA_FIS.EMPRESA E "
         "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.SEQUENCIAL_PEDIDO IN " +
             std::string(kOrdersUnderKeyZero));
  OpenOn(form.QueryItens, connection, ItemsStatement());

  // The grid selects the row it is on, so the dataset is walked to mark each order as if the user
  // had picked them all.
  for (form.QueryPedidos.First(); !form.QueryPedidos.Eof(); form.QueryPedidos.Next()) form.GridPedidos.SelectCurrentRow();
  // Back to the lowest order number, whose observation is copied below: with orders 1001 and 1002
  // the memo shows the text of 1001.
  form.QueryPedidos.First();

  // The radio's position carries the document kind: 0 for a transit guide, 1 for a certificate.
  form.RadioTipoDocumento.ItemIndex = choices.transitGuide ? 0 : 1;
  form.EditSIF.SetText(form.QueryEmpresa.FieldByName("SIF").AsString());
  form.NumEditVias.Value = 1;
  form.MemoObservacao.SetText(choices.observation);
  if (!form.QueryPedidos.IsEmpty())
    form.MemoObservacaoPedido.SetText(form.QueryPedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());

  form.NumeroDocumento = choices.documentNumber;
  // Counts the orders found in the order table, not the numbers asked for, so a number with no
  // order behind it is left out.
  form.ContadorDiversos = form.QueryPedidos.RecordCount();
  FillPreviousPage(form);
  form.ConsignatarioDestinoVerificado = false;
}

void FillLooseCertificateForm(hostform::TF_CertificadoInspecaoAvulsa& form, sql::Connection& connection,
                              const PrintChoices& choices) {
  OpenForCompany(form.QueryAvulsoCidade, connection,
                 "SELECT CIDADE DESCRICAO_CIDADE FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 choices.company);
  // The definitions must be set before CreateDataSet, which builds the dataset from them.
  // AppendRecord below passes its values by position, so a column added or moved here has to be
  // matched in both records.
  form.QueryAvulsoItens.FieldDefs = {{"DESCRICAO", dataset::FieldType::String, 100},
                                     {"PESO", dataset::FieldType::Float},
                                     {"VOLUME", dataset::FieldType::Float},
                                     {"NATUREZA", dataset::FieldType::String, 20}};
  form.QueryAvulsoItens.CreateDataSet();
  form.QueryAvulsoItens.AppendRecord(
      {Value::Text("CARNE BOVINA DESOSSADA CONGELADA"), Value::Float(800), Value::Float(40), Value::Text("CAIXAS")});
  form.QueryAvulsoItens.AppendRecord(
      {Value::Text("MIUDOS BOVINOS CONGELADOS"), Value::Float(450), Value::Float(25), Value::Text("CAIXAS")});
  // Appending leaves the dataset on the second record, so it is rewound for whoever reads the
  // items next.
  form.QueryAvulsoItens.First();

  form.EditAvulsoConsignatario.SetText("SUPERMERCADOS MODELO LTDA");
  form.EditAvulsoDestino.SetText("CAMPO EXEMPLAR/SP");
  form.EditAvulsoMeioTransporte.SetText("PLACA: AAA0A01");
  form.EditAvulsoLacre.SetText("LC-000123");
  form.EditAvulsoHoraLacre.SetText("14:30");
  form.EditAvulsoVias.SetText("1");
  form.EditAvulsoNota.SetText(std::to_string(choices.documentNumber));
  form.MemoAvulsoObservacao.SetText(choices.observation);
}

}  // namespace duvka::host
