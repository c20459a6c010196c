// duvka-host: the demo host. It does what the plant's host application does
// around a print: opens its session on the embedded demo database, publishes
// the session rows, loads the plug-in library and binds it (DBSync), puts the
// orders to print under key 0 of the keyed IN-list table, fills its
// certificate form, begins a report, calls the chosen print export, ends the
// report, and releases the library (LibExit). The pages go to standard
// output as text and to a PDF file. With "orders" it opens the export order
// list instead (Ex_F_OrdemVendaExportacao), modal or not, and waits until the
// person closes it; without a display the list is pictured in
// duvka-orders.png, its "Altera" button opens the current order in the order
// editor, which is pictured in duvka-order-editor.png and closed, and the
// list is closed. "purchases" does the same with the direct purchase order
// list (Ex_F_OrdemCompraDireta, never modal; duvka-purchases.png).
//
//   duvka-host list
//   duvka-host orders [--company 1] [--modal] [--language 1] [--data DIR]
//   duvka-host purchases [--company 1] [--language 1] [--data DIR]
//   duvka-host [EXPORT] [--orders 1001,1002] [--company 1] [--document 1]
//              [--language 1] [--observation TEXT] [--pdf FILE] [--data DIR]
#include <QAbstractButton>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "CertificateForms.h"
#include "DemoSession.h"
#include "HostOptions.h"
#include "ListWatch.h"
#include "PlugIn.h"
#include "PrintedPages.h"
#include "entry/HostExports.h"
#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"

namespace {

using namespace duvka;

std::filesystem::path LibraryPath() {
  if (const char* path = std::getenv("DUVKA_LIBRARY"); path && *path) return path;
  return DUVKA_LIBRARY_PATH;
}

// Without a display the library's message boxes are answered with their
// default button and written to standard error.
bool Headless() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return std::string(platform) == "offscreen";
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return false;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}

int ListExports() {
  host::PlugIn plugIn(LibraryPath());
  int missing = 0;
  const auto show = [&](std::string_view name, const char* note) {
    const bool found = plugIn.Has(std::string(name));
    missing += !found;
    std::printf("%-55.*s%s%s\n", static_cast<int>(name.size()), name.data(), note, found ? "" : "  (missing)");
  };
  for (const std::string_view name : entry::kLifeCycleExports) show(name, "");
  for (const entry::PrintExportName& print : entry::kPrintExports)
    show(print.name, print.looseForm ? "loose certificate form" : "certificate form");
  return missing == 0 ? 0 : 1;
}

// Runs one step of the host; false, with the reason on standard error, when it failed.
template <typename Step>
bool Run(const std::string& what, Step step) {
  try {
    step();
    return true;
  } catch (const dataset::EAbort&) {
    std::fprintf(stderr, "duvka-host: %s ended with the silent abort\n", what.c_str());
  } catch (const std::exception& error) {
    const std::string message = error.what();
    if (message.rfind(what + ":", 0) == 0)
      std::fprintf(stderr, "duvka-host: %s\n", message.c_str());
    else
      std::fprintf(stderr, "duvka-host: %s: %s\n", what.c_str(), message.c_str());
  }
  return false;
}

void ReportShownMessages(const ui::DialogScript* dialogs) {
  if (!dialogs) return;
  for (const QString& text : dialogs->Texts()) std::fprintf(stderr, "duvka-host: message: %s\n", qPrintable(text));
}

// Begins a report on each device, calls the export with the host's variable
// that holds the form, ends the reports and writes the pages.
template <typename Form>
bool PrintForm(host::PlugIn& plugIn, const host::HostOptions& options, Form& form,
               std::initializer_list<std::pair<const char*, report::TRDprint*>> devices) {
  host::PrintedPages pages;
  for (const auto& [name, device] : devices) pages.Begin(name, *device);
  Form* variable = &form;
  bool ok = Run(options.exportName, [&] { plugIn.Export<entry::TPrintExport<Form>>(options.exportName)(&variable); });
  pages.End();
  ok &= Run("writing the pages", [&] { pages.Write(options.pdfFile); });
  return ok;
}

void Picture(QWidget* window, const char* picture) {
  window->grab().save(picture);
  std::fprintf(stderr, "duvka-host: %s pictured in %s\n", qPrintable(window->windowTitle()), picture);
}

// A record window that a list's button opens, pictured when there is no display.
struct RecordWindow {
  const char* button;
  const char* picture;
};

// Presses the list's `record.button` as a person would and, once the window
// it opens is up, pictures it and closes it.
void OpenAndPicture(QWidget* list, const RecordWindow& record) {
  auto* button = list->findChild<QAbstractButton*>(record.button);
  if (!button || !button->isEnabled()) {
    std::fprintf(stderr, "duvka-host: %s cannot be pressed\n", record.button);
    return;
  }
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || window == list) return;
    watch.stop();
    Picture(window, record.picture);
    window->close();
  });
  watch.start(100);
  button->click();
}

// Without a display nobody closes the list: it is pictured in `picture`, the
// record window (if any) is opened and pictured, and the list is closed.
void PictureAndClose(QWidget* window, const char* picture, const RecordWindow* record) {
  if (!window) return;
  Picture(window, picture);
  if (record) OpenAndPicture(window, *record);
  window->close();
}

// What every command of the host does first: the application, the scripted
// dialogs when there is no display, the demo session with its rows published,
// and the library loaded and bound to it.
struct BoundLibrary {
  explicit BoundLibrary(const host::HostOptions& options)
      : session(options.dataFolder, options.choices.company),
        plugIn((session.PublishSessionRows(options.language), LibraryPath())),
        ok(Run("DBSync", [&] { plugIn.Export<entry::TDBSync>("DBSync")(&session.Connection()); })) {}

  int argc = 1;
  char name[11] = "duvka-host";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
  const std::unique_ptr<ui::DialogScript> dialogs =
      Headless() ? std::make_unique<ui::DialogScript>() : nullptr;
  host::DemoSession session;
  host::PlugIn plugIn;
  bool ok;
};

// Binds the library and calls `open`, the export `exportName` that opens one
// of its lists, modal or not; a list that is not modal lives in the host's
// own loop (quit on the last window closed on, as in a real host) until it
// is closed.
int OpenList(const host::HostOptions& options, const char* exportName, bool modal, const char* picture,
             const RecordWindow* record, const std::function<void(host::PlugIn&)>& open) {
  const bool headless = Headless();
  BoundLibrary bound(options);
  QApplication& application = bound.application;
  const std::unique_ptr<ui::DialogScript>& dialogs = bound.dialogs;
  host::PlugIn& plugIn = bound.plugIn;
  bool& ok = bound.ok;
  // Without a display the host pictures the library's window and closes it,
  // from inside an event loop only (the list lets pending events run while
  // it opens).
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QThread::currentThread()->loopLevel() == 0) return;
    PictureAndClose(host::LibraryWindow(), picture, record);
  });
  if (headless) watch.start(250);
  if (ok) ok = Run(exportName, [&] { open(plugIn); });
  if (ok && !modal) {
    const host::ListWatch list(host::LibraryWindow());
    application.exec();
  }
  ReportShownMessages(dialogs.get());
  ok &= Run("LibExit", [&] { plugIn.Export<entry::TLibExit>("LibExit")(); });
  return ok ? 0 : 1;
}

int OpenOrders(const host::HostOptions& options) {
  static constexpr RecordWindow kEditor{"B_Altera", "duvka-order-editor.png"};
  return OpenList(options, "Ex_F_OrdemVendaExportacao", options.modal, "duvka-orders.png", &kEditor,
                  [&](host::PlugIn& plugIn) {
                    plugIn.Export<entry::TEx_F_OrdemVendaExportacao>("Ex_F_OrdemVendaExportacao")(options.modal);
                  });
}

int OpenPurchases(const host::HostOptions& options) {
  return OpenList(options, "Ex_F_OrdemCompraDireta", false, "duvka-purchases.png", nullptr, [](host::PlugIn& plugIn) {
    plugIn.Export<entry::TEx_F_OrdemCompraDireta>("Ex_F_OrdemCompraDireta")();
  });
}

int Print(const host::HostOptions& options) {
  BoundLibrary bound(options);
  const std::unique_ptr<ui::DialogScript>& dialogs = bound.dialogs;
  host::DemoSession& session = bound.session;
  host::PlugIn& plugIn = bound.plugIn;
  bool& ok = bound.ok;
  session.PutOrdersUnderKeyZero(options.orders);

  QWidget hostWindow;
  if (options.LooseForm()) {
    hostform::TF_CertificadoInspecaoAvulsa form(&hostWindow);
    host::FillLooseCertificateForm(form, session.Connection(), options.choices);
    ok &= PrintForm(plugIn, options, form, {{"RDprintAvulso", &form.RDprintAvulso}});
  } else {
    hostform::TF_CertificadoInspecao form(&hostWindow);
    // The observation memo's lines are as wide as the narrowest layout reads
    // them: the Lanthorp and Vandrel guides take 72 characters of each line.
    form.MemoObservacao.WrapWidth = 72;
    host::FillCertificateForm(form, session.Connection(), options.choices);
    ok &= PrintForm(plugIn, options, form,
                    {{"RDprintPrincipal", &form.RDprintPrincipal}, {"RDprintSecundario", &form.RDprintSecundario}});
  }
  ReportShownMessages(dialogs.get());
  ok &= Run("LibExit", [&] { plugIn.Export<entry::TLibExit>("LibExit")(); });
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const host::HostOptions options = host::ParseOptions(argc, argv);
    Headless();  // the library makes its forms as soon as it is loaded, also for a listing
    const int result = options.list           ? ListExports()
                       : options.exportOrders ? OpenOrders(options)
                       : options.purchases    ? OpenPurchases(options)
                                              : Print(options);
    // What was written must reach its reader even when unloading the library fails later.
    std::fflush(stdout);
    return result;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "duvka-host: %s\n", error.what());
    return 2;
  }
}
