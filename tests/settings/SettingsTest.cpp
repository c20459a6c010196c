/*
 * Checks how settings files are parsed, refused, saved and chosen as the installation's own. Most
 * tests write a small file into a temporary folder, load it and look up values by keys made of
 * section and name joined with a dot. The refusal tests also read the error text, which must help
 * to find the problem without repeating a secret value. UseInstallation changes a choice shared by
 * the whole process, so each test that reads Installation() first sets the file it needs.
 */
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace duvka::settings {
namespace {

// The temporary stream is closed at the end of its statement, so the text is written before the
// mode changes. The mode is set explicitly because the one given at creation depends on the umask.
// Each call in the same folder overwrites duvka.conf.
std::filesystem::path WriteFile(const test::TempDir& dir, const std::string& text, mode_t mode) {
  const auto path = dir / "duvka.conf";
  std::ofstream(path) << text;
  ::chmod(path.c_str(), mode);
  return path;
}

// A key before the first section keeps its bare name, and a dotted section name is taken whole,
// giving services.cargas.namespace. Only the first equals sign separates key from value: after
// trimming, the credential line yields "s3cr=t".
TEST(Settings, ReadsKeysBySectionIgnoringCommentsAndBlanks) {
  test::TempDir dir;
  const auto path = WriteFile(dir,
                              "# installation\n"
                              "top = level\n"
                              "\n"
                              "[database]\n"
                              "  role_credential =  s3cr=t  \n"
                              "; legacy\n"
                              "[services.cargas]\n"
                              "namespace=urn:example\n",
                              0600);
  const Settings settings = Settings::Load(path);
  EXPECT_EQ(settings.Get("top"), "level");
  EXPECT_EQ(settings.Get("database.role_credential"), "s3cr=t");
  EXPECT_EQ(settings.Get("services.cargas.namespace"), "urn:example");
  EXPECT_EQ(settings.Get("database.missing"), std::nullopt);
  EXPECT_EQ(settings.Value("database.missing", "fallback"), "fallback");
}

TEST(Settings, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
  test::TempDir dir;
  // The character after \xBF must not be a hexadecimal digit, or the escape would swallow it; "["
  // here and "t" below are fine.
  const Settings secao = Settings::Load(WriteFile(dir, "\xEF\xBB\xBF[database]\nrole = r\n", 0600));
  EXPECT_EQ(secao.Get("database.role"), "r");
  const Settings marcado = Settings::Load(WriteFile(dir, "\xEF\xBB\xBFtop = level\n", 0600));
  EXPECT_EQ(marcado.Get("top"), "level");
  // Only at the file's start: a mark later on is a malformed line.
  EXPECT_THROW(Settings::Load(WriteFile(dir, "top = level\n\xEF\xBB\xBF[x]\n", 0600)), SettingsError);
}

// 0640 lets the group read and 0604 everyone else, but 0620 grants only group writing, so write
// access is refused too. The message has to offer the remedy and leave out the file's contents.
TEST(Settings, RefusesAFileOtherUsersCanRead) {
  test::TempDir dir;
  for (mode_t mode : {0640, 0604, 0620}) {
    const auto path = WriteFile(dir, "[database]\npassword = hidden\n", mode);
    try {
      Settings::Load(path);
      FAIL() << "mode " << std::oct << mode << " accepted";
    } catch (const SettingsError& error) {
      EXPECT_NE(std::string(error.what()).find("chmod 600"), std::string::npos);
      EXPECT_EQ(std::string(error.what()).find("hidden"), std::string::npos);
    }
  }
}

// The second line has no equals sign, so its text cannot be split into key and value, and the
// message may give only its position.
TEST(Settings, MalformedLinesNameTheLineButNeverTheValue) {
  test::TempDir dir;
  const auto path = WriteFile(dir, "[database]\npassword hidden\n", 0600);
  try {
    Settings::Load(path);
    FAIL();
  } catch (const SettingsError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
  }
}

TEST(Settings, RequireNamesTheMissingKey) {
  const Settings settings(std::map<std::string, std::string>{{"a.b", "1"}});
  EXPECT_EQ(settings.Require("a.b"), "1");
  EXPECT_THROW(
      {
        try {
          settings.Require("a.c");
        } catch (const SettingsError& error) {
          EXPECT_NE(std::string(error.what()).find("\"a.c\""), std::string::npos);
          // Thrown again so that the outer EXPECT_THROW sees it; swallowing it here would make the
          // test fail.
          throw;
        }
      },
      SettingsError);
}

TEST(Settings, SaveWritesAnOwnerOnlyFileThatLoadsBack) {
  test::TempDir dir;
  // The folder "sub" does not exist yet, so Save has to create it.
  const auto path = dir / "sub" / "duvka.conf";
  const std::map<std::string, std::string> values{{"top", "1"}, {"database.user", "demo"}, {"a.b.c", "x y"}};
  Settings::Save(path, values);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that stat reports along with the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Settings::Load(path).Values(), values);
}

TEST(Settings, InstallationFollowsTheChosenFileAndToleratesItsAbsence) {
  test::TempDir dir;
  Settings::UseInstallation(dir / "absent.conf");
  EXPECT_TRUE(Settings::Installation().Values().empty());
  const auto path = dir / "duvka.conf";
  Settings::Save(path, {{"database.user", "demo"}});
  // Chosen again after the file was saved, so that Installation() answers from the new file and
  // not from the absent one.
  Settings::UseInstallation(path);
  EXPECT_EQ(Settings::Installation().Get("database.user"), "demo");
}

TEST(Settings, ARequiredKeyNamesTheFileItIsMissingFrom) {
  test::TempDir dir;
  const auto path = WriteFile(dir, "[database]\nuser = demo\n", 0600);
  Settings::UseInstallation(dir / "absent.conf");
  // Settings remember where they came from: one case has a loaded file that lacks the key, the
  // other a file that does not exist, and both errors must give the path.
  const std::pair<Settings, std::string> cases[] = {{Settings::Load(path), path.string()},
                                                    {Settings::Installation(), (dir / "absent.conf").string()}};
  for (const auto& [settings, file] : cases) {
    try {
      settings.Require("database.password");
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find("\"database.password\""), std::string::npos) << text;
      EXPECT_NE(text.find(file), std::string::npos) << text;
    }
  }
}

// With mode 0700 the folder passes the permission rule, so the refusal must come from the check on
// the file type.
TEST(Settings, AFolderIsNoSettingsFile) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "duvka.conf");
  ::chmod((dir / "duvka.conf").c_str(), 0700);
  try {
    Settings::Load(dir / "duvka.conf");
    FAIL();
  } catch (const SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
  }
}

// Saving writes a private file of its own and renames it into place: a link
// planted at the file's name is replaced, its target left alone.
TEST(Settings, SaveNeverWritesThroughALink) {
  test::TempDir dir;
  const auto target = WriteFile(dir, "[elsewhere]\nkept = yes\n", 0600);
  const auto path = dir / "settings.conf";
  std::filesystem::create_symlink(target, path);
  Settings::Save(path, {{"database.user", "demo"}});
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Settings::Load(path).Get("database.user"), "demo");
  EXPECT_EQ(Settings::Load(target).Get("elsewhere.kept"), "yes");
  // Listing the folder shows that Save left no temporary file behind. The names are sorted because
  // directory iteration has no fixed order.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"duvka.conf", "settings.conf"}));
}

}  // namespace
}  // namespace duvka::settings
