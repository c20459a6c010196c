#pragma once
// The data blocks of the short template: the document's remaining fields
// printed at fixed lines below the item area. Each block is a table of
// placements; a placement names what it prints (a field), where, in which
// font set, and under which conditions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "layouts/hostform/TF_CertificadoInspecao.h"
#include "platform/dataset/DateTime.h"
#include "platform/report/textdevice/FontSet.h"

namespace duvka::layouts::short_template {

enum class Campo {
  Notas,               // EditNotas, else NOTAS
  Serie,               // EditSerie
  TotalPeso,           // weight total, ",0.000", right-aligned in 15
  TotalQuantidade,     // quantity total, `formato`, right-aligned in `largura`
  Temperatura,         // EditGrau, " ", EditGrauUnidade
  PontoEmbarque,       // split value when ticked, else PONTO_EMBARQUE
  Marca,               // split value when ticked, else MARCA
  MarcaCreldan,        // split value when ticked, else MARCA (mode N) or "CRELDAN" (mode M)
  Origem,              // split value when ticked, else ESTABELECIMENTO_ORIGEM, else MARCA - S.I.F SIF
  OrigemEstabelecimento,  // split value when ticked, else ESTABELECIMENTO_ORIGEM
  OrigemComPrefixo,    // ESTABELECIMENTO_ORIGEM, else `formato` + " - S.I.F " + SIF
  RemetenteLinha,      // split value when ticked, else REMETENTE
  RemetenteRun,        // split value when ticked, else the run's sender
  RemetenteDigitado,   // split value when ticked, else EditRemetente, else REMETENTE
  EmbarcadorLinha,     // split value when ticked, else EMBARCADOR
  EmbarcadorRun,       // split value when ticked, else the run's shipper
  Consignatario,       // EditConsignatario, else "DIVERSOS", else the block's consignee
  Destino,             // EditDestino, else "DIVERSOS", else DESTINO
  Veiculo,             // "RODOVIARIO - " + PLACA_VEICULO
  HoraLacre,           // the seal time, when set
  CampoLinha,          // the row's column named by `formato`
  CampoLinhaPrefixado, // `formato` followed by the row's MEIO_TRANSPORTE
  SifLinha,            // `formato` followed by the row's SIF
  LacreSif,            // NUMERO_LACRE + " / S.I.F " + SIF
  Vias,                // NumEditVias, "00"
  CidadeEmpresa,       // CIDADE of QueryEmpresa, `formato` after it, right-aligned in `largura` (0: as it is)
  NomeEmpresa,         // NOME_EMPRESA of QueryEmpresa
  CidadeLinha,         // the row's CIDADE, `formato` after it, right-aligned in `largura`
  Dia,                 // "dd"
  Mes,                 // the month's name
  Ano,                 // the year with `formato` ("yy" or "yyyy")
  Texto,               // `formato` as it stands
  ObservacaoGeral,     // EditObservacaoGeral
  ListaSif,            // QuerySIF reopened; each SIF after `formato`, 5 columns apart
  ReabreSif,           // QuerySIF reopened; nothing printed
  ObservacaoCertificado1,  // first 82 characters of the row's OBSERVACAO_CERTIFICADO
  ObservacaoCertificado2,  // the next 82
  RunShipper,          // the run's shipper as it stands
};

// Conditions of a placement; all the flags given must hold.
enum Quando : std::uint32_t {
  Sempre = 0,
  Comestivel = 1u << 0,
  NaoComestivel = 1u << 1,
  ModoN = 1u << 2,
  ModoM = 1u << 3,
  ImprimeDados = 1u << 4,     // IMPRIME_DADOS_CERTIFICADO = 1
  NaoImprimeDados = 1u << 5,
  Desdobrado = 1u << 6,       // CheckDesdobramento ticked
  NaoDesdobrado = 1u << 7,
  ViasInformadas = 1u << 8,   // NumEditVias above 0
  ModoNOuDesdobrado = 1u << 9,
};

struct Colocacao {
  int linha;
  int coluna;
  Campo campo;
  std::uint32_t quando = Sempre;
  report::TFonteSet fonte = 64;
  const char* formato = "";
  int largura = 0;
};

// What a block prints from besides the form and the current item row.
struct FonteBloco {
  int colunaBase = 0;
  double totalPeso = 0;
  double totalQuantidade = 0;
  std::string consignatario;  // when none is typed and it is not "DIVERSOS"
  int cortaConsignatario = 0; // a typed consignee is cut to this many characters (0: not cut)
  std::string remetente;      // the run's sender and shipper
  std::string embarcador;
  dataset::TDateTime data = 0;
  bool comestivel = false;
  bool modoM = false;
};

// The same fields at other places: placement i goes to line posicoes[i][0], column posicoes[i][1].
template <std::size_t N>
constexpr std::array<Colocacao, N> NasPosicoes(std::array<Colocacao, N> campos,
                                               const std::array<std::array<int, 2>, N>& posicoes) {
  for (std::size_t i = 0; i < N; ++i) {
    campos[i].linha = posicoes[i][0];
    campos[i].coluna = posicoes[i][1];
  }
  return campos;
}

// Prints the placements whose conditions hold, in their order, on the form's main device.
void ImprimeBloco(hostform::TF_CertificadoInspecao& Form, const FonteBloco& fonte, std::span<const Colocacao> bloco);

// Whether the configuration's billing method is "METODO_C".
bool MetodoC();

}  // namespace duvka::layouts::short_template
