#pragma once
// How the medium layouts print their observations under the items: as fixed
// slices of a text, as rows of a text chopped at 126 characters and padded
// with "X", or as the lines of the host's memo after an "OBS:" label.
#include <functional>
#include <string>

#include "layouts/common/Observation.h"
#include "layouts/hostform/HostControls.h"
#include "layouts/medium/MediumPage.h"

namespace duvka::layouts::medium {

// Up to three slices of `largura` characters of `texto`, at `coluna` of the
// current line and the next: the first when `n` is above 1, the second when
// above `largura`, the third when above twice `largura` plus one. Each is
// trimmed with its line breaks turned into blanks, after a break when the
// band is full. `aoComecar` learns each slice's index (from 0) before that
// break. The number of slices printed.
int ImprimeFatias(MediumPage& page, const std::string& texto, int n, int largura, int coluna, Fonte fonte = kTexto,
                  const std::function<void(int fatia)>& aoComecar = {});

// One observation row: `texto` padded with "X" to 126 characters, its first
// 126 printed at `coluna` of the current line and taken off it.
void ImprimeLinhaX(MediumPage& page, std::string& texto, int coluna, Fonte fonte = kTexto);
inline constexpr int kLarguraObservacao = 126;

// The memo's lines (as many as it holds when the step starts), one per row:
// a break when `linhasPorPagina` rows of the page are used; "OBS:" on the
// first line and on the first line of every page; then a blank and the shaped
// line.
struct LinhasMemo {
  int linhasPorPagina;
  int colunaRotulo;
  Fonte fonteRotulo;
  int colunaTexto;
  Fonte fonteTexto;
  std::function<std::string(const std::string&)> forma;
};
void ImprimeLinhasMemo(MediumPage& page, const hostform::TMemo& memo, const LinhasMemo& estilo);

}  // namespace duvka::layouts::medium
