// The Poskell certificate, from the host's item rows, and the Poskell guide,
// from its own statement over the orders under key 0.
#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/LayoutQueries.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {

void impressao_certificado_sanitario_poskell(TF_CertificadoInspecao& Form) {
  dataset::Query& itens = Form.QueryItens;
  MediumPage page(Form.RDprintSecundario, 11, 12);
  page.Continua = Continuation{124};
  // The sender, shipper and consignee below are read once from this first row and kept for all
  // pages.
  itens.First();
  const RemetenteEmbarcador partes = RemetenteEmbarcadorDaCarga(itens, nullptr, nullptr);
  const std::string consignatario = Texto(itens, "CONSIGNATARIO");
  page.ShipmentBlock = [&] {
    BlocoCertificado bloco = BlocoCertificadoDaLinha(Form, consignatario);
    bloco.remetente = Desdobramento(Form, Form.EditDesdobramentoRemetente, partes.remetente);
    bloco.embarcador = Desdobramento(Form, Form.EditDesdobramentoEmbarcador, partes.embarcador);
    bloco.data = dataset::Date();
    ImprimeBlocoCertificado(page, bloco);
  };

  ImprimeLinhas(page, Form, kItemCertificado);
  FechaCertificado(page, Form);
}

void impressao_guia_transito_poskell(TF_CertificadoInspecao& Form) {
  constexpr int kLinhas = 15;
  const std::string memo = Trim(Form.MemoObservacao.Text());
  // The 126 asterisks fill exactly one observation row, so they separate the items from the "Obs:"
  // text without a call to Separator.
  const auto montaObservacao = [&memo] { return forms::ReplicaTexto("*", kLarguraObservacao) + "Obs:" + memo; };
  std::string observacao = montaObservacao();
  // Rounds up to whole rows: a memo of 200 characters makes 126 + 4 + 200 = 330, and (330 + 125) /
  // 126 gives 3 rows.
  const int linhasObservacao =
      memo.empty() ? 0 : (Length(observacao) + kLarguraObservacao - 1) / kLarguraObservacao;

  dataset::Query& itens = Form.QueryItens;
  // Has to come before the reads below, because it replaces the statement in QueryItens and opens
  // it again.
  MontaConsultaItens(itens);
  itens.First();
  const std::string consignatario = EditOuColuna(Form.EditConsignatario, itens, "CONSIGNATARIO");
  // An issue date that is not set falls back to today; the value is fixed here, so all pages carry
  // the same date.
  const dataset::TDateTime data = Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : dataset::Date();
  const RemetenteEmbarcador partes = RemetenteEmbarcadorDaCarga(itens, &Form.EditRemetente, &Form.EditEmbarcador);
  MediumPage page(Form.RDprintSecundario, 12, kLinhas);
  page.ShipmentBlock = [&] {
    BlocoGuia bloco = BlocoGuiaDaLinha(Form, consignatario);
    // This and origem pass on the text that BlocoGuiaDaLinha has just set, so that call must come
    // first.
    bloco.pontoEmbarque = Desdobramento(Form, Form.EditDesdobramentoPontoEmbarque, bloco.pontoEmbarque);
    bloco.origem = Desdobramento(Form, Form.EditDesdobramentoOrigem, bloco.origem);
    bloco.remetente = Desdobramento(Form, Form.EditDesdobramentoRemetente, partes.remetente);
    bloco.embarcador = Desdobramento(Form, Form.EditDesdobramentoEmbarcador, partes.embarcador);
    // Without a positive number, vias stays as BlocoGuiaDaLinha left it.
    if (Form.NumEditVias.Value > 0) bloco.vias = CopiesText(Form.NumEditVias.Value);
    bloco.cidade = Texto(itens, "CIDADE");
    bloco.data = data;
    ImprimeBlocoGuia(page, bloco);
  };

  while (!itens.Eof()) {
    page.BreakIfFull();
    ImprimeItemDaLinha(page, kItemGuia, itens);
    ++page.Line;
    // The observation closes every band it exactly fills.
    if (linhasObservacao > 0 && page.Used() == kLinhas - linhasObservacao) {
      while (Length(observacao) > 1) ImprimeLinhaX(page, observacao, 5);
      // ImprimeLinhaX has used the text up, and the next page needs it whole again.
      observacao = montaObservacao();
    }
    itens.Next();
    data::VerificaConsignatarioDestino(Form);
  }
  // Without a memo no asterisk row comes from the observation, so the items are closed here,
  // provided there is an item above and a row left.
  if (memo.empty() && page.Used() < kLinhas && !page.Untouched())
    page.PrintRow(5, forms::ReplicaCaractere(U'*', 74), kDestaque);
  while (Length(memo) > 1 && page.Used() < kLinhas) ImprimeLinhaX(page, observacao, 5);
  page.ShipmentBlock();
}

}  // namespace duvka::layouts::medium
