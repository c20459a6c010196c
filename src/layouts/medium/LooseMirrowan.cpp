// The Mirrowan loose certificate and guide: items and every header value come
// from the loose form itself.
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "layouts/medium/PreprintedForms.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {
namespace {

// Texts read from the form once, when the report starts. The shipment blocks take these four from
// here, so they stay the same on every page, while BlocoAvulso reads its other texts again at each
// page end.
struct Partes {
  std::string consignatario, destino, remetente, embarcador;

  explicit Partes(const TF_CertificadoInspecaoAvulsa& Form)
      : consignatario(Form.EditAvulsoConsignatario.Text()),
        destino(Form.EditAvulsoDestino.Text()),
        remetente(Form.EditAvulsoRemetente.Text()),
        embarcador(Form.EditAvulsoEmbarcador.Text()) {}
};

// The block's texts that both loose forms print, as the form holds them now.
template <typename Bloco>
Bloco BlocoAvulso(const TF_CertificadoInspecaoAvulsa& Form, const Partes& partes) {
  // One template serves both block types because they share these member names. The assignments
  // also fill the optional ones, origem in the certificate and vias in the guide, so those places
  // get printed.
  Bloco bloco;
  bloco.notas = Form.EditAvulsoNota.Text();
  bloco.serie = Form.EditAvulsoSerie.Text();
  bloco.temperatura = Form.EditAvulsoGrau.Text() + " " + Form.EditAvulsoGrauUnidade.Text();
  bloco.remetente = partes.remetente;
  bloco.consignatario = partes.consignatario;
  bloco.origem = Form.EditAvulsoOrigem.Text();
  bloco.embarcador = partes.embarcador;
  bloco.meioTransporte = Form.EditAvulsoMeioTransporte.Text();
  bloco.destino = partes.destino;
  bloco.horaLacre = Form.EditAvulsoHoraLacre.Text();
  bloco.lacre = Form.EditAvulsoLacre.Text() + " / " + Form.EditAvulsoOrigem.Text();
  bloco.vias = Form.EditAvulsoVias.Text();
  bloco.data = dataset::Date();
  return bloco;
}

// Prints every item row, breaking the page first when the band is full.
void ImprimeItens(MediumPage& page, TF_CertificadoInspecaoAvulsa& Form, const ColunasItem& colunas) {
  dataset::DataSet& itens = Form.QueryAvulsoItens;
  itens.First();
  while (!itens.Eof()) {
    // Tested before an item and not after it, so items that exactly fill the band leave no empty
    // page behind them.
    page.BreakIfFull();
    ImprimeItem(page, colunas, itens.FieldByName("DESCRICAO").AsString(), itens.FieldByName("PESO").AsFloat(),
                itens.FieldByName("VOLUME").AsFloat(), itens.FieldByName("NATUREZA").AsString());
    itens.Next();
    // Stored before Line advances: Break resets Line and finds the row for "CONTINUA..." through
    // this value.
    page.LastItemLine = page.Line;
    ++page.Line;
  }
}

}  // namespace

void impressao_certificado_sanitario_avulso_mirrowan(TF_CertificadoInspecaoAvulsa& Form) {
  constexpr int kLinhas = 12;
  std::string observacao = Trim(Form.MemoAvulsoObservacao.Text());
  MediumPage page(Form.RDprintAvulso, 11, kLinhas);
  page.Continua = Continuation{124};
  const Partes partes(Form);
  // Must be set before the first item, since a full band calls it. It captures page and partes by
  // reference, and both live until the routine returns.
  page.ShipmentBlock = [&] {
    ImprimeBlocoCertificado(page, BlocoAvulso<BlocoCertificado>(Form, partes));
  };

  ImprimeItens(page, Form, kItemCertificado);
  // With 12 items and a memo, Separator breaks the page first and then prints no '*' row on the
  // fresh one. With 12 items and no memo lines, only the block follows.
  page.Separator(Form.MemoAvulsoObservacao.LinesCount() > 0 || page.Used() < kLinhas, 73, 9);
  // Runs until the text is used up and the band is full; an empty text still gives rows of 126
  // "X". After 3 items and the '*' row, a text of 200 characters takes two rows and six rows of
  // "X" follow.
  while (Length(observacao) > 1 || page.Used() < kLinhas) {
    page.BreakIfFull();
    ImprimeLinhaX(page, observacao, 9);
  }
  // Breaks print the block only for the pages they close, so the last page needs this call.
  page.ShipmentBlock();
}

void impressao_guia_transito_avulso_mirrowan(TF_CertificadoInspecaoAvulsa& Form) {
  constexpr int kLinhasItens = 15;
  constexpr int kLinhasObservacao = 14;
  MediumPage page(Form.RDprintAvulso, 12, kLinhasItens);
  const Partes partes(Form);
  page.ShipmentBlock = [&] {
    BlocoGuia bloco = BlocoAvulso<BlocoGuia>(Form, partes);
    bloco.pontoEmbarque = Form.EditAvulsoPontoEmbarque.Text();
    bloco.cidade = Form.QueryAvulsoCidade.FieldByName("DESCRICAO_CIDADE").AsString();
    ImprimeBlocoGuia(page, bloco);
  };

  ImprimeItens(page, Form, kItemGuia);
  page.Separator(Form.MemoAvulsoObservacao.LinesCount() > 0 || page.Used() < kLinhasItens, 74, 5);
  const std::string memo = Trim(Form.MemoAvulsoObservacao.Text());
  std::string observacao = memo.empty() ? std::string() : "OBS:" + memo;
  // The observation rows end one line above the band's end; rows that would
  // reach below it go to the next page.
  while (!observacao.empty() || page.Used() < kLinhasObservacao) {
    // The test is >= because the page may already be past the limit: 14 items and the '*' row use
    // 15 rows.
    if (page.Used() >= kLinhasObservacao) page.NewPage();
    ImprimeLinhaX(page, observacao, 5);
  }
  page.ShipmentBlock();
}

}  // namespace duvka::layouts::medium
