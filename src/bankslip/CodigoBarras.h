#pragma once
// The 44-digit bar code of a slip (interleaved 2 of 5), its typed line and
// the picture of its bars.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

// A black-on-white picture, row by row, one byte a pixel: 0 black, 255 white.
// A picture that could not be drawn has width 0 and says why in Texto.
struct ImagemBarras {
  int Largura = 0;
  int Altura = 0;
  std::vector<std::uint8_t> Pixels;
  std::string Texto;
};

class TbsCobCodBar {
 public:
  // 44 digits when built from a slip.
  std::string Codigo;

  // The five groups of the typed line (54 characters for a 44-digit code).
  // A non-digit in a group that takes a check digit raises the platform's
  // conversion error.
  std::string LinhaDigitavel() const;
  // The bars of Codigo, 50 pixels high, a narrow element one column wide and a
  // wide one three, from the first black bar of the start pattern to the last
  // of the stop pattern (no quiet zone).
  ImagemBarras Imagem() const;
  // The elements of the bars, "0" narrow and "1" wide, start and stop
  // included; "Erro" when Codigo holds a non-digit.
  std::string GetPadraoBarras() const;
};

// 7 October 1997, the day the due-date factor counts from.
constexpr dataset::TDateTime kDataBaseFator = 35710;

// The due-date factor of the interbank slip standard: days since 7 October
// 1997, restarting at 1000 after 9999 (from 22 February 2025 on); "0000" for a
// slip without due date. Dates before 3 July 2000 give the plain day count.
std::string FatorVencimento(dataset::TDateTime data);

}  // namespace duvka::bankslip
