/*
 * Turns the pixel measures of the form into report parts: each drawing helper adds one part to the
 * given band, places it in millimetres and sets its look. Retangulo is the single point of
 * conversion, so callers pass pixels throughout. Rotulo and Memo return the new part for further
 * changes.
 */
#include "bankslip/layouts/Desenho.h"

#include "platform/report/banded/PageSetup.h"

namespace duvka::bankslip::desenho {

using report::banded::MillimetresFromPixels96;

// The last two arguments are a width and a height, not a far corner; 96 pixels become 25.4 mm.
QRectF Retangulo(double l, double t, double w, double h) {
  return QRectF(MillimetresFromPixels96(l), MillimetresFromPixels96(t), MillimetresFromPixels96(w),
                MillimetresFromPixels96(h));
}

namespace {

// An unknown letter falls back to left; the text stays at the top in each case.
Qt::Alignment Alinhamento(char alinhamento) {
  switch (alinhamento) {
    case 'C':
      return Qt::AlignHCenter | Qt::AlignTop;
    case 'R':
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

// The part is registered under `nome`, not `caixa.nome`, so one table entry can serve several
// sections under different names.
report::banded::Label& Rotulo(report::banded::Band& secao, const Caixa& caixa, const QString& nome) {
  auto& rotulo = secao.Add<report::banded::Label>(nome, QString::fromUtf8(caixa.texto));
  rotulo.box = Retangulo(caixa.l, caixa.t, caixa.w, caixa.h);
  rotulo.font.pointSize = caixa.pontos;
  rotulo.font.bold = caixa.negrito;
  rotulo.alignment = Alinhamento(caixa.alinhamento);
  rotulo.wordWrap = true;
  rotulo.background = Qt::white;
  return rotulo;
}

report::banded::Memo& Memo(report::banded::Band& secao, const QString& nome, const QRectF& pixels,
                           double pontos) {
  auto& memo = secao.Add<report::banded::Memo>(nome);
  memo.box = Retangulo(pixels.left(), pixels.top(), pixels.width(), pixels.height());
  memo.font.pointSize = pontos;
  memo.background = Qt::white;
  return memo;
}

// The box has zero thickness across the rule's direction.
void Regua(report::banded::Band& secao, Qt::Orientation direcao, double l, double t, double comprimento) {
  auto& regua = secao.Add<report::banded::Rule>(QString(), direcao);
  regua.box = direcao == Qt::Horizontal ? Retangulo(l, t, comprimento, 0) : Retangulo(l, t, 0, comprimento);
}

void LinhaCorte(report::banded::Band& secao, const QString& nome, double l, double t) {
  auto& linha = secao.Add<report::banded::Rule>(nome, Qt::Horizontal);
  linha.box = Retangulo(l, t, 721, 0);
  linha.style = Qt::DotLine;
}

}  // namespace duvka::bankslip::desenho
