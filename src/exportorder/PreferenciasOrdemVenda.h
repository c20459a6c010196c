#pragma once
// The user's preferences of the export order screens, kept where the plant's
// other programs keep theirs: organisation "Tolvarin", key
// "Preferencias/OrdemVendaExportacao" of the user's settings.
//
//   GravaPreferencia("localizadorPrincipal", "\"CONTAINER\"");
//   LePreferencia("localizadorPrincipal", "\"INVOICE\"");   // "\"CONTAINER\""
#include <QString>

namespace duvka::exportorder {

// The value stored under `nome`, or `padrao` when none is.
QString LePreferencia(const QString& nome, const QString& padrao);
void GravaPreferencia(const QString& nome, const QString& valor);

}  // namespace duvka::exportorder
