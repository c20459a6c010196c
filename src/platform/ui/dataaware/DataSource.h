#pragma once
// What connects data-aware controls to a dataset: the controls of a form (or
// of another form editing the same record) bind to a data source, which
// passes every change of its dataset on to them. A data source must not
// outlive its dataset; controls may outlive the data source.
#include <QString>
#include <functional>
#include <map>

#include "platform/dataset/DataSet.h"

namespace duvka::ui {

class DataSource {
 public:
  explicit DataSource(dataset::DataSet* dataSet = nullptr);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  dataset::DataSet* DataSet() const { return dataSet_; }
  void SetDataSet(dataset::DataSet* dataSet);

  // A client hears every event of the dataset (and DataSetChanged when the
  // dataset is replaced), and `gone` when this data source goes away.
  int Attach(std::function<void(dataset::DataEvent)> heard, std::function<void()> gone);
  void Detach(int id);

 private:
  struct Client {
    std::function<void(dataset::DataEvent)> heard;
    std::function<void()> gone;
  };
  void Notify(dataset::DataEvent event);

  dataset::DataSet* dataSet_ = nullptr;
  int link_ = 0;
  int nextId_ = 1;
  std::map<int, Client> clients_;
};

// One control's binding to one field of a data source.
class FieldLink {
 public:
  FieldLink() = default;
  ~FieldLink();
  FieldLink(const FieldLink&) = delete;
  FieldLink& operator=(const FieldLink&) = delete;

  void Bind(DataSource* source, const QString& fieldName);
  DataSource* Source() const { return source_; }
  const QString& FieldName() const { return fieldName_; }
  // The field, while the dataset is open and has it.
  dataset::Field* GetField() const;
  dataset::DataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
  bool Editing() const;
  // Whether the user may change the field: the dataset is open and the field
  // is not read-only.
  bool CanModify() const;
  // Puts the dataset into edit for the user's change; false when it cannot
  // (it was refused, or the field is read-only).
  bool Edit();

  // Runs when the record or the dataset changed (and when it is bound).
  std::function<void()> OnDataChange;

 private:
  DataSource* source_ = nullptr;
  QString fieldName_;
  int id_ = 0;
};

}  // namespace duvka::ui
