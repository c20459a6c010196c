/*
 * Finds the class of the slip's bank and lets it calculate the check digit, and separately adds
 * three numbers held as text.
 */
#include "bankslip/Titulo.h"

#include "bankslip/CodigoBancoTitulo.h"
#include "bankslip/NossoNumero.h"
#include "bankslip/RegistroBancos.h"
#include "platform/dataset/FloatText.h"

namespace duvka::bankslip {

std::string TbsTitulo::CalcularDigitoNossoNumero() const {
  const CodigoBancoTitulo codigo(*this);
  const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::CalcularDigitoNossoNumero>(
      codigo.procura, codigo.mostrado,
      {"Os boletos para o banco %s não estão disponíveis",
       "O cálculo do dígito do nosso número para o banco %s não está disponível"});
  // Comes after the bank lookup, so an unsupported bank is reported first, and before the
  // calculation, which then receives digits.
  ExigirNossoNumeroNumerico(*this);
  return banco.CalcularDigitoNossoNumero(*this);
}

std::string TbsTitulo::ModuloHsbc(std::string_view valor1, std::string_view valor2, std::string_view valor3) const {
  return dataset::FloatToStr(dataset::StrToFloat(valor1) + dataset::StrToFloat(valor2) + dataset::StrToFloat(valor3));
}

}  // namespace duvka::bankslip
