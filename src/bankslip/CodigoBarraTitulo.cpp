// Building a slip's bar code: bank, currency, general check digit, due-date
// factor, value and the bank's free field.
#include "bankslip/CodigoBancoTitulo.h"
#include "bankslip/CodigoBarras.h"
#include "bankslip/DigitosVerificadores.h"
#include "bankslip/Erros.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Titulo.h"

namespace duvka::bankslip {
namespace {

constexpr std::int64_t kMaiorValorCentavos = 9'999'999'999;

bool SoDigitos(const std::string& texto, std::size_t tamanho) {
  return texto.size() == tamanho && texto.find_first_not_of("0123456789") == std::string::npos;
}

[[noreturn]] void Recusar(const TbsTitulo& t, std::string_view motivo) {
  throw ErroBoleto(Formatar("O código de barras do título de nosso número \"%s\" e documento \"%s\" não pode ser gerado: %s",
                            {t.NossoNumero, t.NumeroDocumento, motivo}));
}

std::string CampoValor(const TbsTitulo& t) {
  const std::int64_t centavos = t.ValorDocumento.Centavos();
  if (centavos < 0 || centavos > kMaiorValorCentavos) {
    Recusar(t, "o valor deve estar entre 0,00 e 99.999.999,99");
  }
  const std::string digitos = std::to_string(centavos);
  return std::string(10 - digitos.size(), '0') + digitos;
}

// The factor's day count is checked before it is fitted to four positions,
// which would cut off the sign of a date a thousand days or more before the
// base date.
std::string CampoFator(const TbsTitulo& t) {
  if (t.DataVencimento != 0 && t.DataVencimento < kDataBaseFator) {
    Recusar(t, "o vencimento é anterior a 7 de outubro de 1997");
  }
  return Ajustado(FatorVencimento(t.DataVencimento), 4);
}

}  // namespace

TbsCobCodBar TbsTitulo::CodigoBarra() {
  const CodigoBancoTitulo codigo(*this);
  const std::string fator = CampoFator(*this);
  const std::string valor = CampoValor(*this);
  const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::GetCampoLivreCodigoBarra>(
      codigo.procura, codigo.mostrado,
      {"Os boletos para o banco %s não estão disponíveis",
       "A geração de código de barras para títulos do banco %s não está disponível"});
  const std::string campoLivre = banco.GetCampoLivreCodigoBarra(*this);
  if (!SoDigitos(campoLivre, 25)) {
    Recusar(*this, Formatar("o campo livre do banco %s deve ter 25 dígitos e tem \"%s\"", {codigo.mostrado, campoLivre}));
  }
  ChaveASBACE = codigo.procura == "021" ? campoLivre : std::string();

  const std::string semDigito = codigo.mostrado + "9" + fator + valor + campoLivre;
  const std::string digito = DigitoModulo11(semDigito, 9, false);
  TbsCobCodBar codigoBarra;
  codigoBarra.Codigo = semDigito.substr(0, 4) + (digito == "0" ? "1" : digito) + semDigito.substr(4);
  return codigoBarra;
}

}  // namespace duvka::bankslip
