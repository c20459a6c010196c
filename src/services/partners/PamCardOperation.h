#pragma once
// Load and unload of module WS_PamCard: its generated registrations plus the
// method information of `execute`, whose result element is "return" with
// "fields" items and whose elements are unqualified.

namespace duvka::services::WS_PamCard {

// Registers the port, its types and the operation once; a second call does nothing.
void Initialize();
void Finalize();

}  // namespace duvka::services::WS_PamCard
