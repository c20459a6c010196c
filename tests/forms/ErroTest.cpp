/*
 * Checks how the error dialog turns an exception into what the user reads, while the raw text
 * stays in sMensagemTecnica. The tests first arm a callback for the moment a window shows and then
 * call Translate, which returns only once that window has closed, so the callback both reads the
 * contents and ends the dialog. Accounting errors take another way: when inconsistencies are
 * queued on the server, a list of them opens instead, can be printed, and leaves the queue empty.
 */
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "PortScreens.h"
#include "forms/base/RegistroAlterado.h"
#include "forms/base/U_Erro.h"
#include "forms/base/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/Printing.h"
#include "platform/server/AccountingInconsistencies.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/LanguageDispatcher.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"
#include "ui/Typing.h"

namespace duvka::forms::test {
namespace {

using ui::test::PressKey;
using ui::test::WhenShown;

// One dialog serves a whole test, so its technical message can still be read after it has closed,
// and successive calls show that an earlier error does not leak into the next.
class ErroTest : public PortServer {
 protected:
  // What the dialog shows for `message`; empty when it does not show.
  QString Shown(const std::string& message) {
    QString shown;
    // Armed before Translate, because control comes back from that call only after the dialog
    // closes; without the Return key the test would wait on it.
    WhenShown(&erro, [&] {
      shown = erro.Memo1->toPlainText();
      PressKey(Qt::Key_Return);
    });
    erro.Translate(std::runtime_error(message));
    return shown;
  }
  std::int64_t Inconsistencies() {
    // Counts the rows of every company, so zero means the whole queue is empty.
    return session->QueryValue("SELECT COUNT(*) FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger();
  }

  TF_Erro erro;
};

// A save or a delete refused because another user changed or deleted the
// record reads as one sentence in the screens' language, whatever the
// server's texts.
TEST_F(ErroTest, ARecordChangedByAnotherUserIsSaidInTheScreensLanguage) {
  struct Case {
    int language;
    bool deleted;
    QString sentence;
  };
  const Case cases[] = {
      {2, false, "Registro modificado por otro usuario."}, {3, false, "The record was changed by another user."},
      {1, false, "Registro alterado por outro usuário."},  {1, true, "Registro excluído por outro usuário."},
      {2, true, "Registro eliminado por otro usuario."},   {3, true, "The record was deleted by another user."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence.toStdString());
    ui::LanguageDispatcher::Main().SetActiveLanguage(c.language);
    QString shown;
    WhenShown(&erro, [&] {
      shown = erro.Memo1->toPlainText();
      PressKey(Qt::Key_Return);
    });
    const dataset::ERecordChanged changed;
    const dataset::ERecordDeleted deleted;
    // Bound as a reference to the base type, the object keeps its real type, so Translate can
    // still tell a deletion from a change. A copy would be sliced to ERecordChanged and the
    // deleted rows of the table would fail.
    const dataset::ERecordChanged& raised = c.deleted ? deleted : changed;
    erro.Translate(raised);
    // Comparing just the beginning leaves room for further text after the sentence.
    EXPECT_TRUE(shown.startsWith(c.sentence)) << shown.toStdString();
    EXPECT_EQ(erro.sMensagemTecnica, raised.what());
  }
}

// What a screen asked of a dataset that its state does not allow (a closed
// dataset read, a field written outside editing, an index not there) reads
// as one sentence in the screens' language; the raw text is the technical
// detail, and another error of a dataset still reads as the server gives it.
TEST_F(ErroTest, AnOperationADatasetsStateDoesNotAllowIsSaidInTheScreensLanguage) {
  struct Case {
    int language;
    std::string raised;
    QString sentence;
  };
  // Three different refusals, one per language, that must all lead to the same general sentence;
  // the dataset names and the index in the raw texts must not decide the outcome.
  const Case cases[] = {
      {1, "Q_ContraMarcaItem: Cannot perform this operation on a closed dataset",
       "Esta operação não pôde ser concluída nesta janela."},
      {2, "MainTable: Dataset not in edit or insert mode", "Esta operación no pudo completarse en esta ventana."},
      {3, "Query: List index out of bounds (0)", "This operation could not be completed in this window."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raised);
    ui::LanguageDispatcher::Main().SetActiveLanguage(c.language);
    QString shown;
    WhenShown(&erro, [&] {
      shown = erro.Memo1->toPlainText();
      PressKey(Qt::Key_Return);
    });
    erro.Translate(dataset::EDataSetState(c.raised));
    EXPECT_TRUE(shown.startsWith(c.sentence)) << shown.toStdString();
    EXPECT_EQ(erro.sMensagemTecnica, c.raised);
  }
  // The active language is shared by the screens, so it is set back to 1 after the loop. The error
  // that follows is a plain runtime_error, not an EDataSetState, and its text must come through
  // unchanged.
  ui::LanguageDispatcher::Main().SetActiveLanguage(1);
  EXPECT_EQ(Shown("Q: Field 'Descrição' must have a value"), "Q: Field 'Descrição' must have a value");
}

TEST_F(ErroTest, TheUserReadsTheServersTextOrTheRawMessageWhenThereIsNone) {
  struct Case {
    std::string raised;
    QString shown;
  };
  // The first two rows have a text on the server and the last two pass through as raised. Those
  // two lie close to an accounting error: one has the marker in lower case, the other has it in
  // capitals but finds nothing queued, so both must still end in the ordinary dialog.
  for (const Case& c : {Case{"ORA-00001: unique constraint (DUVKA.PK) violated", "Registro já cadastrado. Por favor verifique."},
                        Case{"ORA-20001: PEDIDO BLOQUEADO pelo financeiro",
                             "OPERAÇÃO NÃO PERMITIDA! O pedido está bloqueado pelo financeiro."},
                        Case{"ctb_online: em minúsculas não é contábil", "ctb_online: em minúsculas não é contábil"},
                        Case{"CTB_ONLINE: nada a listar", "CTB_ONLINE: nada a listar"}}) {
    SCOPED_TRACE(c.raised);
    EXPECT_EQ(Shown(c.raised), c.shown);
    EXPECT_EQ(erro.sMensagemTecnica, c.raised);
    EXPECT_EQ(Inconsistencies(), 0);
  }
}

TEST_F(ErroTest, WhenTheServerCannotTranslateTheRawMessageIsShown) {
  // Translation goes through this global module, so clearing it imitates a server that cannot
  // answer. The old pointer is put back before the check, so that later code finds the module
  // again.
  data::TDataModule_Library* dataModule = std::exchange(data::DataModule_Library, nullptr);
  const QString shown = Shown("ORA-03113: end-of-file on communication channel");
  data::DataModule_Library = dataModule;
  EXPECT_EQ(shown, QString("ORA-03113: end-of-file on communication channel"));
}

TEST_F(ErroTest, TheTechnicalDetailIsCopiedBetweenTheMarkers) {
  // No error has been shown yet: both markers are still written, each with an empty section below
  // it.
  erro.Copiarinformaestcnicas1->trigger();
  EXPECT_EQ(ui::ClipboardText(), QString("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n"));
  // The stored text separates its lines with a single line feed. The dialog shows it that way,
  // while the clipboard text must have CR LF at each line end, so "Linha 1\nLinha 2" is copied as
  // "Linha 1\r\nLinha 2\r\n".
  session->Execute("UPDATE DUVKA.MENSAGEM_ERRO SET MENSAGEM = 'Linha 1' || CHR(10) || 'Linha 2' WHERE ID_MENSAGEM_ERRO = 1");
  EXPECT_EQ(Shown("ORA-00001: x"), QString("Linha 1\nLinha 2"));
  erro.Copiarinformaestcnicas1->trigger();
  EXPECT_EQ(ui::ClipboardText(),
            QString("****** Mensagem Exibida ******\r\nLinha 1\r\nLinha 2\r\n\r\n****** Mensagem Técnica ******\r\nORA-00001: x\r\n"));
}

// Errors raised by handlers that run while the dialog shows (the loop of
// the dialog delivers the events of the windows behind it) reach the user in
// that one dialog, each sentence once in the server's words, with every raw
// text in the technical detail: no second dialog and no raw text behind it.
TEST_F(ErroTest, AnErrorRaisedWhileTheDialogShowsJoinsItTranslated) {
  // What is thrown inside DispatchEvent arrives at this handler, which calls Translate again while
  // the first call is still waiting on its open dialog.
  ui::Application::Instance().SetOnException([this](const std::exception& error) { erro.Translate(error); });
  // Records message boxes opened besides the error dialog; its list must stay empty.
  const ui::DialogScript script;
  const auto raise = [](const char* text) { dataset::DispatchEvent([text] { throw std::runtime_error(text); }); };
  constexpr const char* kNumero = "ORA-01722: invalid number";
  constexpr const char* kChave =
      "ORA-02291: integrity constraint (DUVKA_VEN.FK_OV_CONTRA_MARCA_OV) violated - parent key not found";
  QString shown;
  int showings = 0;
  WhenShown(&erro, [&] {
    ++showings;
    // The number error is raised twice on purpose. The dialog must hold three sentences, with the
    // repeated one appearing once, while the technical detail must list all four raw texts in the
    // order they were raised.
    for (const char* text : {kNumero, kChave, kNumero}) raise(text);
    shown = erro.Memo1->toPlainText();
    PressKey(Qt::Key_Return);
  });
  raise("ORA-00001: unique constraint (DUVKA.PK) violated");
  // The handler captures this fixture, so it is removed before the fixture and its dialog are
  // destroyed.
  ui::Application::Instance().SetOnException({});
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(shown, QString("Registro já cadastrado. Por favor verifique.\n\nNúmero inválido. Por favor verifique.\n\n"
                           "Código informado não está cadastrado. Por favor verifique."));
  EXPECT_EQ(erro.sMensagemTecnica, std::string("ORA-00001: unique constraint (DUVKA.PK) violated\n") + kNumero + "\n" +
                                       kChave + "\n" + kNumero);
  EXPECT_EQ(script.Texts(), QStringList()) << "a raw text behind the dialog";
  EXPECT_FALSE(erro.isVisible());
}

TEST_F(ErroTest, ATwoLineMessageShowsWithoutScrollBarsInAScreenshot) {
  // Row 1 supplies the text shown for ORA-00001, so changing it sets the number of lines the
  // dialog has to fit.
  session->Execute(
      "UPDATE DUVKA.MENSAGEM_ERRO SET MENSAGEM = 'OPERAÇÃO NÃO PERMITIDA!' || CHR(10) || "
      "'O pedido está bloqueado pelo financeiro.' WHERE ID_MENSAGEM_ERRO = 1");
  QString picture;
  WhenShown(&erro, [&] {
    // Checked while the dialog is open: in a hidden window isVisible is false for each child, so a
    // later check would pass whatever the layout.
    EXPECT_FALSE(erro.Memo1->verticalScrollBar()->isVisible());
    EXPECT_FALSE(erro.Memo1->horizontalScrollBar()->isVisible());
    picture = ui::test::SaveScreenshot(erro, "forms", "F_Erro");
    PressKey(Qt::Key_Return);
  });
  erro.Translate(std::runtime_error("ORA-00001: unique constraint (DUVKA.PK) violated"));
  EXPECT_FALSE(picture.isEmpty());
}

TEST_F(ErroTest, AnAccountingErrorListsTheInconsistenciesAndClearsThem) {
  // Queued before Translate, since the accounting marker alone does not open the list when there
  // is nothing to show.
  server::QueueAccountingInconsistency(session->GetSession(),
                                      {1, "NF 123/1", "NF", "Nota 123", "Conta contábil não informada"});
  server::QueueAccountingInconsistency(session->GetSession(), {1, "NF 124/1", "NF", "Nota 124", "Centro de custo inativo"});
  int rows = 0;
  QString footer;
  QStringList shown;
  // The test holds no pointer to the list window before the call, so the window is looked up by
  // type among the visible top-level ones.
  ui::test::WhenFound(
      []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(window) && window->isVisible()) return window;
        return nullptr;
      },
      [&] {
        auto* list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeWindow());
        ASSERT_NE(list, nullptr);
        rows = list->cxGrid1->Model()->rowCount();
        footer = list->cxGrid1->FooterText(0);
        const QAbstractItemModel& grid = *list->cxGrid1->Model();
        // Joins each column heading with the first row's cell, as in "Chave=NF 123/1", so one
        // comparison covers the column's position, its caption and its content.
        for (int column = 0; column < grid.columnCount(); ++column)
          shown << grid.headerData(column, Qt::Horizontal).toString() + "=" + grid.data(grid.index(0, column)).toString();
        // Closing the list lets Translate return; the checks below run after that.
        list->B_Sair->Click();
      });
  erro.Translate(std::runtime_error("ORA-20100: CTB_ONLINE: contabilização com inconsistências"));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(footer, QString("Total:2"));
  ASSERT_EQ(shown.size(), 6);
  EXPECT_EQ(shown[0], QString("Empresa=1"));
  EXPECT_EQ(shown[2], QString("Chave=NF 123/1"));
  EXPECT_EQ(shown[4], QString("Documento=Nota 123"));
  EXPECT_EQ(shown[5], QString("Descrição=Conta contábil não informada"));
  EXPECT_TRUE(erro.sMensagemTecnica.empty()) << "the dialog is not used";
  EXPECT_EQ(Inconsistencies(), 0);
}

TEST_F(ErroTest, TheInconsistenciesPrintWithTheCompanyThePeriodAndTheSixColumns) {
  server::QueueAccountingInconsistency(session->GetSession(),
                                      {1, "NF 123/1", "NF", "Nota 123", "Conta contábil não informada"});
  duvka::test::TempDir dir;
  const QString printed = QString::fromStdString((dir / "inconsistencias.pdf").string());
  // The hook sends the report to a PDF file, whose text can be read back afterwards. SetPrepare
  // returns the hook it replaces, which is kept for restoring.
  const auto prepare = report::banded::PrinterSetup::SetPrepare([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
  });
  // Accepts the printer dialog at once, as nobody is there to answer it.
  const auto dialog = report::banded::PrinterSetup::SetDialog([](QPrinter&) { return true; });
  ui::test::WhenFound(
      []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
          if (dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(window) && window->isVisible()) return window;
        return nullptr;
      },
      [&] {
        auto* list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeWindow());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->B_Imprime->isEnabled());
        list->B_Imprime->Click();
        // Prepares the report again for a picture of its first page; the text checks below use the
        // printed PDF instead.
        const QImage page = report::banded::PageImage(list->Relatorio.Prepare(), 0);
        EXPECT_FALSE(ui::test::SaveScreenshot(page, "forms", "Relatorio_Inconsistencias").isEmpty());
        list->B_Sair->Click();
      });
  erro.Translate(std::runtime_error("ORA-20100: CTB_ONLINE: contabilização com inconsistências"));
  // The prepare hook refers to local variables of this test, so it must not stay installed after
  // they are gone.
  report::banded::PrinterSetup::SetPrepare(prepare);
  report::banded::PrinterSetup::SetDialog(dialog);
  const QString page = report::banded::test::PdfPageText(printed, 1);
  EXPECT_TRUE(page.contains("Relação Inconsistências Contabilização")) << page.toStdString();
  // Patterns rather than fixed texts, because the company, the period and the time of queuing
  // depend on the data and the clock, and the spacing depends on how text is extracted from the
  // PDF.
  EXPECT_TRUE(page.contains(QRegularExpression("Empresa:\\s+\\S+"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Período:\\s+\\d\\d/\\d\\d/\\d{4} a \\d\\d/\\d\\d/\\d{4}")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Empresa\\s+Data\\s+Chave\\s+Espécie\\s+Documento\\s+Descrição")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("1\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\s+NF 123/1\\s+NF\\s+Nota 123\\s+Conta contábil")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Pag\\.:\\s+1")));
  EXPECT_EQ(Inconsistencies(), 0);
}

}  // namespace
}  // namespace duvka::forms::test
