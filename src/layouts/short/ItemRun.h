#pragma once
// The state and the steps every short-template print run shares: the page
// being filled, the item lines, the values written back into the form after
// each item, and the run's parties taken from the form or the first row.
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "platform/dataset/DateTime.h"
#include "platform/report/textdevice/FontSet.h"

namespace duvka::layouts::short_template {

// Item columns, as offsets from the run's column base.
struct ColunasItem {
  int descricao;
  int peso;        // ",0.000", right-aligned in 15
  int quantidade;  // ",0.00", right-aligned in larguraQuantidade
  int larguraQuantidade;
  int natureza;
};

// The consignee, destination, sender, shipper and document date of one run.
struct Partes {
  std::string consignatario;
  std::string destino;
  std::string remetente;
  std::string embarcador;
  dataset::TDateTime data = 0;
};

enum class PartesDoRun {
  DaPrimeiraLinha,             // consignee and destination of the first item row
  DigitadasOuDaPrimeiraLinha,  // each party typed when its trimmed text is not empty, else the first row's;
                               // the date typed, else the workstation's date
  ConsignatarioAparado,        // the trimmed typed consignee, else the first row's; the first row's destination
};

// The run's parties, read with the item dataset on its first row.
Partes LePartes(const hostform::TF_CertificadoInspecao& Form, PartesDoRun origem);

class Execucao {
 public:
  Execucao(hostform::TF_CertificadoInspecao& Form, int primeiraLinha, int colunaBase);

  hostform::TF_CertificadoInspecao& Form;
  int PrimeiraLinha;
  int ColunaBase;
  int Linha;
  double Quantidade = 0;  // totals of the page (or of the document)
  double Peso = 0;
  Partes Run;

  int LinhasUsadas() const { return Linha - PrimeiraLinha; }
  // A text at a line and at a column offset from the column base, in the device's default colour.
  void Imprime(int linha, int coluna, const std::string& texto, report::TFonteSet fonte = 64);
  // The current row's description, weight, quantity and packing on the current line; adds it to the totals.
  void ImprimeItem(const ColunasItem& colunas, int deslocamento = 0);
  // Moves to the next row and writes the run's consignee and destination and
  // the totals back into the form, then keeps the consignee bookkeeping.
  void AvancaItem();
  void NovaPagina();
  void ZeraTotais() { Quantidade = Peso = 0; }
  // Whether the observation memo holds at least one line.
  bool MemoTemLinhas() const { return Form.MemoObservacao.LinesCount() > 0; }
};

}  // namespace duvka::layouts::short_template
