#pragma once
// What the suites of the short template share: the demo texts a printed
// item carries, and a print of given orders through one layout.
#include <string>
#include <vector>

#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts::short_template {

inline const std::string kContrafile = "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE";
inline const std::string kFarinha = "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL";
inline const std::string kEmpresa = "FRIGORIFICO EXEMPLO LTDA";
inline const std::string kCliente = "SUPERMERCADOS MODELO LTDA";
inline const std::string kDestino = "CAMPO EXEMPLAR/SP";
inline const std::string kOrigem = "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO";

inline std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }
inline std::string Stars(int count) { return std::string(static_cast<std::size_t>(count), '*'); }
inline std::string PadRightStars(const std::string& text, int width) {
  return text + Stars(width - static_cast<int>(text.size()));
}
// A number as the layouts align it: padded on the left to `width`.
inline std::string Right(const std::string& text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + text;
}

class ShortBench : public test::LayoutBench {
 public:
  using test::LayoutBench::LayoutBench;

  // Adds the orders, fills the form for them and prints; the pages printed.
  std::vector<test::PagePlacements> PrintOrders(Routine routine, const std::vector<test::OrderSpec>& orders,
                                                host::PrintChoices choices = {}) {
    std::vector<std::int64_t> numbers;
    for (const test::OrderSpec& spec : orders) numbers.push_back(AddOrder(spec));
    Fill(numbers, choices);
    return PrintFilled(routine);
  }
  std::vector<test::PagePlacements> PrintFilled(Routine routine) {
    Print(routine);
    return test::Placements(Form().RDprintPrincipal);
  }
  void UseBillingMethod(const std::string& method) {
    Db().Execute("UPDATE DUVKA.CONFIG_DUVKA SET CALCULO_FATURAMENTO = '" + method + "'");
  }
};

}  // namespace duvka::layouts::short_template
