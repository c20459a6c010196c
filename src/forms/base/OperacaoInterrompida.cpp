/*
 * Looks the sentence up at each call, so it follows the language active then.
 */
#include "forms/base/OperacaoInterrompida.h"

#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::forms {

QString TextoOperacaoInterrompida() {
  return kOperacaoInterrompida.In(ui::LanguageDispatcher::Main().ActiveLanguage());
}

}  // namespace duvka::forms
