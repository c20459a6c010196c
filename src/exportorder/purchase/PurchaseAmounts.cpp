#include "exportorder/purchase/PurchaseAmounts.h"

#include <cmath>

#include "platform/dataset/FloatText.h"

namespace duvka::exportorder {

double RoundCents(double value) {
  // The product is first brought back to the decimal it stands for, so that
  // 1.005 * 100 (100.49999...) counts as the half it is.
  const double cents = std::round(value * 100.0 * 1e6) / 1e6;
  return std::round(cents) / 100.0;
}

DiscountAndSurcharge DescontoAcrescimo(double valorItens, const CommercialConditions& c) {
  DiscountAndSurcharge result;
  const double V = valorItens;
  if (V != 0) {
    const double comercial = c.TipoDesconto == 'P' ? V * c.Desconto / 100.0 : c.Desconto;
    double percentual;
    if (c.Desconto2 > 0 && c.Desconto > 0)
      percentual = (comercial + c.Desconto2 / 100.0 * (V - comercial)) * 100.0 / V;
    else if (c.Desconto2 > 0)
      percentual = c.Desconto2;
    else
      percentual = comercial * 100.0 / V;
    result.Desconto = RoundCents(V * percentual / 100.0);
  }
  result.Acrescimo = c.TipoAcrescimo == 'P' ? RoundCents(c.Acrescimos * V / 100.0) : c.Acrescimos;
  return result;
}

std::string FormatMoney(double value) { return dataset::FormatFloat("###,###,##0.00", value); }

}  // namespace duvka::exportorder
