#include "exportorder/ComandosAtualizacao.h"

namespace duvka::exportorder {

void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::initializer_list<const char*> colunas) {
  std::string nomes = chave, valores = ":" + chave, atribuicoes;
  for (const char* coluna : colunas) {
    nomes += std::string(", ") + coluna;
    valores += std::string(", :") + coluna;
    atribuicoes += (atribuicoes.empty() ? "" : ",\n       ") + std::string(coluna) + " = :" + coluna;
  }
  update.InsertSQL.SetText("INSERT INTO " + tabela + "\n  (" + nomes + ")\nVALUES\n  (" + valores + ")");
  update.ModifySQL.SetText("UPDATE " + tabela + "\n   SET " + atribuicoes + "\n WHERE " + chave + " = :OLD_" + chave);
  update.DeleteSQL.SetText("DELETE FROM " + tabela + "\n WHERE " + chave + " = :OLD_" + chave);
}

}  // namespace duvka::exportorder
