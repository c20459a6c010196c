#pragma once
// Lookup of a bank's rule in a table of (bank code, rule) rows.
#include <array>
#include <string_view>
#include <utility>

namespace duvka::bankslip {

template <class Regra>
using LinhaRegra = std::pair<std::string_view, Regra>;

// The rule of bank `codigo`, or a value-initialised rule when it has none.
template <class Regra, std::size_t N>
Regra RegraDoBanco(const std::array<LinhaRegra<Regra>, N>& tabela, std::string_view codigo) {
  for (const auto& [banco, regra] : tabela) {
    if (banco == codigo) return regra;
  }
  return Regra{};
}

}  // namespace duvka::bankslip
