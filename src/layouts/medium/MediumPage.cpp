/*
 * Moves a report down its band of item lines and from page to page. Both ways of ending a page
 * call ShipmentBlock first, while Weight and Quantity still hold that page's totals, and then
 * StartOver opens the next page and clears them. ShipmentBlock must therefore be set before a page
 * can end, as calling an empty std::function throws.
 */
#include "layouts/medium/MediumPage.h"

#include "forms/base/Rotinas.h"
#include "platform/dataset/DateTimeText.h"

namespace duvka::layouts::medium {

MediumPage::MediumPage(report::TRDprint& device, int firstLine, int bandLines)
    : Device(device), FirstLine(firstLine), BandLines(bandLines), Line(firstLine) {}

void MediumPage::Print(int line, int column, std::string_view text, Fonte font) const {
  if (font)
    Device.ImpF(line, column, text, *font, report::TRDprint::kCorPadrao);
  else
    Device.Imp(line, column, text, report::TRDprint::kCorPadrao);
}

void MediumPage::PrintRow(int column, std::string_view text, Fonte font) {
  Print(Line, column, text, font);
  ++Line;
}

void MediumPage::Break() {
  ShipmentBlock();
  Line = FirstLine;
  // Still goes onto the old page, since NovaPagina is called only in StartOver; Line is already
  // reset, so LastItemLine gives the position.
  if (Continua) Print(LastItemLine + Continua->linesBelow, Continua->column, "CONTINUA...", Continua->font);
  StartOver();
}

void MediumPage::NewPage() {
  ShipmentBlock();
  Line = FirstLine;
  StartOver();
}

void MediumPage::StartOver() {
  Device.NovaPagina();
  Weight = 0;
  Quantity = 0;
}

void MediumPage::Separator(bool condition, int count, int column, Fonte font) {
  if (!condition) return;
  BreakIfFull();
  // False right after the break above, so a new page never starts with a '*' row.
  if (!Untouched()) PrintRow(column, forms::ReplicaCaractere(U'*', count), font);
}

void MediumPage::PrintDate(int line, DateColumns columns, dataset::TDateTime date, Fonte font) const {
  Print(line, columns.day, dataset::FormatDateTime("dd", date), font);
  Print(line, columns.month, forms::NomeMes(static_cast<std::uint8_t>(forms::DecompoeDataHora(date).Mes)), font);
  Print(line, columns.year, dataset::FormatDateTime(columns.fourDigitYear ? "yyyy" : "yy", date), font);
}

std::string HoraLacre(dataset::TDateTime time) { return dataset::TimeToStr(time); }

}  // namespace duvka::layouts::medium
