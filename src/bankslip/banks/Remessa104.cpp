// The remittance files of bank 104.
#include <array>
#include <cmath>

#include "bankslip/Cobranca.h"
#include "bankslip/DigitosVerificadores.h"
#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/banks/Arquivos104.h"
#include "bankslip/banks/Cnab400.h"
#include "bankslip/banks/TabelaCodigos.h"
#include "platform/FalseWarnings.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;
using EB = TEmissaoBoleto;
using Origem = OrigemRegistro;

// Movement codes for columns 16 and 17 of segments P and Q. The field is copied as it stands, so
// each code must be exactly two characters or MontarRegistro refuses the record. Two occurrence
// types share "31". A type with no row here makes Movimento raise ErroBoleto.
constexpr auto kMovimentos = std::to_array<CodigoRemessa<TO>>({
    {TO::toRemessaRegistrar, "01"},
    {TO::toRemessaBaixar, "02"},
    {TO::toRemessaConcederAbatimento, "04"},
    {TO::toRemessaCancelarAbatimento, "05"},
    {TO::toRemessaAlterarVencimento, "06"},
    {TO::toRemessaConcederDesconto, "07"},
    {TO::toRemessaCancelarDesconto, "08"},
    {TO::toRemessaProtestar, "09"},
    {TO::toRemessaCancelarInstrucaoProtesto, "10"},
    {TO::toRemessaDispensarJuros, "31"},
    {TO::toRemessaAlterarNomeEnderecoSacado, "31"},
});

constexpr auto kEmissoes = std::to_array<CodigoRemessa<EB>>({
    {EB::ebBancoEmite, "11"},
    {EB::ebClienteEmite, "22"},
    {EB::ebBancoReemite, "41"},
    {EB::ebBancoNaoReemite, "52"},
});

// Document kinds for columns 107 and 108 of segment P. A kind without a row is sent as "99" and
// raises no error, unlike a missing movement or emission code.
constexpr auto kEspecies240 = std::to_array<CodigoRemessa<ED>>({
    {ED::edCheque, "01"},
    {ED::edDuplicataMercantil, "02"},
    {ED::edDuplicataMercantialIndicacao, "03"},
    {ED::edDuplicataServico, "04"},
    {ED::edDuplicataServicoIndicacao, "05"},
    {ED::edDuplicataRural, "06"},
    {ED::edLetraCambio, "07"},
    {ED::edNotaCreditoComercial, "08"},
    {ED::edNotaCreditoExportacao, "09"},
    {ED::edNotaCreditoIndustrial, "10"},
    {ED::edNotaCreditoRural, "11"},
    {ED::edNotaPromissoria, "12"},
    {ED::edNotaPromissoriaRural, "13"},
    {ED::edTriplicataMercantil, "14"},
    {ED::edTriplicataServico, "15"},
    {ED::edNotaSeguro, "16"},
    {ED::edRecibo, "17"},
    {ED::edFatura, "18"},
    {ED::edNotaDebito, "19"},
    {ED::edApoliceSeguro, "20"},
    {ED::edMensalidadeEscolar, "21"},
    {ED::edParcelaConsorcio, "22"},
});

const TbsCedente& Cedente(const Origem& o) { return o.titulo.Cedente; }
const TbsContaBancaria& ContaDoCedente(const Origem& o) { return o.titulo.Cedente.ContaBancaria; }
const TbsTitulo& Titulo(const Origem& o) { return o.titulo; }

// The check digit is taken over 17 characters, the agency in 5 and the account in 12, the same
// widths in which CamposConta240 writes them. The two must change together or the digit stops
// matching the written account. Agency "123" and account "4567" go in as "00123000000004567".
std::string DigitoConta(const Origem& o) {
  return DigitoModulo11(Ajustado(ContaDoCedente(o).CodigoAgencia, 5) + Ajustado(ContaDoCedente(o).NumeroConta, 12), 9, false);
}

// `outro` is the third code of the list and depends on the record: the headers pass "3", segment Q
// passes "9".
std::string Inscricao240(TTipoInscricao tipo, std::string_view outro) {
  return CodigoInscricao(tipo, {"1", "2", outro});
}

// Because this never returns, Movimento and Emissao can dereference `codigo` after their check.
// `mensagem` needs two %s, filled with NossoNumero and then SeuNumero.
[[noreturn]] void RecusarTitulo(std::string_view mensagem, const TbsTitulo& t) {
  throw ErroBoleto(Formatar(mensagem, {t.NossoNumero, t.SeuNumero}));
}

std::string Movimento(const Origem& o) {
  const auto codigo = CodigoDe<TO>(kMovimentos, Titulo(o).TipoOcorrencia);
  if (!codigo) RecusarTitulo("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s", Titulo(o));
  return std::string(*codigo);
}

std::string Emissao(const Origem& o) {
  const auto codigo = CodigoDe<EB>(kEmissoes, Titulo(o).EmissaoBoleto);
  if (!codigo) {
    RecusarTitulo("Identificação inválida de emissão de boleto em remessa - Nosso número: %s / Seu número: %s",
                  Titulo(o));
  }
  return std::string(*codigo);
}

// "1", the date (or zeros) and the amount when the amount is set; otherwise
// `semValor` and 23 zeros.
std::string BlocoValor(Moeda valor, dataset::TDateTime data, std::string_view semValor) {
  // Both results are 24 characters, the exact width of the fields they fill: 1 + 8 + 15 or 1 + 23,
  // so `semValor` must be a single character. An amount of 250 cents with no date gives "1",
  // "00000000" and "000000000000250". An amount of more than 15 digits makes the text longer, and
  // MontarRegistro then refuses it.
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  if (valor > Moeda()) return "1" + (data == 0 ? std::string(8, '0') : CampoData(data, "ddmmyyyy")) + CampoValor(valor, 15);
  DUVKA_FALSE_WARNING_END
  return std::string(semValor) + std::string(23, '0');
}

// "1" and the whole days from the due date to `data` when it is later;
// otherwise `senao`.
std::string BlocoPrazo(const TbsTitulo& t, dataset::TDateTime data, int largura, std::string_view senao) {
  // A date equal to the due date also takes `senao`. That text is not padded, so it must already
  // be `largura` + 1 characters wide: "300" for 2 digits, "2000" for 3.
  if (!(t.DataVencimento < data)) return std::string(senao);
  // The fraction of a day is dropped. With `largura` 2, a date 5.75 days after the due date gives
  // "105", and one 0.75 days after it gives "100", not `senao`.
  const auto dias = static_cast<long long>(std::trunc(std::fabs(data - t.DataVencimento)));
  DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
  return "1" + Ajustado(std::to_string(dias), largura);
  DUVKA_FALSE_WARNING_END
}


// The account fields of the headers and segments from column `de`: agency,
// its digit, account, its digit and the account check digit.
std::array<CampoRegistro, 5> CamposConta240(int de) {
  // The five fields cover 20 columns in a row (5 + 1 + 12 + 1 + 1), so the table that follows has
  // to start at `de` + 20: 53 leads to 73, 54 to 74 and 18 to 38.
  return {{
      {de, 5, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).CodigoAgencia; }},
      {de + 5, 1, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).DigitoAgencia; }},
      {de + 6, 12, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).NumeroConta; }},
      {de + 18, 1, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).DigitoConta; }},
      {de + 19, 1, TipoCampo::Pronto, {}, &DigitoConta},
  }};
}

std::string NumeroArquivo(const Origem& o) { return std::to_string(o.cobranca.NumeroArquivo); }
dataset::TDateTime DataArquivo(const Origem& o) { return o.cobranca.DataArquivo; }
// Gives `vezes` records for each slip plus `mais` fixed ones. It uses the size of the batch and
// not `indice`, so the trailers can be built with the first slip's origin.
std::string Quantidade(const Origem& o, int vezes, int mais) {
  return std::to_string(vezes * o.cobranca.Titulos.Count() + mais);
}

// The file header comes in three tables around the account block, and they must reach
// MontarRegistro in column order, since each field has to start right after the previous one. An
// entry with neither literal nor source fills its columns with zeros for Numero and with blanks
// for Texto.
const auto kCabecalhoArquivo = std::to_array<CampoRegistro>({
    {1, 3, TipoCampo::Fixo, "104"},
    {4, 4, TipoCampo::Fixo, "0000"},
    {8, 1, TipoCampo::Fixo, "0"},
    {9, 9, TipoCampo::Texto},
    {18, 1, TipoCampo::Pronto, {}, [](const Origem& o) { return Inscricao240(Cedente(o).TipoInscricao, "3"); }},
    {19, 14, TipoCampo::Numero, {}, [](const Origem& o) { return Cedente(o).NumeroCPFCGC; }},
    {33, 16, TipoCampo::Numero, {}, [](const Origem& o) { return Cedente(o).CodigoCedente; }},
    {49, 4, TipoCampo::Texto},
});
const auto kContaCabecalhoArquivo = CamposConta240(53);
const auto kFimCabecalhoArquivo = std::to_array<CampoRegistro>({
    {73, 30, TipoCampo::Texto, {}, [](const Origem& o) { return Cedente(o).Nome; }},
    {103, 30, TipoCampo::Texto, "CAIXA ECONOMICA FEDERAL"},
    {133, 10, TipoCampo::Texto},
    {143, 1, TipoCampo::Fixo, "1"},
    {144, 8, TipoCampo::Data8, {}, nullptr, nullptr, &DataArquivo},
    {152, 6, TipoCampo::Hora6, {}, nullptr, nullptr, &DataArquivo},
    {158, 6, TipoCampo::Numero, {}, &NumeroArquivo},
    {164, 3, TipoCampo::Fixo, "030"},
    {167, 5, TipoCampo::Numero},
    {172, 20, TipoCampo::Texto},
    {192, 20, TipoCampo::Texto, {},
     [](const Origem& o) {
       return std::string(o.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? "REMESSA-TESTE" : "");
     }},
    {212, 29, TipoCampo::Texto},
});

// `NumeroCPFCGC` is 15 columns wide here and 14 in the file header, which is why the account block
// starts at 54 instead of 53. Widening a field means moving each later column, and the last table
// must still end at column 240.
const auto kCabecalhoLote = std::to_array<CampoRegistro>({
    {1, 3, TipoCampo::Fixo, "104"},
    {4, 4, TipoCampo::Fixo, "0001"},
    {8, 1, TipoCampo::Fixo, "1"},
    {9, 1, TipoCampo::Fixo, "R"},
    {10, 2, TipoCampo::Fixo, "01"},
    {12, 2, TipoCampo::Fixo, "00"},
    {14, 3, TipoCampo::Fixo, "020"},
    {17, 1, TipoCampo::Fixo, " "},
    {18, 1, TipoCampo::Pronto, {}, [](const Origem& o) { return Inscricao240(Cedente(o).TipoInscricao, "3"); }},
    {19, 15, TipoCampo::Numero, {}, [](const Origem& o) { return Cedente(o).NumeroCPFCGC; }},
    {34, 16, TipoCampo::Numero, {}, [](const Origem& o) { return Cedente(o).CodigoCedente; }},
    {50, 4, TipoCampo::Texto},
});
const auto kContaCabecalhoLote = CamposConta240(54);
const auto kFimCabecalhoLote = std::to_array<CampoRegistro>({
    {74, 30, TipoCampo::Texto, {}, [](const Origem& o) { return Cedente(o).Nome; }},
    {104, 80, TipoCampo::Texto},
    {184, 8, TipoCampo::Numero, {}, &NumeroArquivo},
    {192, 8, TipoCampo::Data8, {}, nullptr, nullptr, &DataArquivo},
    {200, 41, TipoCampo::Texto},
});

// Columns 1 to 17 of segments P and Q.
std::array<CampoRegistro, 7> InicioSegmento(std::string_view segmento, std::string (*sequencia)(const Origem&)) {
  // `segmento` stays in the table as a string_view, so its characters must outlive the table; the
  // callers pass literals. `sequencia` is a plain function pointer, so a lambda given for it
  // cannot capture anything.
  return {{
      {1, 3, TipoCampo::Fixo, "104"},
      {4, 4, TipoCampo::Fixo, "0001"},
      {8, 1, TipoCampo::Fixo, "3"},
      {9, 5, TipoCampo::Numero, {}, sequencia},
      {14, 1, TipoCampo::Fixo, segmento},
      {15, 1, TipoCampo::Fixo, " "},
      {16, 2, TipoCampo::Pronto, {}, &Movimento},
  }};
}

// Segments are numbered from 1 through the batch, two per slip: the slip at index 0 gets 1 for P
// and 2 for Q, the one at index 1 gets 3 and 4. This holds only while GerarRemessaCNAB240 writes
// exactly these two segments per slip, P first.
const auto kInicioP = InicioSegmento("P", [](const Origem& o) { return std::to_string(2 * o.indice + 1); });
const auto kContaP = CamposConta240(18);
// `SeuNumero` goes out twice: columns 63 to 73 keep its last 11 characters, zero-filled on the
// left, and columns 196 to 220 keep its first 25. The amount and deadline blocks are Pronto
// fields, so BlocoValor and BlocoPrazo must return exactly 24, 3 and 4 characters.
const auto kFimP = std::to_array<CampoRegistro>({
    {38, 9, TipoCampo::Texto},
    {47, 11, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).NossoNumero; }},
    {58, 3, TipoCampo::Fixo, "111"},
    {61, 2, TipoCampo::Pronto, {}, &Emissao},
    {63, 11, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).SeuNumero; }},
    {74, 4, TipoCampo::Texto},
    {78, 8, TipoCampo::Data8, {}, nullptr, nullptr, [](const Origem& o) { return Titulo(o).DataVencimento; }},
    {86, 15, TipoCampo::Valor, {}, nullptr, [](const Origem& o) { return Titulo(o).ValorDocumento; }},
    {101, 5, TipoCampo::Numero},
    {106, 1, TipoCampo::Fixo, " "},
    {107, 2, TipoCampo::Pronto, {},
     [](const Origem& o) { return std::string(CodigoDe<ED>(kEspecies240, Titulo(o).EspecieDocumento).value_or("99")); }},
    {109, 1, TipoCampo::Pronto, {},
     [](const Origem& o) { return std::string(Titulo(o).AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N"); }},
    {110, 8, TipoCampo::Data8, {}, nullptr, nullptr, [](const Origem& o) { return Titulo(o).DataDocumento; }},
    {118, 24, TipoCampo::Pronto, {},
     [](const Origem& o) { return BlocoValor(Titulo(o).ValorMoraJuros, Titulo(o).DataMoraJuros, "4"); }},
    {142, 24, TipoCampo::Pronto, {},
     [](const Origem& o) { return BlocoValor(Titulo(o).ValorDesconto, Titulo(o).DataDesconto, "0"); }},
    {166, 15, TipoCampo::Valor, {}, nullptr, [](const Origem& o) { return Titulo(o).ValorIOF; }},
    {181, 15, TipoCampo::Valor, {}, nullptr, [](const Origem& o) { return Titulo(o).ValorAbatimento; }},
    {196, 25, TipoCampo::Texto, {}, [](const Origem& o) { return Titulo(o).SeuNumero; }},
    {221, 3, TipoCampo::Pronto, {},
     [](const Origem& o) { return BlocoPrazo(Titulo(o), Titulo(o).DataProtesto, 2, "300"); }},
    {224, 4, TipoCampo::Pronto, {},
     [](const Origem& o) { return BlocoPrazo(Titulo(o), Titulo(o).DataBaixa, 3, "2000"); }},
    {228, 2, TipoCampo::Fixo, "09"},
    {230, 11, TipoCampo::Texto},
});

const TbsEndereco& EnderecoSacado(const Origem& o) { return Titulo(o).Sacado.Endereco; }

const auto kInicioQ = InicioSegmento("Q", [](const Origem& o) { return std::to_string(2 * o.indice + 2); });
// The postal code at column 129 is filled with zeros on the right: "12345" goes out as "12345000",
// where a Numero field would give "00012345".
const auto kFimQ = std::to_array<CampoRegistro>({
    {18, 1, TipoCampo::Numero, {}, [](const Origem& o) { return Inscricao240(Titulo(o).Sacado.TipoInscricao, "9"); }},
    {19, 15, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).Sacado.NumeroCPFCGC; }},
    {34, 40, TipoCampo::Texto, {}, [](const Origem& o) { return Titulo(o).Sacado.Nome; }},
    {74, 40, TipoCampo::Texto, {},
     [](const Origem& o) {
       const TbsEndereco& e = EnderecoSacado(o);
       // The Texto field cuts the joined address at 40 characters, so a long one loses the end of
       // the complement first and then the number.
       return e.Rua + " " + e.Numero + " " + e.Complemento;
     }},
    {114, 15, TipoCampo::Texto, {}, [](const Origem& o) { return EnderecoSacado(o).Bairro; }},
    {129, 8, TipoCampo::Pronto, {}, [](const Origem& o) { return AjustarTexto(EnderecoSacado(o).CEP(), 8, true, '0'); }},
    {137, 15, TipoCampo::Texto, {}, [](const Origem& o) { return EnderecoSacado(o).Cidade; }},
    {152, 2, TipoCampo::Pronto, {}, [](const Origem& o) { return AjustarTexto(EnderecoSacado(o).Estado(), 2, false, ' '); }},
    {154, 1, TipoCampo::Fixo, "0"},
    {155, 15, TipoCampo::Numero},
    {170, 71, TipoCampo::Texto},
});

// Column 18 counts the records of the batch: two segments per slip plus the batch header and this
// trailer, so three slips give 2 * 3 + 2 = 8. Adding a segment per slip means changing the factor
// here, in kTrailerArquivo and in the segment numbering.
const auto kTrailerLote = std::to_array<CampoRegistro>({
    {1, 3, TipoCampo::Fixo, "104"},
    {4, 4, TipoCampo::Fixo, "0001"},
    {8, 1, TipoCampo::Fixo, "5"},
    {9, 9, TipoCampo::Texto},
    {18, 6, TipoCampo::Numero, {}, [](const Origem& o) { return Quantidade(o, 2, 2); }},
    {24, 23, TipoCampo::Numero},
    {47, 23, TipoCampo::Texto},
    {70, 23, TipoCampo::Numero},
    {93, 148, TipoCampo::Texto},
});

// Column 24 counts the whole file, which adds the file header and this record to the batch: three
// slips give 2 * 3 + 4 = 10, the number of lines GerarRemessaCNAB240 produces.
const auto kTrailerArquivo = std::to_array<CampoRegistro>({
    {1, 3, TipoCampo::Fixo, "104"},
    {4, 4, TipoCampo::Fixo, "9999"},
    {8, 1, TipoCampo::Fixo, "9"},
    {9, 9, TipoCampo::Texto},
    {18, 6, TipoCampo::Numero, "1"},
    {24, 6, TipoCampo::Numero, {}, [](const Origem& o) { return Quantidade(o, 2, 4); }},
    {30, 211, TipoCampo::Texto},
});

// A Fixo literal is not padded, so its length must equal the field width: "01REMESSA01" is 11
// characters. `DigitoConta` is a Texto field here, so an empty one becomes a blank, while
// CamposConta240 makes it a zero.
const auto kCabecalho400 = std::to_array<CampoRegistro>({
    {1, 11, TipoCampo::Fixo, "01REMESSA01"},
    {12, 15, TipoCampo::Texto, "COBRANCA"},
    {27, 4, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).CodigoAgencia; }},
    {31, 11, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).NumeroConta; }},
    {42, 1, TipoCampo::Texto, {}, [](const Origem& o) { return ContaDoCedente(o).DigitoConta; }},
    {43, 4, TipoCampo::Texto},
    {47, 30, TipoCampo::Texto, {}, [](const Origem& o) { return Cedente(o).Nome; }},
    {77, 3, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).Banco.Codigo(); }},
    {80, 15, TipoCampo::Texto, "C ECON FEDERAL"},
    {95, 6, TipoCampo::Data6, {}, nullptr, nullptr, &DataArquivo},
    {101, 289, TipoCampo::Texto},
    {390, 5, TipoCampo::Numero, {}, &NumeroArquivo},
    {395, 6, TipoCampo::Fixo, "000001"},
});

// This part ends at column 274. kEnderecoSacado400 has to fill columns 275 to 351 exactly, because
// kFimDetalhe400 resumes at 352 and MontarRegistro throws std::logic_error on a gap or an overlap.
const auto kDetalhe400 = std::to_array<CampoRegistro>({
    {1, 1, TipoCampo::Fixo, "1"},
    {2, 2, TipoCampo::Numero, {}, [](const Origem& o) { return InscricaoRemessa400(Cedente(o).TipoInscricao); }},
    {4, 14, TipoCampo::Numero, {}, [](const Origem& o) { return Cedente(o).NumeroCPFCGC; }},
    {18, 4, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).CodigoAgencia; }},
    {22, 11, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).NumeroConta; }},
    {33, 1, TipoCampo::Texto, {}, [](const Origem& o) { return ContaDoCedente(o).DigitoConta; }},
    {34, 2, TipoCampo::Texto},
    {36, 2, TipoCampo::Fixo, "00"},
    {38, 25, TipoCampo::Texto, {}, [](const Origem& o) { return Titulo(o).SeuNumero; }},
    {63, 10, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).NossoNumero; }},
    {73, 1, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).CalcularDigitoNossoNumero(); }},
    {74, 3, TipoCampo::Texto},
    {77, 30, TipoCampo::Texto, {},
     [](const Origem& o) {
       std::string texto;
       for (const std::string& linha : Titulo(o).Instrucoes) texto += linha + "\r\n";
       return texto;
     }},
    {107, 2, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).Carteira; }},
    {109, 2, TipoCampo::Fixo, "01"},
    {111, 10, TipoCampo::Texto, {}, [](const Origem& o) { return Titulo(o).SeuNumero; }},
    {121, 6, TipoCampo::Data6, {}, nullptr, nullptr, [](const Origem& o) { return Titulo(o).DataVencimento; }},
    {127, 13, TipoCampo::Valor, {}, nullptr, [](const Origem& o) { return Titulo(o).ValorDocumento; }},
    {140, 3, TipoCampo::Numero, {}, [](const Origem& o) { return ContaDoCedente(o).Banco.Codigo(); }},
    {143, 5, TipoCampo::Numero},
    {148, 2, TipoCampo::Fixo, "09"},
    {150, 1, TipoCampo::Fixo, "N"},
    {151, 6, TipoCampo::Data6, {}, nullptr, nullptr, [](const Origem& o) { return Titulo(o).DataDocumento; }},
    {157, 4, TipoCampo::Texto},
    {161, 58, TipoCampo::Numero},
    {219, 2, TipoCampo::Numero, {}, [](const Origem& o) { return InscricaoRemessa400(Titulo(o).Sacado.TipoInscricao); }},
    {221, 14, TipoCampo::Numero, {}, [](const Origem& o) { return Titulo(o).Sacado.NumeroCPFCGC; }},
    {235, 40, TipoCampo::Texto, {}, [](const Origem& o) { return Titulo(o).Sacado.Nome; }},
});
// Column 395 numbers the lines of the file. The header holds "000001", so the slip at index 0 gets
// "000002".
const auto kFimDetalhe400 = std::to_array<CampoRegistro>({
    {352, 16, TipoCampo::Numero},
    {368, 22, TipoCampo::Texto},
    {390, 5, TipoCampo::Fixo, "00001"},
    {395, 6, TipoCampo::Numero, {}, [](const Origem& o) { return std::to_string(o.indice + 2); }},
});

// The code is brought to three characters before comparing, so "0104" also counts as bank 104.
bool DoBanco104(const TbsTitulo& titulo) { return Ajustado(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) == "104"; }

// Writes the file header, the batch header, segments P and Q of each slip, then the batch and file
// trailers. An empty batch raises ErroBoleto before the first slip is read. If a later slip is
// refused, `remessa` still holds the lines built up to then, so after an exception it is not a
// complete file.
bool GerarRemessaCNAB240(TbsCobranca& cobranca, LinhasTexto& remessa) {
  remessa.clear();
  if (cobranca.Titulos.Count() == 0) throw ErroBoleto("Não há títulos para gerar remessa");
  const auto conferir = [](const TbsTitulo& titulo) {
    if (!DoBanco104(titulo)) {
      throw ErroBoleto(Formatar("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                                {titulo.NossoNumero, "104", "Caixa Econ. Federal"}));
    }
  };
  const TbsTitulo& primeiro = cobranca.Titulos.GetItem(0);
  // The headers take their issuer data from this slip, so its bank is checked before they are
  // built. The loop then checks each slip in turn.
  conferir(primeiro);
  const Origem inicio{cobranca, primeiro, 0};
  remessa.push_back(MontarRegistro({kCabecalhoArquivo, kContaCabecalhoArquivo, kFimCabecalhoArquivo}, 240, inicio));
  remessa.push_back(MontarRegistro({kCabecalhoLote, kContaCabecalhoLote, kFimCabecalhoLote}, 240, inicio));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbsTitulo& titulo = cobranca.Titulos.GetItem(i);
    conferir(titulo);
    const Origem origem{cobranca, titulo, i};
    remessa.push_back(MontarRegistro({kInicioP, kContaP, kFimP}, 240, origem));
    remessa.push_back(MontarRegistro({kInicioQ, kFimQ}, 240, origem));
  }
  remessa.push_back(MontarRegistro({kTrailerLote}, 240, inicio));
  remessa.push_back(MontarRegistro({kTrailerArquivo}, 240, inicio));
  return true;
}

bool GerarRemessaCNAB400(TbsCobranca& cobranca, LinhasTexto& remessa) {
  remessa.clear();
  remessa.push_back(MontarRegistro({kCabecalho400}, 400, {cobranca, cobranca.Titulos.GetItem(0), 0}));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbsTitulo& titulo = cobranca.Titulos.GetItem(i);
    if (!DoBanco104(titulo)) {
      throw ErroBoleto(Formatar("Titulo não pertence ao banco %s - %s", {"104", "Caixa Econ. Federal"}));
    }
    remessa.push_back(MontarRegistro({kDetalhe400, kEnderecoSacado400, kFimDetalhe400}, 400, {cobranca, titulo, i}));
  }
  remessa.push_back(Trailer400(cobranca));
  return true;
}

}  // namespace

// Both layouts clear `remessa` first and report failure by exception, so false means only that the
// layout has no writer here. In that case `remessa` is left as it was.
bool GerarRemessa104(const ClasseBanco&, TbsCobranca& cobranca, LinhasTexto& remessa) {
  switch (cobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240:
      return GerarRemessaCNAB240(cobranca, remessa);
    case TLayoutArquivo::laCNAB400:
      return GerarRemessaCNAB400(cobranca, remessa);
    case TLayoutArquivo::laOutro:
      break;
  }
  return false;
}

}  // namespace duvka::bankslip
