// The data blocks that print from the host form alone: columns from the
// form's ColunaBase, the totals the form holds, the previous consignee.
#include <array>

#include "layouts/short/DataBlock.h"
#include "layouts/short/ShortLayouts.h"
#include "platform/dataset/Clock.h"

namespace duvka::layouts::short_template {
namespace {

using C = Campo;

constexpr auto kBlocoCertificadoCreldan = std::to_array<Colocacao>({
    {22, 80, C::Texto, ModoM, 64, "Totais"},
    {23, 77, C::TotalPeso, ModoN},
    {22, 88, C::TotalPeso, ModoM},
    {23, 97, C::TotalQuantidade, ModoN, 64, ",0.00", 10},
    {22, 107, C::TotalQuantidade, ModoM, 64, ",0.00", 12},
    {23, 30, C::Notas, ModoN},
    {23, 25, C::Notas, ModoM},
    {23, 60, C::Serie, ModoN},
    {23, 75, C::Serie, ModoM},
    {23, 113, C::Temperatura, ModoN},
    {23, 129, C::Temperatura, ModoM},
    {25, 15, C::ObservacaoGeral, ModoN, 8},
    {24, 5, C::ObservacaoGeral, ModoM, 8},
    {25, 28, C::PontoEmbarque, ModoM},
    {25, 92, C::RemetenteDigitado, ModoM},
    {26, 37, C::CidadeEmpresa, ImprimeDados},
    {26, 103, C::NomeEmpresa, ModoN | ImprimeDados},
    {27, 33, C::MarcaCreldan, ModoN},
    {26, 27, C::MarcaCreldan, ModoM},
    {27, 103, C::Consignatario, ModoN},
    {26, 96, C::Consignatario, ModoM},
    {27, 36, C::OrigemEstabelecimento, ModoM},
    {27, 93, C::EmbarcadorLinha, ModoM},
    {28, 47, C::SifLinha, ImprimeDados, 64, "S.I.F. "},
    {28, 103, C::NomeEmpresa, ModoN | ImprimeDados},
    {27, 52, C::Texto, ModoM, 64, "S.I.F."},
    {28, 52, C::ListaSif, ModoN, 64, " "},
    {27, 58, C::ListaSif, ModoM, 64, " "},
    {29, 35, C::CampoLinha, ModoN | NaoImprimeDados, 64, "MEIO_TRANSPORTE"},
    {29, 39, C::CampoLinhaPrefixado, ModoN | ImprimeDados, 64, "Rodoviário - "},
    {28, 27, C::CampoLinha, ModoM, 64, "MEIO_TRANSPORTE"},
    {29, 96, C::Destino, ModoN},
    {28, 88, C::Destino, ModoM},
    {29, 74, C::ObservacaoCertificado1, ModoM},
    {30, 74, C::ObservacaoCertificado2, ModoM},
    {30, 47, C::HoraLacre, ModoN},
    {29, 39, C::HoraLacre, ModoM},
    {30, 100, C::CampoLinha, ModoN, 64, "NUMERO_LACRE"},
    {30, 20, C::CampoLinha, ModoM, 64, "NUMERO_LACRE"},
    {31, 87, C::Vias, ModoN | ViasInformadas},
    {31, 93, C::Vias, ModoM | ViasInformadas},
    {34, 55, C::CidadeEmpresa, ModoN | NaoImprimeDados, 16},
    {33, 71, C::CidadeEmpresa, ModoM | NaoImprimeDados, 16},
    {34, 94, C::Dia, ModoN, 16},
    {33, 109, C::Dia, ModoM | NaoImprimeDados, 16},
    {34, 84, C::Dia, ModoM | ImprimeDados, 16},
    {34, 106, C::Mes, ModoN, 16},
    {33, 121, C::Mes, ModoM | NaoImprimeDados, 16},
    {34, 96, C::Mes, ModoM | ImprimeDados, 16},
    {34, 135, C::Ano, ModoN, 16, "yyyy"},
    {33, 150, C::Ano, ModoM | NaoImprimeDados, 16, "yyyy"},
    {34, 125, C::Ano, ModoM | ImprimeDados, 16, "yyyy"},
});

// The Kestwin and Creldan guides: the same fields at their own places.
constexpr auto kCamposGuiaKestwinCreldan = std::to_array<Colocacao>({
    {0, 0, C::Notas},
    {0, 0, C::Serie},
    {0, 0, C::TotalPeso},
    {0, 0, C::TotalQuantidade, Sempre, 64, ",0.00", 9},
    {0, 0, C::Temperatura},
    {0, 0, C::PontoEmbarque},
    {0, 0, C::RemetenteLinha},
    {0, 0, C::Marca},
    {0, 0, C::Consignatario},
    {0, 0, C::Origem, ModoNOuDesdobrado},
    {0, 0, C::ListaSif, ModoN, 64, ","},
    {0, 0, C::Texto, ModoM, 64, "S.I.F."},
    {0, 0, C::ListaSif, ModoM, 64, " "},
    {0, 0, C::EmbarcadorLinha},
    {0, 0, C::CampoLinha, Sempre, 64, "MEIO_TRANSPORTE"},
    {0, 0, C::Destino},
    {0, 0, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {0, 0, C::HoraLacre},
    {0, 0, C::Vias, ModoN},
    {0, 0, C::Vias, ModoM},
    {0, 0, C::ObservacaoCertificado1, ModoM},
    {0, 0, C::ObservacaoCertificado2, ModoM},
    {0, 0, C::CidadeLinha, ModoN, 16, "", 24},
    {0, 0, C::CidadeLinha, ModoM, 16, "", 24},
    {0, 0, C::Dia, ModoN, 16},
    {0, 0, C::Dia, ModoM, 16},
    {0, 0, C::Mes, ModoN, 16},
    {0, 0, C::Mes, ModoM, 16},
    {0, 0, C::Ano, ModoN, 16, "yyyy"},
    {0, 0, C::Ano, ModoM, 16, "yyyy"},
});

constexpr auto kBlocoGuiaKestwin = NasPosicoes(kCamposGuiaKestwinCreldan, {{
    {23, 25}, {23, 55}, {23, 71}, {23, 92}, {23, 107}, {24, 31}, {24, 95}, {25, 28}, {25, 98}, {26, 39},
    {26, 52}, {26, 45}, {26, 50}, {26, 97}, {27, 30}, {27, 92}, {28, 96}, {28, 40}, {29, 75}, {29, 80},
    {30, 15}, {31, 15}, {33, 45}, {32, 25}, {33, 86}, {32, 77}, {33, 96}, {32, 95}, {34, 125}, {32, 126},
}});
constexpr auto kBlocoGuiaCreldan = NasPosicoes(kCamposGuiaKestwinCreldan, {{
    {23, 25}, {23, 49}, {23, 71}, {23, 92}, {23, 107}, {26, 31}, {26, 95}, {27, 28}, {27, 98}, {28, 39},
    {28, 52}, {28, 52}, {28, 58}, {28, 97}, {29, 30}, {29, 92}, {30, 96}, {31, 40}, {32, 75}, {31, 80},
    {32, 15}, {33, 15}, {33, 45}, {34, 45}, {33, 86}, {34, 90}, {33, 96}, {34, 100}, {34, 125}, {34, 130},
}});

// The alternative and sinop guides: party fields from the row, no billing modes.
constexpr auto kBlocoGuiaAlternativo = std::to_array<Colocacao>({
    {22, 25, C::Notas},
    {22, 49, C::Serie},
    {22, 71, C::TotalPeso},
    {22, 92, C::TotalQuantidade, Sempre, 64, ",0.00", 9},
    {22, 107, C::Temperatura},
    {25, 31, C::CampoLinha, Sempre, 64, "PONTO_EMBARQUE"},
    {25, 95, C::CampoLinha, Sempre, 64, "REMETENTE"},
    {26, 31, C::Texto, Sempre, 64, "CRELDAN"},
    {26, 95, C::Consignatario},
    {28, 31, C::OrigemComPrefixo, Sempre, 64, "CRELDAN"},
    {28, 95, C::CampoLinha, Sempre, 64, "EMBARCADOR"},
    {29, 30, C::CampoLinha, Sempre, 64, "MEIO_TRANSPORTE"},
    {29, 95, C::Destino},
    {30, 40, C::CampoLinha, Sempre, 64, "HORA_LACRE"},
    {31, 40, C::HoraLacre},
    {31, 96, C::LacreSif},
    {33, 71, C::Vias},
    {36, 48, C::CidadeLinha, Sempre, 16, "", 24},
    {36, 92, C::Dia, Sempre, 16},
    {36, 104, C::Mes, Sempre, 16},
    {36, 134, C::Ano, Sempre, 16, "yy"},
});

// No row has a condition, so the billing method does not change this block; only an unset seal
// time leaves a placement out. The city is right-aligned in 24 columns from 49, so with a base of
// 0 it ends at column 72, ahead of the day at 99.
constexpr auto kBlocoGuiaSinop = std::to_array<Colocacao>({
    {27, 26, C::Notas},
    {27, 53, C::Serie},
    {27, 80, C::TotalPeso},
    {27, 101, C::TotalQuantidade, Sempre, 64, ",0.00", 9},
    {27, 116, C::Temperatura},
    {29, 40, C::CampoLinha, Sempre, 64, "PONTO_EMBARQUE"},
    {29, 104, C::CampoLinha, Sempre, 64, "REMETENTE"},
    {30, 40, C::Marca},
    {30, 104, C::Consignatario},
    {31, 40, C::OrigemComPrefixo, Sempre, 64, ""},
    {31, 104, C::CampoLinha, Sempre, 64, "EMBARCADOR"},
    {32, 39, C::CampoLinha, Sempre, 64, "MEIO_TRANSPORTE"},
    {32, 104, C::Destino},
    {33, 49, C::CampoLinha, Sempre, 64, "HORA_LACRE"},
    {33, 49, C::HoraLacre},
    {33, 105, C::LacreSif},
    {34, 89, C::Vias},
    {40, 49, C::CidadeLinha, Sempre, 16, "", 24},
    {40, 99, C::Dia, Sempre, 16},
    {40, 113, C::Mes, Sempre, 16},
    {40, 143, C::Ano, Sempre, 16, "yy"},
});

// Says whether a table has ModoN and ModoM rows. With Nenhum the block stays in mode N whatever
// the configuration says, and so it prints the previous totals as the form holds them.
enum class Modos { NM, Nenhum };

// Under "METODO_C" the blocks with modes first copy the form's totals into the previous ones.
void ImprimeDoFormulario(TF_CertificadoInspecao& Form, std::span<const Colocacao> bloco, Modos modos,
                         dataset::TDateTime data) {
  // The run's sender and shipper stay empty, the edible flag stays false and the consignee cut
  // stays 0. A table printed through here should not use RemetenteRun, EmbarcadorRun, RunShipper
  // or the Comestivel condition: the fields would come out empty and the condition would not hold.
  FonteBloco fonte;
  fonte.colunaBase = Form.ColunaBase;
  // The configuration is asked only for tables that have modes.
  fonte.modoM = modos == Modos::NM && MetodoC();
  // Must run before the totals are read below, since both modes print the previous ones. With a
  // current weight of 500 and a previous one of 300, mode M prints 500 and mode N prints 300. The
  // copy is written to the form and remains there after the block. The previous consignee is not
  // updated along with it.
  if (fonte.modoM) {
    Form.TotalQuantidadeAnterior = Form.TotalQuantidade;
    Form.TotalPesoAnterior = Form.TotalPeso;
  }
  fonte.totalPeso = Form.TotalPesoAnterior;
  fonte.totalQuantidade = Form.TotalQuantidadeAnterior;
  fonte.consignatario = Form.ConsignatarioAnterior;
  fonte.data = data;
  ImprimeBloco(Form, fonte, bloco);
}

}  // namespace

// The certificate run calls this at each page break and once more at the end, so each call must
// find the form's totals and the item cursor as that page needs them. AvancaItem stores the totals
// in the form after each item, which is why mode M includes the item just printed.
void ImprimeDadosCertificadoCreldan(TF_CertificadoInspecao& Form) {
  // A date of 0 means none was entered; the issue date then comes from the item row where the
  // cursor stands.
  const dataset::TDateTime data =
      Form.DateEmissao.Date > 0 ? Form.DateEmissao.Date : Form.QueryItens.FieldByName("DATA_EMISSAO").AsDateTime();
  ImprimeDoFormulario(Form, kBlocoCertificadoCreldan, Modos::NM, data);
}

// Dated with the current day, not the issue date, so printing the same guide again on another day
// changes its date. The date entered in the form has no effect here.
void ImprimeDadosGuiaKestwin(TF_CertificadoInspecao& Form) {
  ImprimeDoFormulario(Form, kBlocoGuiaKestwin, Modos::NM, dataset::Date());
}

// Takes the same path as the Kestwin guide, including the copy of the totals under METODO_C; only
// the positions differ.
void ImprimeDadosGuiaCreldan(TF_CertificadoInspecao& Form) {
  ImprimeDoFormulario(Form, kBlocoGuiaCreldan, Modos::NM, dataset::Date());
}

// Uses Modos::Nenhum, so the form's totals are left as they are and the previous ones are printed
// even under METODO_C.
void ImprimeDadosGuiaAlternativo(TF_CertificadoInspecao& Form) {
  ImprimeDoFormulario(Form, kBlocoGuiaAlternativo, Modos::Nenhum, dataset::Date());
}

// Like the alternative guide, it needs the previous totals and the previous consignee already set
// in the form, because nothing on this path fills them.
void ImprimeDadosGuiaSinop(TF_CertificadoInspecao& Form) {
  ImprimeDoFormulario(Form, kBlocoGuiaSinop, Modos::Nenhum, dataset::Date());
}

}  // namespace duvka::layouts::short_template
