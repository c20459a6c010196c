/*
 * Holds the logo tables of the slip forms and the code that searches and draws them. A caller
 * takes the table for its form model, looks up the bank code in it, and reads an image name
 * through the field of the section being filled. The tables are compile-time constants, so the
 * spans and pointers handed out stay valid for the whole run. The artwork is painted from the
 * table entry alone, with no picture file read.
 */
#include "bankslip/layouts/Logotipos.h"

#include <QPainter>
#include <array>

#include "platform/report/banded/FontSpec.h"

namespace duvka::bankslip {
namespace {

// The main form's logos; the unregistered slip's form holds the first two (HSBC and Real).
constexpr std::array kPrincipal{
    Logotipo{"399", "HSBC", 0xffb0001e, "imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2",
             "imgNomeBanco03"},
    Logotipo{"356", "Real", 0xff1f5f3a, "imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2",
             "imgNomeBancoReal3"},
    Logotipo{"748", "Sicredi", 0xff3c8d2f, "imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi",
             "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"},
    Logotipo{"341", "Itaú", 0xffe06c00, "imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2",
             "imgNomeBancoItau3"},
    Logotipo{"653", "Voiter", 0xff2b2b6b, "imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter",
             "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"},
    Logotipo{"033", "Santander", 0xffc81414, nullptr, "imgNomeBancoSantander", "imgNomeBancoSantander2",
             "imgNomeBancoSantander3"},
    Logotipo{"246", "ABC", 0xff14408c, "imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2",
             "imgNomeBancoABC3"},
    Logotipo{"756", "Sicoob", 0xff00665c, "imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob",
             "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"},
    Logotipo{"707", "Daycoval", 0xff0b3d6e, "imgNomeBancoEntregaDaycoval", "imgNomeBancoDaycoval1",
             "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"},
    Logotipo{"224", "Fibra", 0xff5a2d82, "imgNomeBancoEntregaFibra", "imgNomeBancoFibra1",
             "imgNomebancoFibra2", "imgNomeBancoFibra3"},
    Logotipo{"212", "Original", 0xff1e7a46, "imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal",
             "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"},
    Logotipo{"643", "Pine", 0xff2e5d34, "imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2",
             "imgNomeBancoPine3"},
    Logotipo{"329", "QI", 0xff3a3a3a, "imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2",
             "imgNomeBancoQI3"},
    Logotipo{"604", "Industrial", 0xff6b4a1e, "imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial",
             "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"},
    Logotipo{"457", "UY3", 0xff225577, "imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32",
             "imgNomeBancoUY33"},
    Logotipo{"094", "Finaxis", 0xff444f8c, "imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis",
             "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"},
};

// These are the names HSBC has in the main table, except the last: imgNomeBanco3 here,
// imgNomeBanco03 there.
constexpr std::array kCaixa{
    Logotipo{"104", "Caixa", 0xff1b4f9c, "imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2",
             "imgNomeBanco3"},
};

constexpr std::array kBanestes{
    Logotipo{"021", "Banestes", 0xff1d5fa8, "imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1",
             "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"},
};

}  // namespace

// The Caixa and Banestes tables hold one bank, so a lookup of another code in them finds nothing.
std::span<const Logotipo> LogotiposDoModelo(ModeloBoleto modelo) {
  switch (modelo) {
    case ModeloBoleto::Caixa104:
      return kCaixa;
    case ModeloBoleto::Banestes021:
      return kBanestes;
    case ModeloBoleto::SemRegistro:
      // The cut goes by position, so a new bank must be added after HSBC and Real, not before
      // them.
      return std::span(kPrincipal).first(2);
    case ModeloBoleto::Principal:
      break;
  }
  // Reached by Principal through its break; standing outside the switch, it gives the function a
  // result on every path.
  return kPrincipal;
}

// Codes are compared as text, so "033" matches only with its leading zero. The result points into
// the table itself and must not be freed.
const Logotipo* ProcurarLogotipo(std::span<const Logotipo> logotipos, std::string_view codigo) {
  for (const Logotipo& logotipo : logotipos)
    if (codigo == logotipo.codigo) return &logotipo;
  return nullptr;
}

QImage ArteLogotipo(const Logotipo& logotipo) {
  // A new QImage has undefined pixels, so the white fill must come before the drawing; it also
  // shows in the 4-pixel margin around the plate.
  QImage arte(400, 96, QImage::Format_RGB32);
  arte.fill(Qt::white);
  QPainter pintor(&arte);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  // This overload ignores the alpha byte of the colour, so the plate is opaque.
  pintor.setBrush(QColor::fromRgb(logotipo.cor));
  pintor.drawRoundedRect(QRectF(4, 4, 392, 88), 18, 18);
  pintor.setPen(Qt::white);
  report::banded::FontSpec letra;
  letra.bold = true;
  letra.pointSize = 30;
  pintor.setFont(letra.ToQFont());
  // The name has x 20 to 290 and the code 290 to 382, so the two boxes meet without overlapping.
  pintor.drawText(QRectF(20, 4, 270, 88), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(logotipo.nome));
  letra.pointSize = 18;
  // The painter keeps its own copy of the font, so the new size takes effect only once it is set
  // again.
  pintor.setFont(letra.ToQFont());
  pintor.drawText(QRectF(290, 4, 92, 88), Qt::AlignRight | Qt::AlignVCenter,
                  QString::fromUtf8(logotipo.codigo));
  return arte;
}

}  // namespace duvka::bankslip
