#pragma once
// The component suite's own texts (grid and editor captions), in English as
// built in, or in a language read from a translation file: one "[section]" a
// language, "name=text" lines under it. The file's second language is chosen,
// or its last when it holds fewer.
#include <QString>
#include <filesystem>

namespace duvka::ui {

class SuiteTexts {
 public:
  // Reads `path`; a missing file changes nothing and returns false, an
  // unreadable or malformed one raises an error.
  static bool Load(const std::filesystem::path& path);
  // Back to the built-in texts.
  static void Reset();
  // The text named `name`, or `builtIn` when the file gives none.
  static QString Text(const char* name, const QString& builtIn);
};

// The folder of the running executable (the host's, not the library's).
std::filesystem::path ExecutableFolder();

inline constexpr const char* kSuiteTextsFile = "traducaodevexpress.ini";

}  // namespace duvka::ui
