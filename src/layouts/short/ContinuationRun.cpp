/*
 * Prints a document page by page from a model of constants: items, observation slices, filler rows
 * up to the page's limit and then the data block. The product check and the batch stamping come
 * before the first printed row, in that order, so an abort for lack of products leaves no stamp.
 * Row, parties and totals are kept in run_, which all steps share.
 */
#include "layouts/short/ContinuationRun.h"

#include "data/U_DUVKA.h"
#include "layouts/common/LayoutText.h"
#include "layouts/short/BatchStamping.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::short_template {
namespace {

constexpr int kColunaValidade = 12;
constexpr int kLarguraValidade = 150;

// TresJuntas sets the texts side by side, "A", "B" and "C" giving "ABC"; TresComEspaco gives "A B
// C". An empty result gets no "OBS: ", so the slice loop prints nothing.
std::string TextoObservacao(const hostform::TF_CertificadoInspecao& Form, FontesObservacao fontes) {
  const std::string geral = Trim(Form.EditObservacaoGeral.Text());
  const std::string memo = Trim(Form.MemoObservacao.Text());
  const std::string pedido = Trim(Form.MemoObservacaoPedido.Text());
  std::string texto;
  switch (fontes) {
    case FontesObservacao::TresJuntas: texto = geral + memo + pedido; break;
    case FontesObservacao::TresComEspaco: texto = geral + " " + memo + " " + pedido; break;
    case FontesObservacao::SoMemo: texto = memo; break;
  }
  texto = data::U_DUVKA::JuntaLinhas(texto);
  return texto.empty() ? texto : "OBS: " + texto;
}

class ExecucaoContinuacao {
 public:
  ExecucaoContinuacao(hostform::TF_CertificadoInspecao& form, const ModeloContinuacao& modelo)
      : modelo_(modelo), run_(form, 0, modelo.colunaBase) {}

  void Executa() {
    hostform::TF_CertificadoInspecao& form = run_.Form;
    if (modelo_.tagComestivel != nullptr) comestivel_ = ChecaProdutosComestiveis(modelo_.tagComestivel);
    geometria_ = modelo_.geometriaComestivel != nullptr && comestivel_ == 1 ? *modelo_.geometriaComestivel
                                                                            : modelo_.geometria;
    run_.PrimeiraLinha = run_.Linha = geometria_.primeiraLinha;
    form.QueryItens.First();
    // Reads the current row, hence the First() just before.
    run_.Run = LePartes(form, modelo_.partes);
    if (modelo_.corteConsignatario > 0) run_.Run.consignatario = Left(run_.Run.consignatario, modelo_.corteConsignatario);
    if (!form.QueryItens.IsEmpty()) CarimbaLotes(form, modelo_.tagCarimbo);

    int ultimaLinhaDoItem = run_.Linha;
    while (!form.QueryItens.Eof()) {
      if (run_.LinhasUsadas() >= geometria_.linhasItens)
        QuebraPagina(modelo_.linhaContinua == LinhaContinua::UltimaDoItem ? ultimaLinhaDoItem : run_.Linha);
      run_.ImprimeItem(modelo_.colunas, geometria_.deslocamento);
      ImprimeValidade();
      // Taken after the validity row, so the continuation mark stands beside the last row the item
      // used.
      ultimaLinhaDoItem = run_.Linha;
      run_.Linha++;
      run_.AvancaItem();
    }

    std::string observacao = TextoObservacao(form, modelo_.observacao);
    while (!observacao.empty()) {
      if (run_.LinhasUsadas() >= geometria_.linhasObservacao) QuebraPagina(run_.Linha);
      // A text of 200 characters at width 132 gives a full row and then 68 characters followed by
      // 64 asterisks.
      run_.Imprime(run_.Linha, modelo_.colunaFatia, PadRight(Left(observacao, modelo_.larguraFatia), modelo_.larguraFatia, '*'));
      observacao = Copy(observacao, modelo_.larguraFatia + 1, Length(observacao));
      run_.Linha++;
    }
    // Fills what is left with asterisks: a limit of 10 with 4 rows used gives 6 rows, and a full
    // page none.
    for (; run_.LinhasUsadas() < geometria_.linhasObservacao; run_.Linha++)
      run_.Imprime(run_.Linha, modelo_.colunaFatia, std::string(static_cast<std::size_t>(modelo_.larguraFatia), '*'));
    ImprimeBlocoDados();
  }

 private:
  void ImprimeValidade() {
    if (!modelo_.linhaValidade) return;
    const std::string validade = Trim(run_.Form.QueryItens.FieldByName("producao_validade_produto").AsString());
    if (validade.empty() || !run_.Form.CheckImprimeValidade.Checked) return;
    run_.Linha++;
    run_.Imprime(run_.Linha, kColunaValidade, PadRight(validade, kLarguraValidade, '*'));
  }

  // The block has to come first: it prints the page's totals, which are cleared at the end for the
  // next page.
  void QuebraPagina(int linhaAtual) {
    ImprimeBlocoDados();
    const int linha = modelo_.linhaContinua == LinhaContinua::Fixa ? modelo_.linhaFixaContinua : linhaAtual;
    run_.Imprime(linha, modelo_.colunaContinua, "CONTINUA...");
    run_.Linha = run_.PrimeiraLinha;
    run_.NovaPagina();
    run_.ZeraTotais();
  }

  void ImprimeBlocoDados() {
    // Built anew for each block, so it carries the totals and the parties of that moment.
    FonteBloco fonte;
    fonte.colunaBase = run_.ColunaBase;
    fonte.totalPeso = run_.Peso;
    fonte.totalQuantidade = run_.Quantidade;
    fonte.consignatario = run_.Run.consignatario;
    fonte.cortaConsignatario = modelo_.corteConsignatario;
    fonte.remetente = run_.Run.remetente;
    fonte.embarcador = run_.Run.embarcador;
    fonte.data = modelo_.dataBloco == DataDoBloco::DaEstacao ? dataset::Date() : run_.Run.data;
    fonte.comestivel = comestivel_ == 1;
    fonte.modoM = modelo_.blocoLeMetodo && MetodoC();
    ImprimeBloco(run_.Form, fonte, modelo_.bloco);
  }

  const ModeloContinuacao& modelo_;
  Execucao run_;
  Geometria geometria_{};
  int comestivel_ = 0;
};

}  // namespace

void ImprimeModeloContinuacao(hostform::TF_CertificadoInspecao& Form, const ModeloContinuacao& modelo) {
  ExecucaoContinuacao(Form, modelo).Executa();
}

}  // namespace duvka::layouts::short_template
