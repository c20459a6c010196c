/*
 * Builds the insert, update and delete texts of one table in a single pass over its columns. The
 * pass fills three lists side by side: names and parameters for the insert, assignments for the
 * update. Names and update expressions enter the SQL as plain text; only the values travel as
 * parameters.
 */
#include "exportorder/ComandosAtualizacao.h"

#include <algorithm>

namespace duvka::exportorder {

void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::span<const ColunaGravada> colunas, const std::string& marca) {
  const std::string verbo = marca.empty() ? "" : " " + marca;
  const bool chaveListada = std::any_of(colunas.begin(), colunas.end(),
                                        [&](const ColunaGravada& coluna) { return coluna.nome == chave; });
  // The key starts the insert lists unless the columns name it, so it is never written twice. Key
  // ID with columns A and B gives "ID, A, B" and ":ID, :A, :B", while the assignments hold only A
  // and B.
  std::string nomes = chaveListada ? "" : chave, valores = chaveListada ? "" : ":" + chave, atribuicoes;
  for (const ColunaGravada& coluna : colunas) {
    const std::string nome = coluna.nome;
    nomes += (nomes.empty() ? "" : ", ") + nome;
    valores += (valores.empty() ? ":" : ", :") + nome;
    if (coluna.soNaInclusao) continue;
    atribuicoes += (atribuicoes.empty() ? "" : ",\n       ") + nome + " = " +
                   (coluna.alteracao ? std::string(coluna.alteracao) : ":" + nome);
  }
  update.InsertSQL.SetText("INSERT" + verbo + " INTO " + tabela + "\n  (" + nomes + ")\nVALUES\n  (" +
                           valores + ")");
  // The row is found by the key's old value, so an update that also changes the key still reaches
  // it.
  update.ModifySQL.SetText("UPDATE" + verbo + " " + tabela + "\n   SET " + atribuicoes + "\n WHERE " + chave +
                           " = :OLD_" + chave);
  update.DeleteSQL.SetText("DELETE" + verbo + " FROM " + tabela + "\n WHERE " + chave + " = :OLD_" + chave);
}

void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::initializer_list<ColunaGravada> colunas, const std::string& marca) {
  MontaAtualizacao(update, tabela, chave, std::span<const ColunaGravada>(colunas.begin(), colunas.size()),
                   marca);
}

}  // namespace duvka::exportorder
