/*
 * Turns a table of placements into print calls on the form's main device. ImprimeBloco walks the
 * table in order; for each placement the conditions are tested first, then the text is chosen from
 * what was typed, the split values, the current item row or the values in FonteBloco, and printed
 * at a fixed line. The SIF list takes its own path, because one placement there prints several
 * texts. Row columns come from wherever QueryItens stands, so the caller must place the cursor and
 * fill the totals before the call.
 */
#include "layouts/short/DataBlock.h"

#include "data/LayoutHelpers.h"
#include "data/SessionRoutines.h"
#include "data/U_DUVKA.h"
#include "forms/base/Rotinas.h"
#include "layouts/common/LayoutText.h"
#include "layouts/common/NumberTexts.h"
#include "platform/dataset/DateTimeText.h"
#include "platform/dataset/FloatText.h"
#include "platform/report/textdevice/TRDprint.h"

namespace duvka::layouts::short_template {
namespace {

using hostform::TF_CertificadoInspecao;

// Serves both as the width of a part and as the distance to the next one; the two must stay equal,
// or characters would be lost or repeated between the two observation lines.
constexpr int kLarguraObservacaoCertificado = 82;

// Lives for one ImprimeBloco call. It keeps references to the form and to the FonteBloco, so
// neither may go away while it prints.
class Bloco {
 public:
  Bloco(TF_CertificadoInspecao& form, const FonteBloco& fonte) : form_(form), fonte_(fonte) {}

  // Each flag can only reject, so flags combine as "and", and Sempre (0) passes every test. ModoN
  // | ImprimeDados is 4 + 16 = 20: it fails in mode M and also when the data flag is off.
  // Alternatives therefore need separate placements, and opposite flags in one placement would
  // keep it from printing at all.
  bool Vale(std::uint32_t quando) const {
    const bool desdobrado = form_.CheckDesdobramento.Checked;
    const auto exige = [quando](Quando q) { return (quando & q) != 0; };
    if (exige(Comestivel) && !fonte_.comestivel) return false;
    if (exige(NaoComestivel) && fonte_.comestivel) return false;
    if (exige(ModoN) && fonte_.modoM) return false;
    if (exige(ModoM) && !fonte_.modoM) return false;
    if (exige(ImprimeDados) && !imprimeDados_) return false;
    if (exige(NaoImprimeDados) && imprimeDados_) return false;
    if (exige(Desdobrado) && !desdobrado) return false;
    if (exige(NaoDesdobrado) && desdobrado) return false;
    if (exige(ViasInformadas) && !(form_.NumEditVias.Value > 0)) return false;
    // The one flag that holds an "or": it rejects only mode M without a split.
    if (exige(ModoNOuDesdobrado) && fonte_.modoM && !desdobrado) return false;
    return true;
  }

  // The SIF cases must leave before Texto is asked, which has no text for them. A seal time of 0
  // counts as not set, so midnight prints nothing.
  void Imprime(const Colocacao& c) {
    if (!Vale(c.quando)) return;
    if (c.campo == Campo::ListaSif) return ImprimeListaSif(c);
    if (c.campo == Campo::ReabreSif) return ReabreSif();
    if (c.campo == Campo::HoraLacre && form_.TimeHoraLacre.Time == 0) return;
    form_.RDprintPrincipal.ImpF(c.linha, fonte_.colunaBase + c.coluna, Texto(c), c.fonte,
                                report::TRDprint::kCorPadrao);
  }

 private:
  std::string Linha(const char* coluna) const { return form_.QueryItens.FieldByName(coluna).AsString(); }
  // The tick alone decides. With the split ticked and its edit left empty, the result is empty and
  // does not fall back to the row. The fallback is an argument, so it is computed even when it is
  // not used.
  std::string Desdobra(const hostform::TEdit& edit, const std::string& senao) const {
    return form_.CheckDesdobramento.Checked ? edit.Text() : senao;
  }
  std::string SifPrefixado(const std::string& prefixo) const { return prefixo + " - S.I.F " + Linha("SIF"); }
  std::string EstabelecimentoOu(const std::string& senao) const {
    const std::string origem = Linha("ESTABELECIMENTO_ORIGEM");
    return origem.empty() ? senao : origem;
  }
  // Typed text wins over "DIVERSOS", and that wins over the fallback. The cut applies to typed
  // text alone, so a long fallback consignee comes out whole.
  std::string DigitadoOuDiversos(const hostform::TEdit& edit, int corte, const std::string& senao) const {
    if (!edit.Text().empty()) return corte > 0 ? Left(edit.Text(), corte) : edit.Text();
    return form_.ConsignatarioDestinoDiversos ? "DIVERSOS" : senao;
  }
  // Drops one width of text for each earlier part, then cuts the next. For 200 characters, part 0
  // gives 1 to 82 and part 1 gives 83 to 164; the rest is not printed. Trimming after each step
  // keeps a blank at the cut from indenting the next part, and a short text leaves part 1 empty.
  std::string ObservacaoCertificado(int parte) const {
    std::string resto = Trim(Linha("OBSERVACAO_CERTIFICADO"));
    for (int i = 0; i < parte; ++i) resto = Trim(Copy(resto, kLarguraObservacaoCertificado + 1, Length(resto)));
    return data::RemoveQuebrasLinha(&form_, Trim(Left(resto, kLarguraObservacaoCertificado)));
  }

  // The meaning of `formato` depends on the field: a number or date pattern, a text put before or
  // after the value, the name of a row column, or the whole text. Changing a placement's field
  // therefore means checking its `formato` too.
  std::string Texto(const Colocacao& c) const {
    const auto empresa = [this](const char* coluna) { return form_.QueryEmpresa.FieldByName(coluna).AsString(); };
    switch (c.campo) {
      case Campo::Notas: return form_.EditNotas.Text().empty() ? Linha("NOTAS") : form_.EditNotas.Text();
      case Campo::Serie: return form_.EditSerie.Text();
      case Campo::TotalPeso: return WeightText(fonte_.totalPeso);
      case Campo::TotalQuantidade:
        return forms::AlinhaDireita(dataset::FormatFloat(c.formato, fonte_.totalQuantidade), c.largura);
      case Campo::Temperatura: return form_.EditGrau.Text() + " " + form_.EditGrauUnidade.Text();
      case Campo::PontoEmbarque: return Desdobra(form_.EditDesdobramentoPontoEmbarque, Linha("PONTO_EMBARQUE"));
      case Campo::Marca: return Desdobra(form_.EditDesdobramentoMarca, Linha("MARCA"));
      case Campo::MarcaCreldan:
        return Desdobra(form_.EditDesdobramentoMarca, fonte_.modoM ? std::string("CRELDAN") : Linha("MARCA"));
      case Campo::Origem:
        return Desdobra(form_.EditDesdobramentoOrigem, EstabelecimentoOu(SifPrefixado(Linha("MARCA"))));
      case Campo::OrigemEstabelecimento:
        return Desdobra(form_.EditDesdobramentoOrigem, Linha("ESTABELECIMENTO_ORIGEM"));
      case Campo::OrigemComPrefixo: return EstabelecimentoOu(SifPrefixado(c.formato));
      case Campo::RemetenteLinha: return Desdobra(form_.EditDesdobramentoRemetente, Linha("REMETENTE"));
      case Campo::RemetenteRun: return Desdobra(form_.EditDesdobramentoRemetente, fonte_.remetente);
      case Campo::RemetenteDigitado:
        return Desdobra(form_.EditDesdobramentoRemetente,
                        form_.EditRemetente.Text().empty() ? Linha("REMETENTE") : form_.EditRemetente.Text());
      case Campo::EmbarcadorLinha: return Desdobra(form_.EditDesdobramentoEmbarcador, Linha("EMBARCADOR"));
      case Campo::EmbarcadorRun: return Desdobra(form_.EditDesdobramentoEmbarcador, fonte_.embarcador);
      case Campo::RunShipper: return fonte_.embarcador;
      case Campo::Consignatario:
        return DigitadoOuDiversos(form_.EditConsignatario, fonte_.cortaConsignatario, fonte_.consignatario);
      case Campo::Destino: return DigitadoOuDiversos(form_.EditDestino, 0, Linha("DESTINO"));
      case Campo::Veiculo: return "RODOVIARIO - " + Linha("PLACA_VEICULO");
      case Campo::HoraLacre: return dataset::TimeToStr(form_.TimeHoraLacre.Time);
      case Campo::CampoLinha: return Linha(c.formato);
      case Campo::CampoLinhaPrefixado: return c.formato + Linha("MEIO_TRANSPORTE");
      case Campo::SifLinha: return c.formato + Linha("SIF");
      case Campo::LacreSif: return Linha("NUMERO_LACRE") + " / S.I.F " + Linha("SIF");
      case Campo::Vias: return CopiesText(form_.NumEditVias.Value);
      case Campo::CidadeEmpresa: return Alinha(empresa("CIDADE") + c.formato, c.largura);
      case Campo::NomeEmpresa: return empresa("NOME_EMPRESA");
      case Campo::CidadeLinha: return Alinha(Linha("CIDADE") + c.formato, c.largura);
      case Campo::Dia: return dataset::FormatDateTime("dd", fonte_.data);
      case Campo::Mes:
        return forms::NomeMes(static_cast<std::uint8_t>(forms::DecompoeDataHora(fonte_.data).Mes));
      case Campo::Ano: return dataset::FormatDateTime(c.formato, fonte_.data);
      case Campo::Texto: return c.formato;
      case Campo::ObservacaoGeral: return form_.EditObservacaoGeral.Text();
      case Campo::ObservacaoCertificado1: return ObservacaoCertificado(0);
      case Campo::ObservacaoCertificado2: return ObservacaoCertificado(1);
      // Imprime has already handled these two; they are listed so that the switch names each
      // field.
      case Campo::ListaSif:
      case Campo::ReabreSif: break;
    }
    return {};
  }

  // A width of 0 means no alignment, which is what placements get when they give none.
  static std::string Alinha(const std::string& texto, int largura) {
    return largura > 0 ? forms::AlinhaDireita(texto, largura) : texto;
  }

  void ReabreSif() {
    form_.QuerySIF.Close();
    form_.QuerySIF.Open();
  }

  // The first SIF prints at the placement's column and the others follow at steps of 5: from
  // column 58, then 63 and 68. An empty query prints nothing. The cursor goes back to the first
  // row at the end, for later readers of QuerySIF.
  void ImprimeListaSif(const Colocacao& c) {
    ReabreSif();
    int coluna = fonte_.colunaBase + c.coluna;
    for (form_.QuerySIF.First(); !form_.QuerySIF.Eof(); form_.QuerySIF.Next(), coluna += 5)
      form_.RDprintPrincipal.ImpF(c.linha, coluna, c.formato + form_.QuerySIF.FieldByName("SIF").AsString(), c.fonte,
                                  report::TRDprint::kCorPadrao);
    form_.QuerySIF.First();
  }

  TF_CertificadoInspecao& form_;
  const FonteBloco& fonte_;
  // Read once per block, so the answer is the same for all its placements. A query that is not
  // open counts as "do not print", and its field is then not touched. The initializer uses form_,
  // so it must stay declared after it.
  bool imprimeDados_ = form_.QueryImprimeDados.Active() &&
                       form_.QueryImprimeDados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsInteger() == 1;
};

}  // namespace

void ImprimeBloco(TF_CertificadoInspecao& Form, const FonteBloco& fonte, std::span<const Colocacao> bloco) {
  Bloco impressao(Form, fonte);
  for (const Colocacao& colocacao : bloco) impressao.Imprime(colocacao);
}

// Both the column shift of the Creldan certificate run and mode M of the form's blocks depend on
// this answer, so the two change together.
bool MetodoC() { return data::U_DUVKA::ConfigSistema("calculo_faturamento") == data::Variant::Text("METODO_C"); }

}  // namespace duvka::layouts::short_template
