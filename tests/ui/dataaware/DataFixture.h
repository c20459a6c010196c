#pragma once
// Small in-memory datasets for the data-aware control and grid tests, and
// the controls bound to them.
#include <QBoxLayout>

#include "platform/dataset/MemDataSet.h"
#include "platform/ui/dataaware/DataSource.h"

namespace duvka::ui::test {

using dataset::FieldType;
using dataset::Variant;

// Export orders: NUMERO, CLIENTE, PESO, EMBARQUE (date), OBS (memo), ATIVO
// ('S'/'N'), TIPO ('M' sea, 'A' air), PORTO (a port's code); three records.
struct Orders {
  Orders() {
    table.FieldDefs = {{"NUMERO", FieldType::Integer},   {"CLIENTE", FieldType::String, 30},
                       {"PESO", FieldType::Float},       {"EMBARQUE", FieldType::DateTime},
                       {"OBS", FieldType::Memo},         {"ATIVO", FieldType::String, 1},
                       {"TIPO", FieldType::String, 1},   {"PORTO", FieldType::Integer}};
    table.CreateDataSet();
    table.AppendRecord({Variant::Integer(3), Variant::Text("Quennor"), Variant::Float(1500.5),
                        Variant::Date(45292.5), Variant::Text("linha 1\r\nlinha 2"), Variant::Text("S"),
                        Variant::Text("M"), Variant::Integer(10)});
    table.AppendRecord({Variant::Integer(1), Variant::Text("Zelbrun"), Variant::Float(250), Variant(),
                        Variant(), Variant::Text("N"), Variant::Text("A"), Variant::Integer(20)});
    table.AppendRecord({Variant::Integer(2), Variant::Text("Açores Ltda"), Variant::Float(100), Variant(),
                        Variant(), Variant::Text("S"), Variant::Text("M"), Variant()});
    table.First();

    ports.FieldDefs = {{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 20}};
    ports.CreateDataSet();
    ports.AppendRecord({Variant::Integer(10), Variant::Text("Santos")});
    ports.AppendRecord({Variant::Integer(20), Variant::Text("Paranaguá")});
    ports.First();
  }
  dataset::MemDataSet table{"Q_Ordem"};
  dataset::MemDataSet ports{"Q_Porto"};
};

// Binds `control` to `field` of `source` and lays it out next in `layout`.
template <typename Control>
Control* Laid(Control* control, DataSource& source, const char* field, QBoxLayout& layout) {
  control->Bind(&source, field);
  layout.addWidget(control);
  return control;
}

}  // namespace duvka::ui::test
