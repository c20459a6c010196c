/*
 * Checks the text helpers behind fixed-width fields and printed masks, one table of inputs and
 * results per helper. They work by character and not by byte, so an accented letter takes one
 * position although UTF-8 stores it in two bytes.
 */
#include <gtest/gtest.h>

#include "bankslip/Texto.h"

namespace duvka::bankslip {
namespace {

struct CasoAjuste {
  const char* texto;
  int tamanho;
  // True puts the fill on the right and keeps the start of a long text; false puts it on the left
  // and keeps the end, so "12345" cut to 3 gives "345".
  bool aDireita;
  char preenchimento;
  const char* esperado;
};

TEST(AjustarTexto, CutsPadsFoldsAndUpperCasesByCharacter) {
  // Outer blanks go before the width is applied, so " 7 " becomes "007". The fill is upper-cased
  // too, and a negative width gives an empty text.
  const CasoAjuste casos[] = {
      {"12345", 3, false, '0', "345"},
      {"", 3, false, '0', "000"},
      {" 7 ", 3, false, '0', "007"},
      {"ab", 4, true, 'x', "ABXX"},
      {"São Paulo", 12, true, ' ', "SAO PAULO   "},
      {"a?b", 3, false, '0', "A B"},
      {"123", 5, false, '*', "  123"},
      {"ção", 3, false, '0', "CAO"},
      {"àéîõü ñ", 7, true, ' ', "AEIOU N"},
      {"Åæøºª", 5, false, '0', "     "},
      {"a\tb", 3, false, '0', "A B"},
      {"\t x \n", 2, false, '0', "0X"},
      {"JoÁfrica", 4, false, '0', "RICA"},
      {"Joaçaba", 3, true, '0', "JOA"},
      {"x", -1, false, '0', ""},
      {"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 31, true, ' ', "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"},
  };
  for (const CasoAjuste& c : casos) {
    EXPECT_EQ(AjustarTexto(c.texto, c.tamanho, c.aDireita, c.preenchimento), c.esperado) << c.texto;
  }
}

TEST(AjustarTexto, InvalidUtf8ByteBecomesOneBlank) {
  // The literal is split because a hexadecimal escape would otherwise take the following b as one
  // more digit.
  EXPECT_EQ(AjustarTexto("a\xFF" "b", 3, false, '0'), "A B");
}

// Other characters before that point are dropped as well, which is why "A01" gives "1".
TEST(RemoverZerosEsquerda, StartsAtFirstHyphenOrNonZeroDigit) {
  const std::pair<const char*, const char*> casos[] = {
      {"000123", "123"}, {"00-5", "-5"}, {"0000", ""}, {"", ""}, {"A01", "1"},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(RemoverZerosEsquerda(texto), esperado) << texto;
}

TEST(Aparar, RemovesBlanksAndControlCharactersOnly) {
  EXPECT_EQ(Aparar("\t  São  \r\n"), "São");
  EXPECT_EQ(Aparar("   "), "");
}

TEST(AplicarMascara, FormatsTheMasksOfTheSlips) {
  // A leading ! fills the mask from the right, so "123" ends up in the last places; without it
  // filling starts at the left and surplus digits fall off the end. The part after the last
  // semicolon is the character shown in empty places.
  const std::tuple<const char*, const char*, const char*> casos[] = {
      {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
      {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
      {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
      {"#####\\-##;0; ", "01310100", "01310-10"},
      {"00000-000;0; ", "01310100", "01310-100"},
      {"!000\\.000\\.000\\-00;0; ", "123", "   .   .  1-23"},
      {"#####\\-##;0; ", "123", "123  -  "},
      {"00000-000;0;_", "", "_____-___"},
  };
  for (const auto& [mascara, texto, esperado] : casos) {
    EXPECT_EQ(AplicarMascara(mascara, texto), esperado) << mascara << " " << texto;
  }
}

}  // namespace
}  // namespace duvka::bankslip
