#pragma once
// The base of the generation-5 report and printing screens: a toolbar with
// view, print and close buttons whose view and print handlers never run twice
// at once, a preview of reports, and exports of a query to a spreadsheet and
// of a report to PDF.
//
// Descendants put their view and print handlers in EventoVisualizaFilho and
// EventoImprimeFilho; the buttons run them with themselves as the sender.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "forms/base/WhiteToolBar.h"
#include "platform/dataset/DataSet.h"
#include "platform/report/banded/Report.h"
#include "platform/ui/application/Translator.h"
#include "platform/ui/windows/Form.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::forms {

class TF_Print_Form5 : public ui::Form {
 public:
  using Handler = std::function<void(QObject* Sender)>;

  explicit TF_Print_Form5(QWidget* owner = nullptr);
  ~TF_Print_Form5() override;

  void FormCreate();
  void FormShow() {}
  void FormKeyPress(QChar& Key);
  void B_VisualizaClick(QObject* Sender) { (void)Sender; }
  void B_ImprimeClick(QObject* Sender) { (void)Sender; }
  void B_SairClick();
  void ToolButton6Click();
  void B_ConfiguraClick();
  // Shows `Report` in the preview window, modally.
  void Preview(QObject* Sender, report::banded::Report& Report);

  // Exports the records of `Q_Registro` to the spreadsheet `caminho`: its
  // first NumeroTotalColunas fields (0: every field).
  void exportar_excel(dataset::DataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas);
  // Exports every field of `Q_Registro` to the sheet "Relatório" of the
  // spreadsheet `caminho` and offers to open it.
  void exportar_excel2(dataset::DataSet* Q_Registro, const QString& caminho);
  // Prints `ppRelatorio` to the PDF file `caminho`.
  void exportar_pdf(report::banded::Report* ppRelatorio, const QString& caminho);
  // Lets the user choose the format and the file in the export dialog.
  void exportar_relatorio(dataset::DataSet* Q_Registro, report::banded::Report* ppRelatorio, int NumeroTotalColunas);

  WhiteToolBar toolBar_;
  QFrame* Panel_ToolBar;
  QFrame* Panel_TopToolBar;
  QWidget* ToolBar1;
  QFrame* Bevel_Panel;
  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* B_Exportar;
  ui::SpeedButton* B_Envia;
  ui::SpeedButton* B_Sair;
  QFrame* ToolButton1;
  std::unique_ptr<ui::Translator> siLang_F_Print_Form5;

  bool BotaoClicado = false;
  Handler EventoVisualizaFilho;
  Handler EventoImprimeFilho;

  // For descendants.
  dataset::DataSet* MainTable = nullptr;
  report::banded::Report* ppRelatorio = nullptr;
  int QuantidadeColunas = 0;
  QString caminho;

 private:
  // Runs a view or print handler unless one is still running.
  void Guarded(const Handler& handler, QObject* sender);
  void AbrePlanilha(const QString& arquivo);
  static bool AbrePlanilhaExcel(const QString& arquivo);
  static bool AbrePlanilhaOpenOffice(const QString& arquivo);

  // The spreadsheet component's workbook gains a blank sheet at each export.
  int xlsBlankSheets_ = 0;
};

}  // namespace duvka::forms
