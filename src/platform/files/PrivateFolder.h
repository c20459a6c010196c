#pragma once
// Folders and files of the user alone, for what the screens write and open:
// in place of the workstation's temporary folder ("C:\WINDOWS\TEMP\"), a
// folder in the user's runtime folder ($XDG_RUNTIME_DIR, which no other user
// can enter or fill first), else under the system's temporary folder. Every
// file written here is the user's alone (mode 0600), and what this process
// wrote is removed when the library is unloaded.
//
//   const QString folder = files::PrivateTempFolder();   // "/run/user/1000/duvka/"
//   const QString pdf = files::NewDocumentFolder(folder) + "relatorio.pdf";
//   files::CreatePrivateFile(pdf);                       // then written by the PDF writer
#include <QByteArray>
#include <QString>

namespace duvka::files {

// Creates `path` with mode 0700 when missing and returns it. Raises
// std::runtime_error naming the folder when it cannot be created or is no
// folder of this user alone (another owner, a link, access for others).
QString PrivateFolder(const QString& path);

// "$XDG_RUNTIME_DIR/duvka/" when the runtime folder is set and is this
// user's alone, else "<system temporary folder>/duvka-<user id>/"; private,
// ends with '/'.
QString PrivateTempFolder();

// A new, empty private folder inside `folder` (ending with '/') whose name no
// other document has: each generated document is written in one of its own,
// under the file name it is meant to have.
QString NewDocumentFolder(const QString& folder);

// Writes `bytes` as the file `path` (replacing a file there, never following
// a link) with mode 0600. Raises std::runtime_error "Não foi possível gravar
// o arquivo "name": ..." naming the file (not its folder) and the reason in
// the user's words.
void WritePrivateFile(const QString& path, const QByteArray& bytes);
// An empty file at `path`, mode 0600, for a writer that fills it afterwards.
void CreatePrivateFile(const QString& path);

// Removes the files and folders this process wrote through the functions
// above (a folder only when nothing else is left in it); the library's
// unload step calls it.
void RemoveWrittenFiles();

}  // namespace duvka::files
