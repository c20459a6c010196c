#pragma once
// Fixed-width records of the remittance files, described as tables of fields
// (first column, width, kind, source) and built in table order.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "bankslip/Moeda.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

class TbsCobranca;
class TbsTitulo;

// What a record is built from: the batch, the slip (the first one for the
// headers and trailers) and the slip's index in the batch.
struct OrigemRegistro {
  const TbsCobranca& cobranca;
  const TbsTitulo& titulo;
  int indice;
};

enum class TipoCampo {
  Numero,    // right-aligned, zero-filled, keeping the last characters
  Texto,     // left-aligned, blank-filled, keeping the first characters
  Fixo,      // the literal as it stands
  Valor,     // whole cents, zero-filled
  Data6,     // ddmmyy
  Data8,     // ddmmyyyy
  Hora6,     // hhnnss
  Pronto,    // the source's text exactly as wide as the field
};

struct CampoRegistro {
  int de;
  int largura;
  TipoCampo tipo;
  std::string_view fixo = {};
  std::string (*texto)(const OrigemRegistro&) = nullptr;
  Moeda (*valor)(const OrigemRegistro&) = nullptr;
  dataset::TDateTime (*data)(const OrigemRegistro&) = nullptr;
};

// The record of `campos` for `origem`, `largura` characters wide. A value that
// does not fit its field (a negative amount, one too large) raises ErroBoleto
// naming the slip.
// The tables in `partes` follow one another.
std::string MontarRegistro(std::initializer_list<std::span<const CampoRegistro>> partes, int largura,
                           const OrigemRegistro& origem);

// The record kinds' own formats, for the fields built by rules.
std::string CampoValor(Moeda valor, int largura);
std::string CampoData(dataset::TDateTime data, std::string_view formato);

}  // namespace duvka::bankslip
