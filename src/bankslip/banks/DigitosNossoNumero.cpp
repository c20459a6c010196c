/*
 * Computes the check digit of the nosso número, with a table leading from the bank code to its
 * rule. A rule joins fitted fields in the order the bank's sum needs and hands the text to a
 * modulo 10 or modulo 11 routine. Since position decides the weight, a changed width or order
 * changes the digit. Several rules must agree with the free-field layouts, which cover the same
 * fields.
 */
#include "bankslip/banks/DigitosNossoNumero.h"

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/banks/CamposTitulo.h"
#include "bankslip/banks/RegraPorBanco.h"

namespace duvka::bankslip {
namespace {

// Not the same as DigitoModulo11Base9, which Digito745 uses. The false asks for the finished digit
// instead of the remainder.
std::string Modulo11Base9(std::string_view texto) { return DigitoModulo11(texto, 9, false); }

// Banks 237, 329, 457 and 094: weights 2 to 7; remainder 1 gives "P".
std::string Modulo11ComP(std::string_view texto) {
  // Takes the bare remainder because 1 would give 11 - 1 = 10, two characters; that case becomes
  // "P". Remainder 0 stays 0, and 4 gives 7.
  const int r = std::stoi(DigitoModulo11(texto, 7, true));
  if (r == 1) return "P";
  return std::to_string(r == 0 ? 0 : 11 - r);
}

std::string Digito707(const TbsTitulo& t) {
  return DigitoModulo10(Ajustado(Conta(t).CodigoAgencia, 4) + Ajustado(t.Carteira, 3) + Ajustado(t.NossoNumero, 10));
}

std::string Digito341(const TbsTitulo& t) {
  // 4 + 5 + 3 + 8 positions in the same order as the first digit inside Campo341.
  return DigitoModulo10(Ajustado(Conta(t).CodigoAgencia, 4) + Ajustado(Conta(t).NumeroConta, 5) +
                        Ajustado(t.Carteira, 3) + Ajustado(t.NossoNumero, 8));
}

std::string Digito275(const TbsTitulo& t) {
  // The number comes first and takes 15 positions, against 13 in the free field.
  return DigitoModulo10(Ajustado(t.NossoNumero, 15) + Ajustado(Conta(t).CodigoAgencia, 4) +
                        Ajustado(Conta(t).NumeroConta, 7));
}

std::string Digito653(const TbsTitulo& t) { return DigitoModulo10(Ajustado(t.NossoNumero, 8)); }

std::string Digito001(const TbsTitulo& t) {
  // The same 7-character test as in Campo001 decides how many positions count.
  return Modulo11Base9(Ajustado(t.NossoNumero, Caracteres(t.Cedente.CodigoConvenio) == 7 ? 17 : 11));
}

std::string Digito004(const TbsTitulo& t) { return Modulo11Base9(Ajustado(t.NossoNumero, 7)); }

std::string Digito033(const TbsTitulo& t) {
  // Follows the split of Campo033: over 7 characters the digit covers 12 positions, otherwise 7.
  return Modulo11Base9(Ajustado(t.NossoNumero, Caracteres(t.NossoNumero) > 7 ? 12 : 7));
}

std::string Digito479(const TbsTitulo& t) { return Modulo11Base9(Ajustado(t.NossoNumero, 8)); }

std::string Digito409(const TbsTitulo& t) { return Modulo11Base9(Ajustado(t.NossoNumero, 10)); }

std::string Digito104(const TbsTitulo& t) { return Modulo11Base9(Ajustado(t.NossoNumero, 17)); }

std::string Digito347(const TbsTitulo& t) { return Modulo11Base9(Ajustado(t.Carteira, 2) + Ajustado(t.NossoNumero, 6)); }

std::string Digito748(const TbsTitulo& t) {
  // CedenteOuConta5 also feeds Campo748, so digit and field agree on whether issuer code or
  // account is used.
  return Modulo11Base9(Ajustado(Conta(t).CodigoAgencia, 4) + Ajustado(Conta(t).PostoAgencia, 2) + CedenteOuConta5(t) +
                       Ajustado(t.NossoNumero, 8));
}

std::string Digito745(const TbsTitulo& t) { return DigitoModulo11Base9(Ajustado(t.NossoNumero, 11)); }

std::string Digito399(const TbsTitulo& t) {
  // Registered slips weigh 10 fitted positions with weights up to 7. The others use the number
  // just as it stands, with no fitting, and weights up to 9.
  if (t.CobrancaRegistrada != 0) return DigitoModulo11(Ajustado(t.NossoNumero, 10), 7, false);
  return Modulo11Base9(t.NossoNumero);
}

std::string Digito422(const TbsTitulo& t) { return DigitoModulo11Variante(Ajustado(t.NossoNumero, 8), 9, false); }

std::string Digito329(const TbsTitulo& t) { return Modulo11ComP(Ajustado(t.Carteira, 2) + Ajustado(t.NossoNumero, 11)); }

std::string Digito094(const TbsTitulo& t) { return Modulo11ComP(Ajustado(t.Carteira, 2) + Ajustado(t.NossoNumero, 10)); }

std::string Digito237(const TbsTitulo& t) {
  // With "320" the correspondent's agency takes 2 positions and the number 9, so the text keeps 2
  // + 11 positions. With "422" the 11 are year, number and inner digit. "229" and "707" get the
  // plain rule, as they change only the account part of the field.
  const std::string& correspondente = Conta(t).BancoCorrespondente;
  if (correspondente == "320") {
    return Modulo11ComP(Ajustado(t.Carteira, 2) + Ajustado(Conta(t).CodigoAgenciaCorrespondente, 2) +
                        Ajustado(t.NossoNumero, 9));
  }
  if (correspondente == "422") return Modulo11ComP(Ajustado(t.Carteira, 2) + NossoNumero237Correspondente422(t));
  return Digito329(t);
}

std::string Digito453(const TbsTitulo& t) {
  const TbsContaBancaria& c = Conta(t);
  const std::string texto = Ajustado(c.CodigoAgencia, 4) + Ajustado(c.TipoContrato, 2) + Ajustado(c.NumeroContrato, 7) +
                            Ajustado(c.DigitoContrato, 1) + Ajustado(t.NossoNumero, 7);
  const int s = std::stoi(DigitoModulo10Pesos(texto));
  // Turns the sum's last digit into its complement to 10: 3 gives 7. Zero is kept apart because 10
  // - 0 would be two digits.
  return std::to_string(s == 0 ? 0 : 10 - s);
}

std::string Digito756(const TbsTitulo& t) {
  // The three pieces need 4 + 10 + 7 = 21 positions, one for each weight in
  // DigitoModulo11Pesos3197.
  return DigitoModulo11Pesos3197(Ajustado(Conta(t).CodigoAgencia, 4),
                                 Ajustado(Ajustado(t.Cedente.CodigoCedente, 9) + Ajustado(t.Cedente.DigitoCodigoCedente, 1), 10),
                                 Ajustado(t.NossoNumero, 7));
}

std::string Digito021(const TbsTitulo& t) {
  const std::string numero = Ajustado(t.NossoNumero, 8);
  // The result has two digits. The first covers the 8 positions; the second covers those and the
  // first, with weights up to 10.
  const std::string d1 = DigitoModulo11(numero, 9, false);
  return d1 + DigitoModulo11(numero + d1, 10, false);
}

// Banks with the same sum share a function, and 356 uses that of 275 although their free fields
// differ. The size must grow with a new line.
constexpr std::array<LinhaRegra<RegraDigito>, 28> kRegrasDigito{{
    {"707", &Digito707}, {"224", &Digito707}, {"246", &Digito707}, {"212", &Digito707}, {"643", &Digito707},
    {"604", &Digito707}, {"341", &Digito341}, {"275", &Digito275}, {"356", &Digito275}, {"653", &Digito653},
    {"001", &Digito001}, {"004", &Digito004}, {"033", &Digito033}, {"479", &Digito479}, {"409", &Digito409},
    {"104", &Digito104}, {"347", &Digito347}, {"748", &Digito748}, {"745", &Digito745}, {"399", &Digito399},
    {"422", &Digito422}, {"237", &Digito237}, {"329", &Digito329}, {"457", &Digito329}, {"094", &Digito094},
    {"453", &Digito453}, {"756", &Digito756}, {"021", &Digito021},
}};

}  // namespace

RegraDigito RegraDigitoDoBanco(std::string_view codigo) { return RegraDoBanco(kRegrasDigito, codigo); }

std::string DigitoModulo11Pesos3197(std::string_view agencia, std::string_view cliente, std::string_view numero) {
  const std::string texto = std::string(agencia) + std::string(cliente) + std::string(numero);
  // For "0001", "0000000001" and "0000002" the sum is 1 x 7 + 1 x 1 + 2 x 3 = 14, the remainder 3
  // and the digit 8.
  const int r = SomaPesosDaEsquerda(texto, "319731973197319731973") % 11;
  return std::to_string(r <= 1 ? 0 : 11 - r);
}

}  // namespace duvka::bankslip
