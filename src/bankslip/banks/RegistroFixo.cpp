/*
 * Turns tables of field descriptions into one fixed-width text record. MontarRegistro walks the
 * tables in order, has Formatado produce each field's text from the batch and slip in the origin,
 * and appends it only after checking its start column and length. A wrong column order or total
 * width ends as std::logic_error, a text that does not fit its field as ErroBoleto.
 */
#include "bankslip/banks/RegistroFixo.h"

#include <stdexcept>

#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/Titulo.h"
#include "platform/dataset/DateTimeText.h"

namespace duvka::bankslip {
namespace {

std::string Formatado(const CampoRegistro& campo, const OrigemRegistro& origem) {
  switch (campo.tipo) {
    case TipoCampo::Numero:
      return Ajustado(campo.texto ? campo.texto(origem) : std::string(campo.fixo), campo.largura);
    case TipoCampo::Texto:
      return AjustarTexto(campo.texto ? campo.texto(origem) : std::string(campo.fixo), campo.largura, true, ' ');
    case TipoCampo::Fixo:
      return std::string(campo.fixo);
    case TipoCampo::Valor:
      return CampoValor(campo.valor(origem), campo.largura);
    case TipoCampo::Data6:
      return CampoData(campo.data(origem), "ddmmyy");
    case TipoCampo::Data8:
      return CampoData(campo.data(origem), "ddmmyyyy");
    case TipoCampo::Hora6:
      return CampoData(campo.data(origem), "hhnnss");
    case TipoCampo::Pronto:
      return campo.texto(origem);
  }
  throw std::logic_error("tipo de campo desconhecido");
}

}  // namespace

std::string CampoValor(Moeda valor, int largura) {
  const std::string digitos = std::to_string(valor.Centavos());
  const auto tamanho = static_cast<std::size_t>(largura);
  // An amount with more digits than `largura` comes back longer instead of being cut, so that the
  // length check in MontarRegistro can catch it: 12345 cents give "00012345" in 8 columns but stay
  // "12345" in 4.
  return digitos.size() >= tamanho ? digitos : std::string(tamanho - digitos.size(), '0') + digitos;
}

std::string CampoData(dataset::TDateTime data, std::string_view formato) {
  return dataset::FormatDateTime(formato, data);
}

std::string MontarRegistro(std::initializer_list<std::span<const CampoRegistro>> partes, int largura,
                           const OrigemRegistro& origem) {
  std::string registro;
  registro.reserve(static_cast<std::size_t>(largura));
  for (const std::span<const CampoRegistro> campos : partes) {
    for (const CampoRegistro& campo : campos) {
    if (static_cast<int>(registro.size()) + 1 != campo.de) {
      throw std::logic_error("campo fora de ordem na coluna " + std::to_string(campo.de));
    }
    const std::string texto = Formatado(campo, origem);
    // The length check alone would pass a negative amount, because the sign is padded like a
    // digit: -5 cents in 6 columns give "0000-5".
    const bool negativo = campo.tipo == TipoCampo::Valor && texto.find('-') != std::string::npos;
    if (static_cast<int>(texto.size()) != campo.largura || negativo) {
      throw ErroBoleto(Formatar("O valor \"%s\" não cabe nas %s posições da coluna %s - Nosso número: %s",
                                {texto, std::to_string(campo.largura), std::to_string(campo.de),
                                 origem.titulo.NossoNumero}));
    }
    registro += texto;
    }
  }
  if (static_cast<int>(registro.size()) != largura) {
    throw std::logic_error("registro de " + std::to_string(registro.size()) + " posições");
  }
  return registro;
}

}  // namespace duvka::bankslip
