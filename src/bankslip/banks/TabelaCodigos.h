#pragma once
// Lookups in the code tables of the remittance and return files.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bankslip/Enumeracoes.h"

namespace duvka::bankslip {

// A value of the model and the code a file writes for it.
template <class Valor>
struct CodigoRemessa {
  Valor valor;
  std::string_view codigo;
};

template <class Valor>
std::optional<std::string_view> CodigoDe(std::span<const CodigoRemessa<Valor>> tabela, Valor valor) {
  for (const auto& linha : tabela) {
    if (linha.valor == valor) return linha.codigo;
  }
  return std::nullopt;
}

// The codes `de` to `ate` of a return file and the value they read as.
template <class Valor>
struct FaixaRetorno {
  int de;
  int ate;
  Valor valor;
};

template <class Valor>
Valor ValorDe(std::span<const FaixaRetorno<Valor>> tabela, std::int64_t codigo, Valor senao) {
  for (const auto& linha : tabela) {
    if (codigo >= linha.de && codigo <= linha.ate) return linha.valor;
  }
  return senao;
}

// The codes a file writes for a natural person, a company and any other kind.
struct CodigosInscricao {
  std::string_view fisica;
  std::string_view juridica;
  std::string_view outro;
};

inline std::string CodigoInscricao(TTipoInscricao tipo, const CodigosInscricao& codigos) {
  switch (tipo) {
    case TTipoInscricao::tiPessoaFisica:
      return std::string(codigos.fisica);
    case TTipoInscricao::tiPessoaJuridica:
      return std::string(codigos.juridica);
    case TTipoInscricao::tiOutro:
      break;
  }
  return std::string(codigos.outro);
}

}  // namespace duvka::bankslip
