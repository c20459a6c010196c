/*
 * Pins the rules in which banks differ: the check digit of the nosso número, the 25-character free
 * field of the bar code and the texts printed on the slip. Each test fills a slip, then compares
 * the result with a fixed string or with one rebuilt from the shared digit routines. The bank code
 * set on the slip selects the class, so it must be in place before anything is calculated. Some
 * rules also read the workstation clock, which the base fixture fixes at 2024.
 */
#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "bankslip/DigitosVerificadores.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/banks/CamposLivres.h"
#include "bankslip/banks/DigitosNossoNumero.h"
#include "platform/FalseWarnings.h"

namespace duvka::bankslip {
namespace {

class RegrasBancos : public SlipTest {
 protected:
  TbsTitulo t;
  // A reference into t, so it must stay declared after t; changes made through it are changes to
  // the slip.
  TbsContaBancaria& conta = t.Cedente.ContaBancaria;

  // Looks up the class by the code the slip has at the time of the call, and works on t alone. The
  // bank must have a class, since the result is dereferenced unchecked.
  std::string CampoLivre() {
    const ClasseBanco& banco = *ProcurarClasseBanco(NomeClasseBanco(conta.Banco.Codigo()));
    return banco.GetCampoLivreCodigoBarra(t);
  }

  // The five texts, starting from the caller's defaults "a" to "e".
  TextosBoleto Textos() {
    // The letters act as markers: a text still equal to its letter afterwards was left alone by
    // the bank, which differs from being emptied.
    TextosBoleto textos{"a", "b", "c", "d", "e"};
    FormatarTextosBoleto(t, textos);
    return textos;
  }
};

// Wallet and number padded to 11 digits are weighted 2 to 7 from the right. For "2" the sum is 2×2
// + 9×7 = 67, remainder 1, shown as P; for "1" it is 65, remainder 10, and 11 - 10 gives 1.
TEST_F(RegrasBancos, Bank237TurnsRemainderOneIntoP) {
  Preparar(t, "237");
  t.Carteira = "09";
  t.NossoNumero = "2";
  EXPECT_EQ(t.CalcularDigitoNossoNumero(), "P");
  t.NossoNumero = "1";
  EXPECT_EQ(t.CalcularDigitoNossoNumero(), "1");
}

TEST_F(RegrasBancos, Bank237WithCorrespondent422FollowsTheWorkstationYear) {
  Preparar(t, "237");
  conta.BancoCorrespondente = "422";
  conta.CodigoAgencia = "1234";
  conta.NumeroConta = "7654321";
  t.Carteira = "09";
  t.NossoNumero = "12345678";
  // This extra digit, worked out from the eight digits alone, becomes part of the number over
  // which the final digit is calculated.
  const std::string variante = DigitoModulo11Variante("12345678", 9, false);
  const auto esperado = [&](const char* ano) {
    // With true as last argument the routine answers the remainder, not the digit. The next line
    // converts it: 0 stays 0, 1 becomes P and 7 becomes 4.
    const int r = std::stoi(DigitoModulo11(std::string("09") + ano + "12345678" + variante, 7, true));
    return r == 1 ? std::string("P") : std::to_string(r == 0 ? 0 : 11 - r);
  };
  FixarRelogio(2024);
  EXPECT_EQ(t.CalcularDigitoNossoNumero(), esperado("24"));
  // Agency 1234, wallet 09, year 24, the eight digits with their extra digit, account 7654321 and
  // a closing 0 make 25 characters.
  EXPECT_EQ(CampoLivre(), "123409" "24" "12345678" + variante + "7654321" "0");
  // Only the clock changes, so the new digit and the 31 at positions 6 and 7 can come from nowhere
  // but the year.
  FixarRelogio(2031);
  EXPECT_EQ(t.CalcularDigitoNossoNumero(), esperado("31"));
  EXPECT_EQ(CampoLivre().substr(6, 2), "31");
}

TEST_F(RegrasBancos, CheckDigitsOfTheWorkedExamples) {
  // preencher runs after Preparar and sets what the rule needs. digito is a std::string because
  // some rows calculate it when the table is built.
  struct Caso {
    const char* banco;
    std::function<void(TbsTitulo&)> preencher;
    std::string digito;
  };
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  const Caso casos[] = {
      {"422", [](TbsTitulo& t) { t.NossoNumero = "0"; }, "1"},
      {"422", [](TbsTitulo& t) { t.NossoNumero = "6"; }, "0"},
      {"021", [](TbsTitulo& t) { t.NossoNumero = "12345678"; }, "90"},
      {"756",
       [](TbsTitulo& t) {
         t.Cedente.ContaBancaria.CodigoAgencia = "3069";
         t.Cedente.CodigoCedente = "1234567";
         t.Cedente.DigitoCodigoCedente = "8";
         t.NossoNumero = "1";
       },
       "5"},
      {"001",
       [](TbsTitulo& t) {
         // With a seven-digit convênio the digit covers the whole number padded to 17 positions,
         // hence the added leading zero.
         t.Cedente.CodigoConvenio = "1234567";
         t.NossoNumero = "1234567000000001";
       },
       DigitoModulo11("01234567000000001", 9, false)},
      {"001",
       [](TbsTitulo& t) {
         // The same number under a six-digit convênio is cut to its last 11 digits, "67000000001",
         // before the digit is calculated.
         t.Cedente.CodigoConvenio = "123456";
         t.NossoNumero = "1234567000000001";
       },
       DigitoModulo11("67000000001", 9, false)},
      {"033", [](TbsTitulo& t) { t.NossoNumero = "12345678"; }, DigitoModulo11("000012345678", 9, false)},
      {"033", [](TbsTitulo& t) { t.NossoNumero = "1234567"; }, DigitoModulo11("1234567", 9, false)},
      {"399", [](TbsTitulo& t) { t.NossoNumero = "123456789012"; }, DigitoModulo11("3456789012", 7, false)},
      {"399",
       [](TbsTitulo& t) {
         // Unregistered, all 12 digits count and the limit is 9; the registered row above keeps
         // only the last 10 digits, with limit 7.
         t.CobrancaRegistrada = 0;
         t.NossoNumero = "123456789012";
       },
       DigitoModulo11("123456789012", 9, false)},
      {"341",
       [](TbsTitulo& t) {
         // Modulo 10 over agency, account, wallet and number: the weighted digits add up to 80, so
         // the digit is 0.
         t.Carteira = "109";
         t.NossoNumero = "12345678";
         t.Cedente.ContaBancaria.CodigoAgencia = "0057";
         t.Cedente.ContaBancaria.NumeroConta = "12345";
       },
       "0"},
  };
  DUVKA_FALSE_WARNING_END
  for (const Caso& c : casos) {
    // A new slip for each row keeps a convênio or an unregistered flag from leaking into the next
    // one.
    TbsTitulo slip;
    Preparar(slip, c.banco);
    c.preencher(slip);
    EXPECT_EQ(slip.CalcularDigitoNossoNumero(), c.digito) << c.banco << " " << slip.NossoNumero;
  }
}

TEST_F(RegrasBancos, Bank453IgnoresTheFirstAgencyDigit) {
  Preparar(t, "453");
  conta.TipoContrato = "12";
  conta.NumeroContrato = "3456789";
  conta.DigitoContrato = "0";
  t.NossoNumero = "7654321";
  conta.CodigoAgencia = "1234";
  const std::string digito = t.CalcularDigitoNossoNumero();
  conta.CodigoAgencia = "9234";
  EXPECT_EQ(t.CalcularDigitoNossoNumero(), digito);
  // The string is agency 1234, contract type 12, contract 3456789, its digit 0 and the nosso
  // número. The routine answers a remainder, so a remainder of 0 stays 0 instead of becoming 10.
  const int s = std::stoi(DigitoModulo10Pesos("123412345678907654321"));
  EXPECT_EQ(digito, std::to_string(s == 0 ? 0 : 10 - s));
}

TEST_F(RegrasBancos, FreeFieldsOfTheWorkedExamples) {
  Preparar(t, "341");
  t.Carteira = "109";
  t.NossoNumero = "12345678";
  conta.CodigoAgencia = "0057";
  conta.NumeroConta = "12345";
  // Reads as wallet 109, number 12345678 with its digit 0, agency 0057, account 12345 with its
  // digit 7, then 000.
  EXPECT_EQ(CampoLivre(), "1091234567800057123457000");

  TbsTitulo caixa;
  Preparar(caixa, "104");
  caixa.Cedente.CodigoCedente = "123456";
  caixa.Cedente.DigitoCodigoCedente = "7";
  caixa.NossoNumero = "14000000000000123";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco104")->GetCampoLivreCodigoBarra(caixa), "1234567000100040000001231");
  // The number is split into 14, 345, 678 and 901234567, and the two leading digits move behind
  // the three-digit blocks: 345, 1, 678, 4, 901234567.
  caixa.NossoNumero = "14345678901234567";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco104")->GetCampoLivreCodigoBarra(caixa).substr(7, 17), "34516784901234567");
  // With this flag the cedente code itself fills all seven positions; otherwise six digits are
  // followed by the code's check digit.
  caixa.Cedente.Cedente7posicoes = true;
  caixa.Cedente.CodigoCedente = "7654321";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco104")->GetCampoLivreCodigoBarra(caixa).substr(0, 7), "7654321");

  TbsTitulo bradesco;
  Preparar(bradesco, "237");
  bradesco.Cedente.ContaBancaria.CodigoAgencia = "1234";
  bradesco.Carteira = "09";
  bradesco.NossoNumero = "2";
  bradesco.Cedente.ContaBancaria.NumeroConta = "7654321";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco237")->GetCampoLivreCodigoBarra(bradesco), "1234090000000000276543210");
  // With correspondent 707 the cedente code, padded to "0000055", takes the seven positions that
  // held the account number.
  bradesco.Cedente.ContaBancaria.BancoCorrespondente = "707";
  bradesco.Cedente.CodigoCedente = "55";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco237")->GetCampoLivreCodigoBarra(bradesco), "1234090000000000200000550");
}

TEST_F(RegrasBancos, FreeFieldEdgeCases) {
  Preparar(t, "399");
  t.CobrancaRegistrada = 0;
  t.Cedente.CodigoCedente = "1234567";
  t.DataJuliana = "1234";
  // The last three digits of the number are left out of the field, so "123" leaves only zeros and
  // "98765432" leaves 98765, padded to 13.
  t.NossoNumero = "123";
  EXPECT_EQ(CampoLivre(), "1234567" "0000000000000" "1234" "2");
  t.NossoNumero = "98765432";
  EXPECT_EQ(CampoLivre(), "1234567" "0000000098765" "1234" "2");

  TbsTitulo sicredi;
  Preparar(sicredi, "748");
  sicredi.Cedente.ContaBancaria.NumeroConta = "54321";
  sicredi.NossoNumero = "1";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco748")->GetCampoLivreCodigoBarra(sicredi).substr(17, 5), "54321");
  // The account number fills these five positions only while the cedente code is empty.
  sicredi.Cedente.CodigoCedente = "777";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco748")->GetCampoLivreCodigoBarra(sicredi).substr(17, 5), "00777");

  TbsTitulo brasil;
  Preparar(brasil, "001");
  brasil.Cedente.CodigoConvenio = "7654321";
  brasil.NossoNumero = "76543210000000001";
  brasil.Carteira = "18";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco001")->GetCampoLivreCodigoBarra(brasil), "000000" "76543210000000001" "18");

  TbsTitulo boston;
  Preparar(boston, "479");
  boston.NossoNumero = "12345678901234";
  // The digit at position 23 covers only the last eight of the fourteen digits.
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco479")->GetCampoLivreCodigoBarra(boston).substr(23, 1),
            DigitoModulo11("78901234", 9, false));

  TbsTitulo sicoob;
  Preparar(sicoob, "756");
  sicoob.Parcela = "1";
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco756")->GetCampoLivreCodigoBarra(sicoob).substr(22), "001");
}

// For the first key modulo 10 gives 5, and the modulo 11 sum with it is 155, remainder 1, which
// yields no digit. Raising 5 to 6 adds 2, so 157 leaves 3 and the second digit is 11 - 3 = 8. The
// second key gives 3 and then remainder 10, so nothing is raised.
TEST(DigitosChaveAsbace, RaisesTheFirstDigitWhileTheRemainderIsOne) {
  EXPECT_EQ(DigitosChaveAsbace("00000003000001234564021"), "68");
  EXPECT_EQ(DigitosChaveAsbace("12345678123456789014021"), "31");
}

TEST_F(RegrasBancos, Bank237StandardRuleShowsFirstFourAndLastSevenCharacters) {
  Preparar(t, "237");
  conta.NossoNumeroRegraPadrao = 1;
  t.Carteira = "9";
  t.NossoNumero = "12345678901";
  EXPECT_EQ(Textos().NossoNumero, "009/1234/5678901-" + t.CalcularDigitoNossoNumero());
  // The number is not padded first: with nine characters the first four and the last seven
  // overlap, so 3 and 4 appear in both parts.
  t.NossoNumero = "123456789";
  const TextosBoleto textos = Textos();
  EXPECT_EQ(textos.NossoNumero, "009/1234/3456789-" + t.CalcularDigitoNossoNumero());
  EXPECT_EQ(textos.Carteira, "009");
  EXPECT_EQ(textos.UsoBanco, "e");
}

TEST_F(RegrasBancos, DisplayTextsOfTheWorkedExamples) {
  Preparar(t, "237");
  conta.BancoCorrespondente = "422";
  t.NossoNumero = "1";
  // CIP130 is used only while the account has no UsoBanco of its own; a value set there replaces
  // it, trimmed of blanks.
  EXPECT_EQ(Textos().UsoBanco, "CIP130");
  conta.UsoBanco = " 55 ";
  EXPECT_EQ(Textos().UsoBanco, "55");

  TbsTitulo sicredi;
  Preparar(sicredi, "748");
  sicredi.NossoNumero = "24123456";
  TextosBoleto textos{"a", "b", "c", "d", "e"};
  FormatarTextosBoleto(sicredi, textos);
  EXPECT_EQ(textos.UsoBanco, "e");
  EXPECT_EQ(textos.NossoNumero, "24/123456-" + sicredi.CalcularDigitoNossoNumero());
  sicredi.Cedente.ContaBancaria.UsoBanco = "12";
  FormatarTextosBoleto(sicredi, textos);
  EXPECT_EQ(textos.UsoBanco, "0000012");
}

TEST_F(RegrasBancos, Bank399UnregisteredOnlyEmptiesTheSpecies) {
  Preparar(t, "399");
  t.CobrancaRegistrada = 0;
  const TextosBoleto textos = Textos();
  EXPECT_EQ(textos.AgenciaCodigoCedente, "a");
  EXPECT_EQ(textos.NossoNumero, "b");
  EXPECT_EQ(textos.Carteira, "c");
  EXPECT_EQ(textos.EspecieDocumento, "");
  EXPECT_EQ(textos.UsoBanco, "e");
}

TEST_F(RegrasBancos, SpeciesBy347745And104) {
  // Banks treat a species they have no code for differently: 745 keeps the caller's text, 347, 104
  // and 275 empty it, and 001 answers DM.
  const std::tuple<const char*, TEspecieDocumento, const char*> casos[] = {
      {"745", TEspecieDocumento::edRecibo, "d"},
      {"745", TEspecieDocumento::edDuplicataMercantialIndicacao, "DMI"},
      {"347", TEspecieDocumento::edRecibo, "05"},
      {"347", TEspecieDocumento::edCheque, ""},
      {"347", TEspecieDocumento::edWarrant, ""},
      {"104", TEspecieDocumento::edFatura, "FAT"},
      {"104", TEspecieDocumento::edAluguel, ""},
      {"001", TEspecieDocumento::edAluguel, "DM"},
      {"275", TEspecieDocumento::edRecibo, ""},
  };
  for (const auto& [banco, especie, texto] : casos) {
    TbsTitulo slip;
    Preparar(slip, banco);
    slip.EspecieDocumento = especie;
    TextosBoleto textos{"a", "b", "c", "d", "e"};
    FormatarTextosBoleto(slip, textos);
    EXPECT_EQ(textos.EspecieDocumento, texto) << banco << " " << static_cast<int>(especie);
  }
}

TEST_F(RegrasBancos, NumberAndWalletFormsOf479And409) {
  Preparar(t, "479");
  t.NossoNumero = "123";
  t.Carteira = "7";
  TextosBoleto textos = Textos();
  // Bank 479 pads with blanks, not zeros: 11 blanks and "123" fill its 14 positions.
  EXPECT_EQ(textos.NossoNumero, "           123-" + t.CalcularDigitoNossoNumero());
  EXPECT_EQ(textos.Carteira, "7  ");

  TbsTitulo unibanco;
  Preparar(unibanco, "409");
  unibanco.NossoNumero = "55";
  const std::string numero = "0000000055" + unibanco.CalcularDigitoNossoNumero();
  textos = {"a", "b", "c", "d", "e"};
  FormatarTextosBoleto(unibanco, textos);
  // The last digit is calculated over the leading 1, the ten digits and their own check digit, so
  // the inner digit must be known first.
  EXPECT_EQ(textos.NossoNumero, "1/" + numero + "/" + DigitoModulo11("1" + numero, 9, false));
}

TEST_F(RegrasBancos, OnlyBanks001And756LookAtImprimirDigitoBoleto) {
  // The second value is the number padded to the width of each bank. Bank 001 uses 11 positions
  // here because Preparar sets no convênio.
  const std::pair<const char*, const char*> casos[] = {
      {"001", "00000000123"}, {"756", "0000123"}, {"356", "0000123"}, {"347", "0000000000123"}, {"653", "00000123"},
  };
  for (const auto& [banco, semDigito] : casos) {
    for (const int imprimir : {0, 1}) {
      TbsTitulo slip;
      Preparar(slip, banco);
      slip.NossoNumero = "123";
      slip.Cedente.ContaBancaria.ImprimirDigitoBoleto = imprimir;
      TextosBoleto textos;
      FormatarTextosBoleto(slip, textos);
      const bool comDigito = imprimir == 1 && (std::string(banco) == "001" || std::string(banco) == "756");
      EXPECT_EQ(textos.NossoNumero,
                comDigito ? std::string(semDigito) + "-" + slip.CalcularDigitoNossoNumero() : semDigito)
          << banco << " " << imprimir;
    }
  }
}

// Formatting passes over a bank without a class silently, whereas calculating its digit raises an
// error.
TEST_F(RegrasBancos, WithoutAClassTheTextsKeepTheirValues) {
  Preparar(t, "999");
  const TextosBoleto textos = Textos();
  EXPECT_EQ(textos.AgenciaCodigoCedente, "a");
  EXPECT_EQ(textos.UsoBanco, "e");
}

}  // namespace
}  // namespace duvka::bankslip
