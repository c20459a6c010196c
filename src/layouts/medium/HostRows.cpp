#include "layouts/medium/HostRows.h"

#include "data/LayoutHelpers.h"
#include "layouts/common/LayoutText.h"
#include "layouts/medium/LayoutQueries.h"
#include "layouts/medium/Observation.h"

namespace duvka::layouts::medium {

std::string Texto(const dataset::DataSet& itens, const char* coluna) { return itens.FieldByName(coluna).AsString(); }

std::string EditOuColuna(const hostform::TEdit& edit, const dataset::DataSet& itens, const char* coluna) {
  return Trim(edit.Text()).empty() ? Texto(itens, coluna) : edit.Text();
}

std::string Desdobramento(const TF_CertificadoInspecao& Form, const hostform::TEdit& edit, const std::string& texto) {
  return Form.CheckDesdobramento.Checked ? edit.Text() : texto;
}

void ImprimeItemDaLinha(MediumPage& page, const ColunasItem& colunas, const dataset::DataSet& itens) {
  ImprimeItem(page, colunas, Texto(itens, "DESCRICAO"), itens.FieldByName("PESO").AsFloat(),
              itens.FieldByName("QUANTIDADE").AsFloat(), Texto(itens, "NATUREZA_VOLUME"));
}

void ImprimeLinhas(MediumPage& page, TF_CertificadoInspecao& Form, const ColunasItem& colunas,
                   const std::function<void()>& antes) {
  dataset::Query& itens = Form.QueryItens;
  while (!itens.Eof()) {
    if (antes) antes();
    page.BreakIfFull();
    ImprimeItemDaLinha(page, colunas, itens);
    itens.Next();
    page.LastItemLine = page.Line;
    ++page.Line;
    data::VerificaConsignatarioDestino(Form);
  }
}

void FechaCertificado(MediumPage& page, const TF_CertificadoInspecao& Form) {
  page.Separator(Form.MemoObservacao.LinesCount() > 0 || page.Used() < page.BandLines, 73, 9);
  const std::string memo = Form.MemoObservacao.Text();
  ImprimeFatias(page, memo, Length(Trim(memo)), kLarguraObservacao, 9);
  page.ShipmentBlock();
}

RemetenteEmbarcador RemetenteEmbarcadorDaCarga(const dataset::DataSet& itens, const hostform::TEdit* remetente,
                                                const hostform::TEdit* embarcador) {
  if (Texto(itens, "REMETENTE") == kRemetenteEspecial)
    return {RazaoSocialEmpresa3(), std::string(kEmbarcadorEspecial)};
  return {remetente ? EditOuColuna(*remetente, itens, "REMETENTE") : Texto(itens, "REMETENTE"),
          embarcador ? EditOuColuna(*embarcador, itens, "EMBARCADOR") : Texto(itens, "EMBARCADOR")};
}

BlocoCertificado BlocoCertificadoDaLinha(const TF_CertificadoInspecao& Form, const std::string& consignatario) {
  const dataset::Query& itens = Form.QueryItens;
  BlocoCertificado bloco;
  bloco.notas = Texto(itens, "NOTAS");
  bloco.serie = Form.EditSerie.Text();
  bloco.temperatura = Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text();
  bloco.consignatario = OuDiversos(Form.ConsignatarioDestinoDiversos, consignatario);
  bloco.meioTransporte = Texto(itens, "MEIO_TRANSPORTE");
  bloco.destino = OuDiversos(Form.ConsignatarioDestinoDiversos, Texto(itens, "DESTINO"));
  bloco.horaLacre = HoraLacre(Form.TimeHoraLacre.Time);
  bloco.lacre = Texto(itens, "NUMERO_LACRE");
  bloco.vias = CopiesText(Form.NumEditVias.Value);
  return bloco;
}

BlocoGuia BlocoGuiaDaLinha(const TF_CertificadoInspecao& Form, const std::string& consignatario) {
  const dataset::Query& itens = Form.QueryItens;
  const std::string sif = Texto(itens, "SIF");
  BlocoGuia bloco;
  bloco.notas = Texto(itens, "NOTAS");
  bloco.serie = Form.EditSerie.Text();
  bloco.temperatura = Form.EditGrau.Text() + " " + Form.EditGrauUnidade.Text();
  bloco.pontoEmbarque = Texto(itens, "PONTO_EMBARQUE");
  bloco.consignatario = OuDiversos(Form.ConsignatarioDestinoDiversos, consignatario);
  const std::string origem = Texto(itens, "ESTABELECIMENTO_ORIGEM");
  bloco.origem = Trim(origem).empty() ? "S.I.F " + sif : origem;
  bloco.meioTransporte = Texto(itens, "MEIO_TRANSPORTE");
  bloco.destino = OuDiversos(Form.ConsignatarioDestinoDiversos, Texto(itens, "DESTINO"));
  bloco.colunaDestino = Form.ConsignatarioDestinoDiversos ? 86 : 84;
  bloco.horaLacre = HoraLacre(Form.TimeHoraLacre.Time);
  bloco.lacre = Texto(itens, "NUMERO_LACRE") + " / S.I.F " + sif;
  return bloco;
}

void NotaCorrente::Toma(const dataset::DataSet& itens) {
  numero = itens.FieldByName("NOTAS").AsFloat();
  texto = Texto(itens, "NOTAS");
}

bool NotaCorrente::Mudou(const dataset::DataSet& itens) const { return itens.FieldByName("NOTAS").AsFloat() != numero; }

void NotaCorrente::NovaNota(MediumPage& page, const dataset::DataSet& itens) {
  trocando = true;
  page.NewPage();
  trocando = false;
  Toma(itens);
}

}  // namespace duvka::layouts::medium
