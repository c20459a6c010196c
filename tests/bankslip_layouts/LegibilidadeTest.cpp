// Every text of a filled slip can be read: it fits its box and no opaque box
// or rule drawn after it lies over it. (A bank's logo lies over its name on
// purpose.)
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <memory>

#include "BoletoFixture.h"
#include "bankslip/layouts/PreencherBoleto.h"
#include "platform/report/banded/PageSetup.h"

namespace duvka::bankslip {
namespace {

using report::banded::Label;
using report::banded::Printable;

// A box in pixels at 96 per inch.
QRectF Pixels(const QRectF& mm) {
  // Boxes are held in millimetres. 96 / 25.4 gives about 3.78 pixels per millimetre, so a box 100
  // mm wide becomes about 378 pixels.
  const double porMm = 96 / 25.4;
  return QRectF(mm.left() * porMm, mm.top() * porMm, mm.width() * porMm, mm.height() * porMm);
}

// Where the painter puts the text of `rotulo` in its box.
QRectF AreaDoTexto(const Label& rotulo) {
  // The metrics need a device of known resolution. 3780 dots per metre is 96 per inch (3780 ×
  // 0.0254 = 96.01), the same scale as Pixels, so text and box can be compared directly.
  QImage dispositivo(1, 1, QImage::Format_Mono);
  dispositivo.setDotsPerMeterX(3780);
  dispositivo.setDotsPerMeterY(3780);
  const QFontMetricsF medida(rotulo.font.ToQFont(1), &dispositivo);
  // Alignment and wrapping are given to boundingRect because both move or reshape the text. The
  // result may be larger than the box, which is what TextosIlegiveis tests.
  const int opcoes = static_cast<int>(rotulo.alignment) | (rotulo.wordWrap ? Qt::TextWordWrap : 0);
  return medida.boundingRect(Pixels(rotulo.box), opcoes, rotulo.caption);
}

// The shared area must exceed half a pixel both ways, so boxes that merely touch or differ by
// rounding do not count. Disjoint boxes give an empty intersection and therefore false.
bool Sobrepoe(const QRectF& a, const QRectF& b) {
  const QRectF comum = a.intersected(b);
  return comum.width() > 0.5 && comum.height() > 0.5;
}

// What hides `area` when `parte` is drawn over it, or empty.
QString Cobre(const Printable& parte, const QRectF& area) {
  if (!parte.visible) return {};
  const QRectF caixa = Pixels(parte.box);
  // A rule counts as a thin line at the top or left edge of its box. It must run more than half a
  // pixel inside the text: for text from y 10 to 24, a rule at 10.4 passes and one at 12 is
  // reported.
  if (const auto* regua = dynamic_cast<const report::banded::Rule*>(&parte)) {
    const bool cruza = regua->orientation == Qt::Horizontal
                           ? caixa.top() > area.top() + 0.5 && caixa.top() < area.bottom() - 0.5 &&
                                 caixa.right() > area.left() && caixa.left() < area.right()
                           : caixa.left() > area.left() + 0.5 && caixa.left() < area.right() - 0.5 &&
                                 caixa.bottom() > area.top() && caixa.top() < area.bottom();
    return cruza ? "the rule" : QString();
  }
  // Text without a background lets what is beneath it show through, so it hides nothing however
  // much it overlaps.
  if (const auto* texto = dynamic_cast<const report::banded::TextPrintable*>(&parte)) {
    return texto->background.isValid() && Sobrepoe(caixa, area) ? "the box " + parte.name : QString();
  }
  return {};
}

// Each visible text of the form that does not fit its box or lies under
// something drawn after it, with why.
QStringList TextosIlegiveis(const TBoleto& form) {
  QStringList ilegiveis;
  for (const auto& banda : form.Relatorio.Bands()) {
    if (!banda->visible) continue;
    const auto& partes = banda->Printables();
    // The order of the list is taken as the drawing order, so the position of a label decides what
    // can cover it.
    for (auto it = partes.begin(); it != partes.end(); ++it) {
      const auto* rotulo = dynamic_cast<const Label*>(it->get());
      if (!rotulo || !rotulo->visible || rotulo->caption.trimmed().isEmpty()) continue;
      const QString nome = banda->name + "." + rotulo->name + " \"" + rotulo->caption + "\"";
      const QRectF area = AreaDoTexto(*rotulo);
      const QRectF caixa = Pixels(rotulo->box);
      // Sizes are compared, not positions, with half a pixel of slack: text 100.4 wide passes in a
      // box of 100.
      if (area.height() > caixa.height() + 0.5 || area.width() > caixa.width() + 0.5)
        ilegiveis << nome + " does not fit its box";
      // The search starts after the label and stays in its band. A label under two things is
      // reported twice, once for each.
      for (auto depois = std::next(it); depois != partes.end(); ++depois)
        if (const QString motivo = Cobre(**depois, area); !motivo.isEmpty())
          ilegiveis << nome + " lies under " + motivo;
    }
  }
  return ilegiveis;
}

struct Forma {
  const char* nome;
  const char* banco;
  std::function<std::unique_ptr<TBoleto>(TbsTitulo&)> preencher;
};

// Adapts a filler that takes a concrete form into a function returning the base pointer, so forms
// of different classes fit in one table.
template <class Form, void (*Preencher)(TbsTitulo&, Form&)>
std::unique_ptr<TBoleto> Preenchido(TbsTitulo& t) {
  auto form = std::make_unique<Form>();
  Preencher(t, *form);
  return form;
}

// GoogleTest finds this overload by the argument's namespace and names the layout in its messages.
void PrintTo(const Forma& forma, std::ostream* saida) { *saida << forma.nome; }

class LegibilidadeTest : public BoletoTest, public ::testing::WithParamInterface<Forma> {};

TEST_P(LegibilidadeTest, EveryTextFitsItsBoxAndNothingLiesOverIt) {
  TbsTitulo t;
  Completar(t, GetParam().banco);
  // The view compares characters; == on two `const char*` would compare addresses.
  t.CobrancaRegistrada = std::string_view(GetParam().banco) == "399" ? 0 : 1;
  // Blank labels are skipped by the check, so the optional sections and the guarantor are filled
  // to bring more text under it.
  t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
  t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
  t.SacadoAvalista.Nome = "Banco Fomento S/A";
  t.SacadoAvalista.NumeroCPFCGC = "98765432000110";
  const std::unique_ptr<TBoleto> form = GetParam().preencher(t);
  const QStringList ilegiveis = TextosIlegiveis(*form);
  EXPECT_TRUE(ilegiveis.isEmpty()) << ilegiveis.join("\n").toStdString();
}

// The lambda makes `nome` the suffix of the test's name, so each must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formas, LegibilidadeTest,
    ::testing::Values(Forma{"principal_237", "237", &Preenchido<TBoleto, &PreencherBoleto>},
                      Forma{"principal_341", "341", &Preenchido<TBoleto, &PreencherBoleto>},
                      Forma{"caixa_104", "104", &Preenchido<TBoleto104, &PreencherBoleto104>},
                      Forma{"banestes_021", "021", &Preenchido<TBoleto021, &PreencherBoleto021>},
                      Forma{"sem_registro_399", "399",
                            &Preenchido<TBoletoSemRegistro, &PreencherBoletoSemRegistro>}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace duvka::bankslip
