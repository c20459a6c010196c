#include "platform/settings/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace duvka::settings {
namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::unique_ptr<Settings>& InstallationSlot() {
  static std::unique_ptr<Settings> installation;
  return installation;
}

Settings LoadIfPresent(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Settings();
  return Settings::Load(path);
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw SettingsError("settings file " + path.string() + ": " + std::strerror(errno));
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    throw SettingsError("settings file " + path.string() +
                        " is open to other users; make it readable only by its owner (chmod 600)");
  std::ifstream in(path);
  if (!in) throw SettingsError("settings file " + path.string() + " cannot be read");

  std::map<std::string, std::string> values;
  std::string section;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#' || text[0] == ';') continue;
    if (text.front() == '[') {
      if (text.back() != ']' || text.size() < 3)
        throw SettingsError("settings file " + path.string() + ", line " + std::to_string(number) +
                            ": malformed section header");
      section = Trim(std::string_view(text).substr(1, text.size() - 2));
      continue;
    }
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
      throw SettingsError("settings file " + path.string() + ", line " + std::to_string(number) +
                          ": expected \"key = value\"");
    const std::string key = Trim(std::string_view(text).substr(0, equals));
    values[section.empty() ? key : section + "." + key] = Trim(std::string_view(text).substr(equals + 1));
  }
  return Settings(std::move(values));
}

void Settings::Save(const std::filesystem::path& path, const std::map<std::string, std::string>& values) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path partial = path.string() + ".partial";
  {
    const mode_t previous = ::umask(077);
    std::ofstream out(partial, std::ios::trunc);
    ::umask(previous);
    if (!out) throw SettingsError("settings file " + path.string() + " cannot be written");
    std::map<std::string, std::map<std::string, std::string>> sections;
    for (const auto& [key, value] : values) {
      const auto dot = key.rfind('.');
      if (dot == std::string::npos)
        sections[""][key] = value;
      else
        sections[key.substr(0, dot)][key.substr(dot + 1)] = value;
    }
    for (const auto& [section, entries] : sections) {
      if (!section.empty()) out << '[' << section << "]\n";
      for (const auto& [key, value] : entries) out << key << " = " << value << '\n';
    }
    if (!out.flush()) throw SettingsError("settings file " + path.string() + " cannot be written");
  }
  std::filesystem::permissions(partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::rename(partial, path);
}

std::filesystem::path Settings::DefaultPath() {
  if (const char* explicitPath = std::getenv("DUVKA_SETTINGS"); explicitPath && *explicitPath) return explicitPath;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "duvka" / "duvka.conf";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "duvka" / "duvka.conf";
}

const Settings& Settings::Installation() {
  auto& slot = InstallationSlot();
  if (!slot) slot = std::make_unique<Settings>(LoadIfPresent(DefaultPath()));
  return *slot;
}

void Settings::UseInstallation(const std::filesystem::path& path) {
  InstallationSlot() = std::make_unique<Settings>(LoadIfPresent(path));
}

std::optional<std::string> Settings::Get(std::string_view key) const {
  const auto found = values_.find(std::string(key));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string Settings::Value(std::string_view key, std::string_view fallback) const {
  return Get(key).value_or(std::string(fallback));
}

std::string Settings::Require(std::string_view key) const {
  if (auto value = Get(key)) return *value;
  throw SettingsError("setting \"" + std::string(key) + "\" is missing from the installation's settings file " +
                      DefaultPath().string());
}

}  // namespace duvka::settings
