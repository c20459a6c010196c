#pragma once
// The end of a print that finds nothing to print: the user is told so in an
// error box with an OK button, and the print leaves with the silent abort
// (dataset::EAbort), which reaches the host without a further message.
// Nothing must have been printed or stamped before it is called.

namespace duvka::layouts {

inline constexpr const char* kNoProductsMessage = "Não há produtos para imprimir!";

[[noreturn]] void AbortWithoutProducts();

}  // namespace duvka::layouts
