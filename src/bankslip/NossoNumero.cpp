/*
 * Guards the nosso número before it enters a fixed-width bar-code field: first its characters are
 * tested, then its length, and only then is it fitted to the field.
 */
#include "bankslip/NossoNumero.h"

#include "bankslip/CodigoBancoTitulo.h"
#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/Titulo.h"

namespace duvka::bankslip {

void ExigirNossoNumeroNumerico(const TbsTitulo& titulo) {
  // An empty or blank number holds no offending character and passes.
  if (Aparar(titulo.NossoNumero).find_first_not_of("0123456789") != std::string::npos) {
    throw ErroBoleto(Formatar("O nosso número \"%s\" do título de documento \"%s\" deve ter só dígitos",
                              {titulo.NossoNumero, titulo.NumeroDocumento}));
  }
}

std::string NossoNumeroNoCampo(const TbsTitulo& titulo, int posicoes) {
  ExigirNossoNumeroNumerico(titulo);
  // After the digit test each byte is one digit, so size() counts positions.
  if (Aparar(titulo.NossoNumero).size() > static_cast<std::size_t>(posicoes)) {
    throw ErroBoleto(Formatar(
        "O nosso número \"%s\" do título de documento \"%s\" não cabe nas %s posições do nosso número no código "
        "de barras do banco %s",
        {titulo.NossoNumero, titulo.NumeroDocumento, std::to_string(posicoes), CodigoBancoTitulo(titulo).mostrado}));
  }
  return Ajustado(titulo.NossoNumero, posicoes);
}

}  // namespace duvka::bankslip
