#pragma once
// Names that the helper routines write into a statement (tables, key columns,
// sequences) must be plain identifiers, optionally qualified ("DUVKA.CONFIG_DUVKA");
// the columns a lookup reads may be expressions written in the code
// ("max( nvl(sequencia_embarque,0) )"), never a user's text. Anything else is
// refused before a statement is built.
#include <string_view>

namespace duvka::data {

// Raises EDatabaseError naming `what` when `name` is no identifier.
void CheckIdentifier(std::string_view name, std::string_view what);
// A select list written in the code: not empty, no statement separator, no
// comment, quotes closed.
void CheckColumnExpression(std::string_view columns, std::string_view what);

}  // namespace duvka::data
