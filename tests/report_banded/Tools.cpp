/*
 * Runs command-line programs and turns what they print into values the tests can compare. The
 * other functions all go through RunTool, which records failures without stopping the test, so
 * callers still get whatever output there was. The spreadsheet readers unpack single parts of the
 * .xlsx archive and go through their XML.
 */
#include "Tools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QXmlStreamReader>

namespace duvka::report::banded::test {

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // The limit is 60000 ms; a program that cannot be started also ends up here.
  if (!process.waitForFinished(60000)) ADD_FAILURE() << program.toStdString() << " did not finish";
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                   << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfPageText(const QString& pdf, int page) {
  return RunTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

std::map<QString, SheetCell> ReadSheetCells(const QString& xlsx, int sheet) {
  QStringList shared;
  // The archive is listed first because unzip ends with an error when asked for a part that is
  // absent, and RunTool would count that as a failed test.
  if (RunTool("unzip", {"-Z1", xlsx}).split('\n').contains("xl/sharedStrings.xml")) {
    QXmlStreamReader strings(RunTool("unzip", {"-p", xlsx, "xl/sharedStrings.xml"}));
    while (!strings.atEnd())
      if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
        shared << strings.readElementText();
  }
  std::map<QString, SheetCell> cells;
  QXmlStreamReader xml(RunTool("unzip", {"-p", xlsx, QString("xl/worksheets/sheet%1.xml").arg(sheet)}));
  QString reference;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"c") {
      reference = xml.attributes().value("r").toString();
      cells[reference].type = xml.attributes().value("t").toString();
    } else if (xml.name() == u"v") {
      // A value stands inside its cell element, so reference still names the cell it belongs to.
      SheetCell& cell = cells[reference];
      cell.value = xml.readElementText();
      // For type "s" the stored value is a position, from 0, in the shared texts: "2" stands for
      // the third one.
      if (cell.type == "s") cell.value = shared.value(cell.value.toInt());
    }
  }
  return cells;
}

QStringList SheetNames(const QString& xlsx) {
  QStringList names;
  QXmlStreamReader xml(RunTool("unzip", {"-p", xlsx, "xl/workbook.xml"}));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
      names << xml.attributes().value("name").toString();
  return names;
}

}  // namespace duvka::report::banded::test
