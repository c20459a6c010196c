#pragma once
// Where the text-mode device shows a failure when the host gave it no error
// handler.
#include <string>

namespace duvka::report {

void ShowDeviceErrorBox(const std::string& mensagem);

}  // namespace duvka::report
