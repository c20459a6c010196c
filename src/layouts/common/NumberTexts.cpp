#include "layouts/common/NumberTexts.h"

#include "forms/base/Rotinas.h"
#include "platform/dataset/FloatText.h"

namespace duvka::layouts {

std::string WeightText(double weight) { return forms::AlinhaDireita(dataset::FormatFloat(",0.000", weight), 15); }

std::string QuantityText(double quantity) {
  return forms::AlinhaDireita(dataset::FormatFloat(",0.00", quantity), 10);
}

std::string CopiesText(double copies) { return dataset::FormatFloat("00", copies); }

}  // namespace duvka::layouts
