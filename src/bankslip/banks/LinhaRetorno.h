#pragma once
// One line of a return file, read field by field by column. A field that runs
// past the end of the line, a number or amount that is not one, or a date
// that does not exist raises ErroBoleto naming the line and the column; a
// date of zeros or blanks reads as not set (0).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bankslip/Enumeracoes.h"
#include "bankslip/Moeda.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

class TbsTitulo;

class LinhaRetorno {
 public:
  // `numero` is the line's number in the file, from 1.
  LinhaRetorno(std::string_view linha, int numero);

  int Tamanho() const { return static_cast<int>(caracteres_.size()); }
  // Columns `de` to `de` + `largura` - 1, shorter or empty past the end: for
  // the checks of a record's kind.
  std::string Trecho(int de, int largura) const;

  std::string Texto(int de, int largura) const;
  std::string Aparado(int de, int largura) const;
  std::int64_t Inteiro(int de, int largura) const;
  // Whole cents, as money.
  Moeda Valor(int de, int largura) const;
  // ddmmyy, the year above 69 in the 1900s, otherwise in the 2000s.
  dataset::TDateTime Data6(int de) const;
  dataset::TDateTime Data8(int de) const;

 private:
  std::string Campo(int de, int largura) const;
  [[noreturn]] void Invalido(int de, std::string_view motivo) const;
  dataset::TDateTime Data(int de, int largura, int dia, int mes, int ano) const;

  std::u32string caracteres_;
  int numero_;
};

// How a field of a detail record is read.
// InteiroOuBranco leaves the text empty for a blank field, and holds the
// trimmed digits otherwise.
enum class TipoLeitura { Texto, Aparado, Inteiro, InteiroOuBranco, Valor, ValorAparado, Data6, Data8 };

struct ValorLido {
  std::string texto;
  std::int64_t inteiro = 0;
  Moeda valor;
  dataset::TDateTime data = 0;
};

struct CampoRetorno {
  int de;
  int largura;
  TipoLeitura tipo;
  void (*destino)(TbsTitulo&, const ValorLido&);
};

// Reads the fields of `campos`, in order, from `linha` into `titulo`.
void LerCampos(std::span<const CampoRetorno> campos, const LinhaRetorno& linha, TbsTitulo& titulo);

// "01"/"1" a natural person, "02"/"2" a company, anything else other.
TTipoInscricao InscricaoLida(std::string_view codigo);

}  // namespace duvka::bankslip
