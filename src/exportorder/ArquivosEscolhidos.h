#pragma once
// Files the user chooses to store in the database: the pictures the screens
// accept, and the reading of a chosen file whole.
#include <QString>
#include <string>

#include "platform/sql/Value.h"

namespace duvka::exportorder {

// A bitmap or JPEG picture by its exact extension: ".bmp", ".jpg", ".BMP" or
// ".JPG" (other mixtures of case are refused).
bool ExtensaoImagemValida(const QString& arquivo);

// The name a chosen file is stored under: its name without the folder, by
// the rule a stored name is read with (NomeArquivoSeguro raises for one that
// is no plain file name), so that what is stored opens again.
std::string NomeArquivoEscolhido(const QString& arquivo);

// The size limit of a file stored from the user's disk, in MiB: the setting
// "exportorder.max_attachment_mib", 20 when unset; raises std::runtime_error
// naming the setting when it is no whole number from 1 to 1024.
qint64 LimiteAnexoMiB();

// The bytes of the file `arquivo`; raises std::runtime_error "Não foi
// possível ler o arquivo ..." when it cannot be read or is no regular file
// (a folder, a pipe, a device: never waited on), and one naming the
// file and the limit when it passes LimiteAnexoMiB() (nothing read whole).
sql::Bytes LeArquivo(const QString& arquivo);

}  // namespace duvka::exportorder
