/*
 * Turns an exception into one modal dialog with a sentence for the user, keeping the raw text
 * aside for the menu's copy item. Translate decides by the exception's type first and by its
 * message after that, and Show either opens the dialog or adds to the one already open. A message
 * with the accounting marker first tries the list of inconsistencies, which then takes the place
 * of the dialog.
 */
#include "forms/base/U_Erro.h"

#include <QVBoxLayout>
#include <memory>

#include "data/MensagemErro.h"
#include "data/U_DataModule_Library.h"
#include "forms/base/ErroArtwork.h"
#include "forms/base/OperacaoInterrompida.h"
#include "forms/base/RegistroAlterado.h"
#include "forms/base/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/dataset/Errors.h"
#include "platform/dataset/Query.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Desktop.h"

namespace duvka::forms {
namespace {

constexpr const char* kAccountingMarker = "CTB_ONLINE";
constexpr const char* kRecordInconsistencies =
    "BEGIN"
    "  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
constexpr const char* kClearInconsistencies =
    "BEGIN"
    "  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner) {
  setObjectName("F_Erro");
  setWindowTitle("Mensagem");
  setWindowFlag(Qt::FramelessWindowHint, true);
  setFixedSize(479, 208);
  // The selector by object name keeps this background from spreading to the child widgets.
  setStyleSheet("#F_Erro { background: white; }");
  // Created before the other children, so that they are stacked above the background picture.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(rect());
  Image1->setPixmap(ErroBackground(size()));
  Image2 = new QLabel(this);
  Image2->setObjectName("Image2");
  Image2->setGeometry(24, 8, 48, 48);
  Image2->setPixmap(ErroIcon(48));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setGeometry(159, 71, 305, 90);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setStyleSheet("color: navy; background: white;");
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&OK");
  SpeedButton1->move(270, 169);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->OnClick([this] { SpeedButton1Click(); });
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Copiarinformaestcnicas1 = PopupMenu1->AddItem("Copiarinformaestcnicas1", "Copiar informações técnicas", {},
                                                [this] { Copiarinformaestcnicas1Click(); });
  Fechar1 = PopupMenu1->AddItem("Fechar1", "Fechar", Qt::Key_Return, [this] { SpeedButton1Click(); });
  // A text edit brings its own context menu, so the form's menu is attached to the memo as well.
  PopupMenu1->AttachTo(Memo1);
  SetPopupMenu(PopupMenu1);
  SetActiveControl(Memo1);
}

void TF_Erro::Translate(const std::exception& E) {
  const std::string message = E.what();
  // Covers ERecordDeleted too; FraseRegistroAlterado tells the two apart.
  if (const auto* changed = dynamic_cast<const dataset::ERecordChanged*>(&E))
    return Show(TextoRegistroAlterado(FraseRegistroAlterado(*changed)), message);
  if (dynamic_cast<const dataset::EDataSetState*>(&E)) return Show(TextoOperacaoInterrompida(), message);
  // The server is only asked when the marker is in the message. With no inconsistency to list, the
  // error falls through to the ordinary text.
  if (message.find(kAccountingMarker) != std::string::npos && ListAccountingInconsistencies()) return;
  ShowTranslated(message);
}

// The server's text for the error; the raw message when it cannot be had.
void TF_Erro::ShowTranslated(const std::string& message) { Show(data::MensagemErro(message), message); }

// An error raised while the dialog shows (by a handler that ran inside its
// loop) joins the sentence already shown, as a paragraph of its own and
// once, and its raw text joins the technical detail: the user reads one
// dialog, never a raw text behind it.
void TF_Erro::Show(const QString& shown, const std::string& technical) {
  if (InModalLoop()) {
    // Paragraphs are parted by an empty line: with "A" shown, a new "B" makes "A", an empty line,
    // "B". A second "B" is found among the paragraphs and adds nothing to the memo, only to the
    // technical text.
    if (!Memo1->toPlainText().split("\n\n").contains(shown)) Memo1->appendPlainText("\n" + shown);
    sMensagemTecnica += "\n" + technical;
    return;
  }
  // Set before ShowModal, which returns only after the dialog closes: the copy item reads it while
  // the dialog is open.
  sMensagemTecnica = technical;
  Memo1->setPlainText(shown);
  ShowModal();
}

// Records the inconsistencies on the server, lists them when there are any,
// and clears them whatever happens once they are recorded.
bool TF_Erro::ListAccountingInconsistencies() {
  sql::Connection& session = data::DatabaseSession(data::kDataBaseAlias);
  // Stays outside the try: when recording itself fails, nothing is cleared and the error goes to
  // the caller.
  session.Execute(kRecordInconsistencies);
  bool listed = false;
  try {
    // The form is given back through Release, not delete, on every way out of the block, and so
    // before the inconsistencies are cleared.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, void (*)(TF_ProcessarContabilizacaoInconsistencia*)> list(
        ui::Application::Instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>(),
        [](TF_ProcessarContabilizacaoInconsistencia* form) { form->Release(); });
    // Closed first, so that Open reads the rows just recorded even if the query was already open.
    list->Q_Inconsistencia.Close();
    list->Q_Inconsistencia.Open();
    listed = !list->Q_Inconsistencia.IsEmpty();
    if (listed) list->ShowModal();
  } catch (...) {
    // Clears on the failing path as well, then passes the same error on; the normal path clears
    // after the block.
    session.Execute(kClearInconsistencies);
    throw;
  }
  session.Execute(kClearInconsistencies);
  return listed;
}

void TF_Erro::SpeedButton1Click() { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click() {
  QString memo = Memo1->toPlainText();
  // The memo gives bare line feeds; the clipboard text uses Windows line ends.
  memo.replace("\n", "\r\n");
  ui::SetClipboardText("****** Mensagem Exibida ******\r\n" + memo + "\r\n\r\n****** Mensagem Técnica ******\r\n" +
                       QString::fromStdString(sMensagemTecnica) + "\r\n");
}

}  // namespace duvka::forms
