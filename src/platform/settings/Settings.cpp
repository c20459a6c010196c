/*
 * Reads, writes and looks up the installation's settings, held as a flat map from "section.key" to
 * text. Load checks the file's type and permissions before parsing it, and Save regroups the flat
 * keys into sections so that Load gets the same keys back. One shared instance is filled on first
 * use from the default path, or replaced by UseInstallation. Lookups read only the map, so a later
 * change to the file is not seen until it is loaded again.
 */
#include "platform/settings/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace duvka::settings {
namespace {

// The carriage return is trimmed too, so files with Windows line ends read the same; text of
// blanks alone becomes empty.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// A static inside a function is built on first use, so the slot is ready even for a caller that
// runs during static initialization.
std::unique_ptr<Settings>& InstallationSlot() {
  static std::unique_ptr<Settings> installation;
  return installation;
}

SettingsError FileError(const std::filesystem::path& path, const std::string& problem) {
  return SettingsError("settings file " + path.string() + ": " + problem);
}

// "key = value" lines under "[section]" headers, the keys of one section in order.
std::string SettingsText(const std::map<std::string, std::string>& values) {
  std::map<std::string, std::map<std::string, std::string>> sections;
  for (const auto& [key, value] : values) {
    // The last dot divides section from key: "a.b.c" is written as c under [a.b], which Load joins
    // to "a.b.c" again.
    const auto dot = key.rfind('.');
    if (dot == std::string::npos)
      sections[""][key] = value;
    else
      sections[key.substr(0, dot)][key.substr(dot + 1)] = value;
  }
  std::ostringstream out;
  // The empty section sorts first, so keys without a section come before any header; after one
  // they would be read as part of that section.
  for (const auto& [section, entries] : sections) {
    if (!section.empty()) out << '[' << section << "]\n";
    for (const auto& [key, value] : entries) out << key << " = " << value << '\n';
  }
  return out.str();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// write may accept only part of the text, so the loop drops what was written and goes on; a call
// interrupted by a signal is repeated.
void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw FileError(path, std::string("cannot be written: ") + std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw SettingsError("settings file " + path.string() + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw FileError(path, "not a regular file");
  // Any permission bit for group or others is refused: 0640 fails, 0600 and 0400 pass.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    throw SettingsError("settings file " + path.string() +
                        " is open to other users; make it readable only by its owner (chmod 600)");
  std::ifstream in(path);
  if (!in) throw SettingsError("settings file " + path.string() + " cannot be read");

  std::map<std::string, std::string> values;
  std::string section;
  std::string line;
  // Blank and comment lines are counted too, so the number in an error is the line's real
  // position. The errors give that number rather than the line's text, which may hold a secret.
  for (int number = 1; std::getline(in, line); ++number) {
    // A byte-order mark, as some editors write it, opens the first line.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    if (text.front() == '[') {
      // The shortest header accepted has one character between its brackets, so "[]" is refused.
      if (text.back() != ']' || text.size() < 3)
        throw SettingsError("settings file " + path.string() + ", line " + std::to_string(number) +
                            ": malformed section header");
      section = Trim(std::string_view(text).substr(1, text.size() - 2));
      continue;
    }
    // The first "=" divides the line, so a value may contain more of them: "token = a=b" gives
    // "a=b". As the text is trimmed, a position of 0 means the key is empty, while an empty value
    // is accepted.
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
      throw SettingsError("settings file " + path.string() + ", line " + std::to_string(number) +
                          ": expected \"key = value\"");
    const std::string key = Trim(std::string_view(text).substr(0, equals));
    // When a key appears twice, the later line wins.
    values[section.empty() ? key : section + "." + key] = Trim(std::string_view(text).substr(equals + 1));
  }
  return Settings(std::move(values), path);
}

void Settings::Save(const std::filesystem::path& path, const std::map<std::string, std::string>& values) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // mkstemp makes the file with O_CREAT | O_EXCL, mode 0600: it never opens
  // what a link or another user put there first.
  std::string temporary = path.string() + ".XXXXXX";
  // mkstemp writes the name it chose over the X's, so from here on `temporary` names the real
  // file.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw FileError(path, std::string("cannot be written: ") + std::strerror(errno));
  try {
    WriteAll(fd, SettingsText(values), path);
    // The data is flushed before the rename, so the new name does not replace the old file ahead
    // of its contents. `fd` becomes -1 before close runs, which keeps the handler below from
    // closing it twice; if fsync fails, the handler still closes it.
    const int closed = ::fsync(fd) == 0 ? ::close(std::exchange(fd, -1)) : -1;
    if (closed != 0) throw FileError(path, std::string("cannot be written: ") + std::strerror(errno));
    // Both names are in the same folder, hence on one file system, as rename requires.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
      throw FileError(path, std::string("cannot be replaced: ") + std::strerror(errno));
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
}

// A variable that is set but empty counts as unset; without HOME the path starts at the current
// folder.
std::filesystem::path Settings::DefaultPath() {
  if (const char* explicitPath = std::getenv("DUVKA_SETTINGS"); explicitPath && *explicitPath) return explicitPath;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "duvka" / "duvka.conf";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "duvka" / "duvka.conf";
}

Settings Settings::LoadIfPresent(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Settings({}, path);
  return Settings::Load(path);
}

const Settings& Settings::Installation() {
  auto& slot = InstallationSlot();
  // If loading throws, the slot stays empty and the next call tries again.
  if (!slot) slot = std::make_unique<Settings>(LoadIfPresent(DefaultPath()));
  return *slot;
}

void Settings::UseInstallation(const std::filesystem::path& path) {
  // The new settings are loaded before the old ones are released, so a failed load leaves the old
  // in place. After a successful one, references obtained earlier from Installation() are no
  // longer valid.
  InstallationSlot() = std::make_unique<Settings>(LoadIfPresent(path));
}

std::optional<std::string> Settings::Get(std::string_view key) const {
  const auto found = values_.find(std::string(key));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

// The fallback stands in only for a missing key; a key set to nothing gives an empty text.
std::string Settings::Value(std::string_view key, std::string_view fallback) const {
  return Get(key).value_or(std::string(fallback));
}

std::string Settings::Require(std::string_view key) const {
  if (auto value = Get(key)) return *value;
  const std::string missing = "setting \"" + std::string(key) + "\" is missing";
  // The error distinguishes settings made in memory, a file that does not exist and a file that
  // lacks the key.
  if (file_.empty()) throw SettingsError(missing);
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) throw SettingsError(missing + ": there is no settings file " + file_.string());
  throw SettingsError(missing + " from the settings file " + file_.string());
}

}  // namespace duvka::settings
