#pragma once
// The clauses the search and list forms place in a statement between the
// marker lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */". Column
// names go in double quotes with inner quotes doubled; values never enter the
// text, they are bound.
#include <string>
#include <string_view>

#include "platform/dataset/StringList.h"

namespace duvka::forms {

inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderByMarker = "/* Clausula ORDER BY */";

std::string QuotedColumn(std::string_view name);
// The last line holding `marker`, -1 when none does.
int LastLineWith(const dataset::StringList& sql, std::string_view marker);
// Replaces the ORDER BY marker and all after it by the marker and an ORDER BY
// on `column` (ascending).
void OrderBy(dataset::StringList& sql, std::string_view column);
// When a title click appends the WHERE marker: the record forms' way, when
// no ORDER BY marker was found after the first line; the list forms' way,
// when the statement holds no WHERE marker anywhere.
enum class TitleWhere { WhenNoOrderByMarker, WhenNoWhereMarker };
// The ordering of a grid's title click: an ORDER BY marker found after the
// first line goes with every line after it; the WHERE marker is appended as
// `where` says. Then the ORDER BY marker and an ORDER BY on `column`
// (ascending). A WHERE clause already there is left alone.
void OrderByTitle(dataset::StringList& sql, std::string_view column, TitleWhere where);

}  // namespace duvka::forms
