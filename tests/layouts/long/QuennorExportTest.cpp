// The host's path to a long-template layout: the demo host loads the
// library, fills its form for the demo orders 1001 and 1002 and calls the
// Quennor certificate's export; the pages come out as text and PDF, and the
// entry lots of the printed items carry the document.
#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace {

// The demo host's standard output for its default print.
std::string RunDefaultPrint(const duvka::test::TempDir& dir) {
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + DUVKA_HOST_PATH + " --data '" +
                              (dir / "demo").string() + "' --pdf '" + (dir / "print.pdf").string() + "' 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// The lines of the first printed page, line 1 first.
std::vector<std::string> FirstPage(const std::string& out) {
  std::istringstream in(out);
  std::vector<std::string> lines;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line.rfind("====", 0) != 0) lines.push_back(line);
  return lines;
}

// The `length` characters printed from a column (counted from 1) on.
std::string From(const std::vector<std::string>& page, int line, int column, int length) {
  return QString::fromStdString(page.at(static_cast<std::size_t>(line - 1))).mid(column - 1, length).toStdString();
}

TEST(QuennorExport, TheDemoHostPrintsTheCertificateAndItsLotsAreStamped) {
  duvka::test::TempDir dir;
  duvka::test::CopyDemoFolder(dir / "demo");
  const std::string out = RunDefaultPrint(dir);
  ASSERT_EQ(out.rfind("==== RDprintPrincipal, page 1 ====", 0), 0u) << out;
  const std::vector<std::string> page = FirstPage(out);
  ASSERT_GE(page.size(), 50u) << out;
  EXPECT_EQ(From(page, 16, 8, 44), "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE");
  EXPECT_EQ(From(page, 20, 8, 3), "xxx");
  EXPECT_EQ(From(page, 39, 106, 8), "DIVERSOS");
  EXPECT_EQ(From(page, 43, 36, 12), "ROD: AAA0A01");
  EXPECT_EQ(From(page, 50, 150, 4), "2026");
  EXPECT_TRUE(std::filesystem::exists(dir / "print.pdf"));

  duvka::sql::Database database(dir / "demo" / "demo.db");
  duvka::sql::Connection connection(database);
  duvka::sql::Cursor lots = connection.Query(
      "SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-') || NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') STAMP "
      "FROM DUVKA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA");
  std::vector<std::string> stamps;
  while (lots.Next()) stamps.push_back(lots["ID_LOTE_ENTRADA"].AsText() + ":" + lots["STAMP"].AsText());
  // 3003 carries another plant's SIF; 3005 and 3006 belong to orders not printed;
  // the boxes of the export orders' production are left alone.
  ASSERT_GE(stamps.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(stamps.begin(), stamps.begin() + 6),
            (std::vector<std::string>{"3001:C1", "3002:C1", "3003:--", "3004:C1", "3005:--", "3006:--"}));
  for (std::size_t lot = 6; lot < stamps.size(); ++lot) EXPECT_TRUE(stamps[lot].ends_with(":--")) << stamps[lot];
}

}  // namespace
