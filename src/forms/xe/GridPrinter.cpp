/*
 * Turns the linked grid into a listing and previews it.
 */
#include "forms/xe/GridPrinter.h"

#include <memory>

#include "forms/print/U_Listagem5.h"
#include "forms/print/U_PreviewXE.h"

namespace duvka::forms {

void TGridPrinter::Preview() {
  if (!Grid) return;
  // Lives on the stack, which is enough because the preview is modal.
  TF_Listagem5 listing;
  listing.CriaRelatorio(Grid);
  listing.QRLabel1->caption = owner_->windowTitle();
  const std::unique_ptr<TCF_PreviewXE> preview(new TCF_PreviewXE(owner_));
  preview->Execute(listing.QuickRep);
}

}  // namespace duvka::forms
