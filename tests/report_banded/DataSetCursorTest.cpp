/*
 * Checks that a dataset can feed banded reports and spreadsheets through DataSetCursor. The first
 * tests use an in-memory dataset with display formats, an edit mask and null values; the last runs
 * a query on a database and follows its rows into a PDF. In both, a cursor is wrapped around the
 * dataset and given to the report under a pipeline name, which the bands use to find their data.
 * Display texts and typed values are checked separately, because printing needs the one and cells
 * with numbers need the other.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "SampleReports.h"
#include "Tools.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/Spreadsheet.h"
#include "platform/report/banded/TextPrintables.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/TempDir.h"

namespace duvka::report::banded {
namespace {

using dataset::FieldType;
using sql::Value;

class BandedDataSet : public testing::Test {
 protected:
  void SetUp() override {
    rows_.FieldDefs = {{"CODIGO", FieldType::String, 10},
                       {"CNPJ", FieldType::String, 14},
                       {"VALOR", FieldType::Float},
                       {"EMISSAO", FieldType::Date},
                       {"QTD", FieldType::Integer}};
    rows_.CreateDataSet();
    rows_.FieldByName("VALOR").DisplayFormat = "#,0.00";
    rows_.FieldByName("CODIGO").SetDisplayLabel("Código");
    // The mask puts punctuation around the 14 stored digits: 12345678000199 is shown as
    // 12.345.678/0001-99.
    rows_.FieldByName("CNPJ").EditMask = "!00\\.000\\.000\\/0000\\-00;0; ";
    rows_.AppendRecord({Value::Text("007"), Value::Text("12345678000199"), Value::Float(1234.5), Value::Date(dataset::EncodeDate(2026, 12, 14)),
                        Value::Integer(3)});
    // The second record leaves CNPJ, VALOR and EMISSAO null, to test what is printed and exported
    // without a value.
    rows_.AppendRecord({Value::Text("010"), Value(), Value(), Value(), Value::Integer(4)});
  }

  dataset::MemDataSet rows_{"Q_Rows"};
};

TEST_F(BandedDataSet, DataTextsShowTheFieldsAsTheDatasetDisplaysThem) {
  DataSetCursor cursor(rows_);
  Report report;
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &cursor);
  Band& detail = report.AddBand(BandKind::Detail, "Detail", 6);
  // Each text is placed 2 units right of the last one, so the order on the page follows the order
  // of this list.
  for (const char* field : {"CODIGO", "VALOR", "EMISSAO", "QTD"})
    detail.Add<DataText>(field, "Rows", field).box = QRectF(detail.RightEdge() + 2, 0, 30, 5);
  // Nulls give empty texts instead of being left out, so both rows have four entries.
  EXPECT_EQ(test::PageTexts(report.Prepare().pages[0]),
            QStringList({"007", "1.234,50", "14/12/2026", "3", "010", "", "", "4"}));

  EXPECT_EQ(cursor.FieldNames(), QStringList({"CODIGO", "CNPJ", "VALOR", "EMISSAO", "QTD"}));
  EXPECT_EQ(cursor.DisplayName("CODIGO"), "Código");
  // Preparing the report has moved the cursor through the rows, so it must go back to the first
  // one before values are read.
  cursor.First();
  // Value returns the typed value, a date or a number, and not the formatted text that the report
  // prints.
  EXPECT_EQ(cursor.Value("EMISSAO"), QVariant(QDate(2026, 12, 14)));
  EXPECT_EQ(cursor.Value("QTD"), QVariant(qlonglong(3)));
  EXPECT_THROW(cursor.Value("NADA"), ReportError);
}

TEST_F(BandedDataSet, SpreadsheetOfADatasetKeepsCodesAsTextsAndValuesAsNumbers) {
  duvka::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "rows.xlsx").string());
  DataSetCursor cursor(rows_);
  WriteSpreadsheet(cursor, path, "Relatório");
  const QString sheet = test::RunTool("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
  // Row 1 holds the column titles, so the first record is in row 2. The type "s" refers to the
  // shared strings; as a number, "007" would lose its zeros.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"A2\"[^>]* t=\"s\"")));
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C2\"[^>]*><v>1234.5</v>")));
  // Spreadsheets store a date as a count of days: 1 January 2026 is 46023, and 14 December is 347
  // days later, which gives 46370.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"D2\"[^>]*><v>46370</v>")));
  EXPECT_FALSE(sheet.contains("r=\"C3\"")) << "a null value leaves its cell empty";
  const QString texts = test::RunTool("unzip", {"-p", path, "xl/sharedStrings.xml"});
  EXPECT_TRUE(texts.contains("Código"));
  EXPECT_TRUE(texts.contains("12.345.678/0001-99")) << "texts go as the dataset shows them";
}

TEST(BandedQuery, ListingOfAQueryOnTheServerPrintsItsRowsToPdf) {
  sql::Database db;
  sql::Connection conn(db);
  conn.Execute("CREATE TABLE DUVKA.CLIENTE (CODIGO VARCHAR2(6), NOME VARCHAR2(40), SALDO NUMBER(12,2))");
  // The codes are padded to four digits, so that ordering them as text also orders them by number:
  // "0002" comes before "0010". 75 rows are enough to spill onto a second page.
  for (int n = 1; n <= 75; ++n)
    conn.Execute("INSERT INTO DUVKA.CLIENTE VALUES (:CODIGO, :NOME, :SALDO)",
                 {{"CODIGO", Value::Text(QString("%1").arg(n, 4, 10, QChar('0')).toStdString())},
                  {"NOME", Value::Text("Cliente " + std::to_string(n))},
                  {"SALDO", Value::Float(n * 100.25)}});
  dataset::Query query(&conn, "Q_Clientes");
  query.SQL.Add("SELECT C.CODIGO, C.NOME, C.SALDO FROM DUVKA.CLIENTE C ORDER BY C.CODIGO");
  query.Open();
  DataSetCursor cursor(query);
  Report report;
  test::BuildListing(report, "Clientes", {{"CODIGO", 20}, {"NOME", 60}, {"SALDO", 30, Qt::AlignRight}});
  report.SetPipeline("Rows", &cursor);
  duvka::test::TempDir dir;
  const QString pdf = QString::fromStdString((dir / "clientes.pdf").string());
  const Document document = report.Prepare();
  WritePdf(document, pdf);

  // A fatal check, since the texts of page 2 are read below.
  ASSERT_EQ(document.PageCount(), 2);
  EXPECT_TRUE(test::RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\n")));
  const QString first = test::PdfPageText(pdf, 1);
  EXPECT_TRUE(first.contains(QRegularExpression("0001\\s+Cliente 1\\s+100,25\n"))) << first.toStdString();
  const QString second = test::PdfPageText(pdf, 2);
  // The last row carries 75 * 100.25 = 7518.75. It is printed with a decimal comma but no
  // thousands separator, as SALDO has no display format here.
  EXPECT_TRUE(second.contains(QRegularExpression("0075\\s+Cliente 75\\s+7518,75\n"))) << second.toStdString();
  // The total in the footer can only be right if it is filled in once the number of pages is
  // known.
  EXPECT_TRUE(second.contains("Página: 2 de 2"));
}

}  // namespace
}  // namespace duvka::report::banded
