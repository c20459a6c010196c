/*
 * Keeps the active language and calls the subscribed listeners, in order of their ids, each time a
 * language is set, even the same one again.
 */
#include "platform/ui/application/LanguageDispatcher.h"

#include <vector>

namespace duvka::ui {

LanguageDispatcher& LanguageDispatcher::Main() {
  static LanguageDispatcher dispatcher;
  return dispatcher;
}

void LanguageDispatcher::SetActiveLanguage(int number) {
  active_ = (number >= Portuguese && number <= English) ? static_cast<Language>(number) : Portuguese;
  // Called from a copy, so that a listener may subscribe or unsubscribe without upsetting the
  // loop.
  std::vector<Listener> listeners;
  for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  for (const auto& listener : listeners) listener(active_);
}

int LanguageDispatcher::Subscribe(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void LanguageDispatcher::Unsubscribe(int id) { listeners_.erase(id); }

}  // namespace duvka::ui
