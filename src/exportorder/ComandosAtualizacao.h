#pragma once
// The update statements of a cached-update query that writes one table by
// its key: insert of the key and the columns, update of the columns and
// delete, both by the key's old value. The insert writes the key first
// unless the columns list it; the update then writes it too.
//
//   MontaAtualizacao(upd_ContraMarca, "DUVKA_VEN.ORDEM_VENDA_CONTRA_MARCA", "ID_ORDEM_VENDA_CONTRA_MARCA",
//                    {"ID_ORDEM_VENDA", "CONTRA_MARCA"});
#include <initializer_list>
#include <span>
#include <string>

#include "platform/dataset/UpdateSQL.h"

namespace duvka::exportorder {

// A column the statements write, from the parameter of its name. `alteracao`,
// when given, is the column's own expression in the update (a default, such
// as NVL(:SEQUENCIA_EMBARQUE, 1)); a column `soNaInclusao` is written by the
// insert alone.
struct ColunaGravada {
  constexpr ColunaGravada(const char* nome, const char* alteracao = nullptr, bool soNaInclusao = false)
      : nome(nome), alteracao(alteracao), soNaInclusao(soNaInclusao) {}
  const char* nome;
  const char* alteracao;
  bool soNaInclusao;
};

// `marca`, when given, follows each statement's verb: "/*PROG# 7313*/".
void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::span<const ColunaGravada> colunas, const std::string& marca = "");
void MontaAtualizacao(dataset::UpdateSQL& update, const std::string& tabela, const std::string& chave,
                      std::initializer_list<ColunaGravada> colunas, const std::string& marca = "");

}  // namespace duvka::exportorder
