/*
 * Checks that stored mail passwords can be read back only with the key and the row they were
 * encrypted for. Each test writes a settings file with the key it needs and makes it the current
 * installation, which Encrypt and Decrypt then work from. Failures must arrive as PasswordKeyError
 * with a text that does not contain the password.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/mail/SendMail.h"
#include "platform/settings/Settings.h"
#include "support/TempDir.h"

namespace duvka::mail {
namespace {

// 64 hex digits make the 32 bytes of an AES-256 key. The other key below is just as well formed,
// so its case fails on the key's value and not on its shape.
constexpr const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* kRow = "DUVKA_VEN.ENTIDADE:1";
constexpr const char* kOtherKey = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

// The form passwords had before they were bound to their row: nonce, cipher
// text and tag of AES-256-GCM without associated data, in base64.
QString UnboundForm(const char* hexKey, const QByteArray& plain) {
  const QByteArray key = QByteArray::fromHex(hexKey);
  // Room for a 12-byte nonce, the cipher text and a 16-byte tag. GCM does not pad, so 5 bytes of
  // text give 12 + 5 + 16 = 33.
  QByteArray out(12 + plain.size() + 16, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  int length = 0;
  EXPECT_EQ(RAND_bytes(bytes, 12), 1);
  EXPECT_EQ(EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr,
                               reinterpret_cast<const unsigned char*>(key.constData()), bytes),
            1);
  EXPECT_EQ(EVP_EncryptUpdate(context, bytes + 12, &length, reinterpret_cast<const unsigned char*>(plain.constData()),
                              static_cast<int>(plain.size())),
            1);
  EXPECT_EQ(EVP_EncryptFinal_ex(context, bytes + 12 + length, &length), 1);
  // The tag exists only after the final step, so this call must come last. It goes right behind
  // the cipher text.
  EXPECT_EQ(EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, bytes + 12 + plain.size()), 1);
  EVP_CIPHER_CTX_free(context);
  return QString::fromLatin1(out.toBase64());
}

class PasswordCipherTest : public ::testing::Test {
 protected:
  // A null key leaves the entry out of the file, which is how the tests get an installation
  // without a key.
  void UseKey(const char* key) {
    std::map<std::string, std::string> values;
    if (key) values["mail.password_key"] = key;
    settings::Settings::Save(dir_ / "duvka.conf", values);
    settings::Settings::UseInstallation(dir_ / "duvka.conf");
  }
  // The settings are shared by the process, so they are pointed away from this test's file before
  // the directory member is destroyed.
  void TearDown() override { settings::Settings::UseInstallation(dir_ / "absent.conf"); }

  duvka::test::TempDir dir_;
};

TEST_F(PasswordCipherTest, DecryptGivesBackWhatEncryptWasGivenNeverInClear) {
  UseKey(kKey);
  // The samples cover plain ASCII, characters of several UTF-8 bytes and a text much longer than
  // one cipher block.
  for (const QString& senha : {QString("s3nh@"), QString("çãõ €"), QString(300, 'x')}) {
    const QString guardada = Encrypt(senha, kRow);
    EXPECT_FALSE(guardada.contains(senha));
    EXPECT_NE(Encrypt(senha, kRow), guardada) << "a fresh nonce each time";
    EXPECT_EQ(Decrypt(guardada, kRow), senha);
  }
  EXPECT_EQ(Decrypt("", kRow), "");
}

TEST_F(PasswordCipherTest, AMissingOrMalformedKeyOrAForeignFormIsAnErrorThatNamesNoPassword) {
  UseKey(kKey);
  // Encrypted while the good key is in use; the loop below changes the key for each case, so this
  // must come first.
  const QString guardada = Encrypt("s3nh@", kRow);
  struct Case {
    const char* what;
    const char* key;
    QString stored;
    const char* row = kRow;
  };
  // Each case spoils one thing: the key, the stored text or the row. Row 10 begins with the whole
  // name of row 1, so a comparison by prefix would wrongly accept it.
  const Case cases[] = {
      {"no key", nullptr, guardada},
      {"short key", "0011", guardada},
      {"not hexadecimal", "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", guardada},
      {"another key", kOtherKey, guardada},
      {"tampered", kKey, guardada.left(guardada.size() - 4) + "AAA="},
      {"not base64", kKey, "s3nh@"},
      {"copied to another party's row", kKey, guardada, "DUVKA_VEN.ENTIDADE:2"},
      {"copied to a row whose key extends this one", kKey, guardada, "DUVKA_VEN.ENTIDADE:10"},
      {"sealed bound to no row", kKey, UnboundForm(kKey, "s3nh@")},
      {"read for no row", kKey, guardada, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseKey(c.key);
    try {
      Decrypt(c.stored, c.row);
      ADD_FAILURE() << "read";
    } catch (const PasswordKeyError& error) {
      EXPECT_EQ(std::string(error.what()).find("s3nh@"), std::string::npos);
    }
  }
  UseKey(kKey);
  // A good key is not enough to encrypt: an empty row name is refused too.
  EXPECT_THROW(Encrypt("s3nh@", ""), PasswordKeyError);
  UseKey(nullptr);
  EXPECT_THROW(Encrypt("s3nh@", kRow), PasswordKeyError);
  // An empty stored password reads as empty even without a key, so a party with no password does
  // not depend on the key being configured.
  EXPECT_EQ(Decrypt("", kRow), "");
}

}  // namespace
}  // namespace duvka::mail
