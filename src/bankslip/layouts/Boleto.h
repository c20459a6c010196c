#pragma once
// The printable slip form: an A4 banded report with the delivery receipt
// (title band), the payer's receipt and the registration sheet (sub-details
// printed once) and the compensation slip (summary band). Its boxes are found
// by name; the fill routines write them.
#include <QString>

#include "platform/report/banded/BarCode.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Report.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::bankslip {

// The form's four designs: the main one and the three of their own.
enum class ModeloBoleto { Principal, Caixa104, Banestes021, SemRegistro };

class TBoleto {
 public:
  TBoleto() : TBoleto(ModeloBoleto::Principal) {}
  virtual ~TBoleto() = default;
  TBoleto(const TBoleto&) = delete;
  TBoleto& operator=(const TBoleto&) = delete;

  ModeloBoleto Modelo() const { return modelo_; }

  // The named parts; an ErroBoleto names a part the form does not have.
  report::banded::Label& Rotulo(const QString& nome) const { return Parte<report::banded::Label>(nome); }
  report::banded::Memo& Memo(const QString& nome) const { return Parte<report::banded::Memo>(nome); }
  report::banded::Image& Imagem(const QString& nome) const { return Parte<report::banded::Image>(nome); }
  report::banded::BarCode& Barras(const QString& nome) const { return Parte<report::banded::BarCode>(nome); }
  report::banded::Band& Secao(const QString& nome) const;
  bool Tem(const QString& nome) const { return Relatorio.Find(nome) != nullptr; }
  // Draws `parte` over, or under, everything else of its section.
  void TrazerParaFrente(const QString& nome);
  void EnviarParaTras(const QString& nome);

  report::banded::Document Preparar() { return Relatorio.Prepare(); }

  report::banded::Report Relatorio;

 protected:
  explicit TBoleto(ModeloBoleto modelo);

 private:
  template <class T>
  T& Parte(const QString& nome) const {
    if (T* parte = Relatorio.Find<T>(nome)) return *parte;
    FaltaParte(nome);
  }
  [[noreturn]] static void FaltaParte(const QString& nome);
  report::banded::Band& SecaoDe(const QString& nome) const;

  ModeloBoleto modelo_;
};

// Bank 104's slip.
class TBoleto104 : public TBoleto {
 public:
  TBoleto104() : TBoleto(ModeloBoleto::Caixa104) {}
};

// Bank 021's slip.
class TBoleto021 : public TBoleto {
 public:
  TBoleto021() : TBoleto(ModeloBoleto::Banestes021) {}
};

// The slip of a collection not registered with the bank (bank 399).
class TBoletoSemRegistro : public TBoleto {
 public:
  TBoletoSemRegistro() : TBoleto(ModeloBoleto::SemRegistro) {}
};

// The section names.
inline const QString kComprovanteEntrega = "QRBandComprovanteEntrega";
inline const QString kReciboPagador = "QRSubDetail1";
inline const QString kFichaRegistro = "QRFichaRegistro";
inline const QString kFichaCompensacao = "bandDetalhe";

}  // namespace duvka::bankslip
