// The transit guides of the Vandrel main and para plants and of the Poskell
// norte plant, printed from the host's item rows, with the observation
// printed line by line from the host's observation memo.
#include "data/LayoutHelpers.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/HostRows.h"
#include "layouts/medium/MediumLayouts.h"
#include "layouts/medium/Observation.h"
#include "layouts/medium/VandrelForms.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::medium {
namespace {

// Describes one Vandrel guide. The members are filled by position in the two entry functions, so
// their order here must match those lists.
struct PlantaGuia {
  int linhasItens;
  int colunaTexto;  // item description, separator
  ColunasItem item;
  // Must refer to the table constant itself: ImprimeGuiaVandrel recognises the para form by
  // comparing addresses, and a copy of the table would no longer match.
  const LugaresVandrel& lugares;
  bool memoAparado;  // the memo is remembered and put back trimmed
  LinhasMemo observacao;
};

std::string Justificada(const std::string& linha, int largura) { return forms::JustificaTexto(linha, largura); }

// Prints items, separator, observation and closing block. The form's memo is used as a work area
// on the way, so its text is saved first and put back at the end.
void ImprimeGuiaVandrel(TF_CertificadoInspecao& Form, const PlantaGuia& planta) {
  Form.RDprintSecundario.ModoDispositivo = 3;
  dataset::Query& itens = Form.QueryItens;
  MediumPage page(Form.RDprintSecundario, 15, planta.linhasItens);
  // The parties and the date below are read from the first row and kept for all pages, while the
  // block reads its other columns from the row current at the call.
  itens.First();
  const std::string consignatario = EditOuColuna(Form.EditConsignatario, itens, "CONSIGNATARIO");
  const std::string remetente = EditOuColuna(Form.EditRemetente, itens, "REMETENTE");
  const std::string embarcador = EditOuColuna(Form.EditEmbarcador, itens, "EMBARCADOR");
  hostform::TMemo& memo = Form.MemoObservacao;
  // Has to be taken before the order's text is added, otherwise the restored memo would keep that
  // text and the next print would add it again.
  const std::string memoLembrado = planta.memoAparado ? Trim(memo.Text()) : memo.Text();
  const std::string pedido = Texto(itens, "OBSERVACAO_CERTIFICADO");
  // A memo "A" and an order text "B" become "A B". With an empty memo the outer Trim drops the
  // leading blank and leaves "B"; a blank order text leaves the memo untouched.
  if (!Trim(pedido).empty()) memo.SetText(Trim(Trim(memo.Text()) + " " + pedido));
  const dataset::TDateTime data =
      Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : itens.FieldByName("DATA_EMISSAO").AsDateTime();

  // Tells the block whether it is printed from within the observation.
  bool naObservacao = false;
  page.ShipmentBlock = [&] {
    const std::string sif = Texto(itens, "SIF_EMPRESA");
    TextosVandrel textos;
    textos.notas = Texto(itens, "NOTAS");
    textos.serie = Form.EditSerie.Text();
    textos.temperatura = "Temp.: " + Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text();
    textos.remetente = Desdobramento(Form, Form.EditDesdobramentoRemetente, sif + " - " + remetente);
    textos.marca =
        Desdobramento(Form, Form.EditDesdobramentoMarca, Texto(itens, "NOME_FANTASIA") + " - S.I.F.: " + sif);
    textos.consignatario = OuDiversos(Form.ConsignatarioDestinoDiversos, consignatario);
    textos.origem = Desdobramento(Form, Form.EditDesdobramentoOrigem, Texto(itens, "ESTABELECIMENTO_ORIGEM"));
    textos.embarcador = Desdobramento(Form, Form.EditDesdobramentoEmbarcador, sif + " - " + embarcador);
    textos.placa = Texto(itens, "PLACA_VEICULO");
    textos.destino = OuDiversos(Form.ConsignatarioDestinoDiversos, Texto(itens, "DESTINO"));
    if (Form.TimeHoraLacre.Time != 0) textos.horaLacre = HoraLacre(Form.TimeHoraLacre.Time);
    textos.lacre = Texto(itens, "NUMERO_LACRE") + " / S.I.F " + Texto(itens, "SIF");
    textos.pontoEmbarque = Copy(
        Desdobramento(Form, Form.EditDesdobramentoPontoEmbarque, Texto(itens, "PONTO_EMBARQUE")), 1, 21);
    textos.data = data;
    // A copy for this call, because the table is a shared constant and the columns may be moved
    // below.
    LugaresVandrel lugares = planta.lugares;
    // The para form's invoice and series sit elsewhere on pages broken by the observation.
    if (naObservacao && &planta.lugares == &kGuiaVandrelPara) {
      // The table has this at column 23 and the series at 53; here they go to 27 and 50.
      lugares.notas.coluna = 27;
      lugares.serie.coluna = 50;
    }
    ImprimeBlocoVandrel(page, lugares, textos);
  };

  while (!itens.Eof()) {
    // Checked before the row is printed, so a page filled exactly by the last item is not broken
    // by this loop.
    page.BreakIfFull();
    ImprimeItemDaLinha(page, planta.item, itens);
    itens.Next();
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }
  page.Separator(memo.LinesCount() > 0 || page.Used() < planta.linhasItens, 74, planta.colunaTexto);
  // Raised only around the memo lines. The closing block after them uses the table's own columns,
  // although observation rows may stand on the same page.
  naObservacao = true;
  ImprimeLinhasMemo(page, memo, planta.observacao);
  naObservacao = false;
  page.ShipmentBlock();
  memo.SetText(memoLembrado);
}

}  // namespace

void impressao_guia_transito_vandrel(TF_CertificadoInspecao& Form) {
  ImprimeGuiaVandrel(Form, {10, 6, {6, 70, 15, 90, 9, 110}, kGuiaVandrel, false,
                            {10, 6, kTexto, 12, kTexto, [](const std::string& l) { return Justificada(l, 72); }}});
}

void impressao_guia_transito_vandrel_para(TF_CertificadoInspecao& Form) {
  ImprimeGuiaVandrel(Form, {14, 4, {4, 66, 15, 85, 9, 108}, kGuiaVandrelPara, true,
                            {14, 4, kDestaque, 10, kDestaque, [](const std::string& l) { return Justificada(l, 72); }}});
}

void impressao_guia_transito_poskellnorte(TF_CertificadoInspecao& Form) {
  constexpr int kLinhas = 12;
  dataset::Query& itens = Form.QueryItens;
  MediumPage page(Form.RDprintSecundario, 11, kLinhas);
  itens.First();
  const std::string consignatario = Texto(itens, "CONSIGNATARIO");
  // Moves the origin in the block: column 24 for blocks printed while items run, column 30 from
  // the observation on.
  bool entreItens = true;
  page.ShipmentBlock = [&] {
    const bool diversos = Form.ConsignatarioDestinoDiversos;
    page.Print(24, 22, Texto(itens, "NOTAS"));
    page.Print(24, 52, Form.EditSerie.Text());
    page.Print(24, 116, Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text());
    page.Print(24, 76, WeightText(page.Weight));
    page.Print(24, 96, QuantityText(page.Quantity));
    page.Print(26, 86, Texto(itens, "REMETENTE"));
    page.Print(27, 86, OuDiversos(diversos, consignatario));
    const std::string origem = Texto(itens, "ESTABELECIMENTO_ORIGEM");
    if (!Trim(origem).empty()) page.Print(28, entreItens ? 24 : 30, origem);
    page.Print(28, 86, Texto(itens, "EMBARCADOR"));
    page.Print(29, 28, Texto(itens, "MEIO_TRANSPORTE"));
    page.Print(29, 86, OuDiversos(diversos, Texto(itens, "DESTINO")));
    page.Print(30, 30, HoraLacre(Form.TimeHoraLacre.Time));
    page.Print(30, 86, Texto(itens, "NUMERO_LACRE") + " / S.I.F " + Texto(itens, "SIF"));
    page.Print(31, 61, CopiesText(Form.NumEditVias.Value));
    // Dated with the current day, unlike the Vandrel guides, which take the form's date or the
    // row's.
    page.PrintDate(34, {78, 88, 128, false}, dataset::Date());
  };

  while (!itens.Eof()) {
    page.BreakIfFull();
    ImprimeItemDaLinha(page, {9, 76, 15, 97, 9, 110}, itens);
    itens.Next();
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }
  entreItens = false;

  hostform::TMemo& memo = Form.MemoObservacao;
  // Has to come before the filler is added, since from then on the memo has lines even if nothing
  // was typed.
  page.Separator(memo.LinesCount() > 0 || page.Used() < kLinhas, 74, 9);
  memo.SetText(Trim(memo.Text()) + forms::ReplicaTexto(" X", 584));
  // Keeps the lines with index 0 to 7, the first eight. Going from the end down means a deletion
  // does not shift the lines still to be deleted: with 12 lines it removes 11, 10, 9 and 8.
  for (int linha = memo.LinesCount() - 1; linha >= 8; --linha) memo.DeleteLine(linha);
  // The observation text stands six columns right of its label, as on the sibling forms.
  ImprimeLinhasMemo(page, memo,
                    {kLinhas, 9, kDestaque, 15, kDestaque, [](const std::string& l) { return Justificada(l, 74); }});
  page.ShipmentBlock();
}

}  // namespace duvka::layouts::medium
