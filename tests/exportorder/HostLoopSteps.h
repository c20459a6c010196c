#pragma once
// Steps and gestures of a user at the export order screens while the host's
// event loop runs (see support/HostLoop.h): a moment's wait, a window seen
// closed, a field typed over, the tab pages of a control brought forward,
// the order's first container opened.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <memory>
#include <string>

#include "exportorder/editor/U_OrdemVendaExportacaoDetalhe.h"
#include "support/HostLoop.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {

// What a record form asks when it is left with changes.
inline constexpr const char* kGravar = "Dados alterados. Deseja gravar o registro?";

// Waits a moment, in which a box that comes back by itself would show.
inline duvka::test::UserStep Moment() {
  auto started = std::make_shared<QElapsedTimer>();
  return duvka::test::WaitUntil("a moment", [started] {
    if (!started->isValid()) started->start();
    return started->elapsed() > 300;
  });
}

inline duvka::test::UserStep Closed(QWidget* window, const char* name) {
  return duvka::test::WaitUntil(std::string(name) + " closed", [window] { return !window->isVisible(); });
}

// Brings forward the tab pages that hold `control`.
inline void ShowPagesOf(QWidget* control) {
  for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget())
    if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget()))
      if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget())) tabs->setCurrentWidget(page);
}

// Types `text` over what `edit` holds.
inline void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  ui::test::TypeText(edit, text);
}

// In `editor`, opens the first container of the order's first invoice in the
// container form ("Altera Item" on the container row).
inline void OpenFirstContainer(TF_OrdemVendaExportacaoDetalhe& editor) {
  editor.PageControl1->SetActivePage(editor.TabInvoices);
  editor.cxGrid1->SetFocusedView(editor.DTVInvoice);
  editor.DTVInvoice->Record(0).Expand(false);
  editor.cxGrid1->Refresh();
  editor.cxGrid1->SetFocusedView(editor.DTVContainer);
  editor.b_modifica->Click();
}

}  // namespace duvka::exportorder::test
