#pragma once
// The sentence a user reads when a save finds that another user changed or
// deleted the record since it was read (dataset::ERecordChanged): the same in
// every record form, grid and error dialog, in the active language; and the
// question leaving such a form asks.
#include <QString>

#include "platform/ui/application/Translator.h"

namespace duvka::forms {

inline const ui::TranslatedText kRegistroAlterado{
    "IDS_CHANGED",
    "Registro alterado por outro usuário. Nada foi gravado: feche e abra o registro para ver as alterações.",
    "Registro modificado por otro usuario. No se grabó nada: cierre y abra el registro para ver los cambios.",
    "The record was changed by another user. Nothing was saved: close and open the record to see the changes."};

// What leaving a record form asks once its save was refused so: nothing it
// holds can be saved any more, so Yes closes it without saving.
inline const ui::TranslatedText kDescartaRegistroAlterado{
    "IDS_CHANGED_DROP",
    "Nada foi gravado: o registro foi alterado por outro usuário. Fechar sem gravar o que foi digitado?",
    "No se grabó nada: el registro fue modificado por otro usuario. ¿Cerrar sin grabar lo digitado?",
    "Nothing was saved: the record was changed by another user. Close without saving what was typed?"};

// kRegistroAlterado in the language of the screens.
QString TextoRegistroAlterado();
// kDescartaRegistroAlterado in the language of the screens.
QString TextoDescartaRegistroAlterado();

}  // namespace duvka::forms
