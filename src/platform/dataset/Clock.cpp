/*
 * Gives the current moment from an injected function when one is set, else from the machine's
 * local clock down to milliseconds; date and time are cut from that same reading.
 */
#include "platform/dataset/Clock.h"

#include <ctime>
#include <sys/time.h>

namespace duvka::dataset {

namespace {

// Built on first use, so it exists even for a caller running during static initialisation.
std::function<TDateTime()>& InjectedClock() {
  static std::function<TDateTime()> clock;
  return clock;
}

TDateTime MachineLocalTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 1000));
}

}  // namespace

TDateTime Now() { return InjectedClock() ? InjectedClock()() : MachineLocalTime(); }
TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

void SetWorkstationClock(std::function<TDateTime()> clock) { InjectedClock() = std::move(clock); }

}  // namespace duvka::dataset
