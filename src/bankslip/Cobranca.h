#pragma once
// A batch of slips with the properties of its remittance or return file.
#include <string>

#include "bankslip/Enumeracoes.h"
#include "bankslip/TituloList.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

class TbsCobranca {
 public:
  TbsTituloList Titulos;
  // Path of the remittance file to write or of the return file to read.
  std::string NomeArquivo;
  int NumeroArquivo = 0;
  dataset::TDateTime DataArquivo = 0;
  TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
  TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
};

}  // namespace duvka::bankslip
