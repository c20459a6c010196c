// Arbitrary bytes through the text helpers, the check digits and the bar-code
// object: no crash, and fitted texts always have the asked width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bankslip/CodigoBarras.h"
#include "bankslip/DigitosVerificadores.h"
#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/Utf8.h"
#include "platform/dataset/Errors.h"

using namespace duvka::bankslip;

namespace {

// Aborts so that the fuzzer records a broken rule as a crash, in builds without assertions too.
void Exigir(bool condicao) {
  if (!condicao) std::abort();
}

void Digitos(const std::string& texto) {
  try {
    // The first call that raises skips the rest, so the later functions run only on texts the
    // earlier ones accept.
    DigitoModulo10(texto);
    DigitoModulo11(texto, 9, true);
    DigitoModulo11Variante(texto, 7, false);
    DigitoModulo10Pesos(texto);
  } catch (const duvka::dataset::EConvertError&) {
  } catch (const ErroBoleto&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  // The first byte sets all options: the width from 0 to 63, the flag in bit 0x40 and the fill
  // character. 0x41 gives width 1, the flag set and fill 'A'.
  const int largura = dados[0] % 64;
  const std::string texto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);

  const std::string ajustado = AjustarTexto(texto, largura, dados[0] & 0x40, static_cast<char>(dados[0]));
  Exigir(ajustado.size() == static_cast<std::size_t>(largura));
  // Compares decoded forms, since invalid bytes need not come back unchanged from encoding.
  Exigir(DecodificarUtf8(CodificarUtf8(DecodificarUtf8(texto))) == DecodificarUtf8(texto));
  Aparar(texto);
  RemoverZerosEsquerda(texto);
  PrimeirosCaracteres(texto, static_cast<std::size_t>(largura));
  Digitos(texto);

  TbsCobCodBar codigo;
  codigo.Codigo = texto;
  // Stays outside the try because bad content must come back as an empty image, not as an
  // exception. The size rule below then holds as 0 = 0 x 0.
  const ImagemBarras imagem = codigo.Imagem();
  Exigir(imagem.Pixels.size() == static_cast<std::size_t>(imagem.Largura) * static_cast<std::size_t>(imagem.Altura));
  try {
    codigo.LinhaDigitavel();
  } catch (const duvka::dataset::EConvertError&) {
  }
  return 0;
}
