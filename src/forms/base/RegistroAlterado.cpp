/*
 * Chooses the sentence or question for a write refused because of another user's change, by the
 * type of the error or the kind of change, and words it in the language active at the call.
 */
#include "forms/base/RegistroAlterado.h"

#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::forms {

const ui::TranslatedText& FraseRegistroAlterado(const dataset::ERecordChanged& error) {
  return dynamic_cast<const dataset::ERecordDeleted*>(&error) ? kRegistroExcluido : kRegistroAlterado;
}

QString TextoRegistroAlterado(const ui::TranslatedText& frase) {
  return frase.In(ui::LanguageDispatcher::Main().ActiveLanguage());
}

const ui::TranslatedText& PerguntaRegistroAlterado(dataset::AnotherUsersChange change) {
  return change == dataset::AnotherUsersChange::Deleted ? kDescartaRegistroExcluido : kDescartaRegistroAlterado;
}

}  // namespace duvka::forms
