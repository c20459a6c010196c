// The eight layouts printed by the run with continuation pages: four
// certificates and four transit guides, each a table of constants and a data
// block.
#include <array>

#include "layouts/short/ContinuationRun.h"
#include "layouts/short/ShortLayouts.h"

namespace duvka::layouts::short_template {
namespace {

using C = Campo;

// Joins two tables at compile time, all of a before all of b. The result has N + M entries: for
// the Ondrick guide 1 + 19 = 20, with b[0] landing at index 1.
template <std::size_t N, std::size_t M>
constexpr std::array<Colocacao, N + M> Junta(const std::array<Colocacao, N>& a, const std::array<Colocacao, M>& b) {
  std::array<Colocacao, N + M> junto{};
  for (std::size_t i = 0; i < N; ++i) junto[i] = a[i];
  for (std::size_t i = 0; i < M; ++i) junto[N + i] = b[i];
  return junto;
}

// Telquin certificate: the edible layout prints the transport fields, the copies and the city.
constexpr auto kBlocoCertificadoTelquin = std::to_array<Colocacao>({
    {25, 23, C::Notas},
    {25, 56, C::Serie},
    {25, 73, C::TotalPeso, Comestivel},
    {25, 77, C::TotalPeso, NaoComestivel},
    {25, 93, C::TotalQuantidade, Comestivel, 64, ",0.000", 9},
    {25, 97, C::TotalQuantidade, NaoComestivel, 64, ",0.000", 9},
    {25, 110, C::Temperatura, Comestivel},
    {25, 114, C::Temperatura, NaoComestivel},
    {27, 34, C::PontoEmbarque, Comestivel},
    {28, 34, C::Marca, Comestivel},
    {29, 34, C::Origem, Comestivel},
    {30, 34, C::Veiculo, Comestivel},
    {31, 34, C::HoraLacre},
    {31, 90, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {27, 90, C::RemetenteLinha},
    {28, 90, C::Consignatario},
    {29, 90, C::EmbarcadorLinha},
    {30, 90, C::Destino},
    {0, 0, C::ReabreSif},
    {33, 72, C::Vias, Comestivel},
    {35, 63, C::CidadeEmpresa, Comestivel, 64, ",", 30},
    {35, 95, C::Dia, Comestivel, 16},
    {35, 76, C::Dia, NaoComestivel, 16},
    {35, 108, C::Mes, Comestivel, 16},
    {35, 104, C::Mes, NaoComestivel, 16},
    {35, 131, C::Ano, Comestivel, 16, "yy"},
    {35, 122, C::Ano, NaoComestivel, 16, "yy"},
});

// Has no entry for the quantity total, although the items have a quantity column. Weight at 98 and
// temperature at 135 stand in the same columns as in the items of kCertificadoOndrick.
constexpr auto kBlocoCertificadoOndrick = std::to_array<Colocacao>({
    {38, 25, C::Notas},
    {38, 83, C::Serie},
    {38, 98, C::TotalPeso},
    {38, 135, C::Temperatura},
    {41, 34, C::PontoEmbarque},
    {41, 101, C::RemetenteRun},
    {42, 33, C::Marca},
    {42, 103, C::Consignatario},
    {43, 40, C::Origem, ModoNOuDesdobrado},
    {43, 100, C::EmbarcadorRun},
    {44, 33, C::CampoLinha, Sempre, 64, "MEIO_TRANSPORTE"},
    {44, 98, C::Destino},
    {45, 48, C::HoraLacre},
    {46, 30, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {47, 99, C::Vias, ViasInformadas},
    {51, 72, C::CidadeLinha, Sempre, 16, "", 24},
    {51, 120, C::Dia, Sempre, 16},
    {51, 129, C::Mes, Sempre, 16},
    {51, 157, C::Ano, Sempre, 16, "yyyy"},
});

// An entry without a place of its own, kept as a table of one so that Junta can put it in front of
// another.
constexpr auto kReabreSif = std::to_array<Colocacao>({{0, 0, C::ReabreSif}});
// The guide is the certificate's table with one entry before it, so a place changed in
// kBlocoCertificadoOndrick moves on both documents.
constexpr auto kBlocoGuiaOndrick = Junta(kReabreSif, kBlocoCertificadoOndrick);

// Hobrant and Yulmere certificates: the same fields at their own places.
constexpr auto kCamposCertificadoHobrantYulmere = std::to_array<Colocacao>({
    {0, 0, C::Notas},
    {0, 0, C::Serie},
    {0, 0, C::TotalPeso},
    {0, 0, C::TotalQuantidade, Sempre, 64, ",0.000", 9},
    {0, 0, C::Temperatura},
    {0, 0, C::PontoEmbarque},
    {0, 0, C::RemetenteRun},
    {0, 0, C::Marca},
    {0, 0, C::Consignatario},
    {0, 0, C::Origem},
    {0, 0, C::EmbarcadorRun},
    {0, 0, C::Veiculo},
    {0, 0, C::Destino},
    {0, 0, C::HoraLacre},
    {0, 0, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {0, 0, C::Vias, ViasInformadas},
    {0, 0, C::Dia, Sempre, 16},
    {0, 0, C::Mes, Sempre, 16},
    {0, 0, C::Ano, Sempre, 16, "yy"},
});

// The places are matched to the shared fields by order: the third, {24, 78}, is the weight and the
// sixteenth, {31, 61}, the copies. A field added to the shared table needs a place at the same
// index both here and in the Yulmere list.
constexpr auto kBlocoCertificadoHobrant = NasPosicoes(kCamposCertificadoHobrantYulmere, {{
    {24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
    {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {33, 95}, {33, 105}, {33, 134},
}});
// Same order as the Hobrant list. Weight, quantity and temperature at 75, 95 and 120 repeat the
// item columns of kCertificadoYulmere, so totals stand below their columns; change them together.
constexpr auto kBlocoCertificadoYulmere = NasPosicoes(kCamposCertificadoHobrantYulmere, {{
    {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
    {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {34, 87}, {34, 95}, {34, 132},
}});

// Unlike the Telquin certificate, no entry here depends on Comestivel, so the table has one place
// for each total and date part.
constexpr auto kBlocoGuiaTelquin = std::to_array<Colocacao>({
    {26, 20, C::Notas},
    {26, 53, C::Serie},
    {26, 77, C::TotalPeso},
    {26, 97, C::TotalQuantidade, Sempre, 64, ",0.000", 9},
    {26, 114, C::Temperatura},
    {28, 34, C::PontoEmbarque},
    {29, 34, C::Marca},
    {30, 34, C::Origem},
    {31, 34, C::Veiculo},
    {32, 34, C::HoraLacre},
    {32, 90, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {28, 90, C::RemetenteLinha},
    {29, 90, C::Consignatario},
    {0, 0, C::ReabreSif},
    {30, 90, C::EmbarcadorLinha},
    {31, 90, C::Destino},
    {34, 70, C::Vias},
    {36, 95, C::Dia, Sempre, 16},
    {36, 108, C::Mes, Sempre, 16},
    {36, 131, C::Ano, Sempre, 16, "yy"},
});

// Hobrant guide: the shipper from the row, and the vehicle line names the run's shipper.
constexpr auto kBlocoGuiaHobrant = std::to_array<Colocacao>({
    {25, 25, C::Notas},
    {25, 57, C::Serie},
    {25, 70, C::TotalPeso},
    {25, 90, C::TotalQuantidade, Sempre, 64, ",0.000", 9},
    {25, 110, C::Temperatura},
    {27, 32, C::PontoEmbarque},
    {27, 92, C::RemetenteRun},
    {28, 30, C::Marca},
    {28, 97, C::Consignatario},
    {29, 37, C::Origem},
    {29, 95, C::EmbarcadorLinha},
    {30, 30, C::Texto, Sempre, 64, "RODOVIARIO"},
    {30, 55, C::RunShipper},
    {30, 90, C::Destino},
    {31, 39, C::HoraLacre},
    {31, 92, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {33, 78, C::Vias, ViasInformadas},
    {35, 50, C::CidadeLinha, Sempre, 16, ",", 24},
    {35, 95, C::Dia, Sempre, 16},
    {35, 108, C::Mes, Sempre, 16},
    {35, 134, C::Ano, Sempre, 16, "yy"},
});

constexpr auto kBlocoGuiaHobrantAlternativo = std::to_array<Colocacao>({
    {29, 32, C::Notas},
    {29, 63, C::Serie},
    {29, 70, C::TotalPeso},
    {29, 90, C::TotalQuantidade, Sempre, 64, ",0.000", 9},
    {29, 114, C::Temperatura},
    {31, 27, C::PontoEmbarque},
    {31, 98, C::RemetenteRun},
    {33, 26, C::Marca},
    {33, 103, C::Consignatario},
    {35, 35, C::Origem},
    {35, 102, C::EmbarcadorRun},
    {37, 28, C::Veiculo},
    {37, 97, C::Destino},
    {39, 36, C::HoraLacre},
    {39, 100, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {41, 75, C::Vias, ViasInformadas},
    {49, 50, C::CidadeLinha, Sempre, 16, ",", 24},
    {49, 92, C::Dia, Sempre, 16},
    {49, 103, C::Mes, Sempre, 16},
    {49, 134, C::Ano, Sempre, 16, "yy"},
});

// Yulmere guide: a split mark and the row's mark at different columns.
constexpr auto kBlocoGuiaYulmere = std::to_array<Colocacao>({
    {24, 33, C::Notas},
    {24, 64, C::Serie},
    {24, 75, C::TotalPeso},
    {24, 95, C::TotalQuantidade, Sempre, 64, ",0.000", 9},
    {24, 119, C::Temperatura},
    {25, 36, C::PontoEmbarque},
    {25, 100, C::RemetenteRun},
    {26, 30, C::Marca, Desdobrado},
    {26, 34, C::Marca, NaoDesdobrado},
    {26, 104, C::Consignatario},
    {27, 44, C::Origem},
    {27, 102, C::EmbarcadorRun},
    {28, 36, C::Veiculo},
    {28, 97, C::Destino},
    {29, 45, C::HoraLacre},
    {29, 101, C::CampoLinha, Sempre, 64, "NUMERO_LACRE"},
    {30, 87, C::Vias, ViasInformadas},
    {33, 38, C::CidadeLinha, Sempre, 16, ",", 24},
    {33, 84, C::Dia, Sempre, 16},
    {33, 95, C::Mes, Sempre, 16},
    {33, 132, C::Ano, Sempre, 16, "yy"},
});

// Used when the check returns 1. The shift of -4 takes the item columns 77, 97 and 114 to 73, 93
// and 110, which are the places of the edible totals in kBlocoCertificadoTelquin.
constexpr Geometria kTelquinComestivel{15, 10, 10, -4};

const ModeloContinuacao kCertificadoTelquin{
    "/*PRG#8641*/", "", {12, 12, 12}, &kTelquinComestivel, -1, {5, 77, 97, 9, 114}, LinhaContinua::Fixa, 25, 125,
    PartesDoRun::DaPrimeiraLinha, 0, FontesObservacao::TresJuntas, 132, 5, false, kBlocoCertificadoTelquin,
    DataDoBloco::DaEstacao, false};
// With a null first text the product check is skipped. The continuation mark follows the last
// item's row, so the fixed line is left at 0 and not read. Items may take a second row for the
// validity.
const ModeloContinuacao kCertificadoOndrick{
    nullptr, "/*PRG# 6111*/", {15, 22, 22}, nullptr, -5, {12, 98, 118, 12, 135}, LinhaContinua::UltimaDoItem, 0, 140,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::SoMemo, 150, 12, true, kBlocoCertificadoOndrick,
    DataDoBloco::DoDocumento, true};
const ModeloContinuacao kCertificadoHobrant{
    "/*PRG#8936*/", "", {14, 10, 10}, nullptr, 0, {5, 78, 95, 9, 111}, LinhaContinua::Fixa, 25, 125,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::TresComEspaco, 132, 5, false,
    kBlocoCertificadoHobrant, DataDoBloco::DoDocumento, false};
const ModeloContinuacao kCertificadoYulmere{
    "/*PRG#8992*/", "", {12, 11, 11}, nullptr, 0, {7, 75, 95, 9, 120}, LinhaContinua::Fixa, 25, 125,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 34, FontesObservacao::TresComEspaco, 130, 7, false,
    kBlocoCertificadoYulmere, DataDoBloco::DoDocumento, false};

// The product check still runs and stops a print without products, but with no edible geometry
// given its result does not change the rows or the item columns.
const ModeloContinuacao kGuiaTelquin{
    "/*PRG#8637*/", "", {15, 10, 10}, nullptr, 0, {5, 77, 97, 9, 114}, LinhaContinua::Fixa, 26, 125,
    PartesDoRun::DaPrimeiraLinha, 0, FontesObservacao::TresJuntas, 132, 5, false, kBlocoGuiaTelquin,
    DataDoBloco::DaEstacao, false};
// The two row limits differ, 21 and 22, so the item loop and the observation loop do not break at
// the same row. The continuation mark goes on the next free row, not on the last item's as in the
// certificate.
const ModeloContinuacao kGuiaOndrick{
    nullptr, "", {15, 21, 22}, nullptr, -5, {12, 98, 118, 9, 135}, LinhaContinua::Atual, 0, 140,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::SoMemo, 150, 12, true, kBlocoGuiaOndrick,
    DataDoBloco::DoDocumento, true};
const ModeloContinuacao kGuiaHobrant{
    nullptr, "", {15, 9, 9}, nullptr, 0, {8, 70, 90, 9, 110}, LinhaContinua::Fixa, 26, 125,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::TresJuntas, 128, 8, false, kBlocoGuiaHobrant,
    DataDoBloco::DoDocumento, false};
const ModeloContinuacao kGuiaHobrantAlternativo{
    nullptr, "", {16, 12, 12}, nullptr, 0, {8, 70, 90, 9, 114}, LinhaContinua::Fixa, 30, 125,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::TresJuntas, 128, 8, false,
    kBlocoGuiaHobrantAlternativo, DataDoBloco::DoDocumento, false};
const ModeloContinuacao kGuiaYulmere{
    nullptr, "", {12, 12, 12}, nullptr, 0, {13, 75, 95, 9, 119}, LinhaContinua::Fixa, 24, 125,
    PartesDoRun::DigitadasOuDaPrimeiraLinha, 0, FontesObservacao::TresJuntas, 125, 13, false, kBlocoGuiaYulmere,
    DataDoBloco::DoDocumento, false};

}  // namespace

// The run keeps only a reference to the model, which is why the models are namespace constants and
// not built here.
void impressao_certificado_sanitario_telquin(TF_CertificadoInspecao& Form) {
  ImprimeModeloContinuacao(Form, kCertificadoTelquin);
}
void impressao_certificado_sanitario_ondrick(TF_CertificadoInspecao& Form) {
  ImprimeModeloContinuacao(Form, kCertificadoOndrick);
}
void impressao_certificado_sanitario_hobrant(TF_CertificadoInspecao& Form) {
  ImprimeModeloContinuacao(Form, kCertificadoHobrant);
}
void impressao_certificado_sanitario_yulmere_alimentos(TF_CertificadoInspecao& Form) {
  ImprimeModeloContinuacao(Form, kCertificadoYulmere);
}

void ImpressaoGuiaTransitoTelquin(TF_CertificadoInspecao& Form) { ImprimeModeloContinuacao(Form, kGuiaTelquin); }
void impressao_guia_transito_ondrick(TF_CertificadoInspecao& Form) { ImprimeModeloContinuacao(Form, kGuiaOndrick); }
void impressao_guia_transito_hobrant(TF_CertificadoInspecao& Form) {
  // Any value other than 0 picks the alternative form; model and block table change together
  // because the model carries its block.
  ImprimeModeloContinuacao(Form, Form.LayoutAlternativo != 0 ? kGuiaHobrantAlternativo : kGuiaHobrant);
}
void impressao_guia_transito_yulmere_alimentos(TF_CertificadoInspecao& Form) {
  ImprimeModeloContinuacao(Form, kGuiaYulmere);
}

}  // namespace duvka::layouts::short_template
