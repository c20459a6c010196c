/*
 * Assembles Oracle SQL text for the accounts of a purchase line; nothing is run here, so binding
 * and opening are left to the caller. The statements share fragments that start with AND and rely
 * on fixed aliases: E for the account, GE for its group and CC for the ledger row. CasoDaConta
 * picks the case, and ContasPermitidas turns it into a FROM and WHERE that the caller completes
 * with its own SELECT list.
 */
#include "exportorder/purchase/PurchaseAccounts.h"

namespace duvka::exportorder {
namespace {

// The ledger row (CC) belongs to the company or to its head office.
const char* const kEmpresaOuMatriz =
    "   AND (CC.CODIGO_EMPRESA = :EMPRESA\n"
    "        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM DUVKA_FIS.FILIAL FI\n"
    "                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n";

// Needs E and GE in the FROM list and a condition before it, which is why the texts using it open
// with WHERE 1 = 1.
const char* const kFinanceiraDeDespesaOuInvestimento =
    "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND GE.ID_GRUPO_EMPENHO = E.ID_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')\n";

// The accounts of a unified chart; `grupoDaConta` ties the ledger row's
// group to the account's.
std::string ContasUnificadas(const char* grupoDaConta) {
  // The ledger keeps the account as text, so the numeric code goes through TO_CHAR: account 4101
  // matches CONTA '4101'. POSSUI_FILHOS = 0 leaves only accounts at the bottom of the chart. The
  // text ends in a line break, so a caller can append another AND.
  return std::string(
             "  FROM DUVKA_GER.EMPENHO E, DUVKA_GER.GRUPO_EMPENHO GE, DUVKA_FIS.CONTA_CONTABIL CC\n"
             " WHERE 1 = 1\n") +
         kFinanceiraDeDespesaOuInvestimento + grupoDaConta + "   AND CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n" +
         kEmpresaOuMatriz + "   AND DUVKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n";
}

}  // namespace

// The DECODE gives a cost object only when exactly one is linked, so MAX merely fetches that
// single value: links {7} give count 1 and object 7, links {7, 9} give count 2 and NULL. The outer
// query exists so that the description can be looked up from that computed column; without an
// object it is NULL and the row stays.
std::string ConfiguracaoConta() {
  return std::string(
             "SELECT /*PRG #7575*/ T.*,\n"
             "       (SELECT O.DESCRICAO FROM DUVKA_GER.OBJETO_CUSTO O\n"
             "         WHERE O.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJ\n"
             "  FROM (SELECT E.CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
             "               (SELECT COUNT(*) FROM DUVKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
             "                 WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\n"
             "               DECODE((SELECT COUNT(*) FROM DUVKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
             "                        WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL), 1,\n"
             "                      (SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM DUVKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
             "                        WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL), NULL) CODIGO_OBJETO_CUSTO,\n"
             "               CC.CODIGO_CONTA_CONTABIL, CC.CONTA\n"
             "          FROM DUVKA_GER.EMPENHO E, DUVKA_FIS.CONTA_CONTABIL CC\n"
             "         WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
             "           AND CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n") +
         kEmpresaOuMatriz + ") T";
}

// The group tie is a plain equality, so a ledger row with no group, or with another one, yields
// nothing.
std::string ContaFinanceiraValida() {
  return "SELECT /*PRG #1754*/ E.CODIGO_EMPENHO\n" +
         ContasUnificadas("   AND CC.ID_GRUPO_EMPENHO = E.ID_GRUPO_EMPENHO\n") +
         "   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO";
}

// The type is tested first, so the chart setting counts only for "E": ("E", 1) gives
// PlanoUnificado, ("E", 0) Funcionario, and an empty type Material whatever the chart.
CasoConta CasoDaConta(const std::string& tipoAplicacao, int planoContasUnificado) {
  if (tipoAplicacao != "E") return CasoConta::Material;
  return planoContasUnificado != 0 ? CasoConta::PlanoUnificado : CasoConta::Funcionario;
}

std::string ContasPermitidas(CasoConta caso, bool tipoDoGrupo) {
  switch (caso) {
    case CasoConta::Material:
      // The two tipoDoGrupo pieces belong together: the table without its join would multiply the
      // rows, and the join without the table would not parse. A null PERMITE_TODAS_CONTAS_CONSUMO
      // counts as 0; with 1, the group's own account no longer restricts anything.
      return std::string(
                 "  FROM DUVKA_GER.EMPENHO E, DUVKA_MAT.MATERIAL M, DUVKA_MAT.GRUPO G")
                 + (tipoDoGrupo ? ", DUVKA_GER.GRUPO_EMPENHO GE\n" : "\n") +
             " WHERE E.ATIVO = 1\n" +
             (tipoDoGrupo ? "   AND GE.ID_GRUPO_EMPENHO = E.ID_GRUPO_EMPENHO AND GE.TIPO IN ('D', 'I')\n" : "") +
             "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
             "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
             "   AND ((G.CODIGO_CONTA_CONTABIL = TO_CHAR(E.CODIGO_EMPENHO) AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0)\n"
             "        OR (G.CODIGO_CONTA_CONTABIL IS NULL AND NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
             "            AND EXISTS (SELECT 1 FROM DUVKA_MAT.GRUPO_OBJETO_EMPENHO GOE\n"
             "                         WHERE GOE.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GOE.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
             "                           AND GOE.CODIGO_EMPENHO = E.CODIGO_EMPENHO))\n"
             "        OR G.PERMITE_TODAS_CONTAS_CONSUMO = 1)\n";
    case CasoConta::PlanoUnificado:
      return ContasUnificadas("   AND CC.ID_GRUPO_EMPENHO(+) = E.ID_GRUPO_EMPENHO\n");
    case CasoConta::Funcionario:
      // USER is the Oracle user of the session that runs the statement. EXISTS keeps one row per
      // account even when several cost objects lead to the employee.
      return std::string(
                 "  FROM DUVKA_GER.EMPENHO E, DUVKA_GER.GRUPO_EMPENHO GE\n"
                 " WHERE 1 = 1\n") +
             kFinanceiraDeDespesaOuInvestimento +
             "   AND EXISTS (SELECT 1 FROM DUVKA_GER.EMPENHO_CONTA EC, DUVKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF,\n"
             "                             DUVKA_RH.FUNCIONARIO FU\n"
             "                WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA\n"
             "                  AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO\n"
             "                  AND FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER)\n";
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

}  // namespace duvka::exportorder
