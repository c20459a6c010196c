#pragma once
// Data-aware text controls: an edit, date and time edits with their masks, a
// numeric edit with decimals, a memo, a spin edit and a text that shows a
// field without editing it. Each takes only what its field can hold (see
// FieldInput.h). Each is named by the form (object name, or its
// name in a Designer form, where they are promoted widgets) and bound with
// Bind(dataSource, "FIELD").
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "platform/ui/dataaware/DataAware.h"

namespace duvka::ui {

class DBEdit : public DataControl<QLineEdit> {
 public:
  explicit DBEdit(QWidget* parent = nullptr, const QString& name = {});

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override { setReadOnly(readOnly); }
  // The typed text, empty when it holds nothing but the mask.
  QString TypedText() const;
};

// A date "dd/mm/yyyy"; an empty date is null.
class DBDateEdit : public DBEdit {
 public:
  explicit DBDateEdit(QWidget* parent = nullptr, const QString& name = {});

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
};

// A time "hh:nn"; the field keeps its date.
class DBTimeEdit : public DBEdit {
 public:
  explicit DBTimeEdit(QWidget* parent = nullptr, const QString& name = {});

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
};

// A number with a fixed count of decimals, grouped in thousands while it is
// not being edited.
class DBNumericEdit : public DBEdit {
 public:
  explicit DBNumericEdit(QWidget* parent = nullptr, const QString& name = {}, int decimals = 2);

  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;

 private:
  int decimals_;
};

class DBMemo : public DataControl<QPlainTextEdit> {
 public:
  explicit DBMemo(QWidget* parent = nullptr, const QString& name = {});

  // The most characters the user may type, a line break counting two; 0 for
  // as many as the field's column holds.
  int MaxLength = 0;

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override { setReadOnly(readOnly); }

 private:
  int Limit() const;

  bool showing_ = false;
};

// A whole number between the bounds, or empty (a null field).
class DBSpinEdit : public DataControl<QSpinBox> {
 public:
  explicit DBSpinEdit(QWidget* parent = nullptr, const QString& name = {});

  void SetRange(int minimum, int maximum);

 protected:
  QValidator::State validate(QString& input, int& position) const override;
  int valueFromText(const QString& text) const override;
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field& field) override;
  void ShowReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

// The field's display text, never edited (the suite's DBText).
class DBText : public DataControl<QLabel> {
 public:
  explicit DBText(QWidget* parent = nullptr, const QString& name = {});

 protected:
  void ShowField(const dataset::Field* field, bool focused) override;
  void WriteField(dataset::Field&) override {}
  void ShowReadOnly(bool) override {}
};

}  // namespace duvka::ui
