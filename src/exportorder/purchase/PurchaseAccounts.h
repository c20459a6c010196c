#pragma once
// The ledger accounts a purchase item's distribution line may go to, by the
// three cases of the line editor: a stock item's material decides (its
// group's own account, the accounts listed for its family and group, or all
// of them); in a unified chart of accounts, the active financial accounts of
// an expense or investment group with a ledger row of the company or its
// head office and no child accounts; otherwise the active financial accounts
// tied to a cost object of the employee who is the database user.
//
// Every statement binds :EMPRESA; the material case also :CODIGO_MATERIAL,
// the statements of one account :CODIGO_EMPENHO.
#include <string>

namespace duvka::exportorder {

enum class CasoConta { Material, PlanoUnificado, Funcionario };

// The material's case for an item not bought for stock; for a stock item
// the unified chart's case when the chart is unified, else the employee's.
CasoConta CasoDaConta(const std::string& tipoAplicacao, int planoContasUnificado);

// " FROM ... WHERE ..." of the accounts `caso` allows, the account as E.
// `tipoDoGrupo`: the account's group must also be of type 'D' or 'I' (always
// so outside the material case).
std::string ContasPermitidas(CasoConta caso, bool tipoDoGrupo);

// The settings of one account (:CODIGO_EMPENHO) for the company: whether it
// takes a cost centre, how many cost objects it is linked to and the one
// when there is only one, its ledger key and text, that cost object's text.
std::string ConfiguracaoConta();

// A row when :CODIGO_EMPENHO is an active financial account of an expense or
// investment group tied to a ledger row of the same group, of the company
// or its head office, without child accounts.
std::string ContaFinanceiraValida();

}  // namespace duvka::exportorder
