// Return files of any content through the readers of banks 341, 653 and 104:
// they either read or raise the subsystem's error, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bankslip/ArquivoTexto.h"
#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/banks/Bancos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace duvka::bankslip;
  RegistrarBancos();
  const LinhasTexto linhas = LinhasDeBytes(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  for (const char* nome : {"TbsBanco341", "TbsBanco653", "TbsBanco104"}) {
    const ClasseBanco& banco = *ProcurarClasseBanco(nome);
    TbsCobranca cobranca;
    try {
      banco.LerRetorno(banco, cobranca, linhas);
      cobranca.GerarRelatorio();
    } catch (const ErroBoleto&) {
    }
  }
  return 0;
}
