/*
 * Table-driven checks of the discount and surcharge worked out from an items value and its
 * commercial conditions, and of the rounding to cents.
 */
#include "exportorder/purchase/PurchaseAmounts.h"

#include <gtest/gtest.h>

namespace duvka::exportorder {
namespace {

TEST(PurchaseAmounts, DiscountAndSurchargeFromTheItemsValue) {
  struct Case {
    const char* label;
    double valor;
    CommercialConditions conditions;
    double desconto, acrescimo;
  };
  // The second discount applies to what the first one leaves: 5 % of 1000 is 50, 2 % of the
  // remaining 950 is 19, together 69.
  const Case cases[] = {
      {"5 % of 1000", 1000, {5, 'P', 0, 0, 'P'}, 50.00, 0},
      {"5 % then 2 % of what is left", 1000, {5, 'P', 2, 0, 'P'}, 69.00, 0},
      {"a value discount, then the term discount on the rest", 1000, {100, 'V', 2, 0, 'P'}, 118.00, 0},
      {"the term discount alone", 333.33, {0, 'P', 2, 0, 'P'}, 6.67, 0},
      {"items worth nothing", 0, {5, 'P', 2, 10, 'V'}, 0, 10},
      {"a percentage surcharge is rounded", 333.33, {0, 'P', 0, 1.5, 'P'}, 0, 5.00},
      {"a value surcharge is taken as it is", 1000, {0, 'P', 0, 12.345, 'V'}, 0, 12.345},
  };
  for (const Case& c : cases) {
    const DiscountAndSurcharge result = DescontoAcrescimo(c.valor, c.conditions);
    EXPECT_DOUBLE_EQ(result.Desconto, c.desconto) << c.label;
    EXPECT_DOUBLE_EQ(result.Acrescimo, c.acrescimo) << c.label;
  }
}

TEST(PurchaseAmounts, CentsRoundHalfAwayFromZero) {
  // In binary 1.005 lies slightly below its decimal value, so scaling by 100 and rounding plainly
  // would give 1.00 here.
  EXPECT_DOUBLE_EQ(RoundCents(1.005), 1.01);
  EXPECT_DOUBLE_EQ(RoundCents(2.675), 2.68);
  EXPECT_DOUBLE_EQ(RoundCents(-1.005), -1.01);
  EXPECT_DOUBLE_EQ(RoundCents(69.004999), 69.00);
}

}  // namespace
}  // namespace duvka::exportorder
