#pragma once
// Folders of the user alone, for the files the screens write and open: in
// place of the workstation's temporary folder ("C:\WINDOWS\TEMP\"), a folder
// under the system's temporary folder that only this user may enter.
//
//   const QString folder = files::PrivateTempFolder();   // "/tmp/duvka-1000/"
//   files::PrivateFolder(folder + "DUVKA/");
#include <QString>

namespace duvka::files {

// Creates `path` with mode 0700 when missing and returns it. Raises
// std::runtime_error naming the folder when it cannot be created or is no
// folder of this user alone (another owner, a link, access for others).
QString PrivateFolder(const QString& path);

// "<system temporary folder>/duvka-<user id>/", private; ends with '/'.
QString PrivateTempFolder();

}  // namespace duvka::files
