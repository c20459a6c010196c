/*
 * Fills message templates in one pass, so a "%s" inside an inserted value is not expanded again; a
 * "%s" without a value stays as text.
 */
#include "bankslip/Erros.h"

namespace duvka::bankslip {

std::string Formatar(std::string_view modelo, std::initializer_list<std::string_view> valores) {
  std::string resultado;
  auto valor = valores.begin();
  for (std::size_t i = 0; i < modelo.size(); ++i) {
    if (modelo.substr(i, 2) == "%s" && valor != valores.end()) {
      resultado += *valor++;
      ++i;
    } else {
      resultado += modelo[i];
    }
  }
  return resultado;
}

}  // namespace duvka::bankslip
