#pragma once
// A form's translation component: the captions and hints of its controls and
// its own texts in Portuguese, Spanish and English. It follows a language dispatcher;
// an empty cell shows the Portuguese text.
#include <QString>
#include <vector>

#include "platform/ui/application/LanguageDispatcher.h"

class QWidget;

namespace duvka::ui {

struct TranslatedText {
  QString key;  // a control's object name (the form's own for its caption) or a text's name
  QString portuguese;
  QString spanish;
  QString english;

  QString In(Language language) const;
};

class Translator {
 public:
  Translator(QWidget* form, std::vector<TranslatedText> captions, std::vector<TranslatedText> texts,
             std::vector<TranslatedText> hints = {}, LanguageDispatcher& dispatcher = LanguageDispatcher::Main());
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // The text named `key` in the active language; an unknown key is an error.
  QString GetText(const QString& key) const;
  // Captions the form's controls and gives them their hints in `language`.
  void Apply(Language language);

 private:
  QWidget* form_;
  std::vector<TranslatedText> captions_;
  std::vector<TranslatedText> texts_;
  std::vector<TranslatedText> hints_;
  LanguageDispatcher& dispatcher_;
  int subscription_;
};

}  // namespace duvka::ui
