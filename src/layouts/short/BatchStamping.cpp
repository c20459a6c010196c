/*
 * Builds and runs the SQL that reads the products of the listed orders and writes the document on
 * their batches. Both statements take the orders from DUVKA.CLAUSULA_IN in a subquery, so that
 * table must be filled before either function is called.
 */
#include "layouts/short/BatchStamping.h"

#include "data/U_DataModule_Library.h"
#include "layouts/common/DocumentType.h"
#include "layouts/common/NoProducts.h"
#include "platform/dataset/Query.h"

namespace duvka::layouts::short_template {

int ChecaProdutosComestiveis(const std::string& tag) {
  dataset::Query query(&data::DatabaseSession());
  // The tag lands between SELECT and DISTINCT, so it has to be text that SQL accepts there, such
  // as a comment. NVL makes a product without a value count as 0.
  query.SQL.Add("SELECT " + tag + " DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL ");
  query.SQL.Add("  FROM DUVKA_MAT.NOTA_SAIDA         NOTA,");
  query.SQL.Add("       DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM,");
  query.SQL.Add("       DUVKA_VEN.PRODUTO            PROD");
  query.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
  query.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
  query.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE=0)");
  query.Open();
  // Stands before the field is read, because an empty result has no row to read from.
  if (query.IsEmpty()) AbortWithoutProducts();
  return static_cast<int>(query.FieldByName("COMESTIVEL").AsInteger());
}

// Sends one PL/SQL block, so the database does the looping. If the cursor finds no batch the loop
// body does not run and nothing is updated.
void CarimbaLotes(const hostform::TF_CertificadoInspecao& Form, const std::string& tag) {
  dataset::Query query(&data::DatabaseSession());
  query.SQL.Add("BEGIN");
  query.SQL.Add(tag.empty() ? "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA" : "FOR REG IN (SELECT " + tag + " LE.ID_LOTE_ENTRADA");
  query.SQL.Add("              FROM DUVKA_FIS.EMPRESA E,");
  query.SQL.Add("                   DUVKA_VEN.PEDIDO P,");
  query.SQL.Add("                   DUVKA_VEN.ITEM_PEDIDO IP,");
  query.SQL.Add("                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,");
  query.SQL.Add("                   DUVKA_PCP.LOTE_ENTRADA LE");
  query.SQL.Add("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
  query.SQL.Add("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
  query.SQL.Add("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO");
  query.SQL.Add("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE");
  // TO_CHAR turns the company's SIF into text so that it is compared as text with the batch's
  // code.
  query.SQL.Add("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
  query.SQL.Add("               AND IP.SEQUENCIAL_PEDIDO IN (select numero from duvka.clausula_in where chave = 0))");
  query.SQL.Add(" LOOP");
  query.SQL.Add("   UPDATE DUVKA_PCP.LOTE_ENTRADA");
  query.SQL.Add("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
  query.SQL.Add("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
  // Updates by the batch's id, so a batch that the joins return twice just gets the same values
  // again.
  query.SQL.Add("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;");
  query.SQL.Add(" END LOOP;");
  query.SQL.Add("END;");
  query.ParamByName("TIPO_DOCUMENTO").SetAsString(TipoDocumento(Form));
  query.ParamByName("NUMERO_DOCUMENTO").SetAsInteger(Form.NumeroDocumento);
  query.ExecSQL();
}

}  // namespace duvka::layouts::short_template
