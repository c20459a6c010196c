#pragma once
// The demo companies' logos: small uncompressed bitmaps (BMP) drawn in code.
#include <cstdint>

#include "platform/sql/Value.h"

namespace duvka::server {

struct LogoColours {
  std::uint8_t red, green, blue;
};

// A 96 x 48 bitmap: a band in `colours` with a white diagonal stripe.
sql::Bytes DemoLogo(LogoColours colours);

}  // namespace duvka::server
