#include "layouts/medium/Observation.h"

#include <QString>

#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"

namespace duvka::layouts::medium {

std::string Apara(const std::string& texto) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = texto.size();
  while (first < last && blank(texto[first])) ++first;
  while (last > first && blank(texto[last - 1])) --last;
  return texto.substr(first, last - first);
}

std::string Trecho(const std::string& texto, int inicio, int quantidade) {
  return QString::fromStdString(texto).mid(inicio - 1, quantidade).toStdString();
}

int ImprimeFatias(MediumPage& page, const std::string& texto, int n, int largura, int coluna, Fonte fonte,
                  const std::function<void(int fatia)>& aoComecar) {
  const int limites[] = {1, largura, 2 * largura + 1};
  int impressas = 0;
  for (const int limite : limites) {
    if (n <= limite) break;
    if (aoComecar) aoComecar(impressas);
    page.BreakIfFull();
    page.PrintRow(coluna, data::RemoveQuebrasLinha(nullptr, Trecho(texto, impressas * largura + 1, largura)), fonte);
    ++impressas;
  }
  return impressas;
}

void ImprimeLinhaX(MediumPage& page, std::string& texto, int coluna, Fonte fonte) {
  const int falta = kLarguraObservacao - ObservationLength(texto);
  if (falta > 0) texto += forms::ReplicaTexto("X", falta);
  page.PrintRow(coluna, TakeObservationSlice(texto, kLarguraObservacao), fonte);
}

void ImprimeLinhasMemo(MediumPage& page, const hostform::TMemo& memo, const LinhasMemo& estilo) {
  const int linhas = memo.LinesCount();
  for (int i = 0; i < linhas; ++i) {
    if (page.Used() == estilo.linhasPorPagina) page.Break();
    if (i == 0 || page.Untouched()) page.Print(page.Line, estilo.colunaRotulo, "OBS:", estilo.fonteRotulo);
    page.PrintRow(estilo.colunaTexto, " " + estilo.forma(memo.Lines(i)), estilo.fonteTexto);
  }
}

}  // namespace duvka::layouts::medium
