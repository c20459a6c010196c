/*
 * Lets the user pick a field's value from a list, a check box or radio buttons. A choice goes
 * through UserChose, which puts the dataset into edit and has WriteField store the value at once;
 * text typed into an editable combo box only marks the value as changed until UpdateRecord writes
 * it. In the other direction Refresh calls ShowField and ShowReadOnly. The lookup combo box also
 * reads its items from a second dataset and, while Unbound() holds, keeps the chosen key itself.
 */
#include "platform/ui/dataaware/DataChoices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/dataset/DataSet.h"
#include "platform/dataset/EventDispatch.h"
#include "platform/dataset/Field.h"

namespace duvka::ui {
namespace {

QString TextOf(const dataset::Field* field) {
  return field ? QString::fromStdString(field->AsString()) : QString();
}

}  // namespace

DBComboBox::DBComboBox(QWidget* parent, const QString& name, Style style) : DataControl<QComboBox>(parent) {
  setObjectName(name);
  setSizeAdjustPolicy(AdjustToContents);
  setEditable(style == DropDown);
  // activated and textEdited come from the user's own actions only, so showing a field does not
  // mark it as changed.
  connect(this, &QComboBox::activated, this, [this] { UserChose(); });
  if (lineEdit()) connect(lineEdit(), &QLineEdit::textEdited, this, [this] { UserChanged(); });
  // DataAware's constructor cannot do this: ShowField is still pure virtual there.
  Refresh();
}

void DBComboBox::SetItems(const QStringList& items) {
  const QSignalBlocker quiet(this);
  clear();
  addItems(items);
  Refresh();
}

void DBComboBox::ShowField(const dataset::Field* field, bool) {
  const QSignalBlocker quiet(this);
  const QString text = TextOf(field);
  // A value outside the list can be shown only as edit text; findText gives -1 for it, which
  // selects nothing.
  if (isEditable())
    setEditText(text);
  else
    setCurrentIndex(findText(text));
}

void DBComboBox::WriteField(dataset::Field& field) { field.SetAsString(currentText().toStdString()); }

void DBComboBox::ShowReadOnly(bool readOnly) {
  if (lineEdit()) lineEdit()->setReadOnly(readOnly);
  // A read-only editable box stays enabled with its text locked; one without an edit line is
  // disabled.
  setEnabled(!readOnly || isEditable());
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name) : DataControl<QComboBox>(parent) {
  setObjectName(name);
  setSizeAdjustPolicy(AdjustToContents);
  connect(this, &QComboBox::activated, this, [this] { Chosen(); });
  Refresh();
}

void DBLookupComboBox::Chosen() {
  if (Unbound()) {
    keyValue_ = currentIndex() < 0 ? QString() : currentData().toString();
    MoveListTo(keyValue_);
  } else {
    UserChose();
  }
  if (OnCloseUp) dataset::DispatchEvent(OnCloseUp);
}

QString DBLookupComboBox::KeyValue() const { return Unbound() ? keyValue_ : currentData().toString(); }

void DBLookupComboBox::MoveListTo(const QString& key) {
  dataset::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
  if (!list || !list->Active() || key.isEmpty()) return;
  const dataset::Field& keyField = list->FieldByName(keyField_.toStdString());
  // keyField gives the text of whichever record is current, so it is read again after each step. A
  // key that is not in the list leaves the dataset at its end.
  for (list->First(); !list->Eof() && QString::fromStdString(keyField.AsString()) != key;) list->Next();
}

// Changes only what is selected and, while Unbound() holds, the list's current record; no field is
// written. A key missing from the items selects nothing.
void DBLookupComboBox::SetKeyValue(const QString& key) {
  keyValue_ = key;
  {
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(key));
  }
  if (Unbound()) MoveListTo(key);
}

DBLookupComboBox::~DBLookupComboBox() {
  if (listSource_) listSource_->Detach(listLink_);
}

void DBLookupComboBox::SetList(DataSource* listSource, const QString& keyField, const QString& listField) {
  if (listSource_) listSource_->Detach(listLink_);
  listSource_ = listSource;
  keyField_ = keyField;
  listField_ = listField;
  listLink_ = listSource_->Attach(
      [this](dataset::DataEvent event) {
        if (event == dataset::DataEvent::DataSetChanged) FillList();
      },
      [this] {
        // Once this is null, neither the destructor nor SetList detaches from the source.
        listSource_ = nullptr;
        FillList();
      });
  FillList();
}

// The list is read from the list dataset, whose current record is kept. A
// record being edited or inserted there is left alone: moving through the
// list would end it; its post reads the list again.
void DBLookupComboBox::FillList() {
  // Moving through the list may report changes that come back here through the listener; the flag
  // ends such a nested call.
  if (filling_) return;
  if (const dataset::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
      list && (list->State() == dataset::DataSetState::Edit || list->State() == dataset::DataSetState::Insert))
    return;
  filling_ = true;
  {
    const QSignalBlocker quiet(this);
    clear();
    dataset::DataSet* list = listSource_ ? listSource_->DataSet() : nullptr;
    if (list && list->Active()) {
      const dataset::Bookmark kept = list->GetBookmark();
      const dataset::Field& key = list->FieldByName(keyField_.toStdString());
      const dataset::Field& shown = list->FieldByName(listField_.toStdString());
      list->DisableControls();
      for (list->First(); !list->Eof(); list->Next())
        addItem(QString::fromStdString(shown.DisplayText()), QString::fromStdString(key.AsString()));
      // After the loop the dataset stands at its end; it goes back only if the bookmark still
      // holds.
      if (list->BookmarkValid(kept)) list->GotoBookmark(kept);
      list->EnableControls();
    }
  }
  filling_ = false;
  // clear() dropped the selection; unless a user's change is pending, Refresh looks it up again by
  // key.
  Refresh();
}

void DBLookupComboBox::ShowField(const dataset::Field* field, bool) {
  const QSignalBlocker quiet(this);
  if (Unbound()) {
    setCurrentIndex(findData(keyValue_));
    return;
  }
  setCurrentIndex(field && !field->IsNull() ? findData(TextOf(field)) : -1);
}

void DBLookupComboBox::WriteField(dataset::Field& field) {
  if (currentIndex() < 0) return field.Clear();
  field.SetAsString(currentData().toString().toStdString());
}

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : DataControl<QCheckBox>(caption, parent) {
  setObjectName(name);
  connect(this, &QCheckBox::clicked, this, [this] { UserChose(); });
  Refresh();
}

void DBCheckBox::SetValues(const QString& checked, const QString& unchecked) {
  valueChecked_ = checked;
  valueUnchecked_ = unchecked;
  Refresh();
}

void DBCheckBox::ShowField(const dataset::Field* field, bool) {
  const QSignalBlocker quiet(this);
  const QString value = TextOf(field);
  bool checked = false;
  // With valueChecked_ "Y;1" the field values "y" and "1" both check the box; an empty value never
  // does.
  for (const QString& accepted : valueChecked_.split(';'))
    checked = checked || (!value.isEmpty() && value.compare(accepted, Qt::CaseInsensitive) == 0);
  setChecked(checked);
}

void DBCheckBox::WriteField(dataset::Field& field) {
  // Of several accepted values the first is written, "Y" for "Y;1"; valueUnchecked_ is stored
  // whole.
  field.SetAsString((isChecked() ? valueChecked_.section(';', 0, 0) : valueUnchecked_).toStdString());
}

DBRadioGroup::DBRadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
                           const QStringList& values)
    : DataControl<QGroupBox>(caption, parent), buttons_(new QButtonGroup(this)) {
  setObjectName(name);
  new QGridLayout(this);
  connect(buttons_, &QButtonGroup::idClicked, this, [this] {
    // OnClick runs afterwards whether or not the field took the value.
    UserChose();
    if (OnClick) dataset::DispatchEvent(OnClick);
  });
  SetItems(items, values);
}

void DBRadioGroup::SetItems(const QStringList& items, const QStringList& values, int columns) {
  for (QAbstractButton* button : buttons_->buttons()) delete button;
  values_ = values;
  auto* grid = static_cast<QGridLayout*>(layout());
  for (int index = 0; index < items.size(); ++index) {
    auto* button = new QRadioButton(items[index], this);
    // Filled row by row: with 2 columns, index 3 goes to row 1, column 1. `columns` must be at
    // least 1.
    grid->addWidget(button, index / columns, index % columns);
    buttons_->addButton(button, index);
    // An item without a value stands for itself: items A and B with the single value 1 give 1 and
    // B.
    if (values_.size() <= index) values_ << items[index];
  }
  Refresh();
}

int DBRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

QString DBRadioGroup::ValueOf(int index) const { return values_.value(index); }

void DBRadioGroup::ShowField(const dataset::Field* field, bool) {
  const int index = field && !field->IsNull() ? static_cast<int>(values_.indexOf(TextOf(field))) : -1;
  // No button is checked while the field holds none of the values.
  buttons_->setExclusive(false);
  // An exclusive group would not let its checked button be unchecked here, which is why the rule
  // is lifted around the loop.
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(buttons_->id(button) == index);
  buttons_->setExclusive(true);
}

void DBRadioGroup::WriteField(dataset::Field& field) {
  if (ItemIndex() < 0) return field.Clear();
  field.SetAsString(ValueOf(ItemIndex()).toStdString());
}

void DBRadioGroup::ShowReadOnly(bool readOnly) {
  for (QAbstractButton* button : buttons_->buttons()) button->setEnabled(!readOnly);
}

}  // namespace duvka::ui
