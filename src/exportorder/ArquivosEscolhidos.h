#pragma once
// Files the user chooses to store in the database: the pictures the screens
// accept, and the reading of a chosen file whole.
#include <QString>

#include "platform/sql/Value.h"

namespace duvka::exportorder {

// A bitmap or JPEG picture by its exact extension: ".bmp", ".jpg", ".BMP" or
// ".JPG" (other mixtures of case are refused).
bool ExtensaoImagemValida(const QString& arquivo);

// The bytes of the file `arquivo`; raises std::runtime_error "Não foi
// possível ler o arquivo ..." when it cannot be read.
sql::Bytes LeArquivo(const QString& arquivo);

}  // namespace duvka::exportorder
