#include <gtest/gtest.h>

#include "platform/mail/SendMail.h"
#include "platform/settings/Settings.h"
#include "support/TempDir.h"

namespace duvka::mail {
namespace {

constexpr const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* kOtherKey = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

class PasswordCipherTest : public ::testing::Test {
 protected:
  void UseKey(const char* key) {
    std::map<std::string, std::string> values;
    if (key) values["mail.password_key"] = key;
    settings::Settings::Save(dir_ / "duvka.conf", values);
    settings::Settings::UseInstallation(dir_ / "duvka.conf");
  }
  void TearDown() override { settings::Settings::UseInstallation(dir_ / "absent.conf"); }

  duvka::test::TempDir dir_;
};

TEST_F(PasswordCipherTest, DecryptGivesBackWhatEncryptWasGivenNeverInClear) {
  UseKey(kKey);
  for (const QString& senha : {QString("s3nh@"), QString("çãõ €"), QString(300, 'x')}) {
    const QString guardada = Encrypt(senha);
    EXPECT_FALSE(guardada.contains(senha));
    EXPECT_NE(Encrypt(senha), guardada) << "a fresh nonce each time";
    EXPECT_EQ(Decrypt(guardada), senha);
  }
  EXPECT_EQ(Decrypt(""), "");
}

TEST_F(PasswordCipherTest, AMissingOrMalformedKeyOrAForeignFormIsAnErrorThatNamesNoPassword) {
  UseKey(kKey);
  const QString guardada = Encrypt("s3nh@");
  struct Case {
    const char* what;
    const char* key;
    QString stored;
  };
  const Case cases[] = {
      {"no key", nullptr, guardada},
      {"short key", "0011", guardada},
      {"not hexadecimal", "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", guardada},
      {"another key", kOtherKey, guardada},
      {"tampered", kKey, guardada.left(guardada.size() - 4) + "AAA="},
      {"not base64", kKey, "s3nh@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseKey(c.key);
    try {
      Decrypt(c.stored);
      ADD_FAILURE() << "read";
    } catch (const PasswordKeyError& error) {
      EXPECT_EQ(std::string(error.what()).find("s3nh@"), std::string::npos);
    }
  }
  UseKey(nullptr);
  EXPECT_THROW(Encrypt("s3nh@"), PasswordKeyError);
  EXPECT_EQ(Decrypt(""), "");
}

}  // namespace
}  // namespace duvka::mail
