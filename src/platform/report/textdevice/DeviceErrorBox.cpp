#include "platform/report/textdevice/DeviceErrorBox.h"

#include <cstdio>

namespace duvka::report {

void ShowDeviceErrorBox(const std::string& mensagem) { std::fprintf(stderr, "%s\n", mensagem.c_str()); }

}  // namespace duvka::report
