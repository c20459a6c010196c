#pragma once
// The block of fixed fields that closes every page of a long-template
// document, ended by the place and date. Which value each field takes is the
// same for every layout (with the layout's few options); where it goes is the
// loop's ClosingPositions, with the overrides for the occasion.
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/long/LongLayout.h"
#include "platform/dataset/DateTime.h"

namespace duvka::layouts {

// Taken once from the first item row and the form's edits.
struct HeaderValues {
  std::string consignatario;
  std::string embarcador;
  std::string remetente;
  dataset::TDateTime emissao = 0;
};

struct PageTotals {
  double peso = 0;
  double quantidade = 0;
};

class ClosingBlock {
 public:
  ClosingBlock(hostform::TF_CertificadoInspecao& form, const LongLayout& layout, const LoopGeometry& loop,
               const HeaderValues& header)
      : form_(form), layout_(layout), loop_(loop), header_(header) {}

  // Prints the block from the current row of QueryItens.
  void Print(Occasion occasion, const PageTotals& totals) const;

 private:
  std::string Consignee() const;
  std::string Origin() const;
  std::string Column(const char* name) const;
  std::string WhenSplit(const hostform::TEdit& split, const std::string& otherwise) const;

  hostform::TF_CertificadoInspecao& form_;
  const LongLayout& layout_;
  const LoopGeometry& loop_;
  const HeaderValues& header_;
};

}  // namespace duvka::layouts
