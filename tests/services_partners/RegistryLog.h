#pragma once
// The registries' call logs in short, one line a call, for comparing what a
// module registered, and in which order, with what it should.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/soap/RegistryCall.h"

namespace duvka::services::partners::test {

// Calls first to end - 1 of `log`, each as "operation subject argument|argument|...".
inline std::vector<std::string> Described(const std::vector<soap::RegistryCall>& log, std::size_t first,
                                          std::size_t end) {
  std::vector<std::string> calls;
  for (std::size_t index = first; index < end && index < log.size(); ++index) {
    std::string text = log[index].operation + " " + log[index].subject;
    for (std::size_t argument = 0; argument < log[index].arguments.size(); ++argument)
      text += (argument ? "|" : " ") + log[index].arguments[argument];
    calls.push_back(text);
  }
  return calls;
}

}  // namespace duvka::services::partners::test
