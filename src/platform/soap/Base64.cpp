/*
 * Converts bytes to base64 text and back, three bytes to four characters, through a 24-bit block.
 * Decoding drops white space first and then checks length, padding and alphabet, throwing
 * SoapError instead of returning partial bytes.
 */
#include "platform/soap/Base64.h"

#include "platform/soap/SoapError.h"

namespace duvka::soap {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string EncodeBase64(const TByteDynArray& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Missing bytes count as zero: the single byte 0x4D gives block 0x4D0000, whose first two
    // sextets are 19 and 16, so the text is "TQ==".
    const std::uint32_t block = (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
    text += kAlphabet[(block >> 18) & 63];
    text += kAlphabet[(block >> 12) & 63];
    text += left > 1 ? kAlphabet[(block >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[block & 63] : '=';
  }
  return text;
}

TByteDynArray DecodeBase64(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
  if (compact.size() % 4 != 0) throw SoapError("base64 text of a wrong length");
  TByteDynArray bytes;
  bytes.reserve(compact.size() / 4 * 3);
  for (std::size_t i = 0; i < compact.size(); i += 4) {
    const bool last = i + 4 == compact.size();
    // Padding is counted only in the last block; elsewhere "=" is outside the alphabet and is
    // refused below.
    const int padding = last ? (compact[i + 3] == '=') + (compact[i + 2] == '=') : 0;
    // Catches "AB=C", where a character follows the padding.
    if (padding == 1 && compact[i + 2] == '=') throw SoapError("base64 text with a wrong padding");
    std::uint32_t block = 0;
    for (int j = 0; j < 4 - padding; ++j) {
      const int sextet = SextetOf(compact[i + j]);
      if (sextet < 0) throw SoapError("base64 text with a character outside the alphabet");
      block |= static_cast<std::uint32_t>(sextet) << (18 - 6 * j);
    }
    bytes.push_back(static_cast<std::uint8_t>(block >> 16));
    // Two padding characters leave one byte in the block, one leaves two.
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(block >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(block));
  }
  return bytes;
}

}  // namespace duvka::soap
