#pragma once
// The library's default report frame: an A4 page with the company logo and
// the report's title in the page header, and the system's name, the emission
// date and the page number in the page footer. Listings derive from it.
#include <QString>

#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::forms {

// Positions and sizes of this frame are in screen units (pixels at 96 per
// inch), as the frame is designed; these turn them into the report's millimetres.
double Units(double screenUnits);
QRectF UnitsBox(double left, double top, double width, double height);

class TF_Relatorio_Default5 {
 public:
  TF_Relatorio_Default5();
  virtual ~TF_Relatorio_Default5() = default;
  TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
  TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

  // Shows the report in the preview window, modally.
  void Preview();
  // Prints the report on the printer, without a dialog.
  void Print();

  void QuickRepBeforePrint();
  void QRBand2BeforePrint();

  report::banded::Report QuickRep;
  report::banded::Band* QRBand2;
  report::banded::Image* QRImage1;
  report::banded::Label* QRLabel1;
  report::banded::Rule* QRShape2;
  report::banded::Band* QRBand4;
  report::banded::Label* QRLabel4;
  report::banded::Label* QRLabel5;
  report::banded::SystemData* QRSysData1;
  report::banded::Label* QRLabel6;
  report::banded::SystemData* QRSysData2;
  report::banded::Rule* ShapeRodape;

 private:
  // Loads the company's logo into QRImage1 once per report.
  void CarregaLogotipo();
};

}  // namespace duvka::forms
