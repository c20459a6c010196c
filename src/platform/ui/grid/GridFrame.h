#pragma once
// A grid as its views and their tables see it: whether it is read-only, the
// user's rights in place, when it lays its tables out again, and which table
// has the focus. The grid (Grid.h) builds on it: it makes the tables, and
// says which of them is focused and whether a cell is being edited.
#include <QPointer>
#include <QWidget>

class QTableView;

namespace duvka::ui {

class GridFrame : public QWidget {
 public:
  void SetReadOnly(bool readOnly);
  bool ReadOnly() const { return readOnly_; }
  // The user's rights for what the grid does in place (new-item row, the
  // Insert key, appending, Ctrl+Del).
  void SetRights(bool mayInsert, bool mayDelete);
  bool MayInsert() const { return mayInsert_; }
  bool MayDelete() const { return mayDelete_; }

  // Lays the grid out again from its views now (it also happens by itself,
  // after the events that changed them).
  void Refresh();
  // For the views: something changed; lay out again once control returns.
  void ScheduleRefresh();
  bool RefreshPending() const { return scheduled_; }
  // A cell editor is open in one of the grid's tables.
  virtual bool Editing() const = 0;

  // The table that has (or last had) the focus; a table tells when it takes it.
  virtual QTableView* FocusedTable() const = 0;
  virtual void TableFocused(QTableView* table) = 0;

  // While one lives, the grid keeps its tables: the handlers of a table's
  // events (which may show a message, open a window or reopen a dataset)
  // run under one, and the grid is laid out again once the last one ended.
  class Hold {
   public:
    explicit Hold(GridFrame* grid);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    QPointer<GridFrame> grid_;
  };

 protected:
  explicit GridFrame(QWidget* parent);
  // Makes the tables anew from the views.
  virtual void Rebuild() = 0;

 private:
  void QueueRefresh();

  bool readOnly_ = false;
  bool mayInsert_ = true;
  bool mayDelete_ = true;
  bool scheduled_ = false;
  int held_ = 0;
};

}  // namespace duvka::ui
