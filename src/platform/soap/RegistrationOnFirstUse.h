#pragma once
// The registrations a library's load leaves to the registries' first use, so
// that a host that never reaches a message type pays nothing for them: the
// routine given runs once, the first time InvRegistry() or
// RemClassRegistry() is called after it was given (a registration it makes
// itself finds nothing more to run). Giving null drops one not yet run.
namespace duvka::soap {

void RegisterOnFirstUse(void (*registrations)());
void RunRegistrationsOnFirstUse();

}  // namespace duvka::soap
