#pragma once
// The sentence a user reads when a screen asked a dataset something its
// state does not allow (dataset::EDataSetState: a closed dataset read, a
// field written outside editing): nothing the user typed caused it, and the
// window is best closed and opened again. In the active language.
#include <QString>

#include "platform/ui/application/Translator.h"

namespace duvka::forms {

inline const ui::TranslatedText kOperacaoInterrompida{
    "IDS_STATE",
    "Esta operação não pôde ser concluída nesta janela. Feche a janela, abra-a de novo e repita a operação.",
    "Esta operación no pudo completarse en esta ventana. Cierre la ventana, ábrala de nuevo y repita la operación.",
    "This operation could not be completed in this window. Close the window, open it again and repeat the operation."};

// kOperacaoInterrompida in the language of the screens.
QString TextoOperacaoInterrompida();

}  // namespace duvka::forms
