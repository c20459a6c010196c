#pragma once
// One column of a data grid: the field it shows and how.
#include <QString>

namespace duvka::ui {

enum class SortOrder { None, Ascending, Descending };
enum class FooterKind { None, Sum, Count };

struct GridColumn {
  QString FieldName;
  QString Title;  // empty: the field's display label
  int Width = 0;  // 0: as wide as the grid chooses
  bool Visible = true;
  bool ReadOnly = false;
  // A button cell: F3 on it runs the grid's OnButtonClick.
  bool HasButton = false;
  // A check-box cell: checked when the field holds ValueChecked.
  bool CheckBox = false;
  QString ValueChecked = "True";
  QString ValueUnchecked = "False";
  // The footer under the column: the sum of its values or the count of rows,
  // written with FooterFormat (a number format, literal text allowed).
  FooterKind Footer = FooterKind::None;
  QString FooterFormat;
};

}  // namespace duvka::ui
