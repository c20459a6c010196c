#pragma once
// Driving a grid of the export order editor as a user does: the table of a
// view, a column found by its caption, a click on a cell, typing over it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/grid/Grid.h"
#include "platform/ui/grid/ViewTable.h"
#include "ui/Typing.h"

namespace duvka::exportorder::test {

inline ui::ViewTable* TableOf(ui::GridView* view) {
  QApplication::processEvents();
  view->OwnerGrid()->Refresh();
  return view->Tables().empty() ? nullptr : view->Tables().front();
}

inline int ColumnOf(ui::ViewTable* table, const QString& caption) {
  for (int column = 0; column < table->model()->columnCount(); ++column)
    if (table->model()->headerData(column, Qt::Horizontal).toString() == caption) return column;
  ADD_FAILURE() << "no column " << caption.toStdString();
  return -1;
}

inline QString CellText(ui::ViewTable* table, int row, const QString& caption) {
  return table->model()->index(row, ColumnOf(table, caption)).data().toString();
}

inline void ClickCell(ui::ViewTable* table, int row, const QString& caption) {
  const QModelIndex index = table->model()->index(row, ColumnOf(table, caption));
  table->scrollTo(index);
  table->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// Types `text` over the cell at `row` under `caption` and leaves it with Enter.
// A click on the current cell opens its editor itself once a second click
// can no longer come (F2 is ignored until then); F2 opens any other cell's.
inline void TypeInCell(ui::GridView* view, int row, const QString& caption, const QString& text) {
  ClickCell(TableOf(view), row, caption);
  ui::test::PressKey(Qt::Key_F2);
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = qobject_cast<QLineEdit*>(ui::test::Focused())) != nullptr; }))
      << caption.toStdString();
  editor->selectAll();
  ui::test::TypeText(editor, text);
  ui::test::PressKey(Qt::Key_Return);
}

}  // namespace duvka::exportorder::test
