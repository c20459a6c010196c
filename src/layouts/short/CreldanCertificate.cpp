// The Creldan certificate: the short-template run with a column base that
// follows the billing method, an end marker, a separator and an observation of
// at most three lines, and the form-level data block.
#include "data/LayoutHelpers.h"
#include "layouts/common/LayoutText.h"
#include "layouts/short/BatchStamping.h"
#include "layouts/short/DataBlock.h"
#include "layouts/short/ItemRun.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::layouts::short_template {
namespace {

constexpr int kPrimeiraLinha = 12;
constexpr int kLinhasPorPagina = 10;
constexpr ColunasItem kColunas{20, 98, 117, 12, 137};
constexpr int kColunaMarcador = 140;
constexpr int kColunaObservacao = 15;
constexpr int kLarguraLinhaObservacao = 126;
constexpr int kLinhasObservacao = 3;

class ExecucaoCreldan {
 public:
  // Under METODO_C the whole run moves ten columns to the left, so the end marker at column 140
  // prints at 130.
  explicit ExecucaoCreldan(TF_CertificadoInspecao& form)
      : run_(form, kPrimeiraLinha, MetodoC() ? -10 : 0), ultimaLinhaItem_(kPrimeiraLinha) {}

  void Executa() {
    TF_CertificadoInspecao& form = run_.Form;
    form.QueryItens.First();
    run_.Run = LePartes(form, PartesDoRun::DaPrimeiraLinha);
    if (!form.QueryItens.IsEmpty()) CarimbaLotes(form, "/*PRG# 6111*/");

    int itensImpressos = 0;
    // The page check comes before the item, so a page filled by the last item is not broken inside
    // this loop.
    while (!form.QueryItens.Eof()) {
      QuebraSeCheia();
      run_.ImprimeItem(kColunas);
      run_.AvancaItem();
      // Keeps the line just printed and then moves on, since both markers go back to the last
      // item's line.
      ultimaLinhaItem_ = run_.Linha++;
      ++itensImpressos;
    }
    // The count covers the whole run, not the page: 12 items still get the marker, beside the
    // twelfth.
    if (itensImpressos >= kLinhasPorPagina) run_.Imprime(ultimaLinhaItem_, kColunaMarcador, "FINALIZADO   ");

    if (run_.MemoTemLinhas() || run_.LinhasUsadas() < kLinhasPorPagina) {
      QuebraSeCheia();
      if (run_.Linha != kPrimeiraLinha) {
        run_.Imprime(run_.Linha, kColunaObservacao, std::string(89, '*'), 16);
        run_.Linha++;
      }
    }
    const std::string& memo = form.MemoObservacao.Text();
    const int tamanho = Length(Trim(memo));
    // Slices start at characters 1, 127 and 253. An empty memo stops before the first one, and
    // text past character 378 is not printed.
    for (int k = 0; k < kLinhasObservacao; ++k) {
      const int inicio = 1 + k * kLarguraLinhaObservacao;
      if (tamanho < inicio) break;
      QuebraSeCheia();
      run_.Imprime(run_.Linha, kColunaObservacao,
                   data::RemoveQuebrasLinha(&form, Trim(Copy(memo, inicio, kLarguraLinhaObservacao))));
      run_.Linha++;
    }
    ImprimeDadosCertificadoCreldan(form);
  }

 private:
  // The data block and the marker must go out before NovaPagina to land on the page being closed.
  // Resetting Linha earlier does no harm, as the marker uses ultimaLinhaItem_, even when the break
  // falls in the observation.
  void QuebraSeCheia() {
    if (run_.LinhasUsadas() < kLinhasPorPagina) return;
    ImprimeDadosCertificadoCreldan(run_.Form);
    run_.Linha = kPrimeiraLinha;
    run_.Imprime(ultimaLinhaItem_, kColunaMarcador, "CONTINUA...");
    run_.NovaPagina();
    run_.ZeraTotais();
  }

  Execucao run_;
  int ultimaLinhaItem_;
};

}  // namespace

void impressao_certificado_sanitario_creldan(TF_CertificadoInspecao& Form) { ExecucaoCreldan(Form).Executa(); }

}  // namespace duvka::layouts::short_template
