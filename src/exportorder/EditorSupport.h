#pragma once
// Small steps the export order screens repeat: the state of a dataset, an
// empty field, reopening a query with its parameters, a one-row lookup, a value of a parameter
// row, the look of a code edit that is locked, and grid columns fitted to their texts.
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/dataset/Query.h"
#include "platform/ui/dataaware/DataAware.h"
#include "platform/ui/dataaware/RefusalFocus.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/windows/Menus.h"
#include "platform/ui/windows/PageControl.h"
#include "platform/ui/windows/SpeedButton.h"

namespace duvka::exportorder {

bool Editing(const dataset::DataSet& table);
// Null, or an empty text.
bool Vazio(const dataset::Field& field);
bool Vazio(const dataset::Variant& value);
// The field's number; null or an empty text count as 0.
double ValorOuZero(const dataset::Field& field);
// Closes `query`, sets the parameters given by name and opens it again.
void Reabre(dataset::Query& query, std::initializer_list<std::pair<const char*, dataset::Variant>> params);
// Deletes the current row of `table`, when it has one, once the rights of
// `editor` allow it and the user answers Yes to "Deseja excluir registro?".
void ExcluiComPergunta(QWidget& editor, dataset::DataSet& table);
// Writes the cached changes of `query` at once, every row or none (inside the
// caller's transaction when one is open), and confirms them.
void GravaJa(dataset::Query& query);
// The same with `aoLado`, writes of their own that go with the record's
// save, in its transaction: the current record is compared with what is
// stored before anything is written (dataset::SaveWith).
void GravaJa(dataset::Query& query, const std::function<void()>& aoLado);
// Runs `sql` with its parameters and gives the first row's columns, or nothing.
std::unique_ptr<dataset::Query> Consulta(const char* sql,
                                         std::initializer_list<std::pair<const char*, dataset::Variant>> params);
// Column `column` of the current row of `row`; Null when it is closed or empty.
dataset::Variant Parametro(dataset::DataSet& row, const char* column);
// The trimmed mask in column `column` of the parameter row `row`.
std::string Mascara(dataset::DataSet& row, const char* column);
// The party (id_entidade) of the row of `tabela` whose `chave` is `codigo` is
// active; a row without party is as unusable as an inactive one.
bool ParteAtiva(const char* tabela, const char* chave, const dataset::Variant& codigo);
// Items of `menu` that click their button while it is enabled.
struct ItemBotao {
  const char* nome;
  const char* titulo;
  QKeySequence atalho;
  ui::SpeedButton* botao;
};
void MenuDosBotoes(ui::PopupMenu* menu, std::initializer_list<ItemBotao> itens);
// Every column of `view` as wide as its caption and its longest text.
void AjustaColunas(ui::GridView* view);
// The sum of `field` in `format` under each group of `view` and in its footer.
void SomaNoGrupoENoRodape(ui::GridView* view, const char* field, const char* format);
// The background of `control` in the application's colour `colour`.
void PintaFundo(QWidget* control, QPalette::ColorRole colour);
// An enabled control on the base colour, a disabled one on the button colour.
void Colore(QWidget* control, bool habilita);
// A locked data control is read-only with `lockedColour`; an open one takes
// the window colour.
void Trava(QWidget* control, bool locked, QPalette::ColorRole lockedColour);

// Brings `page` forward without running the change handler of `pages`.
void MostraAba(ui::PageControl* pages, ui::TabSheet* page);

// What the user types into `edit` goes in upper case.
void Maiusculas(QLineEdit* edit);

// Runs `exit` (through the application's error handling) each time the
// focus leaves `control`, which is not data-aware; a refusal moves the focus
// by the rule of the data-aware controls (RefusalFocus).
void AoSair(QWidget* control, std::function<void()> exit);
// Runs `enter` in the same way each time `control` takes the focus.
void AoEntrar(QWidget* control, std::function<void()> enter);
// Runs `refusal` (a message) each time the focus enters `area` from outside
// while `refused` holds, once the focus has left `area` again: forward past it when the user
// tabbed in, back before it on a back-tab, else to the control it came from.
// Closing the message never brings the user back into `area`.
void RecusaEntrada(QWidget* area, std::function<bool()> refused, std::function<void()> refusal);

}  // namespace duvka::exportorder
