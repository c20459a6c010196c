#pragma once
// Text files of the remittance and return exchange: lines in the
// workstation's 8-bit code page (Windows-1252) ended by CR LF on writing;
// on reading a byte-order mark (UTF-8, UTF-16 LE or BE) selects the encoding,
// and CR LF, a lone LF and a lone CR all end a line. Lines in memory are UTF-8.
#include <string>
#include <string_view>

#include "bankslip/ClasseBanco.h"

namespace duvka::bankslip {

// Writes `linhas` to a temporary file in the folder of `nomeArquivo` and
// renames it into place, so a failure never leaves a partial file behind.
// ErroBoleto naming the file when it cannot be written.
void GravarLinhas(const std::string& nomeArquivo, const LinhasTexto& linhas);

// The lines of the file `nomeArquivo`; ErroBoleto when it cannot be read.
LinhasTexto LerLinhas(const std::string& nomeArquivo);

// The lines of a file's bytes, decoded as described above.
LinhasTexto LinhasDeBytes(std::string_view bytes);

// UTF-8 text in Windows-1252; a character it lacks becomes "?".
std::string ParaCodePage(std::string_view texto);

}  // namespace duvka::bankslip
