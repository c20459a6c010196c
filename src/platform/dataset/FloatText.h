#pragma once
// Numbers as text, the way the workstation writes and reads them.
//
//   FormatFloat(",0.00;(,0.00)", -1234.5)  == "(1.234,50)"
//   FormatFloat("0.00 %", 12.5)            == "12,50 %"
//   FloatToStr(0.1)                        == "0,1"
//
// Format sections: positive;negative;zero. An empty or missing negative
// section uses the first with a leading minus; a missing or empty zero section
// uses the first. '0' is a digit always shown, '#' a digit shown when
// significant, '.' the first decimal point (later ones are ignored), ',' anywhere
// asks for thousands separators; text in quotes and every other character is
// copied as it stands. Values are rounded half away from zero.
#include <string>
#include <string_view>

#include "platform/dataset/FormatSettings.h"

namespace duvka::dataset {

std::string FormatFloat(std::string_view format, double value,
                        const FormatSettings& settings = CurrentFormatSettings());

// The general form: up to 15 significant digits, no trailing zeros, and the
// exponent form ("1E15", "1,5E-5") for very large and very small values.
std::string FloatToStr(double value, const FormatSettings& settings = CurrentFormatSettings());

// Reads a number written with the decimal separator of the settings (no
// thousands separators); EConvertError when the text is no number.
double StrToFloat(std::string_view text, const FormatSettings& settings = CurrentFormatSettings());

}  // namespace duvka::dataset
