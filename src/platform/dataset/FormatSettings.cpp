/*
 * Keeps one settings object shared by all threads and lets a scope replace it and put it back, so
 * nested scopes must end in reverse order.
 */
#include "platform/dataset/FormatSettings.h"

#include <utility>

namespace duvka::dataset {

FormatSettings& CurrentFormatSettings() {
  static FormatSettings settings;
  return settings;
}

ScopedFormatSettings::ScopedFormatSettings(FormatSettings settings)
    : saved_(std::exchange(CurrentFormatSettings(), std::move(settings))) {}

ScopedFormatSettings::~ScopedFormatSettings() { CurrentFormatSettings() = std::move(saved_); }

}  // namespace duvka::dataset
