#pragma once
// The shipment block of the Vandrel forms (certificates and guides of the
// main and para plants): where each text goes, one table per form, and the
// texts of one block.
#include <optional>
#include <string>

#include "layouts/medium/MediumPage.h"
#include "platform/dataset/DateTime.h"

namespace duvka::layouts::medium {

struct Lugar {
  int linha = 0;  // 0: the form has no place for the text
  int coluna = 0;
};

struct LugaresVandrel {
  Lugar notas, serie, peso, quantidade;
  int larguraQuantidade;
  Lugar temperatura, remetente, marca, consignatario, origem, embarcador, placa, destino, horaLacre, lacre, vias,
      pontoEmbarque;
  Lugar dia, mes, ano;
  bool anoQuatroDigitos;
};

// Certificates: the copies in the device's default font; guides: the temperature in the block.
inline constexpr LugaresVandrel kCertificadoVandrel{
    {25, 22}, {25, 52}, {25, 68}, {25, 92}, 10, {},       {27, 90}, {28, 28}, {28, 90}, {29, 35}, {29, 90},
    {30, 52}, {30, 90}, {31, 35}, {31, 90}, {33, 71}, {35, 54}, {35, 92}, {35, 102}, {35, 132}, false};
inline constexpr LugaresVandrel kCertificadoVandrelPara{
    {30, 23}, {30, 53}, {30, 66}, {30, 85}, 10, {}, {32, 88}, {},       {33, 88}, {34, 36}, {34, 88},
    {35, 50}, {35, 88}, {36, 35}, {36, 88}, {}, {},       {40, 75}, {40, 98}, {40, 125}, true};
inline constexpr LugaresVandrel kGuiaVandrel{
    {25, 22}, {25, 52}, {25, 70}, {25, 90}, 9,  {25, 110}, {27, 90}, {28, 25}, {28, 90}, {29, 35}, {29, 90},
    {30, 50}, {30, 90}, {31, 35}, {31, 90}, {},       {35, 54}, {35, 91}, {35, 103}, {35, 132}, false};
inline constexpr LugaresVandrel kGuiaVandrelPara{
    {30, 23}, {30, 53}, {30, 66}, {30, 85}, 10, {30, 108}, {32, 88}, {}, {33, 88}, {},       {34, 90},
    {35, 50}, {35, 88}, {36, 35}, {36, 88}, {},        {},       {40, 75}, {40, 98}, {40, 125}, true};

// The texts of one block; an empty optional is not printed.
struct TextosVandrel {
  std::string notas, serie, temperatura, remetente, marca, consignatario, origem, embarcador, placa, destino;
  std::optional<std::string> horaLacre;  // only a seal time that is set
  std::string lacre;
  std::optional<std::string> vias;  // only more than 0 copies
  std::string pontoEmbarque;
  dataset::TDateTime data = 0;
};

void ImprimeBlocoVandrel(const MediumPage& page, const LugaresVandrel& lugares, const TextosVandrel& textos);

}  // namespace duvka::layouts::medium
