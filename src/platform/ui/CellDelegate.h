#pragma once
// The in-place editors of a view table's cells, one kind per column's
// Properties. A value goes into the record when the user presses Enter or
// Tab, leaves the cell, or picks a choice; a refused value keeps the cell
// editing. A message, a popup or another window taking the focus leaves the
// editor as it is, and so does a value being written.
#include <QPointer>
#include <QStyledItemDelegate>

namespace duvka::ui {

class ViewTable;

class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(ViewTable* table);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // Writes the editor's value; false when it was refused.
  bool Commit(QWidget* editor) const;
  // Writes the editor's value and closes it; false when it was refused.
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

  ViewTable* table_;
  mutable QPointer<QWidget> editor_;
  mutable bool committing_ = false;
};

}  // namespace duvka::ui
