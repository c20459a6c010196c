#pragma once
// Text utilities of the certificate and guide layouts, for fixed-column lines
// on a text-mode report device. Texts are UTF-8 and every length and position
// counts characters; "blank" is the character 32 alone.
#include <cstdint>
#include <string>

#include "platform/dataset/DateTime.h"

namespace duvka::forms {

struct DataHoraDecomposta {
  std::uint16_t Ano, Mes, Dia, Hora, Minuto, Segundo, Milissegundo;
};

// (Largura - length of Texto as given) blanks, then Texto without its outer
// blanks; never cut.
std::string AlinhaDireita(const std::string& Texto, int Largura);
std::string TiraEspacos(const std::string& Texto);
std::string TiraEspacosEsquerda(const std::string& Texto);
std::string TiraEspacosDireita(const std::string& Texto);
// Empty for a count of 0 or less.
std::string ReplicaCaractere(char32_t Caractere, int Quantidade);
std::string ReplicaTexto(const std::string& Texto, int Quantidade);
// "Janeiro" to "Dezembro"; empty outside 1 to 12.
std::string NomeMes(std::uint8_t Mes);
DataHoraDecomposta DecompoeDataHora(dataset::TDateTime DataHora);
// The Windows platform's name; empty on any other system.
std::string VersaoWindows();
// The first Largura characters of a longer text; a text without blanks as
// it is; else widened to Largura by a blank after each next blank of the text.
std::string JustificaTexto(const std::string& Texto, int Largura);

}  // namespace duvka::forms
