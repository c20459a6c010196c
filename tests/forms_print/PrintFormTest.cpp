/*
 * Drives the print form's buttons, preview and exports, writing real PDF and spreadsheet files
 * into a temporary folder and reading them back. The preview and the export dialog hold up the
 * call that opens them, so their checks are queued first through WhenOpened, while message boxes
 * get their answers from a DialogScript created before the call. One table of three customers
 * feeds the grid, the listing report and the spreadsheet exports. The file launcher and the save
 * dialog's answer are process-wide hooks, so the code that replaces them keeps the old value and
 * puts it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "Clientes.h"
#include "forms/print/C_Print_Form5.h"
#include "forms/print/U_Listagem5.h"
#include "forms/print/U_Preview.h"
#include "forms/print/U_RelatorioExportar.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Typing.h"
#include "ui/UiTest.h"

namespace duvka::forms {
namespace {

using report::banded::DesktopOpener;
using report::banded::DeviceType;
using report::banded::test::ReadSheetCells;
using report::banded::test::RunTool;
using report::banded::test::SheetNames;
using ui::DialogScript;

const QString kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const QString kSucesso = "Relatório exportado com sucesso";
const QString kConcluida = "Exportação concluída! \r\nDeseja visualizar a planilha?";

// Runs `steps` once the window that `window` finds (a global the code under
// test sets) is shown and active; looks again later while there is none.
void WhenOpened(std::function<QWidget*()> window, std::function<void()> steps, int tries = 500) {
  // Returns at once. The timer fires later, inside the event loop of the window that the test
  // opens next, so this has to be called before the blocking call. `window` is asked again on each
  // attempt because the global is null until that window is created. With 500 tries 10 ms apart,
  // it waits for at least five seconds.
  QTimer::singleShot(10, [window = std::move(window), steps = std::move(steps), tries]() mutable {
    QWidget* shown = window();
    // The lambda is mutable so that both functions can be moved on to the next attempt.
    if ((!shown || !shown->isVisible()) && tries > 0) return WhenOpened(std::move(window), std::move(steps), tries - 1);
    // Reached with a null pointer only when the tries have run out. The steps are then skipped, so
    // they can dereference the global without checking it.
    if (!shown || !QTest::qWaitForWindowActive(shown)) return ADD_FAILURE() << "the window did not open";
    steps();
  });
}

// A print form over three customers (codes "0001"...), with the files it
// writes in a temporary folder and the desktop's opener recorded.
class PrintFormTest : public ui::test::UiTest {
 protected:
  // The launcher reads `opens` at each call, not when it is installed, so a test can change the
  // outcome halfway through.
  PrintFormTest() : clientes(3) {
    previousLauncher = DesktopOpener::SetLauncher([this](const QString& program, const QString& path) {
      opened << program + " " + path;
      return opens;
    });
    grid.SetDataSource(&source);
    listing.CriaRelatorio(&grid);
  }
  // The installed lambda holds `this`, which would dangle in the global hook after the fixture is
  // gone.
  ~PrintFormTest() override { DesktopOpener::SetLauncher(previousLauncher); }

  QString Path(const char* name) const { return QString::fromStdString((dir / name).string()); }
  // ASSERT_TRUE returns from the function on failure, which compiles only in one that returns
  // void.
  static void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // A file that cannot be opened reads as empty, the same as an empty file, so compare the result
  // with some known text.
  static QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The order matters: the data source points into `clientes` and the grid uses the source, and
  // members are destroyed in reverse order.
  test::Clientes clientes;
  ui::DataSource source{&clientes.MainTable};
  ui::DBGrid grid{nullptr, "DBGrid1"};
  TF_Listagem5 listing;
  TF_Print_Form5 form;
  duvka::test::TempDir dir;
  QStringList opened;
  // What the recorded launcher answers; false plays a desktop that cannot open the file.
  bool opens = true;
  DesktopOpener::Launcher previousLauncher;
};

TEST_F(PrintFormTest, ViewAndPrintHandlersNeverRunTwiceAtOnce) {
  std::vector<QObject*> senders;
  std::vector<std::string> reported;
  ui::Application::Instance().SetOnException([&](const std::exception& error) { reported.push_back(error.what()); });
  // Clicks both buttons while the first click is still being handled. Without a guard shared by
  // the two, the view handler would call itself again and the print handler would add a sender.
  form.EventoVisualizaFilho = [&](QObject* sender) {
    senders.push_back(sender);
    form.B_Visualiza->Click();
    form.B_Imprime->Click();
  };
  form.EventoImprimeFilho = [&](QObject* sender) {
    senders.push_back(sender);
    throw std::runtime_error("impressora desligada");
  };
  form.B_Visualiza->Click();
  EXPECT_EQ(senders, std::vector<QObject*>{form.B_Visualiza}) << "the clicks inside the handler did nothing";
  EXPECT_TRUE(reported.empty()) << "and showed nothing";
  form.B_Imprime->Click();
  EXPECT_EQ(reported, std::vector<std::string>{"impressora desligada"});
  EXPECT_FALSE(form.BotaoClicado) << "cleared also after an error";
  form.B_Visualiza->Click();
  // The three are view, print and view again. The last one shows that the error in the print
  // handler did not leave the buttons blocked.
  EXPECT_EQ(senders.size(), 3u);
}

TEST_F(PrintFormTest, TheToolbarFollowsTheActiveLanguage) {
  EXPECT_EQ(form.windowTitle(), "Relatorio");
  // isVisibleTo is asked because the form is not shown here, and isVisible would then be false for
  // each control, hidden or not.
  EXPECT_FALSE(form.B_Exportar->isVisibleTo(&form));
  EXPECT_FALSE(form.B_Envia->isVisibleTo(&form));
  // The form already exists at this point, so the new texts show that it follows a later change
  // and not just the language found when it was built.
  ui::LanguageDispatcher::Main().SetActiveLanguage(ui::English);
  EXPECT_EQ(form.windowTitle(), "Report");
  EXPECT_EQ(form.B_Visualiza->text(), "&View");
  EXPECT_EQ(form.B_Sair->text(), "E&xit");
  EXPECT_EQ(form.B_Imprime->toolTip(), "Print the report");
  ui::LanguageDispatcher::Main().SetActiveLanguage(ui::Spanish);
  EXPECT_EQ(form.B_Sair->toolTip(), "Cierre la ventana");
}

TEST_F(PrintFormTest, EnterInTheLastColumnOfAGridGoesBackToTheFirst) {
  auto* onForm = new ui::DBGrid(&form, "DBGrid1");
  onForm->SetDataSource(&source);
  form.layout()->addWidget(onForm);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  onForm->setFocus();
  // Starts in column 3, the last of four. Return must wrap to column 0 and keep the focus in the
  // grid instead of passing it to the next control.
  onForm->setCurrentIndex(onForm->Model()->index(0, 3));
  ui::test::PressKey(Qt::Key_Return);
  EXPECT_EQ(ui::test::Focused(), onForm);
  EXPECT_EQ(onForm->currentIndex().column(), 0);
  form.hide();
}

TEST_F(PrintFormTest, PreviewShowsTheReportInTheGlobalPreviewWindowAndReleasesIt) {
  // Preview returns only after the window closes, so these steps must end with the click on
  // B_Sair.
  WhenOpened([] { return F_Preview; }, [] {
    EXPECT_TRUE(F_Preview->Executed);
    EXPECT_EQ(F_Preview->L_Status->text(), "Página 1 de 1");
    F_Preview->B_Sair->Click();
  });
  form.Preview(form.B_Visualiza, listing.QuickRep);
  EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(PrintFormTest, PdfExportAsksBeforeReplacingAFileAndLeavesTheReportOnItsDevice) {
  const QString pdf = Path("clientes.pdf");
  WriteText(pdf, "anterior");
  // Recognizable settings to compare after the export: it may need another device and file name
  // for itself, but must hand the report back as it got it.
  listing.QuickRep.deviceType = DeviceType::Screen;
  listing.QuickRep.textFileName = "outro.pdf";
  listing.QuickRep.showPrintDialog = true;
  {
    // "No" ends the export after the one question, with the old bytes still in the file.
    DialogScript script({ui::mrNo});
    form.exportar_pdf(&listing.QuickRep, pdf);
    EXPECT_EQ(script.Texts(), QStringList{kSobrescrever}) << "no success message";
    EXPECT_EQ(ReadText(pdf), "anterior");
  }
  DialogScript script({ui::mrYes, ui::mrOk});
  form.exportar_pdf(&listing.QuickRep, pdf);
  EXPECT_EQ(script.Texts(), QStringList({kSobrescrever, kSucesso}));
  EXPECT_EQ(script.Shown().front().type, ui::mtWarning);
  // "-" sends the extracted text to standard output. Finding the third customer there shows that a
  // real PDF took the place of "anterior".
  EXPECT_TRUE(RunTool("pdftotext", {pdf, "-"}).contains("Cliente 3"));
  EXPECT_EQ(listing.QuickRep.deviceType, DeviceType::Screen);
  EXPECT_EQ(listing.QuickRep.textFileName, "outro.pdf");
  EXPECT_TRUE(listing.QuickRep.showPrintDialog);
}

TEST_F(PrintFormTest, SpreadsheetExportKeepsCodesAsTextsAndTakesTheColumnsAsked) {
  const QString xlsx = Path("clientes.xlsx");
  {
    DialogScript script;
    // The last argument limits the columns: 3 stops at C, while the 0 used further down lets
    // column D through.
    form.exportar_excel(&clientes.MainTable, xlsx, 3);
    EXPECT_EQ(script.Texts(), QStringList{kSucesso});
  }
  auto cells = ReadSheetCells(xlsx);
  EXPECT_EQ(cells["A1"].value, "CODIGO");
  // Row 1 holds the captions, so the first customer is in row 2 and C3 belongs to the second. Type
  // "s" is a shared string; a cell with no type is a number.
  EXPECT_EQ(cells["A2"].type, "s");
  EXPECT_EQ(cells["A2"].value, "0001") << "a code with leading zeros stays a text";
  EXPECT_EQ(cells["C3"].type, "");
  EXPECT_DOUBLE_EQ(cells["C3"].value.toDouble(), 201);
  EXPECT_EQ(cells.count("D1"), 0u) << "only the first three columns";
  const QString sheet = RunTool("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
  EXPECT_TRUE(sheet.contains(QRegularExpression("<col min=\"1\" max=\"1\" width=\"9.140625\""))) << "the default";
  // "Cliente 1" has 9 characters, so the width is 19. The file stores it with padding, in steps of
  // 1/256: (19 * 7 + 5) / 7 = 19.714..., cut to 19.7109375.
  EXPECT_TRUE(sheet.contains(QRegularExpression("<col min=\"2\" max=\"2\" width=\"19.7109375\"")))
      << "\"Cliente 1\" widens it to its length + 10";

  {
    DialogScript again({ui::mrYes, ui::mrOk});
    form.exportar_excel(&clientes.MainTable, xlsx, 0);
  }
  cells = ReadSheetCells(xlsx);
  EXPECT_DOUBLE_EQ(cells["D2"].value.toDouble(), 46370) << "a date is a day number";

  {
    DialogScript failed;
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked for the
    // path.
    try {
      form.exportar_excel(&clientes.MainTable, Path("sem-pasta/x.xlsx"), 0);
      ADD_FAILURE() << "a file that cannot be written is an error";
    } catch (const std::exception& error) {
      EXPECT_TRUE(QString(error.what()).contains("sem-pasta/x.xlsx")) << "the real cause reaches the caller";
    }
    EXPECT_TRUE(failed.Texts().isEmpty());
    // The exception left the export halfway, and the wait cursor must have been taken down all the
    // same.
    EXPECT_FALSE(ui::ShowsWaitCursor());
  }

  clientes.MainTable.Close();
  clientes.MainTable.SQL.Clear();
  // The condition keeps the columns but yields no rows. The target still holds the previous
  // export, so finding no cells shows that it was really replaced.
  clientes.MainTable.SQL.Add("SELECT CODIGO, NOME FROM DUVKA.CLIENTE WHERE 1 = 0");
  clientes.MainTable.Open();
  DialogScript empty({ui::mrYes, ui::mrOk});
  form.exportar_excel(&clientes.MainTable, xlsx, 0);
  EXPECT_TRUE(ReadSheetCells(xlsx).empty()) << "no captions without rows";
}

TEST_F(PrintFormTest, ComponentExportGrowsBlankSheetsAsksBeforeReplacingAndOpensTheFile) {
  const QString xlsx = Path("componente.xlsx");
  {
    DialogScript script({ui::mrNo});
    form.exportar_excel2(&clientes.MainTable, xlsx);
    EXPECT_EQ(script.Texts(), QStringList{kConcluida});
    EXPECT_EQ(script.Shown().front().caption, ".:: Processo Concluído ::.");
    // The sheet list depends on how often this form has exported: Sheet2 is there after the first
    // export and Sheet3 joins it after the second, although the file was replaced.
    EXPECT_EQ(SheetNames(xlsx), QStringList({"Relatório", "Sheet2"}));
    EXPECT_EQ(ReadSheetCells(xlsx)["A4"].value, "0003");
    EXPECT_TRUE(opened.isEmpty());
  }
  {
    DialogScript script({ui::mrYes, ui::mrYes});
    form.exportar_excel2(&clientes.MainTable, xlsx);
    EXPECT_EQ(script.Texts(), QStringList({kSobrescrever, kConcluida}));
    EXPECT_EQ(SheetNames(xlsx), QStringList({"Relatório", "Sheet2", "Sheet3"}));
    EXPECT_EQ(opened, QStringList{"xdg-open " + xlsx});
  }
  {
    // With the launcher failing, one export makes two attempts, taking `opened` from 1 to 3:
    // xdg-open first, then soffice. The third dialog is the warning that follows both failures.
    opens = false;
    DialogScript script({ui::mrYes, ui::mrYes});
    form.exportar_excel2(&clientes.MainTable, xlsx);
    EXPECT_EQ(opened.size(), 3) << "the office suite is tried after the desktop's application";
    EXPECT_EQ(opened.last(), "soffice " + xlsx);
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_EQ(script.Shown().back().caption, ".:: Advertência ::.");
    EXPECT_EQ(script.Shown().back().type, ui::mtWarning);
  }
  DialogScript failed;
  // Unlike exportar_excel, which throws for the same path, this export reports the failure in a
  // message and returns normally.
  form.exportar_excel2(&clientes.MainTable, Path("sem-pasta/x.xlsx"));
  EXPECT_EQ(failed.Texts(), QStringList{
                                "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                                "OpenOffice."});
}

TEST_F(PrintFormTest, ExportDialogSavesInTheChosenFormatAndStaysOpen) {
  // Answers without an extension, so the ".xlsx" seen later in `caminho` has to come from
  // DefaultExt.
  const SaveDialog::Answer previous = SaveDialog::SetAnswer([this](const SaveDialog& dialog) {
    EXPECT_EQ(dialog.DefaultExt, "xlsx");
    return Path("escolhido");
  });
  // Used in order: the missing path message, the offer to view the spreadsheet, then one success
  // message for each of the two PDF exports.
  DialogScript script({ui::mrOk, ui::mrNo, ui::mrOk, ui::mrOk});
  WhenOpened([] { return F_RelatorioExportar; }, [&] {
    TF_RelatorioExportar& dialog = *F_RelatorioExportar;
    EXPECT_EQ(dialog.windowTitle(), "Exportar");
    EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
    EXPECT_FALSE(dialog.b_detalhe->isVisible());
    EXPECT_FALSE(dialog.b_imprime->isVisible());
    // The dialog works through a print form that exists for as long as it does but stays hidden.
    ASSERT_NE(F_Print_Form5, nullptr);
    EXPECT_FALSE(F_Print_Form5->isVisible());

    dialog.B_Localiza->Click();
    EXPECT_EQ(script.Texts().value(0), "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    EXPECT_EQ(ui::test::Focused(), dialog.caminho);

    dialog.b_arquivo->Click();
    EXPECT_EQ(dialog.caminho->text(), Path("escolhido.xlsx"));
    dialog.B_Localiza->Click();
    EXPECT_EQ(SheetNames(Path("escolhido.xlsx")).value(0), "Relatório");

    dialog.cxComboFormaExportar->setCurrentText("PDF");
    // An extension in capitals is accepted as it is, while the bare name below gets ".pdf". The
    // two resulting names differ only in case, so the checks count on a file system that tells
    // them apart.
    dialog.caminho->setText(Path("relatorio.PDF"));
    dialog.B_Localiza->Click();
    dialog.caminho->setText(Path("relatorio"));
    dialog.B_Localiza->Click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.B_Sair->Click();
  });
  form.exportar_relatorio(&clientes.MainTable, &listing.QuickRep, 0);
  SaveDialog::SetAnswer(previous);
  EXPECT_EQ(F_RelatorioExportar, nullptr);
  EXPECT_EQ(F_Print_Form5, nullptr);
  EXPECT_EQ(script.Texts().size(), 4);
  EXPECT_TRUE(QFile::exists(Path("relatorio.PDF"))) << "the extension is not doubled";
  EXPECT_FALSE(QFile::exists(Path("relatorio.PDF.pdf")));
  EXPECT_TRUE(QFile::exists(Path("relatorio.pdf")));
}

}  // namespace
}  // namespace duvka::forms
