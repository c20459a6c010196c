// The export order screens at a plant's scale, as the demo host opens them
// (the library loaded with dlopen, bound with DBSync, the list opened with
// Ex_F_OrdemVendaExportacao) on generated plants of 1,000, 10,000 and 50,000
// orders (GeneratedPlant.h). Targets, at 50,000 orders:
//   - the list first shown: within 1.5 times its time at 1,000 orders;
//   - an order's save ("Grava"): within 1.5 times its time at 1,000 orders;
//   - the heap the list holds: below 2 KB per order, also once every row was
//     asked for (Ctrl+End); heap_per_row_read is what each row read after
//     the first ones adds, apart from what the window itself costs;
//   - the "Produtos" tab of an order of 500 items: under 1 s;
//   - the first "Altera" and the first "Novo" after 200 saves of another
//     workstation: within 1.5 times their time at 1,000 orders, the heap
//     they add not growing with the list;
//   - the -wal file after 2,000 saves of another workstation while a list of
//     10,000 orders stays open: below 4.2 MB;
//   - Ctrl+End on the list: under 0.3 s, the heap it holds then within 2
//     times the heap of the list first shown (ctrl_end_heap_ratio); a click
//     on a column title (the list read again in that column's order): under 1 s;
//   - the slowest PageDown over 500 rows of a list ordered by a column
//     title: within 2 times its time at 1,000 orders; "Grava" back to that
//     list: within 1.5 times "Grava" back to the list in its own order (no
//     sorting again: the saved order placed again; after another
//     workstation's save the list is read again, sorted_after_other_save);
//   - Locate of the list's last order (as "Pesquisa Avançada" finds an
//     order): under 0.3 s, as Ctrl+End (the keys taken, the last batch read);
//   - no order twice or missing in a list scrolled to its end (its own order
//     or a title's) after another workstation saved the order at the end of
//     the rows shown, saved one further on, deleted one and added one.
//   - "Pesquisa Avançada" opened on the orders (the origin "ORDEM VENDA"
//     remembered from an earlier use): its first rows painted within 1.5
//     times their time at 1,000 orders and under 0.3 s, the heap it holds
//     then within 2 times its heap at 1,000 orders (heap_ratio_to_1k is
//     read across the runs); an order far down the list typed into "N° OV"
//     and "Confirma" until the order editor shows ("Altera" on the order the
//     list located): under 0.5 s.
// And the purchase list first shown with 5,000 recent purchase orders and
// 100,000 older ones it does not show: within 1.2 times its time without
// the older ones (older_ratio).
// Each benchmark works on a copy of the cached plant.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <malloc.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "DemoSession.h"
#include "GeneratedPlant.h"
#include "OtherWorkstation.h"
#include "PlugIn.h"
#include "entry/HostExports.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetModel.h"

namespace {

namespace fs = std::filesystem;

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The process's resident memory in bytes (what a sanitizer's heap shows as).
double ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * 4096;
}

// A top-level window of the library by its object name.
QWidget* Window(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

// Lets the event loop run until `done`.
void Until(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A run that shows a message box nobody answers names it and ends.
void EndOnMessageBoxes() {
  static QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (const auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
        std::fprintf(stderr, "exportorder_bench: a message box: %s\n", qPrintable(box->text()));
        std::abort();
      }
  });
  watch.start(5000);
}

QApplication& Application() {
  static int argc = 1;
  static char name[] = "exportorder_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: at the process's exit Qt's own statics are gone first.
  static QApplication* application = new QApplication(argc, argv);
  // The user's preferences ("Pesquisa Avançada"'s origin) in a folder of the run's.
  static const fs::path preferences = fs::temp_directory_path() / "duvka-order-bench-config";
  setenv("XDG_CONFIG_HOME", preferences.c_str(), 1);
  static const bool watching = (EndOnMessageBoxes(), true);
  (void)watching;
  return *application;
}

// Paints `widget` now and lets the events that follow run.
void Paint(QWidget* widget) {
  widget->repaint();
  QApplication::processEvents();
}

// A plant copied to a folder of its own, with the library bound to its session.
class Plant {
 public:
  explicit Plant(int orders, duvka::bench::PurchaseOrders purchases = {})
      : orders_(orders), folder_(fs::temp_directory_path() / "duvka-order-bench") {
    Application();
    fs::remove_all(folder_);
    fs::copy(duvka::bench::GeneratedPlant(orders, purchases), folder_, fs::copy_options::recursive);
    session_ = std::make_unique<duvka::host::DemoSession>(folder_, 1);
    session_->PublishSessionRows(1);
    plugIn_ = std::make_unique<duvka::host::PlugIn>(DUVKA_LIBRARY_PATH);
    plugIn_->Export<duvka::entry::TDBSync>("DBSync")(&session_->Connection());
  }
  ~Plant() {
    if (QWidget* list = Window("F_OrdemVendaExportacao")) list->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    plugIn_->Export<duvka::entry::TLibExit>("LibExit")();
    plugIn_.reset();
    session_.reset();
    fs::remove_all(folder_);
  }

  // Opens the list and waits until its grid has shown its first rows.
  QTableView* OpenList() {
    plugIn_->Export<duvka::entry::TEx_F_OrdemVendaExportacao>("Ex_F_OrdemVendaExportacao")(false);
    return ShownGrid("F_OrdemVendaExportacao", "grdOV");
  }
  // Opens the purchase list and waits until its grid has shown its first rows.
  QTableView* OpenPurchaseList() {
    plugIn_->Export<duvka::entry::TEx_F_OrdemCompraDireta>("Ex_F_OrdemCompraDireta")();
    return ShownGrid("F_OrdemCompraDireta", "cxGridPrincipal");
  }
  void ClosePurchaseList() { CloseWindow("F_OrdemCompraDireta"); }
  void CloseList() { CloseWindow("F_OrdemVendaExportacao"); }

  int Orders() const { return orders_; }
  duvka::sql::Connection& Session() { return session_->Connection(); }
  fs::path DatabaseFile() const { return folder_ / "demo.db"; }

 private:
  // The grid of a window just opened, once it has shown its first rows.
  static QTableView* ShownGrid(const char* window, const char* gridName) {
    QWidget* list = Window(window);
    auto* grid = list ? list->findChild<QTableView*>(gridName) : nullptr;
    if (!grid) return nullptr;
    Until([&] { return grid->isVisible() && grid->model()->rowCount() > 0; });
    Paint(grid);
    return grid;
  }
  static void CloseWindow(const char* window) {
    if (QWidget* list = Window(window)) list->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  int orders_;
  fs::path folder_;
  std::unique_ptr<duvka::host::DemoSession> session_;
  std::unique_ptr<duvka::host::PlugIn> plugIn_;
};

QAbstractButton* Button(QWidget* window, const char* name) { return window->findChild<QAbstractButton*>(name); }

// The grid's column of that title; -1 when it has none.
int ColumnTitled(QTableView* grid, const char* title) {
  for (int column = 0; column < grid->model()->columnCount(); ++column)
    if (grid->model()->headerData(column, Qt::Horizontal).toString() == QString::fromUtf8(title)) return column;
  return -1;
}

// Clicks the title of `column`, in sight (the list read again in its order),
// and waits until the grid has painted the rows it shows.
void ClickTitle(QTableView* grid, int column) {
  QHeaderView* titles = grid->horizontalHeader();
  QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                    QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2));
  Until([&] { return grid->model()->rowCount() > 0; });
  Paint(grid);
}

// Orders the list by "Descrição" as a click on its title does; false when it has no such column.
bool SortByDescription(QTableView* grid) {
  const int column = ColumnTitled(grid, "Descrição");
  if (column < 0) return false;
  grid->scrollTo(grid->model()->index(0, column));
  ClickTitle(grid, column);
  return true;
}

// Opens the list, ordered by "Descrição" when `sorted`; null, the run
// ended with an error, when it did not show so.
QTableView* OpenList(Plant& plant, bool sorted, benchmark::State& state) {
  QTableView* grid = plant.OpenList();
  if (!grid) state.SkipWithError("the list did not show");
  else if (sorted && !SortByDescription(grid)) state.SkipWithError("the list has no column \"Descrição\"");
  else return grid;
  return nullptr;
}

// The order number of each row the grid shows.
std::vector<std::int64_t> ShownOrders(QTableView* grid) {
  const int column = ColumnTitled(grid, "Nº. Ordem V.");
  std::vector<std::int64_t> orders;
  for (int row = 0; column >= 0 && row < grid->model()->rowCount(); ++row) {
    QString digits = grid->model()->index(row, column).data().toString();
    digits.remove(QRegularExpression("[^0-9]"));
    orders.push_back(digits.toLongLong());
  }
  return orders;
}

// Scrolls the grid to its end as a user drags the bar down, batch after batch.
void ScrollToTheEnd(QTableView* grid) {
  for (int rows = -1; rows != grid->model()->rowCount();) {
    rows = grid->model()->rowCount();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
  }
}

// Presses "No" on the next message box shown.
void AnswerNo() {
  QTimer::singleShot(10, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
        for (QAbstractButton* button : box->buttons())
          if (box->buttonRole(button) == QMessageBox::NoRole) return button->click();
    AnswerNo();
  });
}

// Clicks the list's "Altera" (the editor opens modally on the current row)
// and runs `inEditor` with the editor once it shows.
void ChangeCurrentOrder(const std::function<void(QWidget* editor)>& inEditor) {
  QWidget* list = Window("F_OrdemVendaExportacao");
  QTimer::singleShot(0, [inEditor] {
    QWidget* editor = nullptr;
    Until([&] { return (editor = Window("F_OrdemVendaExportacaoDetalhe")) != nullptr; });
    Paint(editor);
    inEditor(editor);
  });
  Button(list, "B_Altera")->click();
}

void BM_OrderList_FirstShown(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  // Once untimed: what the first window of a process costs is no list's.
  if (!plant.OpenList()) return state.SkipWithError("the list did not show");
  plant.CloseList();
  double shownBytes = 0;
  double allBytes = 0;
  int shownRows = 0;
  int allRows = 0;
  double lastRowSeconds = 0;
  for (auto _ : state) {
    const double before = HeapInUse();
    QTableView* grid = plant.OpenList();
    state.PauseTiming();
    if (!grid) {
      state.SkipWithError("the list did not show");
      break;
    }
    shownBytes = HeapInUse() - before;
    shownRows = grid->model()->rowCount();
    grid->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    lastRowSeconds += clock.nsecsElapsed() / 1e9;
    allBytes = HeapInUse() - before;
    allRows = grid->model()->rowCount();
    plant.CloseList();
    state.ResumeTiming();
  }
  state.counters["heap_shown_per_order"] = shownBytes / plant.Orders();
  state.counters["heap_all_rows_per_order"] = allBytes / plant.Orders();
  state.counters["rows_after_ctrl_end"] = allRows;
  state.counters["ctrl_end_heap_ratio"] = allBytes / shownBytes;
  state.counters["ctrl_end_s"] = benchmark::Counter(lastRowSeconds, benchmark::Counter::kAvgIterations);
  // What each row read after the first ones costs, whatever the window's own.
  if (allRows > shownRows) state.counters["heap_per_row_read"] = (allBytes - shownBytes) / (allRows - shownRows);
}

// One open-edit-save of an order of 20 items: the time of "Grava" until the
// list is back, in its own order or (range 1: 1) ordered by "Descrição" as
// a click on its title orders it, or (2) so ordered with another
// workstation saving an order before each "Altera"; the editor's opening
// is counted apart.
void BM_OrderSave(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  const char* labels[] = {"unsorted", "sorted", "sorted_after_other_save"};
  state.SetLabel(labels[state.range(1)]);
  QTableView* grid = OpenList(plant, state.range(1) != 0, state);
  if (!grid) return;
  std::optional<duvka::bench::OtherWorkstation> other;
  if (state.range(1) == 2) other.emplace(plant.DatabaseFile());
  QElapsedTimer clock;
  double opening = 0;
  int round = 0;
  for (auto _ : state) {
    // The second row (the list stands on its first after each save, the
    // order of 500 items).
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Down);
    if (other) other->SaveOrders(1);
    clock.start();
    ChangeCurrentOrder([&](QWidget* editor) {
      opening += clock.nsecsElapsed() / 1e9;
      auto* description = editor->findChild<QLineEdit*>("edtDescricao");
      description->setFocus();
      description->selectAll();
      QTest::keyClicks(description, QString("PEDIDO REVISTO %1").arg(++round));
      clock.restart();
      Button(editor, "B_Grava")->click();
    });
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["editor_opened_s"] = benchmark::Counter(opening, benchmark::Counter::kAvgIterations);
  plant.CloseList();
}

// The "Produtos" tab of the order of 500 items (the list's first row).
void BM_EditorProducts500(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  if (!plant.OpenList()) return state.SkipWithError("the list did not show");
  for (auto _ : state) {
    double shown = 0;
    ChangeCurrentOrder([&](QWidget* editor) {
      auto* pages = editor->findChild<QTabWidget*>("PageControl1");
      QWidget* products = editor->findChild<QWidget*>("TabProdutos");
      QElapsedTimer clock;
      clock.start();
      pages->setCurrentWidget(products);
      Paint(editor);
      shown = clock.nsecsElapsed() / 1e9;
      // Showing the tab saved the header: the question on leaving is answered "Não".
      AnswerNo();
      editor->close();
    });
    state.SetIterationTime(shown);
  }
  plant.CloseList();
}

// The list's first "Altera" or "Novo" (range 1: 0 or 1) after another
// workstation saved 200 orders: the time until the editor shows, and the
// heap that adds.
void BM_EditorAfterOthersSaved(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  const char* button = state.range(1) ? "B_Novo" : "B_Altera";
  state.SetLabel(button);
  if (!plant.OpenList()) return state.SkipWithError("the list did not show");
  duvka::bench::OtherWorkstation other(plant.DatabaseFile());
  double heap = 0;
  double resident = 0;
  for (auto _ : state) {
    other.SaveOrders(200);
    QWidget* list = Window("F_OrdemVendaExportacao");
    const double before = HeapInUse();
    const double residentBefore = ResidentBytes();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] {
      QWidget* editor = nullptr;
      Until([&] { return (editor = Window("F_OrdemVendaExportacaoDetalhe")) != nullptr; });
      Paint(editor);
      state.SetIterationTime(clock.nsecsElapsed() / 1e9);
      heap += HeapInUse() - before;
      resident += ResidentBytes() - residentBefore;
      // A new order left unsaved: its question is answered "Não".
      if (state.range(1)) AnswerNo();
      editor->close();
    });
    Button(list, button)->click();
    QApplication::processEvents();
  }
  state.counters["heap_added"] = benchmark::Counter(heap, benchmark::Counter::kAvgIterations);
  state.counters["resident_added"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
  plant.CloseList();
}

// The -wal file once another workstation saved 2,000 orders while the list
// stays open, shown and not scrolled, events running between the saves.
void BM_WalWhileListOpen(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  if (!plant.OpenList()) return state.SkipWithError("the list did not show");
  duvka::bench::OtherWorkstation other(plant.DatabaseFile());
  const fs::path wal = plant.DatabaseFile().string() + "-wal";
  double largest = 0;
  for (auto _ : state) {
    for (int batch = 0; batch < 100; ++batch) {
      other.SaveOrders(20);
      QApplication::processEvents();
      largest = std::max(largest, static_cast<double>(fs::file_size(wal)));
    }
  }
  state.counters["wal_mb"] = static_cast<double>(fs::file_size(wal)) / 1e6;
  state.counters["wal_largest_mb"] = largest / 1e6;
  plant.CloseList();
}

// What needs every row of the list: Ctrl+End, and a click on a column title
// ("Descrição"), which reads the list again in that column's order; each
// timed until the grid has painted what it shows.
void BM_OrderList_EveryRow(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  double ctrlEnd = 0;
  double titleClick = 0;
  for (auto _ : state) {
    QTableView* grid = plant.OpenList();
    if (!grid) {
      state.SkipWithError("the list did not show");
      break;
    }
    grid->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    Paint(grid);
    ctrlEnd += clock.nsecsElapsed() / 1e9;
    const int column = ColumnTitled(grid, "Descrição");
    if (column < 0) {
      state.SkipWithError("the list has no column \"Descrição\"");
      break;
    }
    grid->scrollTo(grid->model()->index(0, column));
    clock.restart();
    ClickTitle(grid, column);
    const double clicked = clock.nsecsElapsed() / 1e9;
    titleClick += clicked;
    state.SetIterationTime(clicked);
    plant.CloseList();
  }
  state.counters["ctrl_end_s"] = benchmark::Counter(ctrlEnd, benchmark::Counter::kAvgIterations);
  state.counters["title_click_s"] = benchmark::Counter(titleClick, benchmark::Counter::kAvgIterations);
}

// PageDown (a page down the scroll bar) over the first 500 rows of the list
// ordered by "Descrição" (a click on its title): the time of the slowest
// page, until the grid has painted; each page that reaches the end of the
// rows read reads the next ones.
void BM_OrderList_SortedPageDown(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  double slowest = 0;
  double total = 0;
  int keys = 0;
  for (auto _ : state) {
    QTableView* grid = OpenList(plant, true, state);
    if (!grid) return;
    double slowestHere = 0;
    while (grid->rowAt(grid->viewport()->height() - 1) < 500) {
      QElapsedTimer clock;
      clock.start();
      grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      Paint(grid);
      const double seconds = clock.nsecsElapsed() / 1e9;
      slowestHere = std::max(slowestHere, seconds);
      total += seconds;
      ++keys;
    }
    slowest = std::max(slowest, slowestHere);
    state.SetIterationTime(slowestHere);
    plant.CloseList();
  }
  state.counters["slowest_page_down_s"] = slowest;
  state.counters["page_down_mean_s"] = total / std::max(keys, 1);
}

// Locate of the last order of the list (in its own order, freshly opened),
// as "Pesquisa Avançada" and the return to an order find it: the time until
// the grid has painted the list standing on it.
void BM_OrderList_LocateLast(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  duvka::sql::Cursor last = plant.Session().Query(
      "SELECT MIN(ID_ORDEM_VENDA) FROM DUVKA_VEN.ORDEM_VENDA WHERE CODIGO_EMPRESA = 1 AND CATEGORIA = 'C' "
      "AND DATA_CONCLUSAO_EXPEDICAO IS NULL");
  if (!last.Next()) return state.SkipWithError("the plant has no order");
  const duvka::dataset::Variant order = last[0];
  for (auto _ : state) {
    auto* grid = dynamic_cast<duvka::ui::DBGrid*>(plant.OpenList());
    if (!grid) return state.SkipWithError("the list did not show");
    duvka::dataset::DataSet& orders = *grid->Model()->DataSet();
    QElapsedTimer clock;
    clock.start();
    const bool found = orders.Locate("ID_ORDEM_VENDA", {order});
    Paint(grid);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (!found || orders.FieldByName("ID_ORDEM_VENDA").AsInteger() != order.AsInteger())
      return state.SkipWithError("the last order was not found");
    plant.CloseList();
  }
}

// Another workstation changes orders while the list shows its first rows:
// it saves the order of the last row shown and one 300 rows on with other
// descriptions (in the list ordered by "Descrição", range 1: 1, the first
// moves to the rows not read yet, the second to those read), deletes the
// order 500 rows on and adds a new one; then the list is scrolled to its
// end. Counts the orders shown twice and those of the list as opened,
// not deleted, that are missing.
void BM_OrderList_OthersChange(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  state.SetLabel(state.range(1) ? "sorted" : "unsorted");
  duvka::bench::OtherWorkstation other(plant.DatabaseFile());
  double twice = 0;
  double missing = 0;
  double rows = 0;
  for (auto _ : state) {
    QTableView* grid = OpenList(plant, state.range(1), state);
    if (!grid) return;
    std::set<std::int64_t> opened;
    for (duvka::sql::Cursor order = plant.Session().Query(
             "SELECT ID_ORDEM_VENDA FROM DUVKA_VEN.ORDEM_VENDA WHERE CODIGO_EMPRESA = 1 AND CATEGORIA = 'C' "
             "AND DATA_CONCLUSAO_EXPEDICAO IS NULL");
         order.Next();)
      opened.insert(order[0].AsInteger());
    const std::vector<std::int64_t> shown = ShownOrders(grid);
    if (shown.size() < 100) return state.SkipWithError("the list shows fewer than 100 rows");
    const std::int64_t edge = shown.back();
    const std::int64_t further = *std::max_element(opened.begin(), opened.end()) - 300;
    const std::int64_t deleted = *std::max_element(opened.begin(), opened.end()) - 500;
    other.SaveOrder(edge, "ZZZ PEDIDO SALVO NOUTRO POSTO");
    other.SaveOrder(further, "AAA PEDIDO SALVO NOUTRO POSTO");
    other.DeleteOrder(deleted);
    other.CopyOrder(further, *std::max_element(opened.begin(), opened.end()) + 1);
    opened.erase(deleted);
    QApplication::processEvents();
    ScrollToTheEnd(grid);
    const std::vector<std::int64_t> all = ShownOrders(grid);
    const std::set<std::int64_t> distinct(all.begin(), all.end());
    twice += static_cast<double>(all.size() - distinct.size());
    missing += static_cast<double>(std::count_if(opened.begin(), opened.end(),
                                                 [&distinct](std::int64_t order) { return !distinct.count(order); }));
    rows += static_cast<double>(all.size());
    plant.CloseList();
  }
  state.counters["orders_twice"] = twice;
  state.counters["orders_missing"] = missing;
  state.counters["rows"] = rows;
}

// The purchase list first shown on a plant of 5,000 recent purchase orders
// and 100,000 older ones, then (counted apart) once the older ones are gone;
// older_ratio is the median time of the first over the median of the second
// (a show takes a few milliseconds: one hiccup of the machine would weigh
// on a mean). Successive shows alternate between two costs, some ten
// milliseconds apart, so each series counts as many of either: an even
// number of shows, after an even number untimed.
void BM_PurchaseList_FirstShown(benchmark::State& state) {
  const duvka::bench::PurchaseOrders purchases{5000, 100000};
  Plant plant(1000, purchases);
  const auto shown = [&plant] {
    QElapsedTimer clock;
    clock.start();
    QTableView* grid = plant.OpenPurchaseList();
    const double seconds = clock.nsecsElapsed() / 1e9;
    plant.ClosePurchaseList();
    return grid ? seconds : -1;
  };
  const auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
  };
  // Untimed first: what the first windows of a process cost is no list's.
  for (int round = 0; round < 2; ++round)
    if (shown() < 0) return state.SkipWithError("the purchase list did not show");
  std::vector<double> withOlder;
  for (auto _ : state) {
    withOlder.push_back(shown());
    state.SetIterationTime(withOlder.back());
  }
  duvka::bench::RemoveOlderPurchaseOrders(plant.Session(), purchases);
  std::vector<double> withoutOlder;
  for (std::size_t round = 0; round < withOlder.size(); ++round) withoutOlder.push_back(shown());
  state.counters["with_older_median_s"] = median(withOlder);
  state.counters["without_older_median_s"] = median(withoutOlder);
  state.counters["older_ratio"] = median(withOlder) / median(withoutOlder);
}

// "Pesquisa Avançada" as a user opens it whose last search was of orders
// (the preference remembers "ORDEM VENDA"): the time from the click until
// its grid has painted its first rows and the heap it holds then; then the
// order 40 before the last typed key by key into "N° OV" and "Confirma":
// the time until the order editor shows (the list locates the order and
// "Altera" opens it), counted apart (search_confirm_s).
void BM_PesquisaAvancada_Orders(benchmark::State& state) {
  Plant plant(static_cast<int>(state.range(0)));
  if (!plant.OpenList()) return state.SkipWithError("the list did not show");
  QSettings("Tolvarin", "Preferencias/OrdemVendaExportacao").setValue("localizadorPrincipal", "\"ORDEM VENDA\"");
  const QString wanted = QString::number(duvka::bench::kFirstGeneratedOrder + plant.Orders() - 40);
  QWidget* list = Window("F_OrdemVendaExportacao");
  duvka::dataset::DataSet& orders = *list->findChild<duvka::ui::DBGrid*>("grdOV")->Model()->DataSet();
  double heap = 0;
  double searchSeconds = 0;
  int rowsShown = 0;
  bool opened = false;
  for (auto _ : state) {
    const double before = HeapInUse();
    QElapsedTimer clock;
    clock.start();
    // The form processes events while it is made, and closes before the
    // list opens the editor: both are watched without blocking.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* search = Window("F_OrdemVendaLocalizaInvoice");
      if (QWidget* editor = Window("F_OrdemVendaExportacaoDetalhe")) {
        watch.stop();
        Paint(editor);
        searchSeconds += clock.nsecsElapsed() / 1e9;
        opened = orders.FieldByName("ID_ORDEM_VENDA").AsInteger() == wanted.toLongLong();
        editor->close();
        return;
      }
      QTableView* grid = nullptr;
      for (QTableView* table : search ? search->findChildren<QTableView*>() : QList<QTableView*>{})
        if (table->isVisible() && table->model() && table->model()->rowCount() > 0) grid = table;
      if (!grid || !search->isActiveWindow()) return;
      watch.stop();
      Paint(grid);
      state.SetIterationTime(clock.nsecsElapsed() / 1e9);
      heap += HeapInUse() - before;
      rowsShown = grid->model()->rowCount();
      auto* campo = search->findChild<QComboBox*>("cbCampo");
      campo->setCurrentIndex(campo->findText(QString::fromUtf8("N° OV")));
      auto* conteudo = search->findChild<QLineEdit*>("edtConteudo");
      conteudo->setFocus();
      clock.restart();
      QTest::keyClicks(conteudo, wanted);
      watch.start(1);
      Button(search, "B_Confirma")->click();
    });
    watch.start(1);
    Button(list, "B_LocalizaInvoice")->click();
    QApplication::processEvents();
    if (!opened) return state.SkipWithError("the order searched was not opened");
  }
  state.counters["heap_shown"] = benchmark::Counter(heap, benchmark::Counter::kAvgIterations);
  state.counters["rows_shown"] = rowsShown;
  state.counters["search_confirm_s"] = benchmark::Counter(searchSeconds, benchmark::Counter::kAvgIterations);
  plant.CloseList();
}

BENCHMARK(BM_OrderList_EveryRow)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PurchaseList_FirstShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(16);

BENCHMARK(BM_OrderList_FirstShown)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OrderSave)->ArgsProduct({{1000, 10000, 50000}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OrderList_LocateLast)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OrderList_SortedPageDown)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_OrderList_OthersChange)->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EditorProducts500)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

BENCHMARK(BM_EditorAfterOthersSaved)->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PesquisaAvancada_Orders)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_WalWhileListOpen)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
