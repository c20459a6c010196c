#include "forms/base/RegistroAlterado.h"

#include "platform/ui/LanguageDispatcher.h"

namespace duvka::forms {

QString TextoRegistroAlterado() { return kRegistroAlterado.In(ui::LanguageDispatcher::Main().ActiveLanguage()); }

}  // namespace duvka::forms
