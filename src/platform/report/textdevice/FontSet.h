#pragma once
// Font-set values of the text-mode report device. A font set is a 16-bit set:
// the low bits choose the style, the size group (one of 0x10 to 0x100) the
// characters per inch. A set without a size bit is completed with the
// device's default attributes.
#include <cstdint>

namespace duvka::report {

using TFonteSet = std::uint16_t;

inline constexpr TFonteSet kItalico = 0x01;
inline constexpr TFonteSet kSublinhado = 0x02;
inline constexpr TFonteSet kNegrito = 0x08;
inline constexpr TFonteSet kComp10 = 0x10;     // 10 characters per inch
inline constexpr TFonteSet kComp12 = 0x20;     // 12 characters per inch
inline constexpr TFonteSet kComp17 = 0x40;     // 17 characters per inch (condensed)
inline constexpr TFonteSet kComp20 = 0x80;     // 20 characters per inch (condensed)
inline constexpr TFonteSet kExpandido = 0x100; // 5 characters per inch
inline constexpr TFonteSet kGrupoTamanho = kComp10 | kComp12 | kComp17 | kComp20 | kExpandido;

// Characters per inch that the size group of `fonte` selects (the widest
// size when several size bits are set); 0 when none is set.
double CaracteresPorPolegada(TFonteSet fonte);

}  // namespace duvka::report
