#pragma once
// The one rule for a file name that comes from stored data (a model, an
// attachment, a label file) and is to name a file in a folder of ours or a
// mail attachment: a name and nothing more.
//
//   files::IsPlainFileName("Invoice..docx")   // true
//   files::IsPlainFileName("../x.rtf")        // false
#include <QString>

namespace duvka::files {

// False for an empty name, "." and "..", a name holding a folder separator
// ('/' or '\') and a name holding a control character (below U+0020, U+007F
// to U+009F, the line and paragraph separators) or an invisible format
// character (a direction override such as U+202E, which shows a name other
// than the one it is, a zero-width joiner, a tag character U+E0001 beyond
// the first plane...).
bool IsPlainFileName(const QString& name);

}  // namespace duvka::files
