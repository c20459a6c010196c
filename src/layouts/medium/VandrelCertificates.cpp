// The Vandrel certificates of the main and para plants, printed from the
// host's item rows: items from line 15, the shipment block below them, a
// separator, the observation and the temperature line.
#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "layouts/medium/VandrelForms.h"

namespace duvka::layouts::medium {
namespace {

struct Planta {
  // A pointer to member, because the plant is described apart from the form and ImprimeCertificado
  // joins the two with Form.*planta.device.
  report::TRDprint TF_CertificadoInspecao::*device;
  int linhasItens;
  int colunaContinua;
  int colunaTexto;  // item description, separator, observation, temperature
  ColunasItem item;
  // A reference, so the table must outlive the plant; both callers pass a namespace constant.
  const LugaresVandrel& lugares;
};

// The parties and the date, resolved on the first row.
struct Cabecalho {
  std::string remetente, consignatario, embarcador;
  dataset::TDateTime data;

  // Reads the current row, so itens must already stand on the first one. Blocks printed later keep
  // these parties and this date, whatever row the print has reached by then.
  explicit Cabecalho(const TF_CertificadoInspecao& Form) {
    const dataset::Query& itens = Form.QueryItens;
    const std::string sif = Texto(itens, "SIF_EMPRESA") + " - ";
    remetente = sif + EditOuColuna(Form.EditRemetente, itens, "REMETENTE");
    const std::string consignatarioDigitado = Trim(Form.EditConsignatario.Text());
    // Blanks alone count as nothing typed, and the column is then used.
    consignatario = consignatarioDigitado.empty() ? Texto(itens, "CONSIGNATARIO") : consignatarioDigitado;
    embarcador = sif + EditOuColuna(Form.EditEmbarcador, itens, "REMETENTE");
    // A date of 0 or less means that none was chosen on the form.
    data = Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : itens.FieldByName("DATA_EMISSAO").AsDateTime();
  }
};

TextosVandrel TextosDaLinha(const TF_CertificadoInspecao& Form, const Cabecalho& cabecalho) {
  const dataset::Query& itens = Form.QueryItens;
  TextosVandrel textos;
  textos.notas = Texto(itens, "NOTAS");
  textos.serie = Form.EditSerie.Text();
  textos.remetente = Desdobramento(Form, Form.EditDesdobramentoRemetente, cabecalho.remetente);
  textos.marca = Desdobramento(Form, Form.EditDesdobramentoMarca,
                               Texto(itens, "NOME_FANTASIA") + " - S.I.F.: " + Texto(itens, "SIF_EMPRESA"));
  textos.consignatario = OuDiversos(Form.ConsignatarioDestinoDiversos, cabecalho.consignatario);
  textos.origem = Desdobramento(Form, Form.EditDesdobramentoOrigem, Texto(itens, "ESTABELECIMENTO_ORIGEM"));
  textos.embarcador = Desdobramento(Form, Form.EditDesdobramentoEmbarcador, cabecalho.embarcador);
  textos.placa = Texto(itens, "PLACA_VEICULO");
  textos.destino = OuDiversos(Form.ConsignatarioDestinoDiversos, Texto(itens, "DESTINO"));
  if (Form.TimeHoraLacre.Time != 0) textos.horaLacre = HoraLacre(Form.TimeHoraLacre.Time);
  textos.lacre = Texto(itens, "NUMERO_LACRE");
  if (Form.NumEditVias.Value > 0) textos.vias = CopiesText(Form.NumEditVias.Value);
  // The cut comes after the split text is resolved, so typed text and column text are both held to
  // 21 characters.
  textos.pontoEmbarque = Copy(
      Desdobramento(Form, Form.EditDesdobramentoPontoEmbarque, Texto(itens, "PONTO_EMBARQUE")), 1, 21);
  textos.data = cabecalho.data;
  return textos;
}

std::string ObservacaoDoPedido(const TF_CertificadoInspecao& Form) {
  return Form.QueryPedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
}

std::string Temperatura(const TF_CertificadoInspecao& Form) {
  return Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text();
}

// Start, rows and separator of both certificates; the page is left after the separator.
template <typename Observacao>
void ImprimeCertificado(TF_CertificadoInspecao& Form, const Planta& planta, Observacao observacao) {
  Form.RDprintSecundario.ModoDispositivo = 3;
  dataset::Query& itens = Form.QueryItens;
  MediumPage page(Form.*planta.device, 15, planta.linhasItens);
  page.Continua = Continuation{planta.colunaContinua};
  itens.First();
  const Cabecalho cabecalho(Form);
  bool embarcadorDaEmpresa = false;
  // The lambda captures by reference, so every call sees the row, the page totals and the shipper
  // flag as they are at that moment, not as they were when it was assigned.
  page.ShipmentBlock = [&] {
    TextosVandrel textos = TextosDaLinha(Form, cabecalho);
    // The company takes the shipper's place only while the flag is up and no split is checked;
    // with a split, the text from TextosDaLinha stands.
    if (embarcadorDaEmpresa && !Form.CheckDesdobramento.Checked)
      textos.embarcador = Texto(itens, "SIF_EMPRESA") + " - " + Form.QueryEmpresa.FieldByName("NOME_EMPRESA").AsString();
    ImprimeBlocoVandrel(page, planta.lugares, textos);
  };

  ImprimeLinhas(page, Form, planta.item);
  // The plant's own step prints separator and observation. It gets the flag by reference because a
  // block printed during that step may need another shipper.
  observacao(page, embarcadorDaEmpresa);
  page.PrintRow(planta.colunaTexto, "Temp.: " + Temperatura(Form));
  page.ShipmentBlock();
}

}  // namespace

void impressao_certificado_sanitario_vandrel(TF_CertificadoInspecao& Form) {
  const Planta planta{&TF_CertificadoInspecao::RDprintPrincipal, 10, 124, 6, {6, 68, 15, 92, 10, 110},
                      kCertificadoVandrel};
  ImprimeCertificado(Form, planta, [&](MediumPage& page, bool&) {
    page.Separator(Form.MemoObservacao.LinesCount() > 0 || page.Used() < planta.linhasItens, 73, planta.colunaTexto);
    const std::string pedido = ObservacaoDoPedido(Form);
    // This first count only decides whether the loop starts: with both texts empty it is 0 and no
    // row is printed. Inside the loop it is replaced by the length of what is left.
    int n = Length(Trim(Form.MemoObservacao.Text())) + Length(Trim(pedido));
    std::string observacao = Trim(Form.MemoObservacao.Text() + " " + pedido);
    while (n > 1) {
      page.BreakIfFull();
      // The loop can end only because the slice is taken off observacao here.
      page.PrintRow(planta.colunaTexto, TakeObservationSlice(observacao, kLarguraObservacao));
      n = Length(Trim(observacao));
    }
  });
}

void impressao_certificado_sanitario_vandrel_para(TF_CertificadoInspecao& Form) {
  const Planta planta{&TF_CertificadoInspecao::RDprintSecundario, 14, 122, 4, {4, 66, 15, 85, 10, 108},
                      kCertificadoVandrelPara};
  const std::string observacao = Trim(Form.MemoObservacao.Text() + " " + ObservacaoDoPedido(Form));
  ImprimeCertificado(Form, planta, [&](MediumPage& page, bool& embarcadorDaEmpresa) {
    page.Separator(!observacao.empty() || page.Used() < planta.linhasItens, 73, planta.colunaTexto);
    // The callback raises the flag for slice 2 and lowers it for other slices, so a block printed
    // while slice 2 is current names the company as shipper.
    const int fatias = ImprimeFatias(page, observacao, Length(observacao), kLarguraObservacao,
                                     planta.colunaTexto, kTexto, [&](int fatia) { embarcadorDaEmpresa = fatia == 2; });
    // Lowered again so that the closing block in ImprimeCertificado names the header's shipper,
    // even when slice 2 was the last.
    embarcadorDaEmpresa = false;
    // Exactly three slices add a row with the bare temperature; the labelled row of
    // ImprimeCertificado still follows.
    if (fatias == 3) page.PrintRow(planta.colunaTexto, Temperatura(Form));
  });
}

}  // namespace duvka::layouts::medium
