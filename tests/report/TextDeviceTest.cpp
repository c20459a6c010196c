/*
 * Drives the character-based report device through its public calls and checks the pages it keeps
 * in memory. A report is begun with Abrir, filled with Imp or ImpF, moved on with NovaPagina and
 * ended with Fechar; the pages stay readable afterwards, until the next Abrir. Most tests use a
 * device whose handlers collect errors and page events in vectors, so a refused call can be
 * checked by its message as well as by its return value.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/report/textdevice/TRDprint.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::report {
namespace {

// A device of the host's main geometry that records what it reports.
struct RecordingDevice {
  TRDprint rd;
  std::vector<std::string> errors;
  std::vector<std::string> events;

  RecordingDevice() {
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 136;
    rd.FontePadrao = kComp17;
    // The handlers capture this, so a RecordingDevice must stay where it was built: in a copy they
    // would still write to the vectors of the first object.
    rd.OnErrorMessage = [this](TRDprint&, const std::string& mensagem) { errors.push_back(mensagem); };
    rd.OnPageEnd = [this](TRDprint&, int pagina) { events.push_back("end " + std::to_string(pagina)); };
    rd.OnNewPage = [this](TRDprint&, int pagina) { events.push_back("new " + std::to_string(pagina)); };
  }
};

struct PositionCase {
  int linha;
  int coluna;
  bool placed;
};

TEST(TextDevice, PlacesTextOnlyAtValidPositions) {
  const std::vector<PositionCase> cases = {
      {1, 1, true},      {16, 8, true},     {50, 10, true},  // lines are not checked against the page
      {999, 136, true},  {10, 137, false},  {10, 150, false}, {0, 5, false},
      {1000, 5, false},  {-3, 5, false},    {5, 0, false},    {5, -1, false},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.linha) + ", column " + std::to_string(c.coluna));
    RecordingDevice device;
    device.rd.Abrir();
    EXPECT_EQ(device.rd.ImpF(c.linha, c.coluna, "ABC", 64, TRDprint::kCorPadrao), c.placed);
    if (c.placed) {
      EXPECT_TRUE(device.errors.empty());
      // Text at column 8 comes back behind 7 spaces, because the line is filled from column 1.
      EXPECT_EQ(device.rd.Pagina(1).Line(c.linha), std::string(static_cast<std::size_t>(c.coluna - 1), ' ') + "ABC");
    } else {
      EXPECT_EQ(device.errors, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(c.linha) +
                                                        ", Coluna " + std::to_string(c.coluna)});
      // Zero as the last line means that nothing was placed on the page.
      EXPECT_EQ(device.rd.Pagina(1).LastLine(), 0);
    }
  }
}

// The column has two limits, the device width and 999, and the lower one decides. With a width of
// 1200, column 999 is still accepted and 1000 is not.
TEST(TextDevice, ColumnLimitAboveNineHundredNinetyNineStillRefusesColumnOneThousand) {
  RecordingDevice device;
  device.rd.TamanhoQteColunas = 1200;
  device.rd.Abrir();
  EXPECT_TRUE(device.rd.Imp(1, 999, "A", TRDprint::kCorPadrao));
  EXPECT_FALSE(device.rd.Imp(1, 1000, "A", TRDprint::kCorPadrao));
  EXPECT_EQ(device.errors, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 1000"});
}

struct ClosedCase {
  const char* operation;
  std::string message;
};

TEST(TextDevice, OperationsOnAReportNotBegunReportAndPlaceNothing) {
  const std::vector<ClosedCase> cases = {
      {"ImpF", "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."},
      {"Imp", "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."},
      {"NovaPagina", "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto..."},
  };
  for (const ClosedCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // A device that was never opened and one already closed must answer alike. They differ only in
    // the pages kept: none in the first case, one empty page in the second.
    for (const bool afterClose : {false, true}) {
      RecordingDevice device;
      if (afterClose) {
        device.rd.Abrir();
        device.rd.Fechar();
      }
      const std::string operation = c.operation;
      if (operation == "ImpF") {
        EXPECT_FALSE(device.rd.ImpF(1, 1, "A", 64, TRDprint::kCorPadrao));
      } else if (operation == "Imp") {
        EXPECT_FALSE(device.rd.Imp(1, 1, "A", TRDprint::kCorPadrao));
      } else {
        EXPECT_EQ(device.rd.NovaPagina(), -1);
      }
      EXPECT_EQ(device.errors, std::vector<std::string>{c.message});
      EXPECT_EQ(device.rd.Paginas().size(), afterClose ? 1u : 0u);
      if (afterClose) {
        EXPECT_EQ(device.rd.Pagina(1).LastLine(), 0);
      }
    }
  }
}

// Four calls lead to two dialogs. NovaPagina and Imp before Abrir are shown, but column 500 on the
// open report is refused without a box.
TEST(TextDevice, WithoutHandlerOnlyTheReportNotBegunIsShownInAnErrorBox) {
  ui::DialogScript dialogs;
  TRDprint rd;
  rd.NovaPagina();
  rd.Imp(1, 1, "A", TRDprint::kCorPadrao);
  rd.Abrir();
  rd.Imp(1, 500, "A", TRDprint::kCorPadrao);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].text.toStdString(), "Erro #04 - (NOVA PÁGINA) Relatório não foi aberto...");
  EXPECT_EQ(dialogs.Shown()[1].text.toStdString(), "Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
  EXPECT_EQ(dialogs.Shown()[1].type, ui::mtError);
  EXPECT_EQ(dialogs.Shown()[1].buttons, ui::MsgDlgButtons{ui::mbOK});
}

// NovaPagina ends the current page before it starts the next, and Fechar ends the last one. Two
// calls of NovaPagina therefore give three pages and three new/end pairs.
TEST(TextDevice, PageHandlersRunAroundEachNewPage) {
  RecordingDevice device;
  device.rd.Abrir();
  EXPECT_EQ(device.rd.PaginaAtual(), 1);
  EXPECT_EQ(device.rd.NovaPagina(), 2);
  EXPECT_EQ(device.rd.NovaPagina(), 3);
  device.rd.Fechar();
  EXPECT_EQ(device.events, (std::vector<std::string>{"new 1", "end 1", "new 2", "end 2", "new 3", "end 3"}));
  EXPECT_EQ(device.rd.Paginas().size(), 3u);

  device.events.clear();
  device.rd.Abrir();
  EXPECT_EQ(device.rd.Paginas().size(), 1u) << "a new report drops the pages of the last one";
  EXPECT_EQ(device.events, std::vector<std::string>{"new 1"});
}

// The end handler runs while the old page is still the current one, so "FIM 1" lands on page 1 and
// not on page 2. Both handlers may call Imp on the device that is calling them.
TEST(TextDevice, HandlersPrintOnThePageTheyAreGiven) {
  TRDprint rd;
  rd.OnNewPage = [](TRDprint& sender, int pagina) { sender.Imp(1, 1, "PAGINA " + std::to_string(pagina), TRDprint::kCorPadrao); };
  rd.OnPageEnd = [](TRDprint& sender, int pagina) { sender.Imp(60, 1, "FIM " + std::to_string(pagina), TRDprint::kCorPadrao); };
  rd.Abrir();
  rd.NovaPagina();
  rd.Fechar();
  EXPECT_EQ(rd.Pagina(1).Line(1), "PAGINA 1");
  EXPECT_EQ(rd.Pagina(1).Line(60), "FIM 1");
  EXPECT_EQ(rd.Pagina(2).Line(1), "PAGINA 2");
  EXPECT_EQ(rd.Pagina(2).Line(60), "FIM 2");
}

struct FontCase {
  TFonteSet given;
  TFonteSet kept;
};

// A set without a size takes kComp17 from FontePadrao and keeps its other attributes, so 8 becomes
// kNegrito | kComp17. A set that names a size is kept, and so is 0x100, which gets no size added.
TEST(TextDevice, FontSetsWithoutSizeTakeTheDefaultAttributes) {
  const std::vector<FontCase> cases = {
      {0, kComp17},          {8, kNegrito | kComp17}, {16, kComp10},   {64, kComp17},
      {128, kComp20},        {0x100, kExpandido},     {kItalico | kComp12, kItalico | kComp12},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.given);
    RecordingDevice device;
    device.rd.Abrir();
    ASSERT_TRUE(device.rd.ImpF(3, 4, "X", c.given, TRDprint::kCorPadrao));
    EXPECT_EQ(device.rd.Pagina(1).Cell(3, 4).fonte, c.kept);
  }
}

// kCorPadrao stands for CorTextoPadrao and is replaced when the text is placed, so the cell holds
// a real colour. An explicit colour is stored unchanged.
TEST(TextDevice, DefaultColourValueTakesTheDevicesColour) {
  RecordingDevice device;
  device.rd.CorTextoPadrao = 0x0000FF;
  device.rd.Abrir();
  device.rd.Imp(1, 1, "A", TRDprint::kCorPadrao);
  device.rd.Imp(1, 2, "B", 0x00FF00);
  EXPECT_EQ(device.rd.Pagina(1).Cell(1, 1).cor, 0x0000FFu);
  EXPECT_EQ(device.rd.Pagina(1).Cell(1, 2).cor, 0x00FF00u);
}

TEST(TextDevice, PagesAreGridsOfCharactersWithAttributes) {
  RecordingDevice device;
  device.rd.TamanhoQteLinhas = 4;
  device.rd.Abrir();
  // Cells count characters, not bytes: from column 3, the O of "MARÇO" is in column 7 although Ç
  // takes two bytes in UTF-8. "DE" then falls on columns 9 and 10, where the next call writes.
  device.rd.ImpF(2, 3, "MARÇO DE 2024", 64, TRDprint::kCorPadrao);
  device.rd.ImpF(2, 9, "XX", 16, TRDprint::kCorPadrao);  // overwrites "DE"
  device.rd.ImpF(3, 1, "A\tB", 64, TRDprint::kCorPadrao);
  device.rd.NovaPagina();
  device.rd.ImpF(6, 2, "CONTINUA...", 64, TRDprint::kCorPadrao);

  const TextPage& first = device.rd.Pagina(1);
  EXPECT_EQ(first.Line(2), "  MARÇO XX 2024");
  EXPECT_EQ(first.Cell(2, 7).character, U'O');
  EXPECT_EQ(first.Cell(2, 9).fonte, kComp10);
  EXPECT_EQ(first.Cell(2, 12).fonte, kComp17);
  EXPECT_EQ(first.Line(3), "A B");

  const std::vector<TextRun> runs = first.Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].texto, U"MARÇO ");
  EXPECT_EQ(runs[1].coluna, 9);
  EXPECT_EQ(runs[1].texto, U"XX");
  EXPECT_EQ(runs[2].texto, U" 2024");
  EXPECT_EQ(runs[3].linha, 3);

  EXPECT_EQ(device.rd.Texto(), "\n  MARÇO XX 2024\nA B\n\n\f\n\n\n\n\n CONTINUA...\n");
}

}  // namespace
}  // namespace duvka::report
