/*
 * Runs both writes through SaveWith and turns a concurrent change into the form's own refusal;
 * other errors pass through.
 */
#include "forms/base/GravaJunto.h"

#include "platform/dataset/SaveWith.h"

namespace duvka::forms {

void GravaJunto(RecordProtocol& form, dataset::Query& record, const std::function<void()>& save,
                const std::function<void()>& besides) {
  try {
    dataset::SaveWith(record, save, besides);
  } catch (const dataset::ERecordChanged& error) {
    form.RecusaAlteradoPorOutro(error);
  }
}

}  // namespace duvka::forms
