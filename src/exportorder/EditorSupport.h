#pragma once
// Small steps the export order screens repeat: the state of a dataset, an
// empty field, reopening a query with its parameters, a value of a parameter
// row, and the look of a code edit that is locked.
#include <QPalette>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "platform/dataset/Query.h"
#include "platform/ui/DataAware.h"

namespace duvka::exportorder {

bool Editing(const dataset::DataSet& table);
// Null, or an empty text.
bool Vazio(const dataset::Field& field);
// Closes `query`, sets the parameters given by name and opens it again.
void Reabre(dataset::Query& query, std::initializer_list<std::pair<const char*, dataset::Variant>> params);
// Column `column` of the current row of `row`; Null when it is closed or empty.
dataset::Variant Parametro(dataset::DataSet& row, const char* column);
// Focuses `control` once the exit under way has ended and a refused exit has
// given the focus back: a field's check that sends the user to another field.
void FocaDepoisDaSaida(QWidget* control);
// The background of `control` in the application's colour `colour`.
void PintaFundo(QWidget* control, QPalette::ColorRole colour);
// A locked data control is read-only with `lockedColour`; an open one takes
// the window colour.
void Trava(QWidget* control, bool locked, QPalette::ColorRole lockedColour);

}  // namespace duvka::exportorder
