#pragma once
// Edit masks: "mask;save-literals;blank".
//
//   FormatMaskText("!000\\.000\\.000\\-00;0; ", "12345678901") == "123.456.789-01"
//
// Input positions: 0 9 # (digits), L l (letters), A a (letters or digits),
// C c (any character). '\' makes the next character a literal, '>' and '<'
// switch the following input to upper and lower case ("<>" ends that), ':'
// and '/' are the time and date separators, '!' puts missing characters in
// front (else at the end), and every other character is a literal. With the
// second field "0" the value holds the input characters only and the literals
// are put in; otherwise the value is laid over the mask position by position.
// Positions left without a character show the blank character (default ' ').
#include <string>
#include <string_view>

#include "platform/dataset/FormatSettings.h"

namespace duvka::dataset {

std::string FormatMaskText(std::string_view editMask, std::string_view value,
                           const FormatSettings& settings = CurrentFormatSettings());

}  // namespace duvka::dataset
