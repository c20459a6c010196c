/*
 * Turns observation texts into rows of the page, each printed through PrintRow so that the line
 * advances with it. ImprimeFatias and ImprimeLinhasMemo break the page themselves, while
 * ImprimeLinhaX leaves that check to its caller.
 */
#include "layouts/medium/Observation.h"

#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "platform/FalseWarnings.h"

namespace duvka::layouts::medium {

int ImprimeFatias(MediumPage& page, const std::string& texto, int n, int largura, int coluna, Fonte fonte,
                  const std::function<void(int fatia)>& aoComecar) {
  // With largura 100 the limits are 1, 100 and 201: an n of 150 prints two slices, characters 1 to
  // 100 and 101 to 200.
  const int limites[] = {1, largura, 2 * largura + 1};
  int impressas = 0;
  for (const int limite : limites) {
    if (n <= limite) break;
    if (aoComecar) aoComecar(impressas);
    page.BreakIfFull();
    page.PrintRow(coluna, data::RemoveQuebrasLinha(nullptr, Copy(texto, impressas * largura + 1, largura)), fonte);
    ++impressas;
  }
  return impressas;
}

void ImprimeLinhaX(MediumPage& page, std::string& texto, int coluna, Fonte fonte) {
  // A text of 300 characters gives two full rows, then 48 characters and 78 "X", after which texto
  // is empty.
  const int falta = kLarguraObservacao - Length(texto);
  if (falta > 0) texto += forms::ReplicaTexto("X", falta);
  page.PrintRow(coluna, TakeObservationSlice(texto, kLarguraObservacao), fonte);
}

void ImprimeLinhasMemo(MediumPage& page, const hostform::TMemo& memo, const LinhasMemo& estilo) {
  const int linhas = memo.LinesCount();
  for (int i = 0; i < linhas; ++i) {
    if (page.Used() == estilo.linhasPorPagina) page.Break();
    // Print does not advance the line, so the label shares its row with the text.
    if (i == 0 || page.Untouched()) page.Print(page.Line, estilo.colunaRotulo, "OBS:", estilo.fonteRotulo);
    DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
    page.PrintRow(estilo.colunaTexto, " " + estilo.forma(memo.Lines(i)), estilo.fonteTexto);
    DUVKA_FALSE_WARNING_END
  }
}

}  // namespace duvka::layouts::medium
