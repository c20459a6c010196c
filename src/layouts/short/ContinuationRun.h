#pragma once
// The short-template print run with continuation pages: edible check,
// batch stamping, the item loop that ends a full page with the data block and
// "CONTINUA...", the observation in slices, '*' fill lines and the closing
// data block. Each layout is one table of this run's constants.
#include <span>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "layouts/short/DataBlock.h"
#include "layouts/short/ItemRun.h"

namespace duvka::layouts::short_template {

struct Geometria {
  int primeiraLinha;
  int linhasItens;       // item lines after which the item loop starts a new page
  int linhasObservacao;  // lines the observation and the fill may use
  int deslocamento = 0;  // added to the weight, quantity and packing columns
};

// Where "CONTINUA..." goes when a page ends.
enum class LinhaContinua {
  Fixa,            // at `linha`
  Atual,           // on the current line
  UltimaDoItem,    // in the item loop on the last line printed for the previous item, else on the current line
};

enum class FontesObservacao {
  TresJuntas,       // general observation, memo and order memo, side by side
  TresComEspaco,    // the same three with one blank between each two
  SoMemo,           // the memo alone
};

enum class DataDoBloco { DaEstacao, DoDocumento };

struct ModeloContinuacao {
  const char* tagComestivel;  // nullptr: no edible check
  const char* tagCarimbo;     // "" for none
  Geometria geometria;
  const Geometria* geometriaComestivel;  // used instead when the edible flag is 1 (nullptr: never)
  int colunaBase;
  ColunasItem colunas;
  LinhaContinua linhaContinua;
  int linhaFixaContinua;
  int colunaContinua;
  PartesDoRun partes;
  int corteConsignatario;  // the run's consignee cut to this many characters (0: not cut)
  FontesObservacao observacao;
  int larguraFatia;
  int colunaFatia;
  bool linhaValidade;  // production and expiry text under the item, when asked for
  std::span<const Colocacao> bloco;
  DataDoBloco dataBloco;
  bool blocoLeMetodo;  // the block depends on the billing method
};

void ImprimeModeloContinuacao(hostform::TF_CertificadoInspecao& Form, const ModeloContinuacao& modelo);

}  // namespace duvka::layouts::short_template
