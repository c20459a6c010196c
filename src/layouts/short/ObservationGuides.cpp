// The transit guides that print their items and then the observation memo's
// lines under "OBS : ", with a '*' separator and no fill lines: Kestwin,
// Kestwin cassilandia, sinop and Creldan.
#include <array>
#include <functional>

#include "data/U_DUVKA.h"
#include "layouts/common/LayoutText.h"
#include "layouts/short/BatchStamping.h"
#include "layouts/short/DataBlock.h"
#include "layouts/short/ItemRun.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::layouts::short_template {
namespace {

using C = Campo;

constexpr int kColunaBase = -5;
constexpr int kColunaObservacaoGuia = 11;
constexpr int kSemLimite = 0;

using BlocoDados = std::function<void(Execucao&)>;

struct ModeloObservacao {
  int primeiraLinha;
  int linhasPorPagina;  // kSemLimite: one page, however many lines
  ColunasItem colunas;
  PartesDoRun partes;
  int asteriscos;         // the separator's '*' count
  int colunaSeparador;
  int separadorSeMenosQue;  // the separator is printed (without memo lines) while fewer lines are used
  bool zeraTotaisEmTodaQuebra;  // the totals restart also at the pages the memo starts
  BlocoDados bloco;
};

// Data block chosen by the print switches: the alternative one for IMPRIME_DADOS_CERTIFICADO = 1
// and SOMA_FRETE_NOTA = 0.
BlocoDados PorChave(void (*proprio)(TF_CertificadoInspecao&)) {
  return [proprio](Execucao& run) {
    const dataset::Query& chaves = run.Form.QueryImprimeDados;
    const bool alternativo = chaves.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger() == 1 &&
                             chaves.FieldByName("SOMA_FRETE_NOTA").AsInteger() == 0;
    (alternativo ? ImprimeDadosGuiaAlternativo : proprio)(run.Form);
  };
}

constexpr auto kBlocoCassilandia = std::to_array<Colocacao>({
    {24, 25, C::Notas},
    {24, 55, C::Serie},
    {24, 73, C::TotalPeso},
    {24, 96, C::TotalQuantidade, Sempre, 64, ",0.00", 9},
    {24, 112, C::Temperatura},
    {26, 26, C::PontoEmbarque},
    {26, 89, C::RemetenteRun},
    {27, 25, C::Marca},
    {27, 90, C::Consignatario},
    {28, 27, C::Origem, ModoNOuDesdobrado},
    {28, 52, C::ListaSif, ModoN, 64, ","},
    {28, 33, C::Texto, ModoM, 64, "S.I.F."},
    {28, 38, C::ListaSif, ModoM, 64, " "},
    {28, 89, C::EmbarcadorRun},
    {29, 25, C::CampoLinha, Sempre, 64, "MEIO_TRANSPORTE"},
    {29, 84, C::Destino},
    {30, 88, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {30, 36, C::HoraLacre},
    {31, 64, C::Vias, ModoN | ViasInformadas},
    {31, 60, C::Vias, ModoM | ViasInformadas},
    {32, 15, C::ObservacaoCertificado1, ModoM},
    {33, 15, C::ObservacaoCertificado2, ModoM},
    {35, 45, C::CidadeLinha, ModoN, 16, "", 24},
    {34, 25, C::CidadeLinha, ModoM, 16, "", 24},
    {35, 86, C::Dia, ModoN, 16},
    {34, 75, C::Dia, ModoM, 16},
    {35, 96, C::Mes, ModoN, 16},
    {34, 95, C::Mes, ModoM, 16},
    {36, 125, C::Ano, ModoN, 16, "yyyy"},
    {34, 120, C::Ano, ModoM, 16, "yy"},
});

// The cassilandia block prints from the run; under "METODO_C" the run's totals
// are first replaced by the form's.
void ImprimeDadosCassilandia(Execucao& run) {
  FonteBloco fonte;
  fonte.modoM = MetodoC();
  if (fonte.modoM) {
    run.Quantidade = run.Form.TotalQuantidade;
    run.Peso = run.Form.TotalPeso;
  }
  fonte.colunaBase = run.ColunaBase;
  fonte.totalPeso = run.Peso;
  fonte.totalQuantidade = run.Quantidade;
  fonte.consignatario = run.Run.consignatario;
  fonte.remetente = run.Run.remetente;
  fonte.embarcador = run.Run.embarcador;
  fonte.data = run.Run.data;
  ImprimeBloco(run.Form, fonte, kBlocoCassilandia);
}

class ExecucaoObservacao {
 public:
  ExecucaoObservacao(TF_CertificadoInspecao& form, const ModeloObservacao& modelo)
      : modelo_(modelo), run_(form, modelo.primeiraLinha, kColunaBase) {}

  void Executa() {
    TF_CertificadoInspecao& form = run_.Form;
    form.QueryItens.First();
    run_.Run = LePartes(form, modelo_.partes);
    if (!form.QueryItens.IsEmpty()) CarimbaLotes(form, "");
    modelo_.bloco(run_);

    while (!form.QueryItens.Eof()) {
      if (PaginaCheia()) {
        NovaPagina();
        run_.ZeraTotais();
      }
      run_.ImprimeItem(modelo_.colunas);
      run_.AvancaItem();
      run_.Linha++;
    }

    if (run_.MemoTemLinhas() || run_.LinhasUsadas() < modelo_.separadorSeMenosQue) {
      QuebraNaObservacao();
      if (run_.Linha != run_.PrimeiraLinha) {
        run_.Imprime(run_.Linha, modelo_.colunaSeparador,
                     std::string(static_cast<std::size_t>(modelo_.asteriscos), '*'), 16);
        run_.Linha++;
      }
    }
    for (int i = 0; i < form.MemoObservacao.LinesCount(); ++i) {
      QuebraNaObservacao();
      // The label goes over the six blanks that open the line, so that both show.
      run_.Imprime(run_.Linha, kColunaObservacaoGuia, "      " + form.MemoObservacao.Lines(i), 16);
      if (i == 0 || run_.Linha == run_.PrimeiraLinha) run_.Imprime(run_.Linha, kColunaObservacaoGuia, "OBS : ", 16);
      run_.Linha++;
    }
    modelo_.bloco(run_);
  }

 private:
  bool PaginaCheia() const {
    return modelo_.linhasPorPagina != kSemLimite && run_.LinhasUsadas() >= modelo_.linhasPorPagina;
  }

  void NovaPagina() {
    modelo_.bloco(run_);
    run_.NovaPagina();
    run_.Linha = run_.PrimeiraLinha;
  }

  void QuebraNaObservacao() {
    if (!PaginaCheia()) return;
    NovaPagina();
    if (modelo_.zeraTotaisEmTodaQuebra) run_.ZeraTotais();
  }

  const ModeloObservacao& modelo_;
  Execucao run_;
};

const ModeloObservacao kGuiaKestwin{
    11, 12, {15, 73, 97, 9, 113}, PartesDoRun::DaPrimeiraLinha, 73, 13, 12, false,
    PorChave(ImprimeDadosGuiaKestwin)};
const ModeloObservacao kGuiaCassilandia{
    11, 12, {7, 73, 97, 9, 113}, PartesDoRun::DigitadasOuDaPrimeiraLinha, 76, 7, 12, true, ImprimeDadosCassilandia};
const ModeloObservacao kGuiaSinop{
    15, kSemLimite, {12, 85, 106, 9, 122}, PartesDoRun::ConsignatarioAparado, 73, 11, 9, false,
    [](Execucao& run) { ImprimeDadosGuiaSinop(run.Form); }};
const ModeloObservacao kGuiaCreldan{
    13, 9, {15, 76, 97, 9, 113}, PartesDoRun::DigitadasOuDaPrimeiraLinha, 73, 13, 9, false,
    PorChave(ImprimeDadosGuiaCreldan)};

// Puts the memo back, whatever ends the print, as its former lines joined into one.
class MemoRestaurado {
 public:
  MemoRestaurado(TF_CertificadoInspecao& form, std::string observacao)
      : form_(form), observacao_(std::move(observacao)) {}
  ~MemoRestaurado() { form_.MemoObservacao.SetText(data::U_DUVKA::JuntaLinhas(observacao_)); }
  MemoRestaurado(const MemoRestaurado&) = delete;
  MemoRestaurado& operator=(const MemoRestaurado&) = delete;

 private:
  TF_CertificadoInspecao& form_;
  std::string observacao_;
};

}  // namespace

void ImpressaoGuiaTransitoKestwin(TF_CertificadoInspecao& Form) { ExecucaoObservacao(Form, kGuiaKestwin).Executa(); }

void impressao_guia_transito_kestwin_cassilandia(TF_CertificadoInspecao& Form) {
  ExecucaoObservacao(Form, kGuiaCassilandia).Executa();
}

// The memo's lines end with the first row's certificate observation while the guide prints.
void impressao_guia_transito_sinop(TF_CertificadoInspecao& Form) {
  const MemoRestaurado restaura(Form, data::U_DUVKA::JuntaLinhas(Form.MemoObservacao.Text()));
  Form.QueryItens.First();
  const std::string observacaoPedido = Form.QueryItens.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
  if (!Trim(observacaoPedido).empty())
    Form.MemoObservacao.SetText(Trim(Trim(Form.MemoObservacao.Text()) + " " + observacaoPedido));
  ExecucaoObservacao(Form, kGuiaSinop).Executa();
}

void impressao_guia_transito_creldan(TF_CertificadoInspecao& Form) { ExecucaoObservacao(Form, kGuiaCreldan).Executa(); }

}  // namespace duvka::layouts::short_template
