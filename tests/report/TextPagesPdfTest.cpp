/*
 * Writes text reports to PDF files and reads them back with pdfinfo and pdftotext, which must be
 * installed. The checks look at page count, page size and the text found on each page, not at
 * exact positions. The fixture supplies the Qt application object, a helper that opens a report
 * and a temporary directory for the files.
 */
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "platform/report/textdevice/TRDprint.h"
#include "platform/report/textdevice/TextPagesPdf.h"

namespace duvka::report {
namespace {

std::string Output(const std::string& command) {
  // The deleter calls pclose when the function returns, so the child process is always waited for.
  // Its exit status is not looked at: a command that fails shows up as missing text in the checks.
  // Only standard output is collected.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  return out;
}

int PageCount(const std::string& pdfinfo) {
  const auto at = pdfinfo.find("Pages:");
  // Skips the six characters of "Pages:"; atoi then passes over the blanks before the number.
  // Without that line the result is -1, which no real count can equal.
  return at == std::string::npos ? -1 : std::atoi(pdfinfo.c_str() + at + 6);
}

class TextPagesPdf : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps references to argc and argv, so both must live as long as the
    // application; static storage ensures that. Qt allows one such object per process.
    static int argc = 1;
    static char name[] = "report_textdevice_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }

  // An open report on a device of the given geometry.
  static void Begin(TRDprint& rd, int linhas, int colunas, TFonteSet fontePadrao) {
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.FontePadrao = fontePadrao;
    rd.Abrir();
  }

  test::TempDir dir;
};

TEST_F(TextPagesPdf, EveryPageCarriesItsTextInReadingOrder) {
  TRDprint rd;
  Begin(rd, 44, 136, kComp17);
  rd.ImpF(16, 8, "CARNE BOVINA DESOSSADA CONGELADA", 64, TRDprint::kCorPadrao);
  rd.ImpF(16, 80, "1.234,500", 64, TRDprint::kCorPadrao);
  rd.ImpF(50, 64, "São Paulo", 16, TRDprint::kCorPadrao);
  rd.NovaPagina();
  rd.ImpF(16, 8, "CONTINUA... MIÚDOS DE SUÍNO", 8, TRDprint::kCorPadrao);
  rd.ImpF(20, 8, "TOTAIS", 128, 0x0000FF);
  rd.Fechar();

  const auto file = dir / "pages.pdf";
  WritePdf(rd, file);

  const std::string info = Output("pdfinfo '" + file.string() + "'");
  EXPECT_EQ(PageCount(info), 2) << info;
  const std::string first = Output("pdftotext -layout -f 1 -l 1 '" + file.string() + "' -");
  const std::string second = Output("pdftotext -layout -f 2 -l 2 '" + file.string() + "' -");
  EXPECT_NE(first.find("CARNE BOVINA DESOSSADA CONGELADA"), std::string::npos) << first;
  EXPECT_NE(first.find("1.234,500"), std::string::npos) << first;
  EXPECT_NE(first.find("São Paulo"), std::string::npos) << first;
  // Text of the second page must not turn up on the first, which shows that the page break reached
  // the PDF.
  EXPECT_EQ(first.find("MIÚDOS"), std::string::npos) << first;
  EXPECT_NE(second.find("CONTINUA... MIÚDOS DE SUÍNO"), std::string::npos) << second;
  EXPECT_NE(second.find("TOTAIS"), std::string::npos) << second;
}

TEST_F(TextPagesPdf, WideDevicesAreTurnedToLandscape) {
  TRDprint rd;
  Begin(rd, 57, 155, kComp10);
  // Prints on the last line and near the right edge, so text lost at the border of the page would
  // be noticed. The report is still open when it is written.
  rd.Imp(57, 140, "FIM", TRDprint::kCorPadrao);
  const auto file = dir / "wide.pdf";
  WritePdf(rd, file);
  const std::string info = Output("pdfinfo '" + file.string() + "'");
  // A4 in points, with the long side across: 842 wide and 595 high.
  EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
  EXPECT_NE(Output("pdftotext '" + file.string() + "' -").find("FIM"), std::string::npos);
}

}  // namespace
}  // namespace duvka::report
