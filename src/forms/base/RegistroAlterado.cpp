#include "forms/base/RegistroAlterado.h"

#include "platform/ui/application/LanguageDispatcher.h"

namespace duvka::forms {

QString TextoRegistroAlterado() { return kRegistroAlterado.In(ui::LanguageDispatcher::Main().ActiveLanguage()); }

QString TextoDescartaRegistroAlterado() {
  return kDescartaRegistroAlterado.In(ui::LanguageDispatcher::Main().ActiveLanguage());
}

}  // namespace duvka::forms
