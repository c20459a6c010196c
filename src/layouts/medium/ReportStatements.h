#pragma once
// The statements the layouts put into their host's item dataset.
#include <string>
#include <vector>

namespace duvka::layouts::medium {

enum class VarianteNotas {
  Base,      // Poskell norte certificate, Mirrowan beef guide
  Mirrowan,  // adds QTDE_ITEM_NOTA (rows of the invoice) and the order's OBSERVACAO_CERTIFICADO
};

// The invoice statement, line by line: rows of the invoices in situation 'G'
// or 'I' of the orders under key 0, by invoice number and product code.
std::vector<std::string> DeclaracaoNotas(VarianteNotas variante);
// The Poskell guide's statement, as one text: rows of all the orders'
// invoices by product code, NOTAS spanning the lowest to the highest invoice.
std::string DeclaracaoCarga();

}  // namespace duvka::layouts::medium
