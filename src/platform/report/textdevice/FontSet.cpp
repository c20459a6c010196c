/*
 * Scans the sizes in ascending characters per inch, so the table's order settles mixed sets:
 * kComp10 | kComp17 gives 10.
 */
#include "platform/report/textdevice/FontSet.h"

#include <array>
#include <utility>

namespace duvka::report {

double CaracteresPorPolegada(TFonteSet fonte) {
  static constexpr std::array<std::pair<TFonteSet, double>, 5> kSizes{{
      {kExpandido, 5.0},
      {kComp10, 10.0},
      {kComp12, 12.0},
      {kComp17, 17.0},
      {kComp20, 20.0},
  }};
  for (const auto& [bit, cpi] : kSizes)
    if (fonte & bit) return cpi;
  return 0.0;
}

}  // namespace duvka::report
