/*
 * Keeps one pending routine: a later one replaces it, and it is cleared before it runs.
 */
#include "platform/soap/RegistrationOnFirstUse.h"

#include <utility>

namespace duvka::soap {
namespace {

void (*pending)() = nullptr;

}  // namespace

void RegisterOnFirstUse(void (*registrations)()) { pending = registrations; }

void RunRegistrationsOnFirstUse() {
  if (auto registrations = std::exchange(pending, nullptr)) registrations();
}

}  // namespace duvka::soap
