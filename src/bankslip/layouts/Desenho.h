#pragma once
// Drawing helpers of the slip forms: boxes, memos, rules and cut lines placed
// in pixels at 96 per inch from the top-left corner of a section.
#include <QString>

#include "platform/report/banded/Band.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::bankslip::desenho {

// A box of the form: name, left, top, width, height (pixels), font size in
// points, bold, alignment ('L', 'C' or 'R') and the text shown until filled.
struct Caixa {
  const char* nome;
  double l, t, w, h;
  double pontos;
  bool negrito;
  char alinhamento;
  const char* texto;
};

// The small regular captions over each box, and the values inside them.
constexpr double kLegenda = 6;
constexpr double kValor = 8;

QRectF Retangulo(double l, double t, double w, double h);

// An opaque white label that breaks its text on spaces.
report::banded::Label& Rotulo(report::banded::Band& secao, const Caixa& caixa, const QString& nome);
report::banded::Memo& Memo(report::banded::Band& secao, const QString& nome, const QRectF& pixels,
                           double pontos);
// A thin black rule from (l, t), `comprimento` pixels long.
void Regua(report::banded::Band& secao, Qt::Orientation direcao, double l, double t, double comprimento);
// The dotted line along which the sections are cut apart.
void LinhaCorte(report::banded::Band& secao, const QString& nome, double l, double t);

}  // namespace duvka::bankslip::desenho
