#pragma once
// The report preview window of the generation-XE screens: the caller creates
// it with an owner and releases it after Execute.
#include "forms/print/PreviewWindow.h"

namespace duvka::forms {

class TCF_PreviewXE : public PreviewWindow {
 public:
  explicit TCF_PreviewXE(QWidget* owner) : PreviewWindow(owner, "CF_PreviewXE", QSize(941, 658)) {}
};

}  // namespace duvka::forms
