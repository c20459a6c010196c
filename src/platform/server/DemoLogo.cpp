/*
 * Builds a complete bitmap in one memory buffer: a 54-byte header, then 24-bit pixels computed
 * from their coordinates, so no image file is read.
 */
#include "platform/server/DemoLogo.h"

namespace duvka::server {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 48;

void PutLittleEndian(sql::Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

sql::Bytes DemoLogo(LogoColours colours) {
  constexpr std::uint32_t rowBytes = kWidth * 3;  // already a multiple of 4
  constexpr std::uint32_t pixelBytes = rowBytes * kHeight;
  constexpr std::uint32_t headerBytes = 14 + 40;
  sql::Bytes out;
  out.reserve(headerBytes + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  PutLittleEndian(out, headerBytes + pixelBytes, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, headerBytes, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, kWidth, 4);
  // A positive height stores the rows bottom up, so y = 0 in the loop below is the lowest row of
  // the picture.
  PutLittleEndian(out, kHeight, 4);
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, pixelBytes, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Adding kWidth keeps the left side of % from going negative: its smallest value is 0 - 2 *
      // 47 + 96 = 2. Row 10 is white from x = 20 to 31.
      const bool stripe = (x - 2 * y + kWidth) % kWidth < 12;
      out.push_back(stripe ? 255 : colours.blue);
      out.push_back(stripe ? 255 : colours.green);
      out.push_back(stripe ? 255 : colours.red);
    }
  }
  return out;
}

}  // namespace duvka::server
