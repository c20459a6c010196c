/*
 * Builds the frame that listings share: a page header with logo, title and rule, and a page footer
 * with system name, emission time and page number. The constructor places the parts once and hooks
 * the beforePrint events of the report and of the header band to the logo loader, so the picture
 * arrives at print time and not at construction. Preview and Print then work from the same
 * QuickRep, one for the preview window, the other for the printer.
 */
#include "forms/print/U_Relatorio_Default5.h"

#include <memory>

#include "data/U_DUVKA.h"
#include "forms/print/U_Preview.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/Application.h"

namespace duvka::forms {

using namespace report::banded;

// At 96 pixels per inch, 96 units give 25.4 mm, so the frame's 718-unit rules come to about 190
// mm.
double Units(double screenUnits) { return MillimetresFromPixels96(screenUnits); }

QRectF UnitsBox(double left, double top, double width, double height) {
  return QRectF(Units(left), Units(top), Units(width), Units(height));
}

namespace {

// Starts 160 units wide; a caller that puts a data field close to the right must narrow the box
// afterwards, or the two overlap.
Label& FooterLabel(Band& band, const QString& name, const QString& caption, double left) {
  Label& label = band.Add<Label>(name, caption);
  label.box = UnitsBox(left, 12, 160, 17);
  label.font.pointSize = 8;
  return label;
}

}  // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() {
  QuickRep.name = "QuickRep";
  QuickRep.title = "Visualização";
  QuickRep.showPrintDialog = false;
  QuickRep.beforePrint = [this](Report&) { QuickRepBeforePrint(); };

  QRBand2 = &QuickRep.AddBand(BandKind::PageHeader, "QRBand2", Units(56));
  QRBand2->beforePrint = [this](Band&) { QRBand2BeforePrint(); };
  QRImage1 = &QRBand2->Add<Image>("QRImage1");
  QRImage1->box = UnitsBox(4, 2, 145, 47);
  QRImage1->fit = ImageFit::Stretch;
  QRLabel1 = &QRBand2->Add<Label>("QRLabel1", "Título do Relatório");
  QRLabel1->box = UnitsBox(561, 26, 157, 20);
  QRLabel1->alignment = Qt::AlignRight | Qt::AlignTop;
  QRLabel1->font.pointSize = 12;
  QRLabel1->font.bold = true;
  QRLabel1->autoSize = true;
  QRShape2 = &QRBand2->Add<Rule>("QRShape2");
  QRShape2->box = UnitsBox(0, 49, 718, 1);

  QRBand4 = &QuickRep.AddBand(BandKind::PageFooter, "QRBand4", Units(33));
  ShapeRodape = &QRBand4->Add<Rule>("ShapeRodape");
  ShapeRodape->box = UnitsBox(0, 4, 718, 1);
  QRLabel4 = &FooterLabel(*QRBand4, "QRLabel4", " DUVKA - Sistemas Corporativos", 0);
  QRLabel5 = &FooterLabel(*QRBand4, "QRLabel5", "Emissão:", 388);
  // 388 + 56 ends at 444, just short of the date field at 446.
  QRLabel5->box.setWidth(Units(56));
  QRSysData1 = &QRBand4->Add<SystemData>("QRSysData1", SystemVariable::DateTime);
  QRSysData1->format = "dd/mm/yyyy hh:nn:ss";
  QRSysData1->box = UnitsBox(446, 12, 170, 17);
  QRSysData1->font.pointSize = 8;
  QRLabel6 = &FooterLabel(*QRBand4, "QRLabel6", "Página:", 624);
  QRLabel6->box.setWidth(Units(46));
  QRSysData2 = &QRBand4->Add<SystemData>("QRSysData2", SystemVariable::PageNumber);
  QRSysData2->box = UnitsBox(672, 12, 46, 17);
  QRSysData2->alignment = Qt::AlignRight | Qt::AlignTop;
  QRSysData2->font.pointSize = 8;
}

void TF_Relatorio_Default5::Preview() {
  const std::unique_ptr<TF_Preview> preview(ui::Application::Instance().CreateForm<TF_Preview>());
  preview->Execute(QuickRep);
}

void TF_Relatorio_Default5::Print() { PrintOnPrinter(QuickRep.Prepare(), false); }

void TF_Relatorio_Default5::QuickRepBeforePrint() { CarregaLogotipo(); }

void TF_Relatorio_Default5::QRBand2BeforePrint() { CarregaLogotipo(); }

// A report without a company, or a company without a logo, prints without it.
void TF_Relatorio_Default5::CarregaLogotipo() {
  // The tag marks that loading was tried, and it is set before the attempt so that a failure is
  // not repeated on the next call. A hidden image returns without setting it, so one made visible
  // later can still load.
  if (!QRImage1->visible || QRImage1->tag != 0) return;
  QRImage1->tag = 1;
  try {
    if (const std::optional<QImage> logo = data::U_DUVKA::LogotipoEmpresa()) QRImage1->picture = *logo;
  } catch (...) {
    QRImage1->picture = QImage();
  }
}

}  // namespace duvka::forms
