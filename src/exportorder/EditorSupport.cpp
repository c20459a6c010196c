#include "exportorder/EditorSupport.h"

#include <QApplication>
#include <QTimer>

#include "data/U_DUVKA.h"

namespace duvka::exportorder {

bool Editing(const dataset::DataSet& table) {
  return table.State() == dataset::DataSetState::Edit || table.State() == dataset::DataSetState::Insert;
}

bool Vazio(const dataset::Field& field) { return field.IsNull() || field.AsString().empty(); }

void Reabre(dataset::Query& query, std::initializer_list<std::pair<const char*, dataset::Variant>> params) {
  query.Close();
  for (const auto& [name, value] : params) query.ParamByName(name).SetValue(value);
  query.Open();
}

dataset::Variant Parametro(dataset::DataSet& row, const char* column) {
  if (!row.Active() || row.IsEmpty()) return {};
  dataset::Field* field = row.FindField(column);
  return field ? field->Value() : dataset::Variant();
}

void FocaDepoisDaSaida(QWidget* control) {
  QTimer::singleShot(0, control, [control] {
    QTimer::singleShot(0, control, [control] { data::U_DUVKA::FocaControle(control); });
  });
}

void PintaFundo(QWidget* control, QPalette::ColorRole colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(colour));
  control->setPalette(palette);
}

void Trava(QWidget* control, bool locked, QPalette::ColorRole lockedColour) {
  ui::DataAware::Of(control)->SetReadOnly(locked);
  PintaFundo(control, locked ? lockedColour : QPalette::Base);
}

}  // namespace duvka::exportorder
