/*
 * Runs a report screen's view and print actions one at a time, shows reports in a preview and
 * exports records and reports to files. The constructor lays out the toolbar, sets the default
 * handlers and calls FormCreate, which ties the view and print buttons to Guarded; that guard uses
 * BotaoClicado to refuse a click while another handler runs. Preview and exportar_relatorio each
 * make a dialog, show it and destroy it within the call. The direct file exports write only after
 * MayReplace agrees to the target path.
 */
#include "forms/print/C_Print_Form5.h"

#include <QPrinter>

#include "forms/print/PdfSaving.h"
#include "forms/print/U_Preview.h"
#include "forms/print/U_RelatorioExportar.h"
#include "platform/dataset/Errors.h"
#include "platform/report/banded/DataSetCursor.h"
#include "platform/report/banded/DesktopOpener.h"
#include "platform/report/banded/Printing.h"
#include "platform/report/banded/Spreadsheet.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Desktop.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/Keyboard.h"

namespace duvka::forms {

using namespace report::banded;

namespace {

// The texts after the component's name are Portuguese, Spanish and English; the first row is the
// form's own title. B_Exportar has no row here or in kHints.
const std::vector<ui::TranslatedText> kCaptions{
    {"F_Print_Form5", "Relatorio", "Reporte", "Report"},
    {"B_Visualiza", "&Visualiza", "&Ver", "&View"},
    {"B_Imprime", "&Imprime", "&Imprime", "&Print"},
    {"B_Envia", "&Envia", "&Envia", "&Send"},
    {"B_Sair", "&Sair", "&Salir", "E&xit"},
};

// The buttons' hints, by the button's name.
const std::vector<ui::TranslatedText> kHints{
    {"B_Visualiza", "Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"},
    {"B_Imprime", "Imprimir o relatório", "Imprimir el informe", "Print the report"},
    {"B_Envia", "Enviar E-mail", "Enviar correo", "Send E-mail"},
    {"B_Sair", "Fechar a janela", "Cierre la ventana", "Close the window"},
};

const QString kPlanilhaExportada = "Relatório exportado com sucesso";

// Gives a variable back a value when the scope ends, also on an error.
template <class T>
class ResetOnExit {
 public:
  // `value` is what the variable gets at the end of the scope, not what it held before.
  ResetOnExit(T& variable, T value) : variable_(variable), value_(value) {}
  ~ResetOnExit() { variable_ = value_; }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  T& variable_;
  T value_;
};

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : ui::Form(owner), toolBar_(this, "ToolBar1") {
  setObjectName("F_Print_Form5");
  setWindowTitle("Relatorio");
  setFixedSize(481, 199);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  KeyPreview = true;
  Panel_ToolBar = toolBar_.Panel_ToolBar;
  Panel_TopToolBar = toolBar_.Panel_TopToolBar;
  ToolBar1 = toolBar_.Bar;
  Bevel_Panel = toolBar_.Bevel_Panel;
  B_Visualiza = new ui::SpeedButton(ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
  B_Imprime = new ui::SpeedButton(ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
  B_Exportar = new ui::SpeedButton(ToolBar1, "B_Exportar", "E&xportar", "Exportar");
  B_Envia = new ui::SpeedButton(ToolBar1, "B_Envia", "&Envia", "Enviar E-mail");
  B_Sair = new ui::SpeedButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
  B_Sair->OnClick([this] { B_SairClick(); });
  for (ui::SpeedButton* button : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair}) {
    button->setFixedSize(70, 26);
    toolBar_.Add(button);
  }
  // Both start hidden and get no click handler here; a descendant that shows one has to supply it.
  B_Exportar->setVisible(false);
  B_Envia->setVisible(false);
  ToolButton1 = toolBar_.AddDivider("ToolButton1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel_ToolBar);
  layout->addStretch();
  siLang_F_Print_Form5 = std::make_unique<ui::Translator>(this, kCaptions, std::vector<ui::TranslatedText>{}, kHints);
  // The defaults do nothing, and B_VisualizaClick and B_ImprimeClick are not virtual, so a
  // descendant must assign these handlers; redeclaring the methods is not enough.
  EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
  EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
  OnShow = [this] { FormShow(); };
  OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
  FormCreate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::FormCreate() {
  ui::Application::Instance().ProcessMessages();
  // The handler is read at each click, so one assigned after construction is used.
  B_Visualiza->OnClick([this] { Guarded(EventoVisualizaFilho, B_Visualiza); });
  B_Imprime->OnClick([this] { Guarded(EventoImprimeFilho, B_Imprime); });
  BotaoClicado = false;
}

// The focus leaves the active control first, so that its pending edit is
// posted; a click while a report is still being built does nothing.
void TF_Print_Form5::Guarded(const Handler& handler, QObject* sender) {
  SetActiveControl(nullptr);
  if (BotaoClicado) throw dataset::EAbort();
  BotaoClicado = true;
  // Made only once the flag is taken: a refused click throws before this line and so leaves the
  // running handler's flag set. An error in the handler still clears it.
  const ResetOnExit<bool> clear(BotaoClicado, false);
  if (handler) handler(sender);
}

void TF_Print_Form5::FormKeyPress(QChar& Key) { ui::NextFieldOnEnter(*this, Key, ui::MemoEnter::NewLine); }

void TF_Print_Form5::B_SairClick() { Close(); }

void TF_Print_Form5::ToolButton6Click() { Close(); }

void TF_Print_Form5::B_ConfiguraClick() {
  QPrinter printer;
  PrinterSetup::Ask(printer);
}

void TF_Print_Form5::Preview(QObject* Sender, Report& Report) {
  (void)Sender;
  F_Preview = ui::Application::Instance().CreateForm<TF_Preview>();
  // Locals are destroyed in reverse order: F_Preview becomes null first and then the window is
  // deleted, so the pointer is not left on a deleted form.
  const std::unique_ptr<TF_Preview> release(F_Preview);
  const ResetOnExit<TF_Preview*> clear(F_Preview, nullptr);
  F_Preview->Execute(Report);
}

// Codes with leading zeros stay texts: each value keeps its field's type.
void TF_Print_Form5::exportar_excel(dataset::DataSet* Q_Registro, const QString& caminho, int NumeroTotalColunas) {
  if (!MayReplace(caminho)) return;
  const int columns = NumeroTotalColunas == 0 ? Q_Registro->FieldCount() : NumeroTotalColunas;
  {
    // The inner block ends the wait cursor before the message box waits for the user. A failed
    // write leaves by its exception, so success is not announced.
    const ui::WaitCursor hourglass;
    DataSetCursor rows(*Q_Registro);
    WriteSpreadsheet(rows, caminho, SheetLayout{"Plan1", columns, false, 0, ColumnWidths::GrowByText});
  }
  ui::MessageDlg(kPlanilhaExportada, ui::mtInformation, {ui::mbOK});
}

void TF_Print_Form5::exportar_excel2(dataset::DataSet* Q_Registro, const QString& caminho) {
  if (!MayReplace(caminho)) return;
  try {
    DataSetCursor rows(*Q_Registro);
    // The counter goes up before the write, so a failed export counts too: the first call on a
    // form passes 1, the next 2.
    WriteSpreadsheet(rows, caminho, SheetLayout{"Relatório", -1, true, ++xlsBlankSheets_});
  } catch (const std::exception&) {
    // Unlike in exportar_excel, a failed write ends here in a message and the caller is not told.
    ui::MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   ui::mtInformation, {ui::mbOK});
    return;
  }
  if (ui::MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                     ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
    AbrePlanilha(caminho);
}

// The report keeps its device: the pages are written to the file directly.
void TF_Print_Form5::exportar_pdf(Report* ppRelatorio, const QString& caminho) {
  // ppRelatorio must point to a report; its pages are prepared only when the file may be written.
  if (MayReplace(caminho)) WritePdfAndTell(ppRelatorio->Prepare(), caminho);
}

void TF_Print_Form5::exportar_relatorio(dataset::DataSet* Q_Registro, Report* ppRelatorio, int NumeroTotalColunas) {
  F_RelatorioExportar = ui::Application::Instance().CreateForm<TF_RelatorioExportar>();
  const std::unique_ptr<TF_RelatorioExportar> release(F_RelatorioExportar);
  const ResetOnExit<TF_RelatorioExportar*> clear(F_RelatorioExportar, nullptr);
  // The dialog borrows both pointers, so the dataset and the report must live until ShowModal
  // returns. ppRelatorio here is the parameter, which hides the member of that name.
  F_RelatorioExportar->Q_Registro = Q_Registro;
  F_RelatorioExportar->ppRelatorio = ppRelatorio;
  F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
  F_RelatorioExportar->ShowModal();
}

void TF_Print_Form5::AbrePlanilha(const QString& arquivo) {
  // The second opener is tried only when the first returns false, and the warning appears only
  // when both do.
  if (AbrePlanilhaExcel(arquivo) || AbrePlanilhaOpenOffice(arquivo)) return;
  ui::MessageBox(
      "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
      "instalado!",
      ".:: Advertência ::.", ui::MB_ICONWARNING);
}

// The desktop's application for spreadsheets.
bool TF_Print_Form5::AbrePlanilhaExcel(const QString& arquivo) { return DesktopOpener::Open(arquivo); }

bool TF_Print_Form5::AbrePlanilhaOpenOffice(const QString& arquivo) {
  return DesktopOpener::OpenWith(DesktopOpener::kOfficeSuite, arquivo);
}

}  // namespace duvka::forms
