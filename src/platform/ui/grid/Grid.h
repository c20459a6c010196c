#pragma once
// The grid of the component suite (`cxGrid1`): one or more levels of views in
// one control. The first level's view fills the grid; each of its records
// with detail levels can be expanded to show, below it, the records of the
// detail views that belong to it, each with its own columns and footer. The
// grid knows which view has the focus, is made read-only as a whole (every
// level: no editing, no new-item row, inert check boxes) and honours the
// user's rights to insert and delete in place.
//
// A form lays it out in Qt Designer as a promoted widget
// (<class>duvka::ui::Grid</class>, header "platform/ui/grid/Grid.h") and adds its
// views and columns in code.
#include <QPointer>
#include <vector>

#include "platform/ui/grid/GridFrame.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/ViewTable.h"

namespace duvka::ui {

class Grid : public GridFrame {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // A view of the first level (no master), or a detail level of `master`
  // tied by masterKeyField of the master's records = detailKeyField of its own.
  GridView* AddView(const QString& name, DataSource* source, GridView* master = nullptr,
                    const QString& masterKeyField = {}, const QString& detailKeyField = {});
  GridView* View(const QString& name) const;
  GridView* RootView() const { return views_.empty() ? nullptr : views_.front(); }

  // The view whose table has (or last had) the focus; the first level's
  // view before any has.
  GridView* FocusedView() const;
  // Focuses the view: the part of it under the focused master record (the
  // first shown part when none is).
  void SetFocusedView(GridView* view);

  // The table showing the first level.
  ViewTable* RootTable() const { return root_; }
  bool Editing() const override;

  // What a button that takes no focus does first, as leaving the grid
  // would: when `focus` is in a grid's table, the cell being edited is
  // written and the row being typed in is posted. False when refused.
  static bool FinishTyping(QWidget* focus);

  void TableFocused(QTableView* table) override;
  ViewTable* FocusedTable() const override;

 private:
  void Rebuild() override;

  std::vector<GridView*> views_;
  ViewTable* root_ = nullptr;
  GridView* focusedView_ = nullptr;
  QPointer<ViewTable> focusedTable_;
};

}  // namespace duvka::ui
