#pragma once
// The printer the user chose for the slips: a printer by name (empty: the
// system's default printer), or a file that the printer writes as PDF.
#include <QString>

#include "platform/report/banded/PageContent.h"

namespace duvka::bankslip {

struct ImpressoraEscolhida {
  QString nome;
  QString arquivo;
};

ImpressoraEscolhida& ImpressoraDoUsuario();

// Prints every page, one copy, on the printer the user chose.
void ImprimirNaImpressoraDoUsuario(const report::banded::Document& documento);

}  // namespace duvka::bankslip
