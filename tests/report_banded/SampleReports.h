#pragma once
// Reports the tests print: a listing of in-memory rows with a title, column
// captions, one line per row and "Página: n de N" in the footer.
#include <QStringList>
#include <vector>

#include "platform/report/banded/Report.h"
#include "platform/report/banded/RowCursor.h"

namespace duvka::report::banded::test {

struct Column {
  QString field;
  double widthMm;
  Qt::Alignment alignment = Qt::AlignLeft;
};

// Builds the listing's bands on `report` over the pipeline "Rows".
void BuildListing(Report& report, const QString& title, const std::vector<Column>& columns);

// `count` rows of CODIGO (text "00n", leading zeros), NOME, VALOR (double),
// GRUPO ("A" for the first `inFirstGroup` rows, then "B").
RowCursor SampleRows(int count, int inFirstGroup = 0);

// The texts placed on a page, in placing order.
QStringList PageTexts(const Page& page);
// The top of the first text `text` of the page; -1 when absent.
double TopOf(const Page& page, const QString& text);

}  // namespace duvka::report::banded::test
