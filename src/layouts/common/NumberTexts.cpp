/*
 * Formats the printed numbers; weights and quantities are then padded on the left so that their
 * decimals line up in a column.
 */
#include "layouts/common/NumberTexts.h"

#include "forms/base/Rotinas.h"
#include "platform/dataset/FloatText.h"

namespace duvka::layouts {

// With comma grouping and a decimal point, 1234.5 becomes "1,234.500" before it is aligned.
std::string WeightText(double weight, int width) {
  return forms::AlinhaDireita(dataset::FormatFloat(",0.000", weight), width);
}

std::string QuantityText(double quantity, int width) {
  return forms::AlinhaDireita(dataset::FormatFloat(",0.00", quantity), width);
}

std::string CopiesText(double copies) { return dataset::FormatFloat("00", copies); }

}  // namespace duvka::layouts
