#include "bankslip/Titulo.h"

#include "bankslip/CodigoBancoTitulo.h"
#include "bankslip/RegistroBancos.h"

namespace duvka::bankslip {

std::string TbsTitulo::CalcularDigitoNossoNumero() const {
  const CodigoBancoTitulo codigo(*this);
  const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::CalcularDigitoNossoNumero>(
      codigo.procura, codigo.mostrado,
      {"Os boletos para o banco %s não estão disponíveis",
       "O cálculo do dígito do nosso número para o banco %s não está disponível"});
  return banco.CalcularDigitoNossoNumero(*this);
}

}  // namespace duvka::bankslip
