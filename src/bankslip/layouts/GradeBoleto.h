#pragma once
// The grid of boxes that the payer's receipt, the registration sheet and the
// compensation slip share, as it stands on the compensation slip.
#include <span>

#include "bankslip/layouts/Desenho.h"

namespace duvka::bankslip::desenho {

// The boxes, named without their section's suffix; "QRLabel" (the CIP
// caption) takes the section's number instead.
std::span<const Caixa> CaixasGrade();
// The guarantor row, which the registration sheet has not.
std::span<const Caixa> CaixasAvalista();

// Horizontal and vertical rules: left, top, length.
struct Traco {
  Qt::Orientation direcao;
  double l, t, comprimento;
};
std::span<const Traco> TracosGrade();

// The delivery receipt's boxes and rules.
std::span<const Caixa> CaixasEntrega();
std::span<const Traco> TracosEntrega();

}  // namespace duvka::bankslip::desenho
