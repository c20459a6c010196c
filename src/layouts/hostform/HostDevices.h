#pragma once
// The settings the host's form gives its report devices.
#include "platform/report/textdevice/TRDprint.h"

namespace duvka::hostform {

// The main device: 44 lines of 136 columns, 6 lines per inch, 17 characters per inch.
inline void SetUpMainDevice(report::TRDprint& device) {
  device.TamanhoQteLinhas = 44;
  device.TamanhoQteColunas = 136;
  device.LinhasPorPolegada = 6;
  device.FontePadrao = report::kComp17;
}

// The second device: 50 lines of 92 columns at 10 characters per inch.
inline void SetUpSecondDevice(report::TRDprint& device) {
  device.TamanhoQteLinhas = 50;
  device.TamanhoQteColunas = 92;
  device.LinhasPorPolegada = 6;
  device.FontePadrao = report::kComp10;
}

}  // namespace duvka::hostform
