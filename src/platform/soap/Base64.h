#pragma once
// Byte sequences and their XML Schema base64Binary text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duvka::soap {

using TByteDynArray = std::vector<std::uint8_t>;

std::string EncodeBase64(const TByteDynArray& bytes);
// Ignores white space; throws SoapError on any other character outside the
// alphabet or on a wrong padding.
TByteDynArray DecodeBase64(std::string_view text);

}  // namespace duvka::soap
