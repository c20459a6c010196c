/*
 * Shows the refusal of a typed value in the active language and then aborts, so a caller never
 * continues past it with an unread value.
 */
#include "platform/ui/dataaware/TypingRefusal.h"

#include "platform/dataset/Errors.h"
#include "platform/ui/application/Dialogs.h"
#include "platform/ui/application/Translator.h"

namespace duvka::ui {
namespace {

// Indexed by the value of TypingRefusal, so the rows must keep the enum's order: Number, Date,
// Time.
const TranslatedText kRefusals[] = {
    {"Number", "Valor Inválido!\n\rInforme somente números.", "¡Valor Inválido!\n\rInforme solamente números.",
     "Invalid Value!\n\rType numbers only."},
    {"Date", "Data Inválida!\n\rFormato válido : DD/MM/AAAA", "¡Fecha Inválida!\n\rFormato válido : DD/MM/AAAA",
     "Invalid Date!\n\rValid format : DD/MM/YYYY"},
    {"Time", "Hora Inválida!\n\rFormato válido : HH:MM", "¡Hora Inválida!\n\rFormato válido : HH:MM",
     "Invalid Time!\n\rValid format : HH:MM"},
};

}  // namespace

void RefuseTyped(TypingRefusal refusal) {
  const TranslatedText& text = kRefusals[static_cast<int>(refusal)];
  // The message comes before the abort, which leaves the function and shows nothing itself.
  MessageDlg(text.In(LanguageDispatcher::Main().ActiveLanguage()), mtError, {mbOK});
  dataset::Abort();
}

}  // namespace duvka::ui
