#pragma once
// A record form's action that writes beside its record's save (a file's
// bytes, a child row, a side table): one transaction, the record compared
// with what is stored before those writes (dataset::SaveWith), and another
// user's change refused as "Grava" refuses it, leaving the form in the same
// state (RecordProtocol::RecusaAlteradoPorOutro).
#include <functional>

#include "forms/base/RecordProtocol.h"
#include "platform/dataset/Query.h"

namespace duvka::forms {

void GravaJunto(RecordProtocol& form, dataset::Query& record, const std::function<void()>& save,
                const std::function<void()>& besides);

}  // namespace duvka::forms
