#pragma once
// Text pieces of the short-template layouts. Texts are UTF-8; every count and
// position is in characters.
#include <string>

namespace duvka::layouts::short_template {

// Without the blanks and control characters at both ends.
std::string Trim(const std::string& text);
int Length(const std::string& text);
// The characters from position `from` (counted from 1), at most `count` of them.
std::string Copy(const std::string& text, int from, int count);
// The first `count` characters.
std::string Left(const std::string& text, int count);
// The text followed by `fill` up to `width` characters (never cut).
std::string PadRight(const std::string& text, int width, char fill);

}  // namespace duvka::layouts::short_template
