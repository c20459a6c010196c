#pragma once
// Money: a fixed-point decimal with four decimal places (the value times
// 10,000 in a signed 64-bit integer).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace duvka::bankslip {

class Moeda {
 public:
  static constexpr std::int64_t kEscala = 10'000;

  constexpr Moeda() = default;
  static constexpr Moeda DeInterno(std::int64_t interno) { return Moeda(interno); }
  static constexpr Moeda DeCentavos(std::int64_t centavos) { return Moeda(centavos * 100); }
  // A decimal text such as "1234.56" or "-0.0001"; at most four decimals.
  static Moeda DeTexto(std::string_view texto);

  constexpr std::int64_t Interno() const { return interno_; }
  // The value in whole cents, a half cent rounded away from zero.
  std::int64_t Centavos() const;

  constexpr Moeda operator+(Moeda o) const { return Moeda(interno_ + o.interno_); }
  constexpr Moeda operator-(Moeda o) const { return Moeda(interno_ - o.interno_); }
  constexpr auto operator<=>(const Moeda&) const = default;

 private:
  constexpr explicit Moeda(std::int64_t interno) : interno_(interno) {}
  std::int64_t interno_ = 0;
};

}  // namespace duvka::bankslip
