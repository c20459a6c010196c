/*
 * Gives a form's controls their captions and hints in the active language. The constructor
 * subscribes Apply to the dispatcher for later changes and applies the language of the moment
 * itself; GetText asks the dispatcher for the language at each call. Keys with no matching control
 * are passed over, while an unknown text key raises.
 */
#include "platform/ui/application/Translator.h"

#include <QWidget>
#include <stdexcept>

#include "platform/ui/application/Caption.h"

namespace duvka::ui {

QString TranslatedText::In(Language language) const {
  const QString& cell = language == Spanish ? spanish : language == English ? english : portuguese;
  return cell.isEmpty() ? portuguese : cell;
}

Translator::Translator(QWidget* form, std::vector<TranslatedText> captions, std::vector<TranslatedText> texts,
                       std::vector<TranslatedText> hints, LanguageDispatcher& dispatcher)
    : form_(form),
      captions_(std::move(captions)),
      texts_(std::move(texts)),
      hints_(std::move(hints)),
      dispatcher_(dispatcher),
      subscription_(dispatcher.Subscribe([this](Language language) { Apply(language); })) {
  Apply(dispatcher_.ActiveLanguage());
}

// The listener holds this object's address, so it must not outlive it.
Translator::~Translator() { dispatcher_.Unsubscribe(subscription_); }

QString Translator::GetText(const QString& key) const {
  for (const auto& text : texts_)
    if (text.key == key) return text.In(dispatcher_.ActiveLanguage());
  throw std::out_of_range("no translated text named " + key.toStdString());
}

void Translator::Apply(Language language) {
  for (const auto& caption : captions_) {
    // findChild looks only below the form, so the form's own name is compared first.
    QObject* control = form_->objectName() == caption.key ? form_ : form_->findChild<QObject*>(caption.key);
    if (control) SetCaption(control, caption.In(language));
  }
  for (const auto& hint : hints_)
    if (auto* control = form_->findChild<QWidget*>(hint.key)) control->setToolTip(hint.In(language));
}

}  // namespace duvka::ui
