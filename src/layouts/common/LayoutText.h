#pragma once
// Text pieces the certificate and guide layouts cut and pad. Texts are UTF-8;
// every count and position is in characters as the host's strings hold them
// (UTF-16 units).
#include <string>

namespace duvka::layouts {

// Without the blanks and control characters (codes up to 32) at both ends.
std::string Trim(const std::string& text);
int Length(const std::string& text);
// The characters from position `from` (counted from 1), at most `count` of them.
std::string Copy(const std::string& text, int from, int count);
// The first `count` characters.
std::string Left(const std::string& text, int count);
// The text followed by `fill` up to `width` characters (never cut).
std::string PadRight(const std::string& text, int width, char fill);

}  // namespace duvka::layouts
