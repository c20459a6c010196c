#pragma once
// How the user hears of a value stored past the server that its field cannot
// read (a text in a number or date column): one warning for each dataset,
// field and value, shown once the event under way has ended (the value is met
// while a grid paints or a record is read, where no message may open), naming
// the field by the caption the user sees it under.
namespace duvka::ui {

// Installs the notice for the process (idempotent).
void TellUnreadableValues();

}  // namespace duvka::ui
