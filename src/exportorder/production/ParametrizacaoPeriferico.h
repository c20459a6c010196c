#pragma once
// The peripheral settings of a terminal: its scale, its three readers and its
// printers. The barcode reading dialog holds one and reads only TipoLeitor:
// "S" makes the reader's port drop null characters.
#include <string>

namespace duvka::exportorder {

struct TParametrizacaoPeriferico {
  std::string PortaBalanca;
  std::string TipoBalanca;
  std::string PortaLeitor1;
  std::string PortaLeitor2;
  std::string PortaLeitor3;
  std::string TipoLeitor;
  std::string ImpressoraEtiqueta;
  std::string ImpressoraRelatorio;
};

}  // namespace duvka::exportorder
