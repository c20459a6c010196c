#pragma once
// Where the export order screens write the files they produce or open (word-
// processor models, reports, label files and images): a folder of the user
// alone under the system's temporary folder, in place of the workstation's
// "C:\WINDOWS\TEMP\". A file name read from the database is a name in that
// folder and nothing more: one that reaches elsewhere is refused.
//
//   const QString caminho = CaminhoTemporario(Q_ModeloDocumento.FieldByName("NOME_ARQUIVO").AsString());
#include <QString>
#include <string>

#include "platform/sql/Value.h"

namespace duvka::exportorder {

// The screens' temporary folder, ending with '/'; created when missing.
QString PastaTemporaria();

// The name without the blanks around it when it is a plain file name
// (files::IsPlainFileName); raises std::runtime_error "Nome de arquivo
// inválido: ..." for an empty name, ".", "..", one with a path separator ('/'
// or '\') or one with a control character (a line break, a tab...).
QString NomeArquivoSeguro(const std::string& nome);

// The file `nome` (from the database) in `pasta` (PastaTemporaria() when empty).
QString CaminhoTemporario(const std::string& nome, const QString& pasta = {});

// Writes `conteudo` as the file `caminho`, replacing a file of that name,
// for the user alone (files::WritePrivateFile); raises std::runtime_error
// "Não foi possível gravar o arquivo ..." with the reason when it cannot be
// written.
void GravaArquivo(const QString& caminho, const sql::Bytes& conteudo);

// Whether a file of this name opens without asking: the documents and
// pictures the screens deal in, by extension in any case (pdf, txt, csv,
// rtf, the office suites' documents, sheets and presentations, jpg, jpeg,
// png, bmp, gif, tif, tiff, and the label printer's prn).
bool AbreSemPerguntar(const QString& arquivo);

// True for a file AbreSemPerguntar lets open; for any other the user is asked
// first, the file named ("Não" the default), and the answer given.
bool ConfirmaAbertura(const QString& arquivo);

// Writes `conteudo` as the file `nome` (from the database) in a new folder of
// its own inside `pasta` (so two files of one name, or a file a viewer still
// shows, never replace each other), and opens it with the desktop's
// application for its type once ConfirmaAbertura agrees (nothing is written
// otherwise).
// Raises when the name is refused or the file cannot be written.
void AbreArquivoTemporario(const std::string& nome, const sql::Bytes& conteudo, const QString& pasta);

}  // namespace duvka::exportorder
