/*
 * Builds the 25 positions of the bar code's free field, with one layout function for each bank or
 * group of banks, and finds the function for a bank code in a table. A layout reads the slip and
 * joins constants, fitted fields and check digits from left to right. The widths have to add up to
 * 25, so widening one piece means narrowing another. The nosso número enters through
 * NossoNumeroNoCampo; its check digit comes from the slip or is worked out on the spot.
 */
#include "bankslip/banks/CamposLivres.h"

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/NossoNumero.h"
#include "bankslip/Utf8.h"
#include "bankslip/banks/CamposTitulo.h"
#include "bankslip/banks/RegraPorBanco.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {
namespace {

std::string Agencia(const TbsTitulo& t, int n) { return Ajustado(Conta(t).CodigoAgencia, n); }

std::string Campo707(const TbsTitulo& t) {
  // 4 + 3 + 7 + 10 positions and the digit make 25. The digit is joined without fitting, so the
  // sum holds for a digit of one character.
  return Agencia(t, 4) + Ajustado(t.Carteira, 3) + Ajustado(t.Cedente.CodigoConvenio, 7) + NossoNumeroNoCampo(t, 10) +
         t.CalcularDigitoNossoNumero();
}

// Banks 237, 329 and 457: agency, wallet, the 11 positions of the number and
// the 7 of the account (or of the issuer code), then "0".
std::string Campo237(const TbsTitulo& t, const std::string& numero, const std::string& conta) {
  // 4 + 2 + 11 + 7 + 1 = 25; both callers' pieces must arrive already fitted to 11 and 7
  // positions.
  return Agencia(t, 4) + Ajustado(t.Carteira, 2) + numero + conta + "0";
}

std::string Campo329(const TbsTitulo& t) {
  return Campo237(t, NossoNumeroNoCampo(t, 11), Ajustado(Conta(t).NumeroConta, 7));
}

std::string Campo237(const TbsTitulo& t) {
  // The correspondent bank changes one piece of the layout: "229" and "707" put the issuer code
  // where the account goes, "422" replaces the number by year, 8-position number and digit. Other
  // values, an empty one included, give the layout of bank 329.
  const std::string& correspondente = Conta(t).BancoCorrespondente;
  if (correspondente == "229" || correspondente == "707") {
    return Campo237(t, NossoNumeroNoCampo(t, 11), Ajustado(t.Cedente.CodigoCedente, 7));
  }
  if (correspondente == "422") {
    return Campo237(t, NossoNumero237Correspondente422(t), Ajustado(Conta(t).NumeroConta, 7));
  }
  return Campo329(t);
}

std::string Campo094(const TbsTitulo& t) {
  return Ajustado(t.Cedente.CodigoCedente, 12) + NossoNumeroNoCampo(t, 10) + Ajustado(t.Carteira, 2) + "3";
}

std::string Campo001(const TbsTitulo& t) {
  // A 7-character agreement code selects 6 zeros + 17 + 2; other lengths give 11 + 4 + 8 + 2.
  // Digito001 makes the same test to choose between 17 and 11 positions, so the two conditions
  // must change together.
  if (Caracteres(t.Cedente.CodigoConvenio) == 7) {
    return "000000" + NossoNumeroNoCampo(t, 17) + Ajustado(t.Carteira, 2);
  }
  return NossoNumeroNoCampo(t, 11) + Agencia(t, 4) + Ajustado(t.Cedente.CodigoCedente, 8) + Ajustado(t.Carteira, 2);
}

std::string Campo004(const TbsTitulo& t) {
  // 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25.
  return Agencia(t, 4) + Ajustado(Conta(t).NumeroConta, 7) + Ajustado(Conta(t).DigitoConta, 1) +
         NossoNumeroNoCampo(t, 7) + Ajustado(t.CalcularDigitoNossoNumero(), 1) + Ajustado(t.Carteira, 2) + "000";
}

std::string Campo275(const TbsTitulo& t) {
  return Agencia(t, 4) + Ajustado(Conta(t).NumeroConta, 7) + Ajustado(Conta(t).DigitoConta, 1) +
         NossoNumeroNoCampo(t, 13);
}

std::string Campo356(const TbsTitulo& t) {
  const std::string agencia = Agencia(t, 4);
  const std::string conta = Ajustado(Conta(t).NumeroConta, 7);
  const std::string numero = NossoNumeroNoCampo(t, 13);
  // The digit covers number, agency and account in that order, although the number is written
  // last. Reordering the sum to match the field would change the digit.
  return agencia + conta + DigitoModulo10(numero + agencia + conta) + numero;
}

std::string Campo033(const TbsTitulo& t) {
  // The number fills 12 positions either way: a longer one is fitted to 12, one of up to 7
  // characters gets five zeros and 7 positions. Digito033 splits at the same length, so field and
  // digit cover the same form of the number.
  const std::string numero =
      Caracteres(t.NossoNumero) > 7 ? NossoNumeroNoCampo(t, 12) : "00000" + NossoNumeroNoCampo(t, 7);
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  return "9" + Ajustado(t.Cedente.CodigoCedente, 7) + numero + t.CalcularDigitoNossoNumero() + "0" +
         Ajustado(t.Carteira, 3);
  DUVKA_FALSE_WARNING_END
}

std::string Campo341(const TbsTitulo& t) {
  const std::string agencia = Agencia(t, 4);
  const std::string conta = Ajustado(Conta(t).NumeroConta, 5);
  const std::string carteira = Ajustado(t.Carteira, 3);
  const std::string numero = NossoNumeroNoCampo(t, 8);
  // Two digits with different reach: the first covers agency, account, wallet and number, the
  // second only agency and account. The widths are 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25.
  return carteira + numero + DigitoModulo10(agencia + conta + carteira + numero) + agencia + conta +
         DigitoModulo10(agencia + conta) + "000";
}

std::string Campo453(const TbsTitulo& t) {
  // The agency takes 3 positions here but 4 in the text of Digito453, so the digit can't be
  // recomputed from the field alone.
  const TbsContaBancaria& c = Conta(t);
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  return "0" + Agencia(t, 3) + Ajustado(c.TipoContrato, 2) + Ajustado(c.NumeroContrato, 7) +
         Ajustado(c.DigitoContrato, 1) + NossoNumeroNoCampo(t, 7) + Ajustado(t.CalcularDigitoNossoNumero(), 1) + "000";
  DUVKA_FALSE_WARNING_END
}

std::string Campo422(const TbsTitulo& t) {
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  return "7" + Agencia(t, 5) + Ajustado(Conta(t).NumeroConta, 8) + Ajustado(t.Cedente.DigitoCodigoCedente, 1) +
         NossoNumeroNoCampo(t, 8) + Ajustado(t.CalcularDigitoNossoNumero(), 1) + "2";
  DUVKA_FALSE_WARNING_END
}

std::string Conta399(const TbsContaBancaria& c) {
  // Yields the 7 positions of account and digit. Without correspondent "637" they split 5 + 2;
  // with it a one-character digit leaves 6 for the account and a two-character digit leaves 5.
  if (c.BancoCorrespondente != "637") return Ajustado(c.NumeroConta, 5) + Ajustado(c.DigitoConta, 2);
  return Ajustado(c.NumeroConta, Caracteres(c.DigitoConta) == 1 ? 6 : 5) + c.DigitoConta;
}

std::string Campo399(const TbsTitulo& t) {
  // Registered slips use 10 + 1 + 4 + 7 + 3 positions. The others use 7 + 13 + 4 + 1 and need
  // DataJuliana filled in beforehand.
  if (t.CobrancaRegistrada != 0) {
    const std::string numero = NossoNumeroNoCampo(t, 10);
    return numero + DigitoModulo11(numero, 7, false) + Agencia(t, 4) + Conta399(Conta(t)) + "001";
  }
  // The field leaves out the number's last three digits.
  return Ajustado(t.Cedente.CodigoCedente, 7) + NossoNumeroNoCampo(t, 16).substr(0, 13) + Ajustado(t.DataJuliana, 4) +
         "2";
}

std::string Campo479(const TbsTitulo& t) {
  // 9 + 14 + 1 + 1 = 25; the number takes 14 positions here, while Digito479 computes its digit
  // over 8.
  return Ajustado(t.Cedente.CodigoCedente, 9) + NossoNumeroNoCampo(t, 14) + t.CalcularDigitoNossoNumero() + "8";
}

std::string Campo409(const TbsTitulo& t) {
  // The due date goes in as year, month and day of two positions each, so 5 March 2024 gives
  // "240305".
  const dataset::DateTimeParts vencimento = dataset::DecodeDateTime(t.DataVencimento);
  const std::string numero = NossoNumeroNoCampo(t, 10);
  // This digit closes the number and is also part of the text of the second one, which has a "1"
  // in front that the field itself doesn't show at that place.
  const std::string d1 = DigitoModulo11(numero, 9, false);
  return "04" + Ajustado(std::to_string(vencimento.Year % 100), 2) + Ajustado(std::to_string(vencimento.Month), 2) +
         Ajustado(std::to_string(vencimento.Day), 2) + Agencia(t, 4) + Ajustado(Conta(t).DigitoAgencia, 1) + numero +
         d1 + DigitoModulo11("1" + numero + d1, 9, false);
}

std::string Campo347(const TbsTitulo& t) {
  const std::string agencia = Agencia(t, 4);
  const std::string cedente = Ajustado(t.Cedente.CodigoCedente, 7);
  const std::string numero = NossoNumeroNoCampo(t, 13);
  // As for bank 356, the digit is taken with the number first, with the issuer code in the
  // account's place.
  return agencia + cedente + DigitoModulo10(numero + agencia + cedente) + numero;
}

std::string Campo653(const TbsTitulo& t) {
  return "30000" + NossoNumeroNoCampo(t, 8) + Ajustado(t.Cedente.CodigoEmpresaBanco, 8) + "0000";
}

std::string Campo745(const TbsTitulo& t) {
  // Kept in a variable because the closing digit covers just these 11 positions, not the whole
  // field.
  const std::string numero = NossoNumeroNoCampo(t, 11);
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  return "3" + Ajustado(t.Carteira, 3) + Ajustado(t.Cedente.CodigoConvenio, 9) + numero + DigitoModulo11Base9(numero);
  DUVKA_FALSE_WARNING_END
}

std::string Campo748(const TbsTitulo& t) {
  // The first part has 1 + 1 + 8 + 1 + 4 + 2 + 5 + 2 = 24 positions, and the last digit is
  // computed over all of them, so it must come after the rest. Only the value 1 of
  // CobrancaRegistrada gives "1"; other values give "3".
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  const std::string campo = (t.CobrancaRegistrada == 1 ? "1" : "3") + Ajustado(t.Carteira, 1) +
                            NossoNumeroNoCampo(t, 8) + t.CalcularDigitoNossoNumero() + Agencia(t, 4) +
                            Ajustado(Conta(t).PostoAgencia, 2) + CedenteOuConta5(t) + "10";
  DUVKA_FALSE_WARNING_END
  return campo + DigitoModulo11(campo, 9, false);
}

// The instalment takes the last three positions right-aligned, as every other
// number of the field.
std::string Campo756(const TbsTitulo& t) {
  // Leading zeros are removed before the issuer code is fitted to 6, so that "00123456" goes in as
  // "123456". The wallet appears twice, in 1 position and in 2.
  return Ajustado(t.Carteira, 1) + Agencia(t, 4) + Ajustado(t.Carteira, 2) +
         Ajustado(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) + Ajustado(t.Cedente.DigitoCodigoCedente, 1) +
         NossoNumeroNoCampo(t, 7) + Ajustado(t.CalcularDigitoNossoNumero(), 1) + Ajustado(t.Parcela, 3);
}

std::string Campo104(const TbsTitulo& t) {
  // Both forms give 7 positions: the code alone, or 6 of the code and its digit.
  const std::string cedente = t.Cedente.Cedente7posicoes
                                  ? Ajustado(t.Cedente.CodigoCedente, 7)
                                  : Ajustado(t.Cedente.CodigoCedente, 6) + Ajustado(t.Cedente.DigitoCodigoCedente, 1);
  const std::string n = NossoNumeroNoCampo(t, 17);
  // Spreads the 17 positions of the number: the first two move behind the first and second groups
  // of three. For example 14 123 456 789012345 becomes 123 1 456 4 789012345. With the issuer's 7
  // that is 24, and the digit over them is the 25th.
  const std::string campo = cedente + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
  return campo + DigitoModulo11(campo, 9, false);
}

std::string Campo021(const TbsTitulo& t) {
  // 8 + 11 + 1 + 3 = 23 positions. Account and digit are joined first and cut to their first 11
  // characters, so an overlong account loses its end, not its start.
  const std::string chave = NossoNumeroNoCampo(t, 8) +
                            Ajustado(PrimeirosCaracteres(Conta(t).NumeroConta + Conta(t).DigitoConta, 11), 11) + "4" +
                            "021";
  return chave + DigitosChaveAsbace(chave);
}

// The size is fixed at 28: a new bank needs both a line and a larger size. For "237" the pointer
// type selects the Campo237 that takes only the slip.
constexpr std::array<LinhaRegra<RegraCampoLivre>, 28> kRegrasCampoLivre{{
    {"707", &Campo707}, {"224", &Campo707}, {"246", &Campo707}, {"212", &Campo707}, {"643", &Campo707},
    {"604", &Campo707}, {"237", &Campo237}, {"329", &Campo329}, {"457", &Campo329}, {"094", &Campo094},
    {"001", &Campo001}, {"004", &Campo004}, {"275", &Campo275}, {"356", &Campo356}, {"033", &Campo033},
    {"341", &Campo341}, {"453", &Campo453}, {"422", &Campo422}, {"399", &Campo399}, {"479", &Campo479},
    {"409", &Campo409}, {"347", &Campo347}, {"653", &Campo653}, {"745", &Campo745}, {"748", &Campo748},
    {"756", &Campo756}, {"104", &Campo104}, {"021", &Campo021},
}};

}  // namespace

RegraCampoLivre RegraCampoLivreDoBanco(std::string_view codigo) { return RegraDoBanco(kRegrasCampoLivre, codigo); }

// Starts with the modulo 10 digit of the key and derives the second from the modulo 11 remainder
// over key and first digit together.
std::string DigitosChaveAsbace(std::string_view chave) {
  int d1 = std::stoi(DigitoModulo10(chave));
  // Captures d1 by reference, so each call sees its current value. The last argument asks for the
  // remainder, not the finished digit.
  const auto resto = [&] { return std::stoi(DigitoModulo11(std::string(chave) + std::to_string(d1), 7, true)); };
  int r = resto();
  // Remainder 1 would make the second digit 11 - 1 = 10, which doesn't fit one position. The first
  // digit is then raised by one, 9 going to 0, and the remainder is taken again.
  while (r == 1) {
    d1 = (d1 + 1) % 10;
    r = resto();
  }
  // Remainder 0 gives "0" and 4 gives 11 - 4 = 7.
  return std::to_string(d1) + std::to_string(r == 0 ? 0 : 11 - r);
}

}  // namespace duvka::bankslip
