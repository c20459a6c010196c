#pragma once
// The sentence a user reads when a save finds that another user changed or
// deleted the record since it was read (dataset::ERecordChanged): the same in
// every record form, grid and error dialog, in the active language.
#include <QString>

#include "platform/ui/application/Translator.h"

namespace duvka::forms {

inline const ui::TranslatedText kRegistroAlterado{
    "IDS_CHANGED",
    "Registro alterado por outro usuário. Nada foi gravado: feche e abra o registro para ver as alterações.",
    "Registro modificado por otro usuario. No se grabó nada: cierre y abra el registro para ver los cambios.",
    "The record was changed by another user. Nothing was saved: close and open the record to see the changes."};

// kRegistroAlterado in the language of the screens.
QString TextoRegistroAlterado();

}  // namespace duvka::forms
