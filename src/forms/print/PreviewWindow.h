#pragma once
// The report preview window of both screen generations: the report's pages in
// a viewer, a tool bar to print, save as PDF, close, page and zoom, a
// page-number box that also scrolls the page by keys, and a status line. The
// report is laid out when the page-number box first takes the focus after the
// window is shown. Without a printer the pages can still be kept as a PDF.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "platform/report/banded/Report.h"
#include "platform/report/banded/ReportPreview.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class PreviewWindow : public ui::Form {
 public:
  // Gives the report to the viewer and shows the window modally; returns
  // when the window closes.
  void Execute(report::banded::Report& Report);

  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void NumEdit1Enter();
  void NumEdit1Exit();
  void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
  void ppViewer1StatusChange();
  void ppViewer1PageChange();
  void FormShow();
  void ComboBox1Change();
  void B_ImprimeClick();
  void B_SalvaClick();
  void B_SairClick();
  void Imprime1Click();
  void Salva1Click();
  void Irparapgina1Click();
  void Zoom1Click();
  void Sair1Click();

  report::banded::ReportPreview* ppViewer1;
  QFrame* Panel1;
  QLabel* L_Status;
  QWidget* ToolBar1;
  ui::SpeedButton* B_Sair;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* B_Salva;
  QFrame* ToolButton1;
  QGroupBox* Paginacao;
  ui::SpeedButton* SpeedButton3;
  ui::SpeedButton* SpeedButton4;
  QLineEdit* NumEdit1;
  ui::SpeedButton* SpeedButton5;
  ui::SpeedButton* SpeedButton6;
  QGroupBox* GroupZoom;
  QComboBox* ComboBox1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* Salva1;
  ui::MenuItem* Irparapgina1;
  ui::MenuItem* Zoom1;
  ui::MenuItem* Sair1;
  bool Executed = false;
  std::unique_ptr<ui::Translator> siLang_Preview;

 protected:
  PreviewWindow(QWidget* owner, const QString& name, QSize designSize);

 private:
  void BuildToolBar();
  void BuildMenu();
  // Scrolls the viewer's page by `steps` increments of the bar (to its
  // start or end for INT_MIN and INT_MAX).
  void Scroll(Qt::Orientation orientation, int steps);

  report::banded::Report* report_ = nullptr;
};

}  // namespace duvka::forms
