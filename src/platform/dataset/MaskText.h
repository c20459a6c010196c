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

// Whether `value` is one the mask could have given: each character a kind
// its input position takes (0 a digit, 9 a digit or blank, L a letter...),
// the literals in place when the value keeps them, no more characters than
// the mask has places for. A value that does not fit is shown as it is.
bool FitsMask(std::string_view editMask, std::string_view value,
              const FormatSettings& settings = CurrentFormatSettings());

}  // namespace duvka::dataset
