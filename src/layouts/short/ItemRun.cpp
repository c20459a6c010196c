/*
 * Holds the steps that the short-template runs share: reading the parties, printing one item line
 * and moving to the next item. A run reads its parties once, then for each item calls ImprimeItem,
 * which prints and adds to the totals, and AvancaItem, which hands parties and totals to the form.
 * The line counter is left to the caller, as neither step moves it.
 */
#include "layouts/short/ItemRun.h"

#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/common/NumberTexts.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/FloatText.h"
#include "platform/report/textdevice/TRDprint.h"

namespace duvka::layouts::short_template {
namespace {

std::string Coluna(const hostform::TF_CertificadoInspecao& Form, const char* nome) {
  return Form.QueryItens.FieldByName(nome).AsString();
}

// Blanks alone count as nothing typed, but typed text is returned with its outer blanks.
std::string DigitadoOu(const hostform::TEdit& edit, const std::string& senao) {
  return Trim(edit.Text()).empty() ? senao : edit.Text();
}

}  // namespace

Partes LePartes(const hostform::TF_CertificadoInspecao& Form, PartesDoRun origem) {
  // Sender and shipper stay empty and the date 0 unless the origin is DigitadasOuDaPrimeiraLinha.
  // The row values come from the current row, so the cursor must be on the first item.
  Partes partes{Coluna(Form, "CONSIGNATARIO"), Coluna(Form, "DESTINO"), {}, {}, 0};
  if (origem == PartesDoRun::ConsignatarioAparado) {
    const std::string digitado = Trim(Form.EditConsignatario.Text());
    if (!digitado.empty()) partes.consignatario = digitado;
  } else if (origem == PartesDoRun::DigitadasOuDaPrimeiraLinha) {
    partes.consignatario = DigitadoOu(Form.EditConsignatario, partes.consignatario);
    partes.remetente = DigitadoOu(Form.EditRemetente, Coluna(Form, "REMETENTE"));
    partes.embarcador = DigitadoOu(Form.EditEmbarcador, Coluna(Form, "EMBARCADOR"));
    partes.data = Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : dataset::Date();
  }
  return partes;
}

Execucao::Execucao(hostform::TF_CertificadoInspecao& form, int primeiraLinha, int colunaBase)
    : Form(form), PrimeiraLinha(primeiraLinha), ColunaBase(colunaBase), Linha(primeiraLinha) {}

void Execucao::Imprime(int linha, int coluna, const std::string& texto, report::TFonteSet fonte) {
  Form.RDprintPrincipal.ImpF(linha, ColunaBase + coluna, texto, fonte, report::TRDprint::kCorPadrao);
}

// The offset moves weight, quantity and packing, but not the description.
void Execucao::ImprimeItem(const ColunasItem& colunas, int deslocamento) {
  const dataset::Query& itens = Form.QueryItens;
  const double peso = itens.FieldByName("PESO").AsFloat();
  const double quantidade = itens.FieldByName("QUANTIDADE").AsFloat();
  Imprime(Linha, colunas.descricao, Coluna(Form, "DESCRICAO"));
  Imprime(Linha, deslocamento + colunas.peso, WeightText(peso));
  Imprime(Linha, deslocamento + colunas.quantidade,
          forms::AlinhaDireita(dataset::FormatFloat(",0.00", quantidade), colunas.larguraQuantidade));
  Imprime(Linha, deslocamento + colunas.natureza, Coluna(Form, "NATUREZA_VOLUME"));
  Quantidade += quantidade;
  Peso += peso;
}

// Must follow ImprimeItem, or the form's totals would lack the item. The check comes last because
// it receives the form with the cursor already on the next row and the finished item's parties and
// totals stored.
void Execucao::AvancaItem() {
  Form.QueryItens.Next();
  Form.UltimoConsignatario = Run.consignatario;
  Form.UltimoDestino = Run.destino;
  Form.TotalQuantidade = Quantidade;
  Form.TotalPeso = Peso;
  data::VerificaConsignatarioDestino(Form);
}

void Execucao::NovaPagina() { Form.RDprintPrincipal.NovaPagina(); }

}  // namespace duvka::layouts::short_template
