#pragma once
// The workstation's clock. Tests and the demo put a clock of their own in its
// place; without one it reads the machine's local time.
#include <functional>

#include "platform/dataset/DateTime.h"

namespace duvka::dataset {

TDateTime Now();
TDateTime Date();
TDateTime Time();

// Replaces the workstation clock; an empty function gives the machine's clock back.
void SetWorkstationClock(std::function<TDateTime()> clock);

}  // namespace duvka::dataset
