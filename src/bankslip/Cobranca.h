#pragma once
// A batch of slips with the properties of its remittance or return file.
#include <string>

#include "bankslip/ClasseBanco.h"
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

  // Has the issuer's bank of the first slip build the remittance and, when it
  // answers true, writes it to NomeArquivo. Answers the bank's answer.
  bool GerarRemessa();
  // Reads the return file NomeArquivo through the bank named in its header.
  // LayoutArquivo follows the header once it is recognised and TipoMovimento
  // becomes tmRetorno; the bank then reads the whole file into a new batch,
  // whose slips, file number, date and layout replace this batch's only when
  // the bank answers true without error. A missing, short or refused file, an
  // error on any line, or a bank that reads no return files leaves the slips
  // as they were.
  bool LerRetorno();
  // The batch listed as text lines.
  LinhasTexto GerarRelatorio() const;
  LinhasTexto Relatorio() const { return GerarRelatorio(); }
};

}  // namespace duvka::bankslip
