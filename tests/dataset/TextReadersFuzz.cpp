// Feeds arbitrary formats, masks, dates, numbers, statements and filters to
// the routines that read them: each must give a text or a clear error.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/FloatText.h"
#include "platform/dataset/MaskText.h"
#include "platform/dataset/Params.h"

using namespace duvka::dataset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + sizeof(double)) return 0;
  const std::uint8_t choice = data[0];
  double number = 0;
  std::memcpy(&number, data + 1, sizeof number);
  const std::string text(reinterpret_cast<const char*>(data) + 1 + sizeof number, size - 1 - sizeof number);
  const auto cut = text.find('\0');
  const std::string first = text.substr(0, cut);
  const std::string second = cut == std::string::npos ? "" : text.substr(cut + 1);
  try {
    switch (choice % 7) {
      case 0: FormatFloat(first, number); break;
      case 1: FormatDateTime(first, number); break;
      case 2: FormatMaskText(first, second); break;
      case 3: StrToDateTime(first); break;
      case 4: StrToFloat(first); break;
      case 5: ParseParamNames(text); break;
      case 6: FilterExpression{first}; break;
    }
  } catch (const EConvertError&) {
  } catch (const EDatabaseError&) {
  }
  return 0;
}
