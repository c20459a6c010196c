#pragma once
// What the purchase screens refuse with: an error box and a silent abort,
// and the two refusals that the list and the header editor share.
#include <QString>

#include "platform/dataset/Field.h"

namespace duvka::exportorder {

inline constexpr const char* kMensagemPrevisao =
    "OPERAÇÃO NÃO PERMITIDA! É obrigatório preencher a Previsão de Entrega da Ordem de Compra. Por favor verifique.";
inline constexpr const char* kMensagemItens =
    "OPERAÇÃO NÃO PERMITIDA! É obrigatório informar o(s) Iten(s) da Ordem de Compra. Por favor verifique.";

// Shows the refusal as an error box and ends the operation silently.
[[noreturn]] void Recusa(const QString& text);

// A date is filled when it is after the zero date (1899-12-30).
bool DataPreenchida(const dataset::Field& field);

}  // namespace duvka::exportorder
