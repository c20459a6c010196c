#pragma once
// The bank logos of the slip forms: plain artwork of our own (the bank's
// short name and code on a coloured plate), drawn when a form is built, and
// the images each section holds for them.
#include <QImage>
#include <span>
#include <string_view>

#include "bankslip/layouts/Boleto.h"

namespace duvka::bankslip {

struct Logotipo {
  const char* codigo;
  const char* nome;
  QRgb cor;
  // The image of each section; null where the section has none for the bank.
  const char* entrega;
  const char* recibo;
  const char* ficha;
  const char* compensacao;
};

// The logos a form of `modelo` holds.
std::span<const Logotipo> LogotiposDoModelo(ModeloBoleto modelo);

// The logo of `codigo` among `logotipos`; null when it has none.
const Logotipo* ProcurarLogotipo(std::span<const Logotipo> logotipos, std::string_view codigo);

// The artwork of a logo.
QImage ArteLogotipo(const Logotipo& logotipo);

}  // namespace duvka::bankslip
