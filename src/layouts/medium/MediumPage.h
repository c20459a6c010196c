#pragma once
// The page of a medium-template certificate or guide: a band of item lines
// counted from its first line, the weight and quantity totals of the page,
// and the shipment block the layout prints at every page end. The layouts
// print through it at fixed lines and columns of the preprinted form.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "layouts/common/NumberTexts.h"
#include "platform/dataset/DateTime.h"
#include "platform/report/textdevice/TRDprint.h"

namespace duvka::layouts::medium {

// The font set a text is printed with; none: the device's default font set.
using Fonte = std::optional<report::TFonteSet>;
inline constexpr Fonte kTexto = report::TFonteSet{64};     // ordinary text
inline constexpr Fonte kDestaque = report::TFonteSet{16};  // dates, separators, some observation lines
inline constexpr Fonte kBloco = report::TFonteSet{128};
inline constexpr Fonte kFontePadrao = std::nullopt;

// Where "CONTINUA..." goes when a page is continued: at the line of the last
// printed item (plus `linesBelow`), in the given column.
struct Continuation {
  int column = 124;
  int linesBelow = 0;
  Fonte font = kTexto;
};

class MediumPage {
 public:
  MediumPage(report::TRDprint& device, int firstLine, int bandLines);

  report::TRDprint& Device;
  const int FirstLine;
  const int BandLines;
  int Line;              // the current line
  int LastItemLine = 0;  // the line of the last printed item, for "CONTINUA..."
  double Weight = 0;     // page totals
  double Quantity = 0;
  std::function<void()> ShipmentBlock;
  std::optional<Continuation> Continua;  // none: a continued page carries no "CONTINUA..."

  int Used() const { return Line - FirstLine; }
  bool Full() const { return Used() == BandLines; }
  bool Untouched() const { return Line == FirstLine; }

  void Print(int line, int column, std::string_view text, Fonte font = kTexto) const;
  // At the current line, which then advances.
  void PrintRow(int column, std::string_view text, Fonte font = kTexto);

  // Ends the page: the shipment block, back to the first line, "CONTINUA...",
  // a new page, both totals 0.
  void Break();
  // The same without "CONTINUA..." (a new invoice starts on a page of its own).
  void NewPage();
  void BreakIfFull() {
    if (Full()) Break();
  }
  // One row of `count` '*' closing the items, when `condition` holds: after a
  // break when the band is full, and only below an item.
  void Separator(bool condition, int count, int column, Fonte font = kDestaque);

  // Day, month name and year of `date` at three columns of one line.
  struct DateColumns {
    int day, month, year;
    bool fourDigitYear;
  };
  void PrintDate(int line, DateColumns columns, dataset::TDateTime date, Fonte font = kDestaque) const;

 private:
  void StartOver();
};

// The seal time in the workstation's long time format.
std::string HoraLacre(dataset::TDateTime time);

}  // namespace duvka::layouts::medium
