#pragma once
// The sentences a user reads when a save or a delete finds that another user
// changed the record since it was read (dataset::ERecordChanged) or deleted
// it (dataset::ERecordDeleted): the same in every record form, grid and error
// dialog, in the active language; and the question leaving such a form asks.
#include <QString>

#include "platform/dataset/Errors.h"
#include "platform/dataset/FieldTypes.h"
#include "platform/ui/application/Translator.h"

namespace duvka::forms {

inline const ui::TranslatedText kRegistroAlterado{
    "IDS_CHANGED",
    "Registro alterado por outro usuário. Nada foi gravado: feche e abra o registro para ver as alterações.",
    "Registro modificado por otro usuario. No se grabó nada: cierre y abra el registro para ver los cambios.",
    "The record was changed by another user. Nothing was saved: close and open the record to see the changes."};

inline const ui::TranslatedText kRegistroExcluido{
    "IDS_DELETED",
    "Registro excluído por outro usuário. Nada foi gravado: feche a janela e atualize a lista.",
    "Registro eliminado por otro usuario. No se grabó nada: cierre la ventana y actualice la lista.",
    "The record was deleted by another user. Nothing was saved: close the window and refresh the list."};

// The sentence for `error`: kRegistroExcluido for a deleted record, else kRegistroAlterado.
const ui::TranslatedText& FraseRegistroAlterado(const dataset::ERecordChanged& error);

// `frase` in the language of the screens.
QString TextoRegistroAlterado(const ui::TranslatedText& frase);

// What leaving a record form asks once a save of what it shows was refused
// so: what was typed can no longer be saved, so the question is whether to
// keep it. Its answers mean what they mean in "Dados alterados. Deseja
// gravar o registro?": "Não" closes without saving, "Cancela" (and Esc)
// stays, and "Sim" loses nothing (there it saves, here it keeps the typing).
inline const ui::TranslatedText kDescartaRegistroAlterado{
    "IDS_CHANGED_DROP",
    "Nada foi gravado: o registro foi alterado por outro usuário e o que foi digitado não pode mais ser gravado. "
    "Manter o que foi digitado?",
    "No se grabó nada: el registro fue modificado por otro usuario y lo digitado ya no se puede grabar. "
    "¿Mantener lo digitado?",
    "Nothing was saved: the record was changed by another user and what was typed can no longer be saved. "
    "Keep what was typed?"};

inline const ui::TranslatedText kDescartaRegistroExcluido{
    "IDS_DELETED_DROP",
    "Nada foi gravado: o registro foi excluído por outro usuário e o que foi digitado não pode mais ser gravado. "
    "Manter o que foi digitado?",
    "No se grabó nada: el registro fue eliminado por otro usuario y lo digitado ya no se puede grabar. "
    "¿Mantener lo digitado?",
    "Nothing was saved: the record was deleted by another user and what was typed can no longer be saved. "
    "Keep what was typed?"};

// The question for `change`: kDescartaRegistroExcluido for a deleted record, else kDescartaRegistroAlterado.
const ui::TranslatedText& PerguntaRegistroAlterado(dataset::AnotherUsersChange change);

}  // namespace duvka::forms
