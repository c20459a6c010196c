/*
 * Cuts a return line into typed values by column and delivers them to a slip. The public readers
 * go through Campo, which checks that the field lies inside the line, and report bad content
 * through Invalido with line and column. LerCampos runs a table of fields over one line, choosing
 * the reader by type and letting each field's function store the value.
 */
#include "bankslip/banks/LinhaRetorno.h"

#include <charconv>

#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/Utf8.h"
#include "platform/dataset/Errors.h"

namespace duvka::bankslip {
namespace {

// An empty text doesn't count as digits, so blank numbers are refused after trimming.
bool SoDigitos(std::string_view texto) {
  return !texto.empty() && texto.find_first_not_of("0123456789") == std::string_view::npos;
}

bool ZerosOuBrancos(std::string_view texto) {
  return texto.find_first_not_of("0 ") == std::string_view::npos;
}

// Expects text already checked as digits. Its callers pass at most 4 of them, so the conversion
// can't fail or overflow.
int Numero(std::string_view digitos) {
  int valor = 0;
  std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  return valor;
}

}  // namespace

LinhaRetorno::LinhaRetorno(std::string_view linha, int numero)
    : caracteres_(DecodificarUtf8(linha)), numero_(numero) {}

std::string LinhaRetorno::Trecho(int de, int largura) const {
  const auto inicio = static_cast<std::size_t>(de - 1);
  // Column 1 is index 0. A start beyond the text would make substr throw, so it returns empty
  // here; a width that runs over the end is simply cut.
  if (inicio >= caracteres_.size()) return {};
  return CodificarUtf8(std::u32string_view(caracteres_).substr(inicio, static_cast<std::size_t>(largura)));
}

void LinhaRetorno::Invalido(int de, std::string_view motivo) const {
  throw ErroBoleto(Formatar("Arquivo retorno inválido na linha %s, coluna %s: %s",
                            {std::to_string(numero_), std::to_string(de), motivo}));
}

std::string LinhaRetorno::Campo(int de, int largura) const {
  // The field's last column is de - 1 + largura: 6 positions from 95 end at 100, so a line of 99
  // is refused.
  if (de - 1 + largura > Tamanho()) {
    Invalido(de, Formatar("a linha termina na coluna %s, antes do fim do campo de %s posições",
                          {std::to_string(Tamanho()), std::to_string(largura)}));
  }
  return Trecho(de, largura);
}

std::string LinhaRetorno::Texto(int de, int largura) const { return Campo(de, largura); }

std::string LinhaRetorno::Aparado(int de, int largura) const { return bankslip::Aparar(Campo(de, largura)); }

std::int64_t LinhaRetorno::Inteiro(int de, int largura) const {
  const std::string texto = bankslip::Aparar(Campo(de, largura));
  std::int64_t valor = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // The digit check also refuses an empty field and a minus sign, which from_chars would accept.
  // The error code catches values too large for 64 bits.
  if (!SoDigitos(texto) || erro != std::errc() || fim != texto.data() + texto.size()) {
    Invalido(de, Formatar("\"%s\" não é um número", {texto}));
  }
  return valor;
}

Moeda LinhaRetorno::Valor(int de, int largura) const {
  const std::string texto = Campo(de, largura);
  // Checks the untrimmed text, because Inteiro would let blanks around the digits pass.
  // "0000000012345" is 12345 cents, that is 123.45.
  if (!SoDigitos(texto)) Invalido(de, Formatar("\"%s\" não é um valor", {texto}));
  return Moeda::DeCentavos(Inteiro(de, largura));
}

dataset::TDateTime LinhaRetorno::Data(int de, int largura, int dia, int mes, int ano) const {
  try {
    return dataset::EncodeDate(ano, mes, dia);
  } catch (const dataset::EConvertError&) {
    // Days such as 31 February make EncodeDate throw; the error is turned into one that shows the
    // field as written. `de` and `largura` serve only that message.
    Invalido(de, Formatar("\"%s\" não é uma data", {Trecho(de, largura)}));
  }
}

dataset::TDateTime LinhaRetorno::Data6(int de) const {
  const std::string texto = Campo(de, 6);
  // Comes before the digit check, which would refuse blanks; an unset date is thus no error.
  if (ZerosOuBrancos(texto)) return 0;
  if (!SoDigitos(texto)) Invalido(de, Formatar("\"%s\" não é uma data", {texto}));
  const int ano = Numero(std::string_view(texto).substr(4, 2));
  // The year 69 becomes 2069 and 70 becomes 1970.
  return Data(de, 6, Numero(std::string_view(texto).substr(0, 2)), Numero(std::string_view(texto).substr(2, 2)),
              ano > 69 ? 1900 + ano : 2000 + ano);
}

dataset::TDateTime LinhaRetorno::Data8(int de) const {
  const std::string texto = Campo(de, 8);
  if (ZerosOuBrancos(texto)) return 0;
  if (!SoDigitos(texto)) Invalido(de, Formatar("\"%s\" não é uma data", {texto}));
  // Day and month sit as in Data6, and the four-digit year is used as it is.
  return Data(de, 8, Numero(std::string_view(texto).substr(0, 2)), Numero(std::string_view(texto).substr(2, 2)),
              Numero(std::string_view(texto).substr(4, 4)));
}

void LerCampos(std::span<const CampoRetorno> campos, const LinhaRetorno& linha, TbsTitulo& titulo) {
  for (const CampoRetorno& campo : campos) {
    // Made anew for each field, so members that the field's type doesn't fill keep their defaults
    // and nothing carries over.
    ValorLido lido;
    switch (campo.tipo) {
      case TipoLeitura::Texto:
        lido.texto = linha.Texto(campo.de, campo.largura);
        break;
      case TipoLeitura::Aparado:
        lido.texto = linha.Aparado(campo.de, campo.largura);
        break;
      case TipoLeitura::Inteiro:
        // Keeps the text beside the number, so leading zeros aren't lost.
        lido.texto = linha.Texto(campo.de, campo.largura);
        lido.inteiro = linha.Inteiro(campo.de, campo.largura);
        break;
      case TipoLeitura::InteiroOuBranco:
        lido.texto = linha.Aparado(campo.de, campo.largura);
        // A blank field skips Inteiro, which would raise the error, and leaves the number 0.
        if (!lido.texto.empty()) lido.inteiro = linha.Inteiro(campo.de, campo.largura);
        break;
      case TipoLeitura::Valor:
        lido.valor = linha.Valor(campo.de, campo.largura);
        break;
      case TipoLeitura::ValorAparado:
        // Goes through Inteiro, not Valor, to allow blanks around the digits.
        lido.valor = Moeda::DeCentavos(linha.Inteiro(campo.de, campo.largura));
        break;
      case TipoLeitura::Data6:
        lido.data = linha.Data6(campo.de);
        break;
      case TipoLeitura::Data8:
        lido.data = linha.Data8(campo.de);
        break;
    }
    // Runs for blank fields too, so an empty date is handed over as 0.
    campo.destino(titulo, lido);
  }
}

TTipoInscricao InscricaoLida(std::string_view codigo) {
  if (codigo == "01" || codigo == "1") return TTipoInscricao::tiPessoaFisica;
  if (codigo == "02" || codigo == "2") return TTipoInscricao::tiPessoaJuridica;
  return TTipoInscricao::tiOutro;
}

}  // namespace duvka::bankslip
