#pragma once
// The entry lots produced for an order: those of the production tables of
// the order's production items, of the items' product. The statement counts
// them (QUANTIDADE) and sums their weight (PESO) for the order
// :id_ordem_venda; a caller adds its own conditions on the product P.
namespace duvka::exportorder {

extern const char* const kLotesProduzidosDaOrdem;

}  // namespace duvka::exportorder
