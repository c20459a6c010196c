// The layouts' text utilities, case by case.
#include <gtest/gtest.h>

#include <array>

#include "forms/base/Rotinas.h"

namespace duvka::forms {
namespace {

// One call and its result. Width counts characters, not bytes: "ção" is 3 wide though it takes 5
// bytes in UTF-8.
struct WidthCase {
  const char* text;
  int width;
  const char* expected;
};

TEST(Rotinas, AlinhaDireitaPadsByTheUntrimmedLength) {
  // For "  12" in 6 the padding is 6 - 4 = 2 blanks, put before the trimmed "12", so the result is
  // 4 wide and not 6. Text wider than asked comes back whole.
  for (const WidthCase& c : {WidthCase{"12", 6, "    12"}, WidthCase{"  12", 6, "  12"}, WidthCase{"abcdefg", 3, "abcdefg"},
                             WidthCase{"ção", 5, "  ção"}, WidthCase{"", 2, "  "}})
    EXPECT_EQ(AlinhaDireita(c.text, c.width), c.expected) << c.text;
}

TEST(Rotinas, JustificaTextoWidensAfterEachNextBlank) {
  // "a b c" has 2 characters to gain and each blank takes one; the single blank of "a b" takes all
  // 3. Text without blanks stays short, and longer text is cut.
  for (const WidthCase& c : {WidthCase{"a b c", 7, "a  b  c"}, WidthCase{"a b", 6, "a    b"}, WidthCase{"ab", 5, "ab"},
                             WidthCase{"abcdef", 4, "abcd"}, WidthCase{"ab ", 5, "ab   "}, WidthCase{"é ú", 4, "é  ú"}})
    EXPECT_EQ(JustificaTexto(c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST(Rotinas, BlanksOnlyAreTrimmed) {
  EXPECT_EQ(TiraEspacosEsquerda("   ab"), "ab");
  EXPECT_EQ(TiraEspacosDireita(" ab  "), " ab");
  // A tab is no blank here, and it also shields the blanks behind it.
  EXPECT_EQ(TiraEspacos("  \ta b\t  "), "\ta b\t");
  EXPECT_EQ(TiraEspacos("    "), "");
}

TEST(Rotinas, RepetitionMonthsAndDates) {
  EXPECT_EQ(ReplicaCaractere('x', 3), "xxx");
  // Takes a char32_t, since "ç" needs two bytes in UTF-8 and does not fit in a char.
  EXPECT_EQ(ReplicaCaractere(U'ç', 2), "çç");
  EXPECT_EQ(ReplicaCaractere('*', -1), "");
  EXPECT_EQ(ReplicaTexto("ab", 2), "abab");
  EXPECT_EQ(ReplicaTexto("ab", 0), "");
  EXPECT_EQ(NomeMes(3), "Março");
  EXPECT_EQ(NomeMes(12), "Dezembro");
  EXPECT_EQ(NomeMes(13), "");
  const DataHoraDecomposta parts = DecompoeDataHora(dataset::EncodeDateTime(2026, 3, 5, 14, 7, 9, 250));
  EXPECT_EQ((std::array{parts.Ano, parts.Mes, parts.Dia, parts.Hora, parts.Minuto, parts.Segundo, parts.Milissegundo}),
            (std::array<std::uint16_t, 7>{2026, 3, 5, 14, 7, 9, 250}));
  EXPECT_EQ(VersaoWindows(), "");
}

}  // namespace
}  // namespace duvka::forms
