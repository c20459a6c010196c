#pragma once
// The automatic invoice number: the head office's counter in its export
// parameter row, shared by the head office and its branches, followed by
// "/" and the head office's suffix when it has one.
#include <string>

#include "platform/sql/Connection.h"

namespace duvka::exportorder {

// Advances the counter of `empresaMatriz` and gives the number that advance
// produced, again until no invoice of any order or company holds it. The
// advance and its reading happen under one write lock and are committed at
// once (with whatever the session did before): a number drawn is this
// session's own and is never given back, even when the invoice is then not saved.
std::string SorteiaNumeroInvoice(sql::Connection& conn, double empresaMatriz);

}  // namespace duvka::exportorder
