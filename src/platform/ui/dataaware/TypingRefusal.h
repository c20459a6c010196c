#pragma once
// What a field's editor shows when what the user typed cannot be read (a
// lone "-", a date that does not exist): a sentence in the user's language
// naming what the field takes, then the silent abort; never the
// conversion's own text.
namespace duvka::ui {

enum class TypingRefusal { Number, Date, Time };
// Shows the sentence for what could not be read, then the silent abort.
[[noreturn]] void RefuseTyped(TypingRefusal refusal);

}  // namespace duvka::ui
