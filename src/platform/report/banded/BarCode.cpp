/*
 * Encodes digits as bar and space widths, and paints such widths as filled rectangles. The two
 * halves meet only in the list of modules, where even indexes are bars and odd ones spaces.
 */
#include "platform/report/banded/BarCode.h"

#include <array>
#include <numeric>
#include <utility>

#include "platform/report/banded/ReportError.h"

namespace duvka::report::banded {
namespace {

// One pattern per digit, "1" wide and "0" narrow.
constexpr std::array<const char*, 10> kDigitPatterns{"00110", "10001", "01001", "11000", "00101",
                                                     "10100", "01100", "00011", "10010", "01010"};

}  // namespace

void BarCode::PrintContent(const PrintContext&, const QRectF& placed, Page& page) const {
  const int total = std::accumulate(modules.begin(), modules.end(), 0);
  // Guards the division below against an empty or all-zero list.
  if (total <= 0) return;
  // Widths 1, 1, 3, 1 in a 12 mm box total 6, so a module is 2 mm and the bars cover 0 to 2 and 4
  // to 10.
  const double moduleWidth = placed.width() / total;
  double x = placed.left();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const double width = modules[i] * moduleWidth;
    if (i % 2 == 0) page.items.emplace_back(std::in_place_type<FillItem>, QRectF(x, placed.top(), width, placed.height()), color);
    x += width;
  }
}

std::vector<int> Interleaved2of5(const QString& digits, int wide) {
  if (digits.size() % 2 != 0) throw ReportError("interleaved 2 of 5 needs an even count of digits");
  std::vector<int> modules{1, 1, 1, 1};
  for (qsizetype pair = 0; pair < digits.size(); pair += 2) {
    const QChar bars = digits[pair];
    const QChar spaces = digits[pair + 1];
    // isDigit also accepts digits of other scripts; the comparison with '9' keeps the table index
    // within 0 to 9.
    if (!bars.isDigit() || !spaces.isDigit() || bars.unicode() > '9' || spaces.unicode() > '9')
      throw ReportError("interleaved 2 of 5 takes digits only");
    const char* barPattern = kDigitPatterns[bars.unicode() - '0'];
    const char* spacePattern = kDigitPatterns[spaces.unicode() - '0'];
    // The first digit of a pair sets the bars, the second the spaces between them: "12" with wide
    // 3 gives 3,1,1,3,1,1,1,1,3,3.
    for (int element = 0; element < 5; ++element) {
      modules.push_back(barPattern[element] == '1' ? wide : 1);
      modules.push_back(spacePattern[element] == '1' ? wide : 1);
    }
  }
  modules.insert(modules.end(), {wide, 1, 1});
  return modules;
}

}  // namespace duvka::report::banded
