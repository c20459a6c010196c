/*
 * Builds the two statements as lists of lines, splicing the layout's program tag in right after
 * SELECT or UPDATE at the places whose flag is set. The values stay bind parameters, so the tag is
 * the one part that differs between layouts.
 */
#include "layouts/long/LongStatements.h"

namespace duvka::layouts {
namespace {

std::string Tagged(const ProgramTag& tag, bool here) { return here && !tag.tag.empty() ? tag.tag + " " : ""; }

}  // namespace

StatementLines EdibleQuery(const ProgramTag& tag) {
  return {"SELECT " + Tagged(tag, tag.inEdibleQuery) + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
          "  FROM DUVKA_MAT.NOTA_SAIDA NOTA ",
          "     , DUVKA_VEN.ITEM_SAIDA_PRODUTO ITEM ",
          "     , DUVKA_VEN.PRODUTO PROD",
          " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
          "   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO ",
          "   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"};
}

// An order and product without matching lots runs the loop zero times and raises no error. The SIF
// is compared as text, through TO_CHAR. The block holds no COMMIT.
StatementLines LotStampingBlock(const ProgramTag& tag) {
  return {"BEGIN",
          "FOR REG IN (SELECT " + Tagged(tag, tag.inStampSelect) + "LE.ID_LOTE_ENTRADA",
          "              FROM DUVKA_FIS.EMPRESA E,",
          "                   DUVKA_VEN.PEDIDO P,",
          "                   DUVKA_VEN.ITEM_PEDIDO IP,",
          "                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,",
          "                   DUVKA_PCP.LOTE_ENTRADA LE",
          "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
          "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
          "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
          "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
          "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
          "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
          "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)",
          " LOOP",
          "   UPDATE " + Tagged(tag, tag.inStampUpdate) + "DUVKA_PCP.LOTE_ENTRADA",
          "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
          "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
          "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
          " END LOOP;",
          "END;"};
}

}  // namespace duvka::layouts
