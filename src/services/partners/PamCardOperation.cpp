/*
 * Completes the PamCard port: after the module's own registrations it adds how `execute` names its
 * result and qualifies its elements.
 */
#include "services/partners/PamCardOperation.h"

#include "services/partners/WS_PamCard.h"

namespace duvka::services::WS_PamCard {
namespace {

constexpr const char* kOperation = "execute";
constexpr const char* kResult = "return";

bool ExecuteRegistered(const soap::TInvokableClassRegistry& registry) {
  // Looks for the method and not just the port, since a registered port may still lack `execute`;
  // an absent port gives false.
  const soap::InterfaceEntry* port = registry.Interface(WSTransacional::StaticInterfaceInfo());
  return port && port->Method(kOperation);
}

}  // namespace

void Initialize() {
  InitializeModule();
  soap::TInvokableClassRegistry& registry = soap::InvRegistry();
  if (ExecuteRegistered(registry)) return;
  const soap::InterfaceInfo& port = WSTransacional::StaticInterfaceInfo();
  registry.RegisterMethodInfo(port, kOperation, "", {"", "", kResult}, soap::kOptional | soap::kUnqualified);
  registry.RegisterParamInfo(port, kOperation, "arg0", "", {}, soap::kUnqualified);
  registry.RegisterParamInfo(port, kOperation, kResult, "", {"", "fields", ""}, soap::kUnqualified);
}

void Finalize() { FinalizeModule(); }

}  // namespace duvka::services::WS_PamCard
