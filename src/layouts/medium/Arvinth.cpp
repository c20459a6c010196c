// The Arvinth certificate: ten item lines per page on the main device, which
// it sets to 44 lines of 94 columns; most texts in the device's default font.
#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/LayoutQueries.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {

void impressao_certificado_sanitario_arvinth(TF_CertificadoInspecao& Form) {
  constexpr int kLinhas = 10;
  report::TRDprint& device = Form.RDprintPrincipal;
  device.TamanhoQteLinhas = 44;
  device.TamanhoQteColunas = 94;
  device.ModoDispositivo = 1;

  dataset::Query& itens = Form.QueryItens;
  itens.First();
  const dataset::TDateTime data =
      Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date
                                : DataFaturamento(itens.FieldByName("CODIGO_EMPRESA")).value_or(dataset::Date());
  const std::string observacao =
      Trim(Form.MemoObservacao.Text() + " " + Form.QueryPedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
  const std::string remetente = EditOuColuna(Form.EditRemetente, itens, "REMETENTE");
  const std::string consignatario = EditOuColuna(Form.EditConsignatario, itens, "CONSIGNATARIO");

  MediumPage page(device, 12, kLinhas);
  page.Continua = Continuation{4, 1, kFontePadrao};
  page.ShipmentBlock = [&] {
    const bool diversos = Form.ConsignatarioDestinoDiversos;
    page.Print(24, 12, Texto(itens, "NOTAS"), kFontePadrao);
    page.Print(24, 45, Form.EditSerie.Text(), kFontePadrao);
    page.Print(24, 75, Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text(), kFontePadrao);
    page.Print(26, 18, remetente, kFontePadrao);
    page.Print(26, 56, OuDiversos(diversos, consignatario), kFontePadrao);
    page.Print(27, 17, "ARVINTH - SIF " + Texto(itens, "SIF"), kFontePadrao);
    page.Print(28, 23, "ARVINTH", kFontePadrao);
    page.Print(28, 56, Form.QueryEmpresa.FieldByName("NOME_EMPRESA").AsString(), kFontePadrao);
    page.Print(29, 18, Texto(itens, "PLACA_VEICULO"), kFontePadrao);
    page.Print(29, 53, OuDiversos(diversos, Texto(itens, "DESTINO")), kFontePadrao);
    if (Form.TimeHoraLacre.Time != 0) page.Print(30, 24, HoraLacre(Form.TimeHoraLacre.Time), kFontePadrao);
    page.Print(31, 13, Texto(itens, "NUMERO_LACRE"), kFontePadrao);
    if (Form.NumEditVias.Value > 0) page.Print(32, 55, Form.NumEditVias.Text(), kFontePadrao);
    page.Print(34, 47, Copy(Texto(itens, "PONTO_EMBARQUE"), 1, 21));
    page.PrintDate(34, {66, 71, 89, false}, data, kFontePadrao);
  };

  while (!itens.Eof()) {
    page.BreakIfFull();
    ImprimeItem(page, {4, 55, 10, 66, 7, 78, kFontePadrao}, Copy(Texto(itens, "DESCRICAO"), 1, 50),
                itens.FieldByName("PESO").AsFloat(), itens.FieldByName("QUANTIDADE").AsFloat(),
                Texto(itens, "NATUREZA_VOLUME"));
    itens.Next();
    page.LastItemLine = page.Line;
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }
  page.Separator(!observacao.empty() || page.Used() < kLinhas, 90, 3, kFontePadrao);
  ImprimeFatias(page, observacao, Length(observacao), 86, 4, kFontePadrao);
  page.ShipmentBlock();
}

}  // namespace duvka::layouts::medium
