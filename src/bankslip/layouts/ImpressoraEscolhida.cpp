/*
 * Holds one printer choice for the whole program and prints documents on it. ImpressoraDoUsuario
 * returns a reference to a single static object, so a change made through it applies to later
 * prints.
 */
#include "bankslip/layouts/ImpressoraEscolhida.h"

#include <QPrinter>

#include "platform/report/banded/Outputs.h"

namespace duvka::bankslip {

ImpressoraEscolhida& ImpressoraDoUsuario() {
  static ImpressoraEscolhida escolhida;
  return escolhida;
}

void ImprimirNaImpressoraDoUsuario(const report::banded::Document& documento) {
  const ImpressoraEscolhida& escolhida = ImpressoraDoUsuario();
  QPrinter impressora(QPrinter::HighResolution);
  // A file wins over a printer name when both are set.
  if (!escolhida.arquivo.isEmpty()) {
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(escolhida.arquivo);
  } else if (!escolhida.nome.isEmpty()) {
    impressora.setPrinterName(escolhida.nome);
  }
  impressora.setCopyCount(1);
  impressora.setDuplex(QPrinter::DuplexNone);
  report::banded::Print(documento, impressora);
}

}  // namespace duvka::bankslip
