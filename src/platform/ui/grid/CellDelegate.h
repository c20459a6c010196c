#pragma once
// The in-place editors of a view table's cells, one kind per column's
// Properties. A value goes into the record when the user presses Enter or
// Tab, leaves the cell, or picks a choice; a refused value keeps the cell
// editing, unless the new row it was typed for was refused. A message, a
// popup or another window taking the focus leaves the editor as it is, and
// so does a value being written.
#include <QPointer>
#include <QStyledItemDelegate>

namespace duvka::ui {

class GridView;
class ViewColumn;
class ViewModel;

class CellDelegate : public QStyledItemDelegate {
 public:
  // The table whose cells are edited, as its editors see it. The table
  // implements it, so the delegate needs nothing else of the table.
  class Table {
   public:
    virtual GridView* View() const = 0;
    virtual ViewModel* Rows() const = 0;
    virtual const ViewColumn* ColumnAt(int modelColumn) const = 0;
    // An editor's value was written by Enter or Tab: the table moves on as
    // the key does there; false when the key has nothing to do there.
    virtual bool EnterOrTab(bool tab) = 0;
    // An editor's value was written as the focus left it for `next`.
    virtual bool FocusLeftGrid(const QWidget* next) = 0;

   protected:
    ~Table() = default;
  };

  // `parent` is the table's widget, `table` the same table.
  CellDelegate(QWidget* parent, Table* table);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // Writes the editor's value; false when it was refused.
  bool Commit(QWidget* editor) const;
  // Writes the editor's value and closes it; false when it was refused. A
  // value refused on a row being typed keeps its editor open; one refused on
  // the new-item row because the new row itself was refused closes it.
  bool Finish(QWidget* editor) const;
  // The cell editor open now, if any: one already written and closed, but
  // not yet deleted, is not.
  QWidget* OpenEditor() const;
  // The table is going away: an editor still open hears nothing more from
  // this delegate.
  void Detach();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LeaveEditor(QWidget* editor, Qt::FocusReason reason);
  // The view's dataset has no row begun or being edited.
  bool NothingBegun() const;
  // The editor holds, unchanged, the value its cell refused last.
  bool HoldsRefused(QWidget* editor) const;

  Table* table_;
  mutable QPointer<QWidget> editor_;
  mutable bool committing_ = false;
};

}  // namespace duvka::ui
