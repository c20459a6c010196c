#pragma once
// The amounts of the purchase screens: rounding to cents half away from zero,
// the order's commercial discount and surcharge from its items' value, and
// the money format the screens show.
#include <string>

namespace duvka::exportorder {

// To two decimals, half away from zero, as the decimal amount reads (1.005 -> 1.01).
double RoundCents(double value);

struct CommercialConditions {
  double Desconto = 0;        // D: percentage or value, by TipoDesconto
  char TipoDesconto = 'P';    // 'P' percentage, 'V' value
  double Desconto2 = 0;       // D2: payment-term discount, a percentage
  double Acrescimos = 0;      // percentage or value, by TipoAcrescimo
  char TipoAcrescimo = 'P';
};

struct DiscountAndSurcharge {
  double Desconto = 0;
  double Acrescimo = 0;
};

// From the items' value V (with IPI and ST): the payment-term discount
// applies to what is left after the commercial discount; the discount is
// rounded to cents, a percentage surcharge too, a value surcharge is taken
// as it is. With V = 0 there is no discount.
DiscountAndSurcharge DescontoAcrescimo(double valorItens, const CommercialConditions& conditions);

// "###,###,##0.00" in the session's format.
std::string FormatMoney(double value);

}  // namespace duvka::exportorder
