// What becomes of the pages when the user prints or saves them from the
// preview window: real message boxes pressed as a person does, the PDF read
// back. The printer that cannot print writes into a folder that is not there.
#include <gtest/gtest.h>

#include <QFile>

#include "forms/print/SaveDialog.h"
#include "forms/print/U_PreviewXE.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "report_banded/SampleReports.h"
#include "report_banded/Tools.h"
#include "support/HostLoop.h"
#include "support/TempDir.h"
#include "ui/UiTest.h"

namespace duvka::forms {
namespace {

using namespace duvka::test::steps;
using report::banded::PrinterSetup;
using report::banded::test::RunTool;

// Compared with the text of the message box, so wording and line breaks have to match exactly.
const QString kSemImpressora =
    "Não foi possível imprimir: nenhuma impressora disponível.\r\nDeseja salvar o relatório em PDF?";
const QString kSinImpresora =
    "No fue posible imprimir: ninguna impresora disponible.\r\n¿Desea guardar el informe en PDF?";
const QString kPodeSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const QString kSalvo = "Relatório exportado com sucesso";
const QString kGuardado = "Informe exportado con éxito";

// CannotPrint sends the output into a folder that is never created.
enum class Printer { Prints, CannotPrint };
// What the save dialog answers. ExistingPdf also puts a file in place beforehand; NoFile stands
// for cancelling.
enum class Chosen { Pdf, ExistingPdf, NoFile, FolderNotThere };

// One way through the preview: the button pressed, what printer and dialog do, the boxes expected
// in order, and what is left on disk.
struct Case {
  const char* name;
  ui::Language language;
  const char* button;  // "B_Imprime" or "B_Salva"
  Printer printer;
  Chosen chosen;
  std::vector<std::pair<QString, QString>> answers;  // message, button pressed
  bool printed;
  // True also when the user cancels or the save fails: it tells whether the dialog was opened, not
  // whether a file came out.
  bool asksFile;
  bool saved;
};

class PreviewSavingTest : public ui::test::UiTest {
 protected:
  PreviewSavingTest() {
    report::banded::test::BuildListing(report, "Ordem de Compra", {{"CODIGO", 20}, {"NOME", 60}});
    // Handed over by address, so the cursor has to live as long as the report uses it.
    report.SetPipeline("Rows", &rows);
    // Printing then goes straight to the printer set up by the test, without a dialog waiting for
    // an answer.
    report.showPrintDialog = false;
  }
  // The active language is shared by the whole program; the Spanish case must not leak into later
  // tests.
  ~PreviewSavingTest() override { ui::LanguageDispatcher::Main().SetActiveLanguage(ui::Portuguese); }

  QString Path(const char* name) const { return QString::fromStdString((dir / name).string()); }
  // The dash makes pdftotext write to standard output instead of a file.
  static QString Text(const QString& pdf) { return RunTool("pdftotext", {pdf, "-"}); }

  duvka::test::TempDir dir;
  report::banded::RowCursor rows = report::banded::test::SampleRows(130);
  report::banded::Report report;
};

TEST_F(PreviewSavingTest, PrintedOrSavedPagesAreKeptAndEveryOutcomeIsToldInTheUsersLanguage) {
  const std::vector<Case> cases{
      {"printed", ui::Portuguese, "B_Imprime", Printer::Prints, Chosen::Pdf, {}, true, false, false},
      {"no printer: kept as PDF",
       ui::Portuguese,
       "B_Imprime",
       Printer::CannotPrint,
       Chosen::Pdf,
       {{kSemImpressora, "&Sim"}, {kSalvo, "OK"}},
       false,
       true,
       true},
      {"no printer: not kept", ui::Portuguese, "B_Imprime", Printer::CannotPrint, Chosen::Pdf,
       {{kSemImpressora, "&Não"}}, false, false, false},
      {"no printer, in Spanish: kept as PDF",
       ui::Spanish,
       "B_Imprime",
       Printer::CannotPrint,
       Chosen::Pdf,
       {{kSinImpresora, "&Si"}, {kGuardado, "OK"}},
       false,
       true,
       true},
      {"saved", ui::Portuguese, "B_Salva", Printer::Prints, Chosen::Pdf, {{kSalvo, "OK"}}, false, true, true},
      {"saved over a file, let replace",
       ui::Portuguese,
       "B_Salva",
       Printer::Prints,
       Chosen::ExistingPdf,
       {{kPodeSobrescrever, "&Sim"}, {kSalvo, "OK"}},
       false,
       true,
       true},
      {"saved over a file, kept", ui::Portuguese, "B_Salva", Printer::Prints, Chosen::ExistingPdf,
       {{kPodeSobrescrever, "&Não"}}, false, true, false},
      {"save cancelled", ui::Portuguese, "B_Salva", Printer::Prints, Chosen::NoFile, {}, false, true, false},
      {"saved into a folder not there", ui::Portuguese, "B_Salva", Printer::Prints, Chosen::FolderNotThere,
       {{"Não foi possível gravar o arquivo", "OK"}}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::LanguageDispatcher::Main().SetActiveLanguage(c.language);
    const QString printedPdf = Path("impressa.pdf");
    const QString savedPdf = Path("salva.pdf");
    // The cases share one folder, so a file left by the case before would pass for a result of
    // this one.
    QFile::remove(printedPdf);
    QFile::remove(savedPdf);
    if (c.chosen == Chosen::ExistingPdf) {
      QFile existing(savedPdf);
      ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
      // Known content: when replacing is refused it must still be there, and when it is allowed
      // the listing takes its place.
      existing.write("anterior");
    }
    // The hook replaces the real printer with a PDF file. The one it displaces is kept, to be put
    // back after the case.
    const PrinterSetup::Prepare previousPrinter = PrinterSetup::SetPrepare([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(c.printer == Printer::Prints ? printedPdf : Path("sem-pasta/impressa.pdf"));
    });
    int asked = 0;
    const SaveDialog::Answer previousAnswer = SaveDialog::SetAnswer([&](const SaveDialog& dialog) {
      ++asked;
      // The suggested name is the report's title with the extension.
      EXPECT_EQ(dialog.FileName, "Ordem de Compra.pdf");
      if (c.chosen == Chosen::NoFile) return QString();
      // The name is given without an extension, yet the result is looked for as salva.pdf, so the
      // saving code has to add it.
      return c.chosen == Chosen::FolderNotThere ? Path("sem-pasta/salva") : Path("salva");
    });

    TCF_PreviewXE window(nullptr);
    std::vector<UserStep> steps{duvka::test::Active(&window),
                                duvka::test::Do(c.button, [&] {
                                  window.findChild<ui::SpeedButton*>(c.button)->Click();
                                })};
    // Queued in the order listed; a box that comes with another text does not fit the script.
    for (const auto& [text, button] : c.answers) steps.push_back(Answer(text, button));
    // The window is closed only after the last message box has gone.
    steps.push_back(duvka::test::BoxGone());
    steps.push_back(duvka::test::Do("Sair", [&] { window.B_Sair->Click(); }));
    // Execute blocks while the window is open, so the steps run from inside it.
    EXPECT_TRUE(duvka::test::RunInside(steps, [&] { window.Execute(report); }));
    // Both hooks are global and capture this iteration's variables by reference; they must be gone
    // before those variables are.
    PrinterSetup::SetPrepare(previousPrinter);
    SaveDialog::SetAnswer(previousAnswer);

    EXPECT_EQ(QFile::exists(printedPdf), c.printed);
    if (c.printed) {
      // The last of the 130 rows, so the print reached the end of the report.
      EXPECT_TRUE(Text(printedPdf).contains("Nome 130"));
    }
    if (c.saved) {
      const QString text = Text(savedPdf);
      // The newline after "Nome 1" keeps "Nome 10" or "Nome 130" from matching in its place.
      EXPECT_TRUE(text.contains("Nome 1\n") && text.contains("Nome 130")) << text.left(200).toStdString();
    } else if (c.chosen == Chosen::ExistingPdf) {
      QFile kept(savedPdf);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      // Refusing to replace leaves the old bytes untouched.
      EXPECT_EQ(kept.readAll(), "anterior");
    } else {
      EXPECT_FALSE(QFile::exists(savedPdf));
    }
    // The dialog opens once at most; printing that works, or refusing to keep the pages, does not
    // open it.
    EXPECT_EQ(asked, c.asksFile ? 1 : 0);
  }
}

}  // namespace
}  // namespace duvka::forms
