#pragma once
// Lines that several medium layouts print at the same places of their
// preprinted forms: the item line, and the shipment blocks of the certificate
// form (lines 24 to 34) and of the guide form (lines 27 to 39).
#include <optional>
#include <string>

#include "layouts/medium/MediumPage.h"
#include "platform/dataset/DateTime.h"

namespace duvka::layouts::medium {

// The columns of an item line: description, weight (",0.000") and quantity
// (",0.00") right-aligned in their widths, nature of the volumes.
struct ColunasItem {
  int descricao;
  int peso, larguraPeso;
  int quantidade, larguraQuantidade;
  int natureza;
  Fonte fonteNumeros = kTexto;
};
inline constexpr ColunasItem kItemCertificado{9, 76, 15, 97, 10, 110};
inline constexpr ColunasItem kItemGuia{5, 76, 15, 96, 9, 115};

// Prints the item line at the current line, adds weight and quantity to the
// page totals; the line does not advance.
void ImprimeItem(MediumPage& page, const ColunasItem& colunas, const std::string& descricao, double peso,
                 double quantidade, const std::string& natureza);

// The certificate form's block: the page totals and these texts.
struct BlocoCertificado {
  std::string notas, serie, temperatura;
  std::string remetente, consignatario, embarcador;
  std::optional<std::string> origem;  // line 28, column 36
  std::string meioTransporte, destino, horaLacre, lacre, vias;
  dataset::TDateTime data = 0;
  int colunaQuantidade = 97;
};
void ImprimeBlocoCertificado(const MediumPage& page, const BlocoCertificado& bloco);

// The guide form's block: the page totals and these texts.
struct BlocoGuia {
  std::string notas, serie, temperatura, pontoEmbarque;
  std::string remetente, consignatario, origem, embarcador, meioTransporte;
  std::string destino;
  int colunaDestino = 84;
  std::string horaLacre, lacre;
  std::optional<std::string> vias;    // line 37
  std::optional<std::string> cidade;  // line 39, column 72
  dataset::TDateTime data = 0;
};
void ImprimeBlocoGuia(const MediumPage& page, const BlocoGuia& bloco);

// "DIVERSOS" in place of a consignee or destination while the host says so.
std::string OuDiversos(bool diversos, const std::string& texto);

}  // namespace duvka::layouts::medium
