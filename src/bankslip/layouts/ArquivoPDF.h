#pragma once
// The PDF file of a slip: its name, made from the slip's numbers and the
// workstation's clock, and the file itself, created readable only by its
// owner in the user's own folder under the temporary folder.
#include <QString>

#include "bankslip/Titulo.h"
#include "platform/report/banded/PageContent.h"

namespace duvka::bankslip {

// "Tit" + nosso número + document number + the digits of the current short
// date and long time + ".pdf"; of the slip's numbers only letters, digits,
// "-" and "_" are kept.
QString NomeArquivoPDF(const TbsTitulo& titulo);

// The user's own folder under the temporary folder, created when missing.
// ErroBoleto when it exists but is not a folder of this user closed to others.
QString PastaTemporariaDoUsuario();

// Writes `documento` to a new file named `nome` in the user's temporary
// folder (a number is added before ".pdf" when that name is taken) and
// answers its path. Nothing is left behind when writing fails.
QString ExportarPDF(const report::banded::Document& documento, const QString& nome);

}  // namespace duvka::bankslip
