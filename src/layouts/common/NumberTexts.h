#pragma once
// The numbers of item lines and page totals, in the workstation's separators:
// weights ",0.000" right-aligned in 15 characters, quantities ",0.00"
// right-aligned in 10, copies "00".
#include <string>

namespace duvka::layouts {

std::string WeightText(double weight);
std::string QuantityText(double quantity);
std::string CopiesText(double copies);

}  // namespace duvka::layouts
