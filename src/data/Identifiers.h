#pragma once
// Names that the helper routines write into a statement (tables, columns,
// sequences) must be plain identifiers, optionally qualified ("DUVKA.CONFIG_DUVKA");
// anything else is refused before a statement is built.
#include <string_view>

namespace duvka::data {

// Raises EDatabaseError naming `what` when `name` is no identifier.
void CheckIdentifier(std::string_view name, std::string_view what);
// A comma-separated list of identifiers.
void CheckIdentifierList(std::string_view names, std::string_view what);

}  // namespace duvka::data
