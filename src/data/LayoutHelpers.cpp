/*
 * Keeps the consignee and destination pair on the certificate form up to date and settles one flag
 * behind a latch held in the form; separately, flattens a text into one line.
 */
#include "data/LayoutHelpers.h"

#include "data/U_DUVKA.h"

namespace duvka::data {

void VerificaConsignatarioDestino(hostform::TF_CertificadoInspecao& Form) {
  if (U_DUVKA::ConfigSistema("calculo_faturamento") == Variant::Text("METODO_C")) {
    Form.ConsignatarioAnterior = Form.UltimoConsignatario;
    Form.DestinoAnterior = Form.UltimoDestino;
  }
  Form.ConsignatarioAtual = Form.QueryItens.FieldByName("CONSIGNATARIO").AsString();
  Form.DestinoAtual = Form.QueryItens.FieldByName("DESTINO").AsString();
  if (Form.ConsignatarioDestinoVerificado) return;
  // Both values must differ and the counter must have reached 2: a new consignee with an unchanged
  // destination gives false.
  Form.ConsignatarioDestinoDiversos = Form.ConsignatarioAnterior != Form.ConsignatarioAtual &&
                                      Form.DestinoAnterior != Form.DestinoAtual && Form.ContadorDiversos >= 2;
  Form.ConsignatarioDestinoVerificado = true;
}

std::string RemoveQuebrasLinha(const ui::Form*, const std::string& Texto) {
  // The cast keeps bytes above 127, such as those of accented letters, from comparing as negative
  // and being trimmed.
  const auto control = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = Texto.size();
  while (first < last && control(Texto[first])) ++first;
  while (last > first && control(Texto[last - 1])) --last;
  std::string text = Texto.substr(first, last - first);
  // Works byte for byte, so an inner CR LF pair becomes two blanks.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace duvka::data
