/*
 * Checks how the host form's text controls hold and show their text. A memo gets a width in
 * characters and a text, and is read back both as the wrapped lines it shows and as the text it
 * holds, because deleting a shown line has to change both. The edit is checked for the flag that
 * turns its text to upper case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/hostform/HostControls.h"

namespace duvka::hostform {
namespace {

std::vector<std::string> LinesOf(const TMemo& memo) {
  std::vector<std::string> lines;
  for (int i = 0; i < memo.LinesCount(); ++i) lines.push_back(memo.Lines(i));
  return lines;
}

struct WrapCase {
  std::string text;
  int width;
  std::vector<std::string> lines;
};

// Width 12 holds CARNE BOVINA exactly, 13 drops the blank after it, and 11 moves BOVINA down a
// line. A word longer than the width is cut, a final line break adds no empty line, and width 0
// turns wrapping off.
TEST(HostMemo, WrapsItsTextIntoTheLinesItShows) {
  const std::vector<WrapCase> cases = {
      {"", 10, {}},
      {"CARNE", 10, {"CARNE"}},
      {"CARNE BOVINA CONGELADA", 12, {"CARNE BOVINA", "CONGELADA"}},
      {"CARNE BOVINA CONGELADA", 13, {"CARNE BOVINA", "CONGELADA"}},
      {"CARNE BOVINA CONGELADA", 11, {"CARNE", "BOVINA", "CONGELADA"}},
      {"DESOSSADACONGELADA", 8, {"DESOSSAD", "ACONGELA", "DA"}},
      {"LINHA UM\r\nLINHA DOIS\n\nFIM", 20, {"LINHA UM", "LINHA DOIS", "", "FIM"}},
      {"LINHA UM\r\n", 20, {"LINHA UM"}},
      {"AÇÚCAR MÉDIO", 6, {"AÇÚCAR", "MÉDIO"}},  // widths count characters
      {"SEM QUEBRA AUTOMÁTICA", 0, {"SEM QUEBRA AUTOMÁTICA"}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
    TMemo memo(c.width);
    memo.SetText(c.text);
    EXPECT_EQ(LinesOf(memo), c.lines);
  }
}

TEST(HostMemo, DeletingShownLinesTakesTheirTextAway) {
  TMemo memo(5);
  memo.SetText("AAAA BBBB CCCC\r\nDDDD");
  ASSERT_EQ(LinesOf(memo), (std::vector<std::string>{"AAAA", "BBBB", "CCCC", "DDDD"}));
  memo.DeleteLine(3);
  EXPECT_EQ(memo.Text(), "AAAA BBBB CCCC");
  memo.DeleteLine(1);
  EXPECT_EQ(memo.Text(), "AAAA CCCC");
  memo.DeleteLine(0);
  EXPECT_EQ(memo.Text(), "CCCC");
  memo.DeleteLine(0);
  EXPECT_EQ(memo.Text(), "");
  EXPECT_EQ(memo.LinesCount(), 0);
}

TEST(HostMemo, KeepingTheFirstTenLinesOfALongFill) {
  TMemo memo(120);
  std::string text = "OBSERVACAO";
  // 10 + 2016 * 2 = 4042 characters, far more than ten lines of 120.
  for (int i = 0; i < 2016; ++i) text += " X";
  memo.SetText(text);
  ASSERT_GT(memo.LinesCount(), 10);
  while (memo.LinesCount() > 10) memo.DeleteLine(memo.LinesCount() - 1);
  EXPECT_EQ(memo.LinesCount(), 10);
  EXPECT_EQ(memo.Lines(0).substr(0, 12), "OBSERVACAO X");
  EXPECT_LE(memo.Lines(9).size(), 120u);
}

TEST(HostEdit, AnUpperCaseEditKeepsItsTextInUpperCase) {
  TEdit edit("", true);
  edit.SetText("obs geral 12");
  EXPECT_EQ(edit.Text(), "OBS GERAL 12");
  EXPECT_EQ(TEdit("misto").Text(), "misto");
}

}  // namespace
}  // namespace duvka::hostform
