/*
 * Turns a mail password into Base64 text for storage and back, using AES-256-GCM with a key from
 * the installation's settings. The stored bytes are nonce, cipher text and tag, in that order. The
 * key of the row that holds the password is authenticated with it but not stored in it, so Decrypt
 * needs the same row key that Encrypt was given. Both read the encryption key anew through Key,
 * and both report trouble as PasswordKeyError.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <memory>
#include <string>

#include "platform/mail/SendMail.h"
#include "platform/settings/Settings.h"

namespace duvka::mail {
namespace {

constexpr std::string_view kKeySetting = "mail.password_key";
constexpr int kKeyBytes = 32;
// Twelve bytes is the default nonce length of GCM in OpenSSL, so no call sets it. Another size
// would need one in both directions.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The key bytes, wiped when they go.
class Key {
 public:
  Key() {
    const settings::Settings& installation = settings::Settings::Installation();
    const std::string where =
        installation.File().empty() ? std::string() : " (" + installation.File().string() + ")";
    const auto text = installation.Get(kKeySetting);
    if (!text || text->empty())
      throw PasswordKeyError("A instalação não tem a chave das senhas de e-mail: falta o valor \"" +
                             std::string(kKeySetting) + "\" nas configurações" + where + ".");
    bytes_ = QByteArray::fromHex(QByteArray::fromStdString(*text));
    // fromHex skips characters that are not hexadecimal instead of failing. One stray character
    // among 64 leaves 63 digits, which still decode to 32 bytes; the comparison with toHex catches
    // that. Capital letters are accepted through toLower.
    if (text->size() != 2 * kKeyBytes || bytes_.size() != kKeyBytes ||
        bytes_.toHex() != QByteArray::fromStdString(*text).toLower())
      throw PasswordKeyError("A chave \"" + std::string(kKeySetting) + "\" das configurações" + where +
                             " deve ter 64 algarismos hexadecimais.");
  }
  // OPENSSL_cleanse is used because a compiler may drop an ordinary fill of memory about to be
  // freed.
  ~Key() { OPENSSL_cleanse(bytes_.data(), static_cast<size_t>(bytes_.size())); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(bytes_.constData()); }

 private:
  QByteArray bytes_;
};

// The pointer holds until the array is resized or detached, so the callers size their buffers
// before taking it.
unsigned char* Bytes(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
const unsigned char* RowBytes(const QByteArray& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// A form bound to no row would open on any row.
void RequireRow(const QString& linha) {
  if (linha.isEmpty()) throw PasswordKeyError("A senha de e-mail precisa da chave da linha que a guarda.");
}

[[noreturn]] void Unreadable() {
  throw PasswordKeyError("A senha de e-mail guardada não pode ser lida com a chave desta instalação.");
}

}  // namespace

QString Encrypt(const QString& senha, const QString& linha) {
  RequireRow(linha);
  const Key key;
  const QByteArray row = linha.toUtf8();
  QByteArray plain = senha.toUtf8();
  // An 8-byte password takes 12 + 8 + 16 = 36 bytes, which is 48 characters in Base64. The length
  // counts UTF-8 bytes, so an accented letter takes more than one.
  QByteArray out(kNonceBytes + plain.size() + kTagBytes, '\0');
  unsigned char* nonce = Bytes(out);
  unsigned char* cipher = nonce + kNonceBytes;
  unsigned char* tag = cipher + plain.size();
  Context context(EVP_CIPHER_CTX_new());
  int length = 0;
  // GCM must not see the same nonce twice under one key, hence fresh random bytes per call; equal
  // passwords so give different texts. The order matters: the row goes in first, with no output
  // buffer, then the password, and the tag exists after the final step.
  const bool ok = context && RAND_bytes(nonce, kNonceBytes) == 1 &&
                  EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Data(), nonce) == 1 &&
                  EVP_EncryptUpdate(context.get(), nullptr, &length, RowBytes(row), static_cast<int>(row.size())) == 1 &&
                  EVP_EncryptUpdate(context.get(), cipher, &length, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(context.get(), cipher + length, &length) == 1 &&
                  EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
  // Wiped before the result is looked at, so a failure clears it too.
  OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
  if (!ok) throw PasswordKeyError("A senha de e-mail não pôde ser cifrada.");
  return QString::fromLatin1(out.toBase64());
}

// The reverse of the size sum in Encrypt: 48 stored characters give 36 bytes, less 28, so 8 bytes
// of password. For 36 characters the sum is -1, raised to 0.
int LongestPassword(int stored) { return std::max(0, stored / 4 * 3 - kNonceBytes - kTagBytes); }

QString Decrypt(const QString& guardada, const QString& linha) {
  // An empty column means no password. It returns ahead of the row and key checks, so it works on
  // an installation without a key.
  if (guardada.isEmpty()) return QString();
  RequireRow(linha);
  const Key key;
  const QByteArray row = linha.toUtf8();
  // Strict decoding refuses stray characters, which the default mode would skip.
  const auto decoded = QByteArray::fromBase64Encoding(guardada.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Exactly 28 bytes is valid: the form of an empty password.
  if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes) Unreadable();
  QByteArray stored = decoded.decoded;
  const int cipherBytes = static_cast<int>(stored.size()) - kNonceBytes - kTagBytes;
  unsigned char* nonce = Bytes(stored);
  unsigned char* cipher = nonce + kNonceBytes;
  unsigned char* tag = cipher + cipherBytes;
  QByteArray plain(cipherBytes, '\0');
  Context context(EVP_CIPHER_CTX_new());
  int length = 0;
  // The tag must be set before the final step, which compares it. Until that succeeds the bytes in
  // plain are unverified and must not be used. A different row, a different key and altered text
  // fail alike.
  const bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Data(), nonce) == 1 &&
                  EVP_DecryptUpdate(context.get(), nullptr, &length, RowBytes(row), static_cast<int>(row.size())) == 1 &&
                  EVP_DecryptUpdate(context.get(), Bytes(plain), &length, cipher, cipherBytes) == 1 &&
                  EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) == 1 &&
                  EVP_DecryptFinal_ex(context.get(), Bytes(plain) + length, &length) == 1;
  if (!ok) {
    // The decryption step may have filled this buffer already, even though the tag did not match.
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    Unreadable();
  }
  const QString senha = QString::fromUtf8(plain);
  OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
  return senha;
}

}  // namespace duvka::mail
