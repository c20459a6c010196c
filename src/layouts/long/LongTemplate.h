#pragma once
// The long template: the one flow of the ten long-template certificates and
// transit guides, run with the parameters of one layout (LongLayout.h).
//
// It asks whether the document's order has products and whether they are
// edible (none: "Não há produtos para imprimir!" and the silent abort),
// chooses the loop, takes the header values and the observation with the
// lines reserved for it, stamps the entry lots (per item, or once for the
// first item row), prints the items of QueryItens on RDprintPrincipal with a
// closing block and a new page where a page is full, then fill lines and the
// observation at the foot of the last page, and the last closing block.
#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/long/LongLayout.h"

namespace duvka::layouts {

void PrintLongTemplate(hostform::TF_CertificadoInspecao& form, const LongLayout& layout);

}  // namespace duvka::layouts
