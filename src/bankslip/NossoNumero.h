#pragma once
// The nosso número as the bank fields take it: digits only, blanks around it
// ignored, at most as many digits as the field has positions.
#include <string>

namespace duvka::bankslip {

class TbsTitulo;

// Raises ErroBoleto naming the slip when its nosso número holds anything but
// digits.
void ExigirNossoNumeroNumerico(const TbsTitulo& titulo);

// The nosso número zero-filled to the `posicoes` positions of its bank's
// bar-code field. One with more digits, or with anything but digits, raises
// ErroBoleto naming the slip and the field: it would otherwise lose its
// leading digits and be paid as another slip's.
std::string NossoNumeroNoCampo(const TbsTitulo& titulo, int posicoes);

}  // namespace duvka::bankslip
