#pragma once
#include <string_view>

namespace duvka::forms {

// Whether two UTF-8 texts are equal without regard to letter case.
bool SameText(std::string_view a, std::string_view b);

}  // namespace duvka::forms
