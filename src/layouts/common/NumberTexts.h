#pragma once
// The numbers of item lines and page totals, in the workstation's separators:
// weights ",0.000" right-aligned in `width` characters (15 unless a form says
// otherwise), quantities ",0.00" right-aligned in `width` (10 unless a form
// says otherwise), copies "00".
#include <string>

namespace duvka::layouts {

std::string WeightText(double weight, int width = 15);
std::string QuantityText(double quantity, int width = 10);
std::string CopiesText(double copies);

}  // namespace duvka::layouts
