#pragma once
// The active user-interface language of the library. Every translation
// component of a form follows it: switching the language re-captions every
// form at once. Languages are numbered as the host passes them: 1 Portuguese,
// 2 Spanish, 3 English.
#include <functional>
#include <map>

namespace duvka::ui {

enum Language { Portuguese = 1, Spanish = 2, English = 3 };

class LanguageDispatcher {
 public:
  // The library's dispatcher, which the library data module exposes.
  static LanguageDispatcher& Main();

  Language ActiveLanguage() const { return active_; }
  // A number outside 1..3 selects Portuguese.
  void SetActiveLanguage(int number);

  using Listener = std::function<void(Language)>;
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  Language active_ = Portuguese;
  int nextId_ = 1;
  std::map<int, Listener> listeners_;
};

}  // namespace duvka::ui
