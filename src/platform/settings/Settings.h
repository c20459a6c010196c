#pragma once
// The installation's settings: credentials, registration numbers, service
// namespaces and hosts, file locations. One file per installation, readable
// only by its owner; its path comes from DUVKA_SETTINGS, else
// $XDG_CONFIG_HOME/duvka/duvka.conf, else ~/.config/duvka/duvka.conf.
//
// Format: "key = value" lines grouped under "[section]" headers; a key is
// addressed as "section.key". Lines starting with '#' or ';' are comments.
// Values are never part of an error text.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace duvka::settings {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  Settings() = default;
  explicit Settings(std::map<std::string, std::string> values) : values_(std::move(values)) {}

  // Reads a settings file; refuses one that is no regular file or that other
  // users can read or write.
  static Settings Load(const std::filesystem::path& path);
  // Writes a settings file readable and writable only by its owner: the text
  // goes to a private temporary file of the same folder (made anew, never
  // through a link), which then takes the file's place in one step.
  static void Save(const std::filesystem::path& path, const std::map<std::string, std::string>& values);

  static std::filesystem::path DefaultPath();
  // The installation's settings, read once from DefaultPath(); an absent file
  // gives empty settings.
  static const Settings& Installation();
  // Reads the installation's settings again from `path` (demo setup, tests).
  static void UseInstallation(const std::filesystem::path& path);

  std::optional<std::string> Get(std::string_view key) const;
  std::string Value(std::string_view key, std::string_view fallback) const;
  // The value of `key`; a clear error naming the key and the file read when it is not set.
  std::string Require(std::string_view key) const;

  const std::map<std::string, std::string>& Values() const { return values_; }
  // The file the settings were read from; empty for settings made in memory.
  const std::filesystem::path& File() const { return file_; }

 private:
  Settings(std::map<std::string, std::string> values, std::filesystem::path file)
      : values_(std::move(values)), file_(std::move(file)) {}
  // An absent file gives empty settings that still name it.
  static Settings LoadIfPresent(const std::filesystem::path& path);

  std::map<std::string, std::string> values_;
  std::filesystem::path file_;
};

}  // namespace duvka::settings
