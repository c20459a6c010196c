#pragma once
// What the medium layouts read of the host form's current item row and
// controls, shared by the layouts that print on the same preprinted forms.
#include <functional>
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/medium/PreprintedForms.h"

namespace duvka::layouts::medium {

using hostform::TF_CertificadoInspecao;

std::string Texto(const dataset::DataSet& itens, const char* coluna);
// The edit's text when its trimmed text is not empty, else the row's column.
std::string EditOuColuna(const hostform::TEdit& edit, const dataset::DataSet& itens, const char* coluna);
// The edit's text instead of `texto` while the transfer split is checked.
std::string Desdobramento(const TF_CertificadoInspecao& Form, const hostform::TEdit& edit, const std::string& texto);

// The item line of the current row (DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME).
void ImprimeItemDaLinha(MediumPage& page, const ColunasItem& colunas, const dataset::DataSet& itens);

// Prints every item row from the current one: `antes` first (an invoice
// change), a break when the band is full, the item line; then the next row,
// the last item line kept, the bookkeeping of the new current row.
void ImprimeLinhas(MediumPage& page, TF_CertificadoInspecao& Form, const ColunasItem& colunas,
                   const std::function<void()>& antes = {});
// After the items of the certificate form: a separator of 73 '*' and the
// memo's three slices of 126 characters at column 9, then the closing block.
void FechaCertificado(MediumPage& page, const TF_CertificadoInspecao& Form);

// Sender and shipper of the first row: company 3 and the fixed shipper for
// the special REMETENTE; else the edits when given (none: the row's
// REMETENTE and EMBARCADOR).
struct RemetenteEmbarcador {
  std::string remetente, embarcador;
};
RemetenteEmbarcador RemetenteEmbarcadorDaCarga(const dataset::DataSet& itens, const hostform::TEdit* remetente,
                                                const hostform::TEdit* embarcador);

// The certificate form's block from the current row: NOTAS, transport,
// destination, seal, and the form's series, temperature, seal time and copies;
// sender, shipper and date are the layout's.
BlocoCertificado BlocoCertificadoDaLinha(const TF_CertificadoInspecao& Form, const std::string& consignatario);
// The guide form's block from the current row, the same way; the origin is
// ESTABELECIMENTO_ORIGEM, else "S.I.F " and SIF; the seal carries the SIF.
BlocoGuia BlocoGuiaDaLinha(const TF_CertificadoInspecao& Form, const std::string& consignatario);

// The invoice being printed; at an invoice change the block still shows the
// number of the invoice that ends.
struct NotaCorrente {
  double numero = 0;
  std::string texto;
  bool trocando = false;

  void Toma(const dataset::DataSet& itens);
  bool Mudou(const dataset::DataSet& itens) const;
  // The invoice number the block prints.
  std::string Impressa(const dataset::DataSet& itens) const { return trocando ? texto : Texto(itens, "NOTAS"); }
  // A new page for the invoice of the current row.
  void NovaNota(MediumPage& page, const dataset::DataSet& itens);
};

}  // namespace duvka::layouts::medium
