/*
 * Turns decimal text into the scaled integer of Moeda and rounds that integer to cents, refusing
 * malformed text with ErroBoleto.
 */
#include "bankslip/Moeda.h"

#include <charconv>

#include "bankslip/Erros.h"

namespace duvka::bankslip {
namespace {

[[noreturn]] void Invalido(std::string_view texto) {
  throw ErroBoleto(Formatar("\"%s\" não é um valor monetário válido", {texto}));
}

std::int64_t Inteiro(std::string_view digitos, std::string_view texto) {
  // from_chars would accept a "-" of its own, as in "1.-5", so only digits may reach it.
  if (digitos.find_first_not_of("0123456789") != std::string_view::npos) Invalido(texto);
  std::int64_t valor = 0;
  const auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  if (erro != std::errc() || fim != digitos.data() + digitos.size()) Invalido(texto);
  return valor;
}

}  // namespace

Moeda Moeda::DeTexto(std::string_view texto) {
  std::string_view resto = texto;
  const bool negativo = !resto.empty() && resto.front() == '-';
  if (negativo) resto.remove_prefix(1);
  const std::size_t ponto = resto.find('.');
  const std::string_view inteiros = resto.substr(0, ponto);
  std::string decimais(ponto == std::string_view::npos ? "" : resto.substr(ponto + 1));
  if (inteiros.empty() || decimais.size() > 4 || (ponto != std::string_view::npos && decimais.empty())) {
    Invalido(texto);
  }
  // Padding on the right gives the decimals their place value: "5" becomes "5000", so "2.5" is
  // stored as 25000.
  decimais.resize(4, '0');
  const std::int64_t interno = Inteiro(inteiros, texto) * kEscala + Inteiro(decimais, texto);
  return Moeda(negativo ? -interno : interno);
}

std::int64_t Moeda::Centavos() const {
  // Integer division truncates toward zero, so the half carries the sign: -150 becomes -200 / 100
  // = -2 cents.
  const std::int64_t meio = interno_ < 0 ? -50 : 50;
  return (interno_ + meio) / 100;
}

}  // namespace duvka::bankslip
