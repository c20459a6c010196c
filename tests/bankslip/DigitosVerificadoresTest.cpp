/*
 * Pins the check-digit functions with sums small enough to follow by hand. They return text, not a
 * number, because a raw modulo 11 remainder can be "10".
 */
#include <gtest/gtest.h>

#include "bankslip/DigitosVerificadores.h"
#include "bankslip/Erros.h"
#include "platform/dataset/Errors.h"

namespace duvka::bankslip {
namespace {

TEST(DigitoModulo10, CountsTheDigitsOfEachProduct) {
  // Weights alternate 2 and 1 from the right. For 5 the product is 10, its digits add to 1, and 10
  // - 1 gives 9. For 123 the sum is 6 + 2 + 2 = 10, which gives 0.
  const std::pair<const char*, const char*> casos[] = {
      {"5", "9"}, {"123", "0"}, {"", "0"}, {"341912345", "4"}, {"005712345", "7"},
  };
  for (const auto& [valor, esperado] : casos) EXPECT_EQ(DigitoModulo10(valor), esperado) << valor;
}

TEST(DigitoModulo11, MapsRemaindersAndCyclesTheWeights) {
  // 5 times 2 leaves remainder 10, and 11 - 10 is 1. The last argument set to true returns the
  // remainder itself.
  EXPECT_EQ(DigitoModulo11("5", 9, false), "1");
  EXPECT_EQ(DigitoModulo11("5", 9, true), "10");
  // Remainder 1 would give 10, which is not a single digit, so it becomes 0.
  EXPECT_EQ(DigitoModulo11("6", 9, false), "0");
  EXPECT_EQ(DigitoModulo11("6", 9, true), "1");
  EXPECT_EQ(DigitoModulo11("0", 9, false), "0");
  // The leftmost 1 weighs 2 again after 7 (sum 4), or 8 with base 9 (sum 10).
  EXPECT_EQ(DigitoModulo11("1000001", 7, true), "4");
  EXPECT_EQ(DigitoModulo11("1000001", 9, true), "10");
  EXPECT_EQ(DigitoModulo11Base9("5"), "1");
  EXPECT_EQ(DigitoModulo11Base9("341"), DigitoModulo11("341", 9, false));
}

TEST(DigitoModulo11Variante, GivesOneForRemainderZeroAndZeroForOne) {
  // Differs from DigitoModulo11 at remainder 0, which gives 1 here and 0 there.
  EXPECT_EQ(DigitoModulo11Variante("0", 9, false), "1");
  EXPECT_EQ(DigitoModulo11Variante("6", 9, false), "0");
  EXPECT_EQ(DigitoModulo11Variante("5", 9, false), "1");
  EXPECT_EQ(DigitoModulo11Variante("5", 9, true), "10");
  EXPECT_EQ(DigitoModulo11Variante("2", 9, false), "7");
}

TEST(DigitoModulo10Pesos, WeighsFromTheLeftWithoutComplement) {
  EXPECT_EQ(DigitoModulo10Pesos("123"), "9");
  EXPECT_EQ(DigitoModulo10Pesos("900000000000000000000"), "0");
  EXPECT_EQ(DigitoModulo10Pesos("111111111111111111111"), "0");
  // Weights belong to positions from the left, so adding one digit at the end changes 0 to 7.
  EXPECT_EQ(DigitoModulo10Pesos("011"), "0");
  EXPECT_EQ(DigitoModulo10Pesos("0111"), "7");
}

TEST(DigitoModulo10Pesos, RefusesATextLongerThanItsWeights) {
  // One digit more than the 21 accepted above.
  EXPECT_THROW(DigitoModulo10Pesos("1111111111111111111111"), ErroBoleto);
}

TEST(DigitosVerificadores, ANonDigitRaisesTheConversionError) {
  EXPECT_THROW(DigitoModulo10("12a"), dataset::EConvertError);
  EXPECT_THROW(DigitoModulo11("1 2", 9, false), dataset::EConvertError);
  EXPECT_THROW(DigitoModulo11Variante("ç", 9, false), dataset::EConvertError);
  EXPECT_THROW(DigitoModulo10Pesos("x"), dataset::EConvertError);
  try {
    DigitoModulo10("4ç");
    FAIL();
  } catch (const dataset::EConvertError& e) {
    // The letter takes two bytes in UTF-8, and the message must quote it whole.
    EXPECT_STREQ(e.what(), "'ç' is not a valid integer value");
  }
}

}  // namespace
}  // namespace duvka::bankslip
