/*
 * Turns a report's pages into a PDF and keeps the user informed along the way. SavePdfAs runs the
 * whole path: it proposes a name, asks for the file, settles whether an existing one may go, then
 * writes and reports. The smaller steps keep no state, so a screen that already knows its path can
 * call them alone.
 */
#include "forms/print/PdfSaving.h"

#include <QFileInfo>

#include "forms/print/SaveDialog.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/ReportError.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/Translator.h"

namespace duvka::forms {
namespace {

const ui::TranslatedText kSobrescrever{
    "", "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
    "El archivo informado ya existe. \r\n¿Desea sobrescribir el archivo existente?", ""};
const ui::TranslatedText kSucesso{"", "Relatório exportado com sucesso", "Informe exportado con éxito", ""};
const ui::TranslatedText kNaoGravou{"", "Não foi possível gravar o arquivo %1.", "No fue posible grabar el archivo %1.",
                                    ""};

QString InUserLanguage(const ui::TranslatedText& text) {
  return text.In(ui::LanguageDispatcher::Main().ActiveLanguage());
}

}  // namespace

bool MayReplace(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  return ui::MessageDlg(InUserLanguage(kSobrescrever), ui::mtWarning, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// "vendas" becomes "vendas.pdf", "vendas.PDF" stays as it is, and "vendas.xlsx" becomes
// "vendas.xlsx.pdf".
QString PdfFileName(const QString& path) {
  return path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf";
}

bool WritePdfAndTell(const report::banded::Document& pages, const QString& path) {
  try {
    // Only a ReportError becomes a message and a false result; other exceptions pass on to the
    // caller.
    report::banded::WritePdf(pages, path);
  } catch (const report::banded::ReportError&) {
    ui::MessageDlg(InUserLanguage(kNaoGravou).arg(path), ui::mtError, {ui::mbOK});
    return false;
  }
  ui::MessageDlg(InUserLanguage(kSucesso), ui::mtInformation, {ui::mbOK});
  return true;
}

bool SavePdfAs(QWidget* owner, const report::banded::Document& pages) {
  SaveDialog dialog(owner);
  dialog.DefaultExt = "pdf";
  dialog.FileName = PdfFileName(pages.title.isEmpty() ? "relatorio" : pages.title);
  if (!dialog.Execute()) return false;
  // The suffix is settled before MayReplace looks, so the file checked is the very one written.
  const QString path = PdfFileName(dialog.FileName);
  return MayReplace(path) && WritePdfAndTell(pages, path);
}

}  // namespace duvka::forms
