#pragma once
// One column of a grid view (`DTVContainerNUMERO_CONTAINER`): the field it
// shows, its caption, width and visibility, whether it may be edited, its
// in-place editor (Properties) and the events of that editor. A column is a
// child object of its view, named as the form names it, so tests and
// translations find it. Settings changed at run time show at once.
#include <QObject>
#include <QStringList>
#include <functional>

#include "platform/dataset/FieldTypes.h"
#include "platform/ui/application/Caption.h"

namespace duvka::dataset {
class DataSet;
}

namespace duvka::ui {

class DataSource;
class GridStyle;

// The in-place editor of a column.
enum class EditorKind {
  Text,       // a text edit (the field's edit mask applies)
  Button,     // a text edit with a search button; F3 clicks it
  CheckBox,   // ticked when the field holds ValueChecked
  PickList,   // a drop-down of texts (Items, or ListField of ListSource)
  Lookup,     // a drop-down of ListField of ListSource, writing its KeyField
  Date,       // "dd/mm/yyyy"
  Memo,       // several lines, shown in a taller editor
  Spin,       // a whole number between MinValue and MaxValue
  HyperLink,  // a link: a click runs OnStartClick; never edited
};

struct ColumnProperties {
  EditorKind Kind = EditorKind::Text;
  // Display format of numbers (",0.000;(,0.000)"); empty: the field's own.
  QString DisplayFormat;
  // A choice (check box, pick-list, lookup) is posted at once.
  bool ImmediatePost = false;
  // Check box values.
  QString ValueChecked = "1";
  QString ValueUnchecked = "0";
  // Pick-list items; with ListSource they come from ListField of its dataset.
  QStringList Items;
  // A pick-list whose text may also be typed.
  bool AllowTyping = false;
  DataSource* ListSource = nullptr;
  QString KeyField;
  QString ListField;
  // Spin edit bounds.
  int MinValue = 0;
  int MaxValue = 0;
  // Text typed in upper case.
  bool UpperCase = false;
  // Whether the search button may be clicked.
  bool ButtonEnabled = true;
};

class ViewColumn : public QObject, public Captioned {
  Q_OBJECT

 public:
  // The view a column belongs to, as the column sees it; the view implements it.
  class Host {
   public:
    virtual dataset::DataSet* DataSet() const = 0;
    // The texts the column shows in the view's first rows (those a window
    // shows when it opens), one a record.
    virtual QStringList ShownTexts(const ViewColumn* column) const = 0;
    // Something the view shows changed.
    virtual void Changed() = 0;

   protected:
    ~Host() = default;
  };

  // `view` owns the column; `host` is the same view.
  ViewColumn(QObject* view, Host* host, const QString& name, const QString& fieldName, const QString& caption);

  const QString& FieldName() const { return fieldName_; }
  dataset::DataSet* DataSet() const { return host_->DataSet(); }
  // The caption shown: the column's, or the field's display label.
  QString Caption() const override;
  void SetCaption(const QString& caption) override;
  // Tells the view's dataset the column's own caption for its field.
  void TellCaption() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int Width() const { return width_; }
  void SetWidth(int width);
  // Fits the width to the longest text of the column in the view's first
  // rows (caption included), however many records follow.
  void ApplyBestFit();
  // Options.Editing: whether the user may change the column's cells.
  bool Editing() const { return editing_; }
  void SetEditing(bool editing);
  const GridStyle* ContentStyle() const { return contentStyle_; }
  void SetContentStyle(const GridStyle* style);
  // Grouping: 0 for the first grouping column, 1 for the second; -1 none.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  // The band it stands under (banded views); -1 none.
  int Band = -1;

  ColumnProperties Properties;
  // Runs Properties changed at run time (button enabled, items, format).
  void PropertiesChanged();

  // Before a value the user typed or chose is written: may change the value;
  // raise to refuse it (the cell keeps editing).
  std::function<void(ViewColumn& column, QString& value)> OnValidate;
  // After the user's value went into the field (before an immediate post).
  std::function<void(ViewColumn& column)> OnChange;
  std::function<void(ViewColumn& column)> OnEditValueChanged;
  // The search button (or F3 on the cell).
  std::function<void(ViewColumn& column)> OnButtonClick;
  // Before a pick-list drops down.
  std::function<void(ViewColumn& column)> OnInitPopup;
  // A click on a link cell.
  std::function<void(ViewColumn& column)> OnStartClick;

 private:
  Host* host_;
  QString fieldName_;
  QString caption_;
  bool visible_ = true;
  int width_ = 0;
  bool editing_ = true;
  const GridStyle* contentStyle_ = nullptr;
  int groupIndex_ = -1;
};

}  // namespace duvka::ui
