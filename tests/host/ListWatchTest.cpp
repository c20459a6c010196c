// The demo host's loop, run as a real host runs it (quit on the last window
// closed on), lives as long as the list the user opened: answering a real
// message box or closing a modal window of the library leaves it running,
// and it ends once the list is closed and no other window of the library is
// visible.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "ListWatch.h"
#include "platform/ui/application/Application.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/windows/Form.h"
#include "support/HostLoop.h"

namespace {

using namespace duvka::test::steps;
namespace ui = duvka::ui;

ui::Form* NamedForm(const char* name) {
  auto* form = new ui::Form;
  form->setObjectName(name);
  form->resize(200, 100);
  return form;
}

TEST(ListWatch, TheHostsLoopEndsOnlyOnceTheListAndTheLibrarysOtherWindowsAreClosed) {
  for (const bool anotherWindow : {false, true}) {
    SCOPED_TRACE(anotherWindow ? "a window of the library outlives the list" : "the list alone");
    QApplication::setQuitOnLastWindowClosed(true);
    std::unique_ptr<ui::Form> list(NamedForm("F_Lista"));
    std::unique_ptr<ui::Form> editor(NamedForm("F_Editor"));
    std::unique_ptr<ui::Form> preview(NamedForm("F_Visualizacao"));
    list->show();
    bool running = false;
    std::vector<duvka::test::UserStep> steps{
        Do("ask", [] { ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}); }),
        Answer("Deseja excluir registro?", "&Não"),
        BoxGone(),
        Do("open the editor", [&] { editor->ShowModal(); }),
        Active(editor.get()),
        Do("close the editor", [&] { editor->Close(); }),
        WaitUntil("editor closed", [&] { return !editor->isVisible(); }),
        Do("close the list", [&] {
          running = list->isVisible();
          if (anotherWindow) preview->show();
          list->Close();
        }),
    };
    if (anotherWindow) {
      steps.push_back(WaitUntil("list closed", [&] { return !list->isVisible(); }));
      steps.push_back(Do("close the other window", [&] {
        running = running && preview->isVisible();
        preview->Close();
      }));
    }
    const bool ran = duvka::test::RunInside(
        std::move(steps),
        [&] {
          const duvka::host::ListWatch watch(list.get());
          QApplication::exec();
        });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(running) << "the loop was still running when the list closed";
    EXPECT_FALSE(preview->isVisible());
  }
  // As the library's unload does: no window outlives the test's application.
  ui::Application::Instance().Free();
}

}  // namespace
