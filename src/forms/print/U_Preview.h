#pragma once
// The report preview window of the generation-5 screens.
#include "forms/print/PreviewWindow.h"

namespace duvka::forms {

class TF_Preview : public PreviewWindow {
 public:
  explicit TF_Preview(QWidget* owner) : PreviewWindow(owner, "F_Preview", QSize(979, 692)) {}
};

// The window the print forms preview through while they show a report.
extern TF_Preview* F_Preview;

}  // namespace duvka::forms
