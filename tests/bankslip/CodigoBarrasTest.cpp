/*
 * Checks the 44-digit bar code of a bank slip and the forms derived from it. Most tests fill a
 * TbsTitulo, call CodigoBarra() and read fixed positions of Codigo: bank 0-2, currency 3, check
 * digit 4, due-date factor 5-8, value 9-18, free field 19-43. Others put digits straight into a
 * TbsCobCodBar to test the typed line, the bar pattern and the image without a slip. CodigoBarra()
 * also writes ChaveASBACE on the slip, so some tests check that side effect on success and on
 * failure.
 */
#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "bankslip/CodigoBarras.h"
#include "bankslip/Erros.h"
#include "platform/dataset/Errors.h"

namespace duvka::bankslip {
namespace {

using dataset::EncodeDate;

class CodigoBarra : public SlipTest {
 protected:
  // The slip of bank 341 whose free field is 1091234567800057123457000.
  void Preparar341(TbsTitulo& t) {
    Preparar(t, "341");
    // These values fill the free field in order: 109, 12345678, the digit 0, 0057, 12345, the
    // digit 7, then 000. The 7 is the modulo 10 digit of 005712345.
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.Cedente.ContaBancaria.CodigoAgencia = "0057";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
  }
};

TEST_F(CodigoBarra, JoinsBankCurrencyCheckDigitFactorValueAndFreeField) {
  TbsTitulo t;
  Preparar341(t);
  // Read as 341, 9, check digit 4, factor 4469, value 0000010000, then the 25 digits of the free
  // field.
  EXPECT_EQ(t.CodigoBarra().Codigo, "34194446900000100001091234567800057123457000");
}

TEST(LinhaDigitavel, GroupsTheCodeWithItsCheckDigits) {
  TbsCobCodBar c;
  c.Codigo = "34197446900000100001234567890123456789012345";
  // The first group joins the first four digits to the first five of the free field, so 341912345
  // gets check digit 4. The other 20 free digits make two groups of ten, each with digit 7 here.
  // The code's own check digit, the factor and the value follow unchecked.
  EXPECT_EQ(c.LinhaDigitavel(), "34191.23454 67890.123457 67890.123457 7 44690000010000");
}

TEST(LinhaDigitavel, ANonDigitRaisesOnlyInTheGroupsWithACheckDigit) {
  TbsCobCodBar c;
  c.Codigo = "3419744690000010000123456789012345678901234X";
  EXPECT_THROW(c.LinhaDigitavel(), dataset::EConvertError);
  c.Codigo = "34197X4690000010000123456789012345678901234X";
  EXPECT_THROW(c.LinhaDigitavel(), dataset::EConvertError);
  // The X now sits in the factor, which is copied without any arithmetic, so the line is produced
  // with the X in it.
  c.Codigo = "34197X46900000100001234567890123456789012345";
  EXPECT_EQ(c.LinhaDigitavel(), "34191.23454 67890.123457 67890.123457 7 X4690000010000");
  c.Codigo = "3419";
  // A short code does not raise. 3419 gets check digit 9, the two empty groups get the digit 0 of
  // an empty text, and the last two parts stay empty, leaving only their spaces.
  EXPECT_EQ(c.LinhaDigitavel(), "34199. 0. 0.  ");
}

TEST(FatorVencimento, RestartsAt1000After9999) {
  // The factor counts days from 7 October 1997. Day 9999 is 21 February 2025, and the next day
  // restarts at 1000, so a full cycle lasts 9000 days and ends again in October 2049. The result
  // is not padded ("0", "999"), a time of day is dropped, and the zero date gives "0000".
  const std::pair<dataset::TDateTime, const char*> casos[] = {
      {EncodeDate(1997, 10, 7), "0"},     {EncodeDate(2000, 7, 2), "999"},  {EncodeDate(2000, 7, 3), "1000"},
      {EncodeDate(2010, 1, 1), "4469"},   {EncodeDate(2025, 2, 21), "9999"}, {EncodeDate(2025, 2, 22), "1000"},
      {EncodeDate(2025, 2, 23), "1001"},  {EncodeDate(2049, 10, 13), "9999"}, {EncodeDate(2049, 10, 14), "1000"},
      {EncodeDate(2010, 1, 1) + 0.9, "4469"}, {0, "0000"},
  };
  for (const auto& [data, fator] : casos) EXPECT_EQ(FatorVencimento(data), fator) << data;
}

TEST_F(CodigoBarra, ValueFieldIsTenDigitsOfCents) {
  // 0.005 is half a cent and rounds up to one. 99999999.99 is 9999999999 cents, the largest amount
  // that fits ten digits.
  const std::pair<const char*, const char*> casos[] = {
      {"0", "0000000000"}, {"0.01", "0000000001"}, {"0.005", "0000000001"}, {"99999999.99", "9999999999"},
  };
  for (const auto& [valor, campo] : casos) {
    TbsTitulo t;
    Preparar341(t);
    t.ValorDocumento = Moeda::DeTexto(valor);
    const std::string codigo = t.CodigoBarra().Codigo;
    // Stops the test on a wrong length, because substr would throw on a code shorter than nine
    // characters.
    ASSERT_EQ(codigo.size(), 44u);
    EXPECT_EQ(codigo.substr(9, 10), campo) << valor;
  }
}

TEST_F(CodigoBarra, ASlipThatWouldNotGive44DigitsIsRefusedByName) {
  TbsTitulo t;
  Preparar341(t);
  t.NumeroDocumento = "NF 77";
  // This is 10000000000 cents, eleven digits, one more than the field holds.
  t.ValorDocumento = Moeda::DeTexto("100000000.00");
  EXPECT_EQ(MensagemDeErro([&] { t.CodigoBarra(); }),
            "O código de barras do título de nosso número \"12345678\" e documento \"NF 77\" não pode ser gerado: "
            "o valor deve estar entre 0,00 e 99.999.999,99");
  t.ValorDocumento = Moeda::DeTexto("-1");
  EXPECT_NE(MensagemDeErro([&] { t.CodigoBarra(); }).find("o valor deve estar entre"), std::string::npos);
  // The value goes back into range so that only the due date can cause the next refusal.
  t.ValorDocumento = Moeda::DeTexto("1");
  t.DataVencimento = EncodeDate(1997, 1, 1);
  EXPECT_NE(MensagemDeErro([&] { t.CodigoBarra(); }).find("anterior a 7 de outubro de 1997"), std::string::npos);

  TbsTitulo hsbc;
  Preparar(hsbc, "399");
  hsbc.Cedente.ContaBancaria.BancoCorrespondente = "637";
  // A three-character account digit makes the free field miss its 25 positions, and the message
  // names the bank.
  hsbc.Cedente.ContaBancaria.DigitoConta = "123";
  EXPECT_NE(MensagemDeErro([&] { hsbc.CodigoBarra(); }).find("o campo livre do banco 399 deve ter 25 dígitos"),
            std::string::npos);
}

// A date a thousand days or more before the base date has a negative count
// of five characters or more, which four positions would cut to a valid-looking
// factor of a later date.
TEST_F(CodigoBarra, RefusesEveryDueDateBefore7October1997) {
  // 1 January 1995 is 1010 days before the base date, so its count is -1010, whose last four
  // characters would pass for factor 1010. 29 December 1899 is day -1, next to the zero date that
  // stands for no due date, and must still be refused.
  const std::pair<dataset::TDateTime, const char*> casos[] = {
      {EncodeDate(1997, 10, 6), nullptr}, {EncodeDate(1995, 1, 1), nullptr}, {EncodeDate(1899, 12, 29), nullptr},
      {EncodeDate(1997, 10, 7), "0000"},  {EncodeDate(2025, 2, 22), "1000"},
  };
  for (const auto& [data, fator] : casos) {
    TbsTitulo t;
    Preparar341(t);
    t.NumeroDocumento = "NF 77";
    t.DataVencimento = data;
    if (fator) {
      EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), fator) << data;
    } else {
      EXPECT_EQ(MensagemDeErro([&] { t.CodigoBarra(); }),
                "O código de barras do título de nosso número \"12345678\" e documento \"NF 77\" não pode ser gerado: "
                "o vencimento é anterior a 7 de outubro de 1997")
          << data;
    }
  }
}

TEST_F(CodigoBarra, ASlipWithoutDueDateGetsFactorZero) {
  TbsTitulo t;
  Preparar341(t);
  // Zero means that no due date was given, so it must not be refused as a date before 1997.
  t.DataVencimento = 0;
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), "0000");
}

TEST_F(CodigoBarra, KeepsTheFreeFieldOfBank021AsItsAsbaceKey) {
  TbsTitulo t;
  Preparar(t, "021");
  t.NossoNumero = "12345678";
  t.Cedente.ContaBancaria.NumeroConta = "1234567890";
  t.Cedente.ContaBancaria.DigitoConta = "1";
  t.CodigoBarra();
  // The key is 12345678, then account and digit 12345678901, then 4, 021 and two check digits. The
  // 3 is the modulo 10 digit of the 23 digits before it, and the 1 is the modulo 11 digit of the
  // first 24 with weights 2 to 7.
  EXPECT_EQ(t.ChaveASBACE, "1234567812345678901402131");

  TbsTitulo outro;
  Preparar341(outro);
  // A key left from an earlier use must be cleared when the slip's bank has none.
  outro.ChaveASBACE = "antiga";
  outro.CodigoBarra();
  EXPECT_EQ(outro.ChaveASBACE, "");
}

TEST_F(CodigoBarra, UnknownBanksAreNamedAnd229IsShownAs237) {
  TbsTitulo t;
  Preparar(t, "999");
  t.ChaveASBACE = "antiga";
  EXPECT_EQ(MensagemDeErro([&] { t.CodigoBarra(); }), "Os boletos para o banco 999 não estão disponíveis");
  // An unknown bank is refused before the slip is touched, so the old key survives.
  EXPECT_EQ(t.ChaveASBACE, "antiga");
  t.Cedente.ContaBancaria.Banco.SetCodigo("229");
  EXPECT_EQ(MensagemDeErro([&] { t.CodigoBarra(); }), "Os boletos para o banco 237 não estão disponíveis");
}

TEST(PadraoBarras, InterleavesPairsBetweenStartAndStop) {
  TbsCobCodBar c;
  // An empty code still yields the start pattern 0000 and the stop pattern 100.
  EXPECT_EQ(c.GetPadraoBarras(), "0000100");
  c.Codigo = "1";
  // An odd count of digits gets a leading zero, so "1" is drawn as the pair 01.
  EXPECT_EQ(c.GetPadraoBarras(), "00000100101001100");
  c.Codigo = "12";
  // In each pair the first digit sets the bars and the second the spaces, with 1 for wide. 1 is
  // 10001 and 2 is 01001, which interleave to 1001000011.
  EXPECT_EQ(c.GetPadraoBarras(), "0000" "1001000011" "100");
  c.Codigo = "1a";
  EXPECT_EQ(c.GetPadraoBarras(), "Erro");
}

TEST(ImagemBarras, Draws405ColumnsFor44DigitsAndErroForALetter) {
  TbsCobCodBar c;
  c.Codigo = "34197446900000100001234567890123456789012345";
  const ImagemBarras imagem = c.Imagem();
  // Wide elements take three columns and narrow ones one. Each digit has two wide and three
  // narrow, nine columns, so 44 digits take 396, plus 4 for the start and 5 for the stop.
  EXPECT_EQ(imagem.Largura, 405);
  EXPECT_EQ(imagem.Altura, 50);
  ASSERT_EQ(imagem.Pixels.size(), 405u * 50u);
  // Start pattern: bar, space, bar, space, one column each.
  EXPECT_EQ(std::vector<std::uint8_t>(imagem.Pixels.begin(), imagem.Pixels.begin() + 4),
            (std::vector<std::uint8_t>{0, 255, 0, 255}));
  EXPECT_EQ(imagem.Pixels[404], 0);
  // Pixels are stored row by row, so this is the last column of the last row, and the bars reach
  // the full height.
  EXPECT_EQ(imagem.Pixels[49 * 405 + 404], 0);
  EXPECT_TRUE(imagem.Texto.empty());

  c.Codigo = "12a4";
  const ImagemBarras erro = c.Imagem();
  // On a bad code the image is empty and the error goes into Texto, so callers must look there
  // before drawing.
  EXPECT_EQ(erro.Largura, 0);
  EXPECT_TRUE(erro.Pixels.empty());
  EXPECT_EQ(erro.Texto, "Erro");
}

}  // namespace
}  // namespace duvka::bankslip
