/*
 * Writes small cursors to .xlsx files and reads the cells back from the sheet's XML, so that
 * values and types are checked as stored, not as a spreadsheet program would show them. The last
 * test needs no file: it puts its own launcher into DesktopOpener and looks at the commands that
 * arrive there.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <map>

#include "Tools.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/report/banded/ReportError.h"
#include "platform/report/banded/RowCursor.h"
#include "platform/report/banded/Spreadsheet.h"
#include "support/TempDir.h"

namespace duvka::report::banded {
namespace {

using Cell = test::SheetCell;
using test::ReadSheetCells;

TEST(BandedSpreadsheet, KeepsNumbersDatesAndTextsWithTheirTypes) {
  duvka::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "clientes.xlsx").string());
  RowCursor rows({"CODIGO", "NOME", "VALOR", "QUANTIDADE", "EMISSAO", "OBS"},
                 {{"007", "Ação Ltda", 1234.5, 3, QDate(2026, 12, 14), QVariant()},
                  {"0123", "Beta", -0.25, qlonglong(9000000000), QDate(1900, 3, 1), "12,50"}});
  WriteSpreadsheet(rows, path, "Relatório");

  const auto cells = ReadSheetCells(path);
  // A cell missing from the XML reads as "-" in both fields, which tells it from a number cell,
  // whose type is empty.
  const auto at = [&](const char* reference) { return cells.count(reference) ? cells.at(reference) : Cell{"-", "-"}; };
  EXPECT_EQ(at("A1").value, "CODIGO");
  EXPECT_EQ(at("F1").value, "OBS");
  EXPECT_EQ(at("A2").type, "s") << "codes with leading zeros stay texts";
  EXPECT_EQ(at("A2").value, "007");
  EXPECT_EQ(at("A3").value, "0123");
  EXPECT_EQ(at("B2").value, "Ação Ltda");
  EXPECT_EQ(at("C2").type, "");
  EXPECT_EQ(at("C2").value.toDouble(), 1234.5);
  EXPECT_EQ(at("C3").value.toDouble(), -0.25);
  // The number is too large for 32 bits; comparing it as text also shows that it is written out in
  // full, without an exponent.
  EXPECT_EQ(at("D3").value, "9000000000");
  EXPECT_EQ(at("E2").value.toDouble(), 46370) << "dates are day numbers with a date format";
  // Day 1 is 1 January 1900 and spreadsheets count a 29 February in that year, so 1 March is 31 +
  // 29 + 1 = 61.
  EXPECT_EQ(at("E3").value.toDouble(), 61);
  EXPECT_EQ(at("F2").value, "-") << "a null value leaves the cell empty";
  // "12,50" looks like an amount but came in as text, and text it stays.
  EXPECT_EQ(at("F3").type, "s");
  EXPECT_TRUE(test::RunTool("unzip", {"-p", path, "xl/workbook.xml"}).contains("name=\"Relatório\""));
}

TEST(BandedSpreadsheet, SheetLayoutLimitsTheColumnsAndAddsBlankSheets) {
  duvka::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "limitada.xlsx").string());
  RowCursor rows({"A", "B", "C"}, {{1, "x", 2}});
  // The first 2 limits the columns, so C is missing from captions and data alike; the last 2 adds
  // the blank sheets after "Dados".
  WriteSpreadsheet(rows, path, SheetLayout{"Dados", 2, true, 2});
  const auto cells = ReadSheetCells(path);
  EXPECT_EQ(cells.count("B2"), 1u);
  EXPECT_EQ(cells.count("C1") + cells.count("C2"), 0u) << "only the first two fields";
  EXPECT_EQ(test::SheetNames(path), QStringList({"Dados", "Sheet2", "Sheet3"}));

  RowCursor none({"A", "B"}, {});
  // This writes over the workbook from above, so an empty result also shows that none of its cells
  // remain.
  WriteSpreadsheet(none, path, SheetLayout{"Vazia", -1, false});
  EXPECT_TRUE(ReadSheetCells(path).empty()) << "no captions over no rows";
}

TEST(BandedSpreadsheet, UnwritablePathIsAnErrorNamingTheCause) {
  RowCursor rows({"A"}, {{1}});
  try {
    WriteSpreadsheet(rows, "/nonexistent-folder/x.xlsx", "Planilha");
    // FAIL leaves the test at once. An exception other than ReportError is not caught here and
    // fails the test as well.
    FAIL() << "no error";
  } catch (const ReportError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/x.xlsx"), std::string::npos) << error.what();
  }
}

TEST(BandedDesktopOpener, HandsTheFileToTheLauncherInPlace) {
  QStringList opened;
  const DesktopOpener::Launcher previous = DesktopOpener::SetLauncher([&](const QString& program, const QString& path) {
    opened << program + " " + path;
    return true;
  });
  EXPECT_TRUE(DesktopOpener::Open("/tmp/planilha.xlsx"));
  EXPECT_TRUE(DesktopOpener::OpenWith(DesktopOpener::kOfficeSuite, "--help.xlsx"));
  // Put back before the checks, because the test's launcher refers to the local list and must not
  // stay installed once the test returns.
  DesktopOpener::SetLauncher(previous);
  EXPECT_EQ(opened, QStringList({"xdg-open /tmp/planilha.xlsx",
                                 "soffice " + QDir::current().absoluteFilePath("--help.xlsx")}))
      << "a relative name goes as an absolute path, never as an option";
}

}  // namespace
}  // namespace duvka::report::banded
