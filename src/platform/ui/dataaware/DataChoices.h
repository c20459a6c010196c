#pragma once
// Data-aware choice controls: a combo box of texts, a lookup combo box whose
// list comes from another dataset, a check box and a radio group. A choice
// goes into the field as soon as the user makes it. A combo box is wide
// enough for its longest item, also when its list is filled after it shows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <functional>

#include "platform/ui/dataaware/DataAware.h"

class QButtonGroup;

namespace duvka::ui {

class DBComboBox : public DataControl<QComboBox> {
 public:
  enum Style { DropDown, DropDownList };
  explicit DBComboBox(QWidget* parent = nullptr, const QString& name = {}, Style style = DropDownList);

  void SetItems(const QStringList& items);
  // Follows the items (Qt keeps the one computed first).
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override;
};

// Shows ListField of the list dataset and writes its KeyField into the field.
// Without a field it keeps the chosen key itself (KeyValue), and a choice
// moves the list dataset to the chosen row.
class DBLookupComboBox : public DataControl<QComboBox> {
 public:
  explicit DBLookupComboBox(QWidget* parent = nullptr, const QString& name = {});
  ~DBLookupComboBox() override;

  void SetList(DataSource* listSource, const QString& keyField, const QString& listField);

  // The key of the shown item, as text; empty when none is shown. Without a
  // field, setting it also moves the list dataset to that key's row.
  QString KeyValue() const;
  void SetKeyValue(const QString& key);
  // Follows the list (Qt keeps the one computed first).
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The user chose an item (after the field or the list dataset took it).
  std::function<void()> OnCloseUp;

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override { setEnabled(!readOnly || Unbound()); }

 private:
  void FillList();
  void Chosen();
  void MoveListTo(const QString& key);
  bool Unbound() const { return Link().Source() == nullptr; }

  DataSource* listSource_ = nullptr;
  int listLink_ = 0;
  bool filling_ = false;
  QString keyField_;
  QString listField_;
  QString keyValue_;
};

// Checked when the field holds the checked value (any of its ';'-separated texts,
// letter case ignored).
class DBCheckBox : public DataControl<QCheckBox> {
 public:
  explicit DBCheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});

  void SetValues(const QString& checked, const QString& unchecked);

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override { setEnabled(!readOnly); }

 private:
  QString valueChecked_ = "True";
  QString valueUnchecked_ = "False";
};

// One button per item, laid out in `columns` columns; the field holds the
// chosen item's value (its caption when no values are given). OnClick runs
// after the user's choice has gone into the field.
class DBRadioGroup : public DataControl<QGroupBox> {
 public:
  explicit DBRadioGroup(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {},
                        const QStringList& items = {}, const QStringList& values = {});

  void SetItems(const QStringList& items, const QStringList& values = {}, int columns = 1);
  int ItemIndex() const;

  std::function<void()> OnClick;

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override;

 private:
  QString ValueOf(int index) const;

  QStringList values_;
  QButtonGroup* buttons_;
};

}  // namespace duvka::ui
