/*
 * Relays a dataset's events to the controls bound to it, and gives each control access to its
 * field through that relay. The dataset's event reaches Notify, which calls the attached clients;
 * a FieldLink answers by running OnDataChange, whichever event it was. The link looks its field up
 * by name at each request, so it holds no field pointer that could outlast a reopened dataset.
 */
#include "platform/ui/dataaware/DataSource.h"

#include <vector>

#include "platform/dataset/EventDispatch.h"

namespace duvka::ui {

using dataset::DataEvent;
using dataset::DataSetState;

DataSource::DataSource(dataset::DataSet* dataSet) { SetDataSet(dataSet); }

DataSource::~DataSource() {
  if (dataSet_) dataSet_->RemoveDataLink(link_);
  // The callbacks are copied out and the map emptied before any of them runs, so one that calls
  // Detach does not disturb the loop.
  std::vector<std::function<void()>> gone;
  for (const auto& [id, client] : clients_) gone.push_back(client.gone);
  clients_.clear();
  for (const auto& notify : gone) notify();
}

void DataSource::SetDataSet(dataset::DataSet* dataSet) {
  if (dataSet_) dataSet_->RemoveDataLink(link_);
  dataSet_ = dataSet;
  if (dataSet_) link_ = dataSet_->AddDataLink([this](DataEvent event) { Notify(event); });
  Notify(DataEvent::DataSetChanged);
}

int DataSource::Attach(std::function<void(DataEvent)> heard, std::function<void()> gone) {
  const int id = nextId_++;
  clients_.emplace(id, Client{std::move(heard), std::move(gone)});
  return id;
}

void DataSource::Detach(int id) { clients_.erase(id); }

void DataSource::Notify(DataEvent event) {
  // Iterates over a copy because a callback may attach or detach clients. One attached meanwhile
  // first hears the next event.
  std::vector<std::function<void(DataEvent)>> heard;
  for (const auto& [id, client] : clients_) heard.push_back(client.heard);
  for (const auto& notify : heard) notify(event);
}

FieldLink::~FieldLink() {
  if (source_) source_->Detach(id_);
}

void FieldLink::Bind(DataSource* source, const QString& fieldName) {
  if (source_) source_->Detach(id_);
  source_ = source;
  fieldName_ = fieldName;
  if (source_)
    id_ = source_->Attach(
        [this](DataEvent) {
          if (OnDataChange) OnDataChange();
        },
        [this] {
          source_ = nullptr;
          if (OnDataChange) OnDataChange();
        });
  if (OnDataChange) OnDataChange();
}

dataset::Field* FieldLink::GetField() const {
  dataset::DataSet* dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || fieldName_.isEmpty()) return nullptr;
  return dataSet->FindField(fieldName_.toStdString());
}

bool FieldLink::Editing() const {
  const dataset::DataSet* dataSet = DataSet();
  return dataSet && (dataSet->State() == DataSetState::Edit || dataSet->State() == DataSetState::Insert);
}

bool FieldLink::CanModify() const {
  const dataset::Field* field = GetField();
  return field && !field->ReadOnly && field->Kind() == dataset::FieldKind::Data;
}

bool FieldLink::Edit() {
  if (!CanModify()) return false;
  // A refused Edit leaves the dataset's state as it was, so the result comes from the state read
  // afterwards.
  if (!Editing()) dataset::DispatchEvent([this] { DataSet()->Edit(); });
  return Editing();
}

}  // namespace duvka::ui
