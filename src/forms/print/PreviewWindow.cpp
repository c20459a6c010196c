/*
 * Shows a report in a modal window where the user can page, zoom, scroll by keys, print, or keep
 * the pages as a PDF. Execute stores the report, FormShow clears Executed, and the next focus on
 * NumEdit1 prepares the pages and hands them to ppViewer1. From then on the viewer holds the
 * document and the current page: buttons and keys send it commands, and its signals update the
 * page box and the status line. Printing and saving take the document from the viewer, so they use
 * the pages already laid out.
 */
#include "forms/print/PreviewWindow.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <climits>
#include <functional>

#include "forms/print/PdfSaving.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/report/banded/Printing.h"
#include "platform/report/banded/ReportError.h"
#include "platform/ui/application/Dialogs.h"

namespace duvka::forms {

using report::banded::ZoomMode;

namespace {

// The zoom choices in the order the box lists them.
const QStringList kZooms{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%",
                         "50%",               "75%",            "100%",           "150%"};

const std::vector<ui::TranslatedText> kCaptionsDaPrevia{
    {"B_Sair", "&Sair", "&Salir", ""},       {"B_Imprime", "&Imprime", "&Imprime", ""},
    {"B_Salva", "Sal&va", "&Guarda", ""},    {"Imprime1", "Imprime", "Imprime", ""},
    {"Salva1", "Salva em PDF", "Guarda en PDF", ""}, {"Sair1", "Sair", "Salir", ""},
};
const std::vector<ui::TranslatedText> kHintsDaPrevia{
    {"B_Sair", "Fechar a janela", "Cierre la ventana", ""},
    {"B_Imprime", "Imprimir o relatório", "Imprimir el informe", ""},
    {"B_Salva", "Salvar o relatório em PDF", "Guardar el informe en PDF", ""},
};
// B_ImprimeClick fetches this text by its name, so the name has to stay the same in both places.
const std::vector<ui::TranslatedText> kTexts{
    {"IDS_SemImpressora",
     "Não foi possível imprimir: nenhuma impressora disponível.\r\nDeseja salvar o relatório em PDF?",
     "No fue posible imprimir: ninguna impresora disponible.\r\n¿Desea guardar el informe en PDF?", ""},
};

// Runs the page-number box's handlers for focus and keys.
class BoxEvents : public QObject {
 public:
  BoxEvents(QObject* parent, std::function<void()> enter, std::function<void()> exit,
            std::function<void(int&, Qt::KeyboardModifiers)> keyDown)
      : QObject(parent), enter_(std::move(enter)), exit_(std::move(exit)), keyDown_(std::move(keyDown)) {}

 protected:
  // Runs before the line edit sees the event. Focus changes return false, so the edit still does
  // its own focus work. For a key press the handler gets a copy of the key code by reference and
  // sets it to 0 to claim the key: Page Down comes back as 0 and stops here, while a digit comes
  // back unchanged and is typed into the box.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        dataset::DispatchEvent(enter_);
        break;
      case QEvent::FocusOut:
        dataset::DispatchEvent(exit_);
        break;
      case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        dataset::DispatchEvent([&] { keyDown_(key, keyEvent->modifiers()); });
        return key == 0;
      }
      default:
        break;
    }
    return false;
  }

 private:
  std::function<void()> enter_;
  std::function<void()> exit_;
  std::function<void(int&, Qt::KeyboardModifiers)> keyDown_;
};

ui::SpeedButton* ToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* button = new ui::SpeedButton(parent, name, caption, hint);
  button->setFixedSize(87, 50);
  return button;
}

ui::SpeedButton* PageButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph, const QString& hint) {
  auto* button = new ui::SpeedButton(parent, name, QString(), hint);
  button->setIcon(parent->style()->standardIcon(glyph));
  button->setFixedSize(26, 26);
  return button;
}

}  // namespace

// Builds the controls from top to bottom: tool bar, viewer, status line. The tool bar's handlers
// use ppViewer1, which does not exist yet when BuildToolBar runs; that works because they read the
// member only when an event arrives.
PreviewWindow::PreviewWindow(QWidget* owner, const QString& name, QSize designSize) : ui::Form(owner) {
  setObjectName(name);
  setWindowTitle("Visualização");
  resize(designSize);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  layout->addWidget(ToolBar1);
  ppViewer1 = new report::banded::ReportPreview(this);
  ppViewer1->setObjectName("ppViewer1");
  // Matches the first entry of kZooms, which FormShow selects in the zoom box.
  ppViewer1->SetZoomMode(ZoomMode::PageWidth);
  // The stretch of 1 gives the viewer all the height that the tool bar and the status line leave
  // over.
  layout->addWidget(ppViewer1, 1);
  connect(ppViewer1, &report::banded::ReportPreview::pageChanged, this,
          dataset::Dispatched([this] { ppViewer1PageChange(); }));
  connect(ppViewer1, &report::banded::ReportPreview::statusChanged, this,
          dataset::Dispatched([this] { ppViewer1StatusChange(); }));
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(15);
  auto* status = new QHBoxLayout(Panel1);
  status->setContentsMargins(4, 0, 4, 0);
  L_Status = new QLabel("...", Panel1);
  L_Status->setObjectName("L_Status");
  status->addWidget(L_Status);
  layout->addWidget(Panel1);
  BuildMenu();
  // Created after BuildToolBar and BuildMenu, when the buttons and menu items named in the tables
  // exist.
  siLang_Preview = std::make_unique<ui::Translator>(this, kCaptionsDaPrevia, kTexts, kHintsDaPrevia);
  OnShow = [this] { FormShow(); };
  // Starting in the page box matters for more than typing: its focus event runs NumEdit1Enter,
  // which loads the report into the viewer.
  SetActiveControl(NumEdit1);
}

void PreviewWindow::BuildToolBar() {
  ToolBar1 = new QWidget(this);
  ToolBar1->setObjectName("ToolBar1");
  auto* bar = new QHBoxLayout(ToolBar1);
  bar->setContentsMargins(2, 2, 2, 2);
  B_Sair = ToolButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  B_Imprime = ToolButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Imprime->OnClick([this] { B_ImprimeClick(); });
  B_Salva = ToolButton(ToolBar1, "B_Salva", "Sal&va", "Salvar o relatório em PDF");
  B_Salva->OnClick([this] { B_SalvaClick(); });
  ToolButton1 = new QFrame(ToolBar1);
  ToolButton1->setObjectName("ToolButton1");
  ToolButton1->setFrameShape(QFrame::VLine);

  Paginacao = new QGroupBox("Paginação", ToolBar1);
  Paginacao->setObjectName("Paginacao");
  auto* paging = new QHBoxLayout(Paginacao);
  SpeedButton3 = PageButton(Paginacao, "SpeedButton3", QStyle::SP_MediaSkipBackward, "Primeira página");
  SpeedButton3->OnClick([this] { SpeedButton3Click(); });
  SpeedButton4 = PageButton(Paginacao, "SpeedButton4", QStyle::SP_MediaSeekBackward, "Página anterior");
  SpeedButton4->OnClick([this] { SpeedButton4Click(); });
  NumEdit1 = new QLineEdit("1", Paginacao);
  NumEdit1->setObjectName("NumEdit1");
  NumEdit1->setAlignment(Qt::AlignCenter);
  // Restricts typing to whole numbers, not to the pages the report has.
  NumEdit1->setValidator(new QIntValidator(NumEdit1));
  NumEdit1->setToolTip("Ir para a página ...");
  NumEdit1->setFixedWidth(50);
  // The filter is a child of NumEdit1 and is deleted with it.
  NumEdit1->installEventFilter(new BoxEvents(
      NumEdit1, [this] { NumEdit1Enter(); }, [this] { NumEdit1Exit(); },
      [this](int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(key, shift); }));
  SpeedButton5 = PageButton(Paginacao, "SpeedButton5", QStyle::SP_MediaSeekForward, "Próxima página");
  SpeedButton5->OnClick([this] { SpeedButton5Click(); });
  SpeedButton6 = PageButton(Paginacao, "SpeedButton6", QStyle::SP_MediaSkipForward, "Última página");
  SpeedButton6->OnClick([this] { SpeedButton6Click(); });
  for (QWidget* item : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
    paging->addWidget(item);

  GroupZoom = new QGroupBox("Zoom", ToolBar1);
  GroupZoom->setObjectName("GroupZoom");
  auto* zoom = new QHBoxLayout(GroupZoom);
  ComboBox1 = new QComboBox(GroupZoom);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setToolTip("Zoom");
  ComboBox1->addItems(kZooms);
  // activated is emitted only for a choice made by the user, so filling the box here and the reset
  // in FormShow do not run ComboBox1Change.
  connect(ComboBox1, &QComboBox::activated, this, dataset::Dispatched([this] { ComboBox1Change(); }));
  zoom->addWidget(ComboBox1);

  for (QWidget* item : std::initializer_list<QWidget*>{B_Sair, B_Imprime, B_Salva, ToolButton1, Paginacao, GroupZoom})
    bar->addWidget(item);
  bar->addStretch();
}

void PreviewWindow::BuildMenu() {
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Imprime1 = PopupMenu1->AddItem("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime1Click(); });
  Salva1 = PopupMenu1->AddItem("Salva1", "Salva em PDF", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Salva1Click(); });
  PopupMenu1->AddSeparator("N1");
  Irparapgina1 = PopupMenu1->AddItem("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G),
                                     [this] { Irparapgina1Click(); });
  Zoom1 = PopupMenu1->AddItem("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Zoom1Click(); });
  PopupMenu1->AddSeparator("N2");
  Sair1 = PopupMenu1->AddItem("Sair1", "Sair", Qt::Key_Escape, [this] { Sair1Click(); });
  SetPopupMenu(PopupMenu1);
}

// The report is borrowed, not copied: it has to stay alive while the window is open, because
// laying out and printing read it through report_. Nothing is prepared here; that waits for the
// focus on NumEdit1.
void PreviewWindow::Execute(report::banded::Report& Report) {
  report_ = &Report;
  // Adds the maximized flag to the window's state and keeps the flags already set.
  setWindowState(windowState() | Qt::WindowMaximized);
  ShowModal();
}

void PreviewWindow::FormShow() {
  // Lets the next focus on NumEdit1 prepare the report again, so one window can show several
  // reports in turn.
  Executed = false;
  ComboBox1->setCurrentIndex(0);
}

// The box regains the focus many times, for instance after each zoom choice, and Executed keeps
// those returns from laying out the report again. With no report the flag stays false, so a later
// focus can still load one. It is set last for the same reason: if Prepare throws, the next focus
// tries again.
void PreviewWindow::NumEdit1Enter() {
  if (Executed || !report_) return;
  ppViewer1->SetDocument(report_->Prepare());
  Executed = true;
}

// Runs when the focus leaves the box and also on Enter. An emptied box reads as 0, since toInt
// gives 0 for text that is not a number.
void PreviewWindow::NumEdit1Exit() { ppViewer1->GoToPage(NumEdit1->text().toInt()); }

// Lets the user read the report without leaving the page box: keys handled here move the viewer
// instead of the text cursor. Key is set to 0 for those, which BoxEvents takes as the sign to keep
// them from the line edit.
void PreviewWindow::NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  QScrollBar* vertical = ppViewer1->ScrollArea()->verticalScrollBar();
  // Keys of the numeric pad carry KeypadModifier, so it is masked out and Ctrl+End works from
  // there too. Ctrl+Shift+End does not count as Ctrl alone and scrolls to the end of the page.
  const bool ctrlAlone = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      NumEdit1Exit();
      break;
    case Qt::Key_PageUp:
      // Page Up scrolls until the bar is at its top and only then turns back, landing at the
      // bottom of the page so that reading continues upwards. With a single step of 20 and the bar
      // at 150, ten steps aim at -50, the bar stops at 0, and the next press turns the page. A
      // page that fits the window has its bar at 0 from the start, so one press is enough.
      if (vertical->value() > 0) {
        Scroll(Qt::Vertical, -10);
      } else {
        ppViewer1->PriorPage();
        Scroll(Qt::Vertical, INT_MAX);
      }
      break;
    case Qt::Key_PageDown:
      // The mirror of Page Up: at the bottom it turns forward and starts at the top of the page.
      if (vertical->value() < vertical->maximum()) {
        Scroll(Qt::Vertical, 10);
      } else {
        ppViewer1->NextPage();
        Scroll(Qt::Vertical, INT_MIN);
      }
      break;
    case Qt::Key_End:
      if (ctrlAlone)
        ppViewer1->LastPage();
      else
        Scroll(Qt::Vertical, INT_MAX);
      break;
    case Qt::Key_Home:
      if (ctrlAlone)
        ppViewer1->FirstPage();
      else
        Scroll(Qt::Vertical, INT_MIN);
      break;
    case Qt::Key_Left:
      Scroll(Qt::Horizontal, -1);
      break;
    case Qt::Key_Right:
      Scroll(Qt::Horizontal, 1);
      break;
    case Qt::Key_Up:
      Scroll(Qt::Vertical, -1);
      break;
    case Qt::Key_Down:
      Scroll(Qt::Vertical, 1);
      break;
    default:
      // Leaves without clearing Key, so digits, Backspace and Tab still reach the box.
      return;
  }
  Key = 0;
}

void PreviewWindow::Scroll(Qt::Orientation orientation, int steps) {
  QScrollArea* area = ppViewer1->ScrollArea();
  QScrollBar* bar = orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
  // The two extremes are tested before the multiplication below, which would overflow with them.
  // Other results may fall outside the bar's range, because setValue limits them to it.
  if (steps == INT_MIN)
    bar->setValue(bar->minimum());
  else if (steps == INT_MAX)
    bar->setValue(bar->maximum());
  else
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PreviewWindow::SpeedButton3Click() { ppViewer1->FirstPage(); }
void PreviewWindow::SpeedButton4Click() { ppViewer1->PriorPage(); }
void PreviewWindow::SpeedButton5Click() { ppViewer1->NextPage(); }
void PreviewWindow::SpeedButton6Click() { ppViewer1->LastPage(); }

// Keeps the box in step with the viewer however the page was changed. setText causes neither a
// focus nor a key event, so it does not lead back to GoToPage.
void PreviewWindow::ppViewer1PageChange() { NumEdit1->setText(QString::number(ppViewer1->CurrentPage())); }
void PreviewWindow::ppViewer1StatusChange() { L_Status->setText(ppViewer1->StatusText()); }

// Chooses by the entry's text, so the three names here must match kZooms letter for letter; a name
// that matches none would go to the last branch and be read as a percentage. There "75%" loses its
// sign and becomes 75. "Tamanho Normal" and "100%" give the same zoom.
void PreviewWindow::ComboBox1Change() {
  const QString chosen = ComboBox1->currentText();
  if (chosen == "Largura da Página")
    ppViewer1->SetZoomMode(ZoomMode::PageWidth);
  else if (chosen == "Página Inteira")
    ppViewer1->SetZoomMode(ZoomMode::WholePage);
  else if (chosen == "Tamanho Normal")
    ppViewer1->SetZoomPercent(100);
  else
    ppViewer1->SetZoomPercent(QString(chosen).remove('%').toInt());
  // The scrolling keys work only while the page box has the focus, so it gets the focus back after
  // each choice.
  SetActiveControl(NumEdit1);
}

// A printer that cannot print leaves the user the choice to keep the pages
// as a PDF.
void PreviewWindow::B_ImprimeClick() {
  if (!report_) return;
  try {
    // Prints the document the viewer holds; the report itself only says whether to show the print
    // dialog.
    report::banded::PrintOnPrinter(ppViewer1->CurrentDocument(), report_->showPrintDialog);
  } catch (const report::banded::ReportError&) {
    if (ui::MessageDlg(siLang_Preview->GetText("IDS_SemImpressora"), ui::mtWarning, {ui::mbYes, ui::mbNo}) ==
        ui::mrYes)
      B_SalvaClick();
  }
}

void PreviewWindow::B_SalvaClick() {
  // Passes this window as the owner of the save dialog.
  if (report_) SavePdfAs(this, ppViewer1->CurrentDocument());
}
void PreviewWindow::SpeedButton1Click() { B_ImprimeClick(); }
void PreviewWindow::B_SairClick() { Close(); }
void PreviewWindow::SpeedButton2Click() { B_SairClick(); }

// These three menu items press the matching tool-bar button, so menu and button share one handler.
// The other two only move the focus: Irparapgina1 to the page box, Zoom1 to the zoom box.
void PreviewWindow::Imprime1Click() { B_Imprime->Click(); }
void PreviewWindow::Salva1Click() { B_Salva->Click(); }
void PreviewWindow::Irparapgina1Click() { SetActiveControl(NumEdit1); }
void PreviewWindow::Zoom1Click() { SetActiveControl(ComboBox1); }
void PreviewWindow::Sair1Click() { B_Sair->Click(); }

}  // namespace duvka::forms
