// The Drovell and Lanthorp transit guides, from the host's item rows, with
// the first item's certificate observation joined to the memo for the time
// of the print and the memo printed line by line.
#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/LayoutQueries.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {
namespace {

// The first item's certificate observation joined to the memo; `aparaMemo`
// trims the memo's text before the join.
void JuntaObservacao(TF_CertificadoInspecao& Form, bool aparaMemo) {
  const std::string pedido = Trim(Texto(Form.QueryItens, "OBSERVACAO_CERTIFICADO"));
  if (pedido.empty()) return;
  const std::string memo = Form.MemoObservacao.Text();
  Form.MemoObservacao.SetText(Trim((aparaMemo ? Trim(memo) : memo) + " " + pedido));
}

// Rows, separator, observation and the closing block.
void ImprimePaginas(MediumPage& page, TF_CertificadoInspecao& Form, const ColunasItem& colunas,
                    const char* colunaQuantidade, const char* colunaNatureza, int separador, int colunaSeparador,
                    const LinhasMemo& observacao) {
  dataset::Query& itens = Form.QueryItens;
  while (!itens.Eof()) {
    page.BreakIfFull();
    ImprimeItem(page, colunas, Texto(itens, "DESCRICAO"), itens.FieldByName("PESO").AsFloat(),
                itens.FieldByName(colunaQuantidade).AsFloat(), Texto(itens, colunaNatureza));
    itens.Next();
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }
  page.Separator(Form.MemoObservacao.LinesCount() > 0 || page.Used() < page.BandLines, separador, colunaSeparador);
  ImprimeLinhasMemo(page, Form.MemoObservacao, observacao);
  page.ShipmentBlock();
}

}  // namespace

void impressao_guia_transito_drovell(TF_CertificadoInspecao& Form) {
  report::TRDprint& device = Form.RDprintSecundario;
  device.ModoDispositivo = 3;
  device.OpcaoDispositivo = 1;
  device.TamanhoQteLinhas = 68;
  const std::string memoGuardado = Form.MemoObservacao.Text();
  try {
    dataset::Query& itens = Form.QueryItens;
    itens.First();
    const std::string consignatario = EditOuColuna(Form.EditConsignatario, itens, "CONSIGNATARIO");
    const std::string remetente = EditOuColuna(Form.EditRemetente, itens, "REMETENTE");
    const std::string embarcador = EditOuColuna(Form.EditEmbarcador, itens, "EMBARCADOR");
    JuntaObservacao(Form, false);
    const dataset::TDateTime data =
        Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date
                                  : DataFaturamento(itens.FieldByName("CODIGO_EMPRESA")).value_or(dataset::Date());
    const std::string sif = SifDaPlanta(kSifDrovell);

    MediumPage page(device, 19, 19);
    page.ShipmentBlock = [&] {
      const bool diversos = Form.ConsignatarioDestinoDiversos;
      page.Print(39, 19, Texto(itens, "NOTAS"));
      page.Print(39, 56, Form.EditSerie.Text());
      page.Print(39, 73, WeightText(page.Weight));
      page.Print(39, 95, QuantityText(page.Quantity));
      page.Print(42, 23, Texto(itens, "PONTO_EMBARQUE"), kBloco);
      page.Print(42, 84, remetente, kBloco);
      page.Print(44, 23, "DROVELL", kBloco);
      page.Print(44, 88, OuDiversos(diversos, consignatario), kBloco);
      page.Print(46, 33, "S.I.F.: " + sif, kBloco);
      page.Print(46, 88, embarcador, kBloco);
      page.Print(48, 26, Texto(itens, "MEIO_TRANSPORTE"), kBloco);
      page.Print(48, 84, OuDiversos(diversos, Texto(itens, "DESTINO")), kBloco);
      if (Form.TimeHoraLacre.Time != 0) page.Print(50, 23, HoraLacre(Form.TimeHoraLacre.Time), kBloco);
      const std::string lacre = Texto(itens, "NUMERO_LACRE");
      if (!lacre.empty()) page.Print(50, 84, lacre + " / S.I.F " + Texto(itens, "SIF"), kBloco);
      page.Print(51, 71, CopiesText(Form.NumEditVias.Value));
      page.Print(54, 66, Copy(Texto(itens, "CIDADE"), 1, 20));
      page.PrintDate(54, {97, 107, 127, true}, data, kTexto);
    };
    ImprimePaginas(page, Form, {4, 73, 15, 95, 9, 115}, "NUMERO_VOLUMES", "EMBALAGEM", 78, 2,
                   {19, 4, kTexto, 8, kTexto, [](const std::string& l) { return forms::JustificaTexto(l, 74); }});
    Form.ConsignatarioDestinoVerificado = false;
    Form.ConsignatarioDestinoDiversos = false;
  } catch (...) {
    Form.MemoObservacao.SetText(Trim(memoGuardado));
    throw;
  }
  Form.MemoObservacao.SetText(Trim(memoGuardado));
}

void impressao_guia_transito_lanthorp(TF_CertificadoInspecao& Form) {
  const std::string sif = SifDaPlanta(kSifLanthorp);
  report::TRDprint& device = Form.RDprintSecundario;
  device.ModoDispositivo = 3;
  dataset::Query& itens = Form.QueryItens;
  itens.First();
  const std::string consignatario = Texto(itens, "CONSIGNATARIO");
  const std::string memoGuardado = Form.MemoObservacao.Text();
  JuntaObservacao(Form, true);
  const dataset::TDateTime data = DataFaturamento(itens.FieldByName("CODIGO_EMPRESA"))
                                      ? itens.FieldByName("DATA_EMISSAO").AsDateTime()
                                      : dataset::Date();

  // A transfer-split edit replaces the row's value when it holds a text.
  const auto desdobrado = [&Form](const hostform::TEdit& edit, const std::string& texto) {
    return Form.CheckDesdobramento.Checked && !Trim(edit.Text()).empty() ? edit.Text() : texto;
  };
  MediumPage page(device, 14, 10);
  page.ShipmentBlock = [&] {
    const bool diversos = Form.ConsignatarioDestinoDiversos;
    page.Print(24, 25, Texto(itens, "NOTAS"));
    page.Print(24, 52, Form.EditSerie.Text());
    page.Print(24, 70, WeightText(page.Weight));
    page.Print(24, 90, QuantityText(page.Quantity, 9));
    page.Print(24, 110, "Temp.: " + Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text());
    page.Print(27, 31, Copy(desdobrado(Form.EditDesdobramentoPontoEmbarque, Texto(itens, "PONTO_EMBARQUE")), 1, 21));
    page.Print(27, 90, desdobrado(Form.EditDesdobramentoRemetente, Texto(itens, "REMETENTE")));
    page.Print(28, 25, desdobrado(Form.EditDesdobramentoMarca, "Lanthorp - S.I.F.: " + sif));
    page.Print(28, 90, OuDiversos(diversos, consignatario));
    page.Print(29, 35, desdobrado(Form.EditDesdobramentoOrigem, Texto(itens, "ESTABELECIMENTO_ORIGEM")));
    page.Print(29, 90, desdobrado(Form.EditDesdobramentoEmbarcador, Texto(itens, "EMBARCADOR")));
    page.Print(30, 50, Texto(itens, "PLACA_VEICULO"));
    page.Print(30, 90, OuDiversos(diversos, Texto(itens, "DESTINO")));
    if (Form.TimeHoraLacre.Time != 0) page.Print(31, 39, HoraLacre(Form.TimeHoraLacre.Time));
    page.Print(31, 90, Texto(itens, "NUMERO_LACRE") + " / S.I.F " + Texto(itens, "SIF"));
    page.Print(32, 80, Form.NumEditVias.Text());
    page.Print(35, 33, forms::AlinhaDireita(Form.QueryEmpresa.FieldByName("CIDADE").AsString(), 30), kDestaque);
    page.PrintDate(35, {88, 99, 126, false}, data);
  };
  ImprimePaginas(page, Form, {6, 70, 15, 90, 9, 110}, "QUANTIDADE", "NATUREZA_VOLUME", 74, 6,
                 {10, 6, kTexto, 12, kTexto, [](const std::string& l) { return Copy(l, 1, 72); }});
  Form.MemoObservacao.SetText(memoGuardado);
}

}  // namespace duvka::layouts::medium
