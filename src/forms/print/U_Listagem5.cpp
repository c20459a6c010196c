/*
 * Builds a listing report from a grid's columns and the dataset behind them. The grid overload
 * only gathers the columns and passes them to the general one, which connects the dataset and
 * calls AddColumn for each column to print. Every column is placed from the right edge of those
 * before it, so their order decides the layout, the turn to landscape and which ones are left out.
 */
#include "forms/print/U_Listagem5.h"

#include <algorithm>

#include "platform/report/banded/TextMetrics.h"

namespace duvka::forms {

using namespace report::banded;
using dataset::FieldType;

namespace {

// How far an added printable stands to the right of those already on the band.
constexpr double kColumnSpacing = 10;
// How far the footer's date and page items move when the page turns.
constexpr double kLandscapeShift = 328;

// Numbers go to the right for every source; the two grid views also put text and date-time fields
// there, which a data grid keeps on the left.
bool RightAligned(FieldType type, ListingSource source) {
  static const FieldType numbers[] = {FieldType::Smallint, FieldType::Integer, FieldType::Float,
                                      FieldType::Currency, FieldType::BCD,     FieldType::Largeint};
  if (std::find(std::begin(numbers), std::end(numbers), type) != std::end(numbers)) return true;
  return source != ListingSource::DataGrid && (type == FieldType::String || type == FieldType::DateTime);
}

}  // namespace

TF_Listagem5::TF_Listagem5() {
  QuickRep.name = "F_Listagem5";
  QRBand2->height = Units(66);
  QRLabel1->box.moveTop(Units(40));
  QRImage1->box.setHeight(Units(61));
  QRShape2->visible = false;
  for (Printable* item : std::initializer_list<Printable*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
    item->box.moveTop(Units(4));
  QRLabel5->box.moveLeft(Units(393));
  QRSysData1->box.moveLeft(Units(451));
  ShapeRodape->visible = false;
  ColumnHeaderBand1 = &QuickRep.AddBand(BandKind::ColumnHeader, "ColumnHeaderBand1", Units(20));
  DetailBand1 = &QuickRep.AddBand(BandKind::Detail, "DetailBand1", Units(17));
}

void TF_Listagem5::CriaRelatorio(ui::DBGrid* Grid) {
  dataset::DataSet* dataSet = Grid->Model()->DataSet();
  std::vector<ListingColumn> columns;
  for (int index = 0; index < Grid->ColumnCount(); ++index) {
    const ui::GridColumn& column = Grid->Column(index);
    QString caption = column.Title;
    // A column without a title takes the display label of its field; if the field is not found,
    // the caption stays empty.
    if (caption.isEmpty() && dataSet)
      if (const dataset::Field* field = dataSet->FindField(column.FieldName.toStdString()))
        caption = QString::fromStdString(field->DisplayLabel());
    columns.push_back({column.FieldName, caption, column.Width > 0 ? column.Width : Grid->columnWidth(index),
                       column.Visible});
  }
  CriaRelatorio(dataSet, columns, ListingSource::DataGrid);
}

void TF_Listagem5::CriaRelatorio(dataset::DataSet* dataSet, const std::vector<ListingColumn>& columns,
                                 ListingSource source) {
  if (!dataSet) return;
  // QuickRep is handed a plain pointer, so rows_ has to keep the cursor alive for as long as the
  // report reads it.
  rows_ = std::make_unique<DataSetCursor>(*dataSet);
  QuickRep.SetPipeline(kPipeline, rows_.get());
  QuickRep.pipeline = kPipeline;
  for (const ListingColumn& column : columns)
    if (column.Visible || source != ListingSource::BandedTableView) AddColumn(*dataSet, column, source);
}

void TF_Listagem5::AddColumn(dataset::DataSet& dataSet, const ListingColumn& column, ListingSource source) {
  const dataset::Field* field = dataSet.FindField(column.FieldName.toStdString());
  const Qt::Alignment alignment =
      (field && RightAligned(field->DataType(), source) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;

  // A caption wider than its column widens the column.
  const double left = ColumnHeaderBand1->RightEdge() + Units(kColumnSpacing);
  Label& label = ColumnHeaderBand1->Add<Label>(QString(), column.Caption);
  label.font.bold = true;
  // With a width of 100 units and a caption measuring 130, both the heading and the data below
  // take 130.
  label.box = QRectF(left, Units(2), std::max(Units(column.Width), TextWidthMm(column.Caption, label.font)), Units(16));
  label.alignment = alignment;

  DataText& text = DetailBand1->Add<DataText>(QString(), kPipeline, column.FieldName);
  text.box = QRectF(left, Units(1), label.box.width(), Units(16));
  text.alignment = alignment;

  // The order of the two tests matters: a column too wide for portrait turns the page first and is
  // then measured against the new width. The page turns at most once, so the footer items are
  // shifted only once.
  if (text.box.right() > QuickRep.page.PrintableWidth() && QuickRep.page.orientation == Orientation::Portrait)
    TurnToLandscape();
  if (text.box.right() > QuickRep.page.PrintableWidth()) {
    // Taking both items off lets the next column start at the same place, where a narrower one may
    // still fit.
    ColumnHeaderBand1->Remove(&label);
    DetailBand1->Remove(&text);
  }
}

// The title, the logo and the system's name stay where they are.
void TF_Listagem5::TurnToLandscape() {
  QuickRep.page.orientation = Orientation::Landscape;
  // From the places set in the constructor, QRLabel5 goes from 393 to 721 and QRSysData1 from 451
  // to 779.
  for (Printable* item : std::initializer_list<Printable*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
    item->box.translate(Units(kLandscapeShift), 0);
}

}  // namespace duvka::forms
