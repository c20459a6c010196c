/*
 * Writes and reads 400-column collection files from tables in which an entry gives a field's first
 * column, its width, its kind and where its value comes from or goes to. GerarRemessa341 emits a
 * header, one detail record per slip and a trailer, turning enumerations into file codes.
 * LerRetorno341 empties the batch's list, reads the header and hands it with the detail table to
 * the shared 400-column reader. Both report failure by exception and otherwise answer true.
 */
#include "bankslip/banks/Arquivos341.h"

#include <array>

#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/banks/Cnab400.h"
#include "bankslip/banks/TabelaCodigos.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;
using ED = TEspecieDocumento;

// An occurrence without an entry here stops the remittance with an error in OcorrenciaRemessa, so
// a newly supported one must be added to this table.
constexpr auto kOcorrenciasRemessa = std::to_array<CodigoRemessa<TO>>({
    {TO::toRemessaRegistrar, "01"},
    {TO::toRemessaBaixar, "02"},
    {TO::toRemessaConcederAbatimento, "04"},
    {TO::toRemessaCancelarAbatimento, "05"},
    {TO::toRemessaAlterarVencimento, "06"},
    {TO::toRemessaAlterarNumeroControle, "08"},
    {TO::toRemessaProtestar, "09"},
    {TO::toRemessaCancelarInstrucaoProtesto, "18"},
    {TO::toRemessaDispensarJuros, "47"},
});

// Some kinds share a code, such as 02 for both promissory notes, so the code alone cannot tell
// them apart again. A kind without an entry is written as 99.
constexpr auto kEspeciesRemessa = std::to_array<CodigoRemessa<ED>>({
    {ED::edDuplicataMercantil, "01"},
    {ED::edDuplicataMercantialIndicacao, "01"},
    {ED::edNotaPromissoria, "02"},
    {ED::edNotaPromissoriaRural, "02"},
    {ED::edNotaSeguro, "03"},
    {ED::edMensalidadeEscolar, "04"},
    {ED::edRecibo, "05"},
    {ED::edContrato, "06"},
    {ED::edCosseguros, "07"},
    {ED::edDuplicataServico, "08"},
    {ED::edDuplicataServicoIndicacao, "08"},
    {ED::edLetraCambio, "09"},
    {ED::edNotaDebito, "13"},
});

// Each entry is a first code, a last code and the occurrence they stand for: 16 and 17 both give
// toRetornoComandoRecusado. The ranges do not overlap, so their order does not matter; a new one
// must keep clear of the others.
constexpr auto kOcorrenciasRetorno = std::to_array<FaixaRetorno<TO>>({
    {2, 2, TO::toRetornoRegistroConfirmado},
    {3, 3, TO::toRetornoRegistroRecusado},
    {6, 6, TO::toRetornoLiquidado},
    {8, 8, TO::toRetornoLiquidado},
    {9, 9, TO::toRetornoBaixado},
    {11, 11, TO::toRetornoTituloEmSer},
    {12, 12, TO::toRetornoAbatimentoConcedido},
    {13, 13, TO::toRetornoAbatimentoCancelado},
    {14, 14, TO::toRetornoVencimentoAlterado},
    {16, 17, TO::toRetornoComandoRecusado},
    {19, 19, TO::toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, TO::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, TO::toRetornoEncaminhadoACartorio},
    {32, 32, TO::toRetornoProtestado},
    {34, 34, TO::toRetornoDespesasProtesto},
    {45, 45, TO::toRetornoDespesasProtesto},
    {35, 35, TO::toRetornoDespesasSustacaoProtesto},
    {46, 46, TO::toRetornoDespesasSustacaoProtesto},
    {26, 30, TO::toRetornoDebitoTarifas},
    {33, 33, TO::toRetornoDebitoTarifas},
    {36, 44, TO::toRetornoDebitoTarifas},
    {48, 48, TO::toRetornoDebitoTarifas},
    {51, 56, TO::toRetornoDebitoTarifas},
});

// Reads a shared remittance code back as a single kind: a slip sent as edNotaPromissoriaRural goes
// out as 02, and 2 is read as edNotaPromissoria.
constexpr auto kEspeciesRetorno = std::to_array<FaixaRetorno<ED>>({
    {1, 1, ED::edDuplicataMercantil},
    {2, 2, ED::edNotaPromissoria},
    {3, 3, ED::edNotaSeguro},
    {4, 4, ED::edMensalidadeEscolar},
    {5, 5, ED::edRecibo},
    {6, 6, ED::edContrato},
    {7, 7, ED::edCosseguros},
    {8, 8, ED::edDuplicataServico},
    {9, 9, ED::edLetraCambio},
    {13, 13, ED::edNotaDebito},
});

const TbsContaBancaria& Conta(const OrigemRegistro& o) { return o.titulo.Cedente.ContaBancaria; }

std::string OcorrenciaRemessa(const OrigemRegistro& o) {
  const auto codigo = CodigoDe<TO>(kOcorrenciasRemessa, o.titulo.TipoOcorrencia);
  // Unlike the document kind, the occurrence has no fallback code: the error names the slip by
  // both its numbers and ends the whole remittance.
  if (!codigo) {
    throw ErroBoleto(Formatar("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                              {o.titulo.NossoNumero, o.titulo.SeuNumero}));
  }
  return std::string(*codigo);
}

// Columns count from 1, and each entry starts where the one before it ends, up to 395 + 6 - 1 =
// 400. Changing a width therefore means moving every later entry. The last field is the record's
// sequence number, fixed at 1 because the header is the first line.
const auto kCabecalhoRemessa = std::to_array<CampoRegistro>({
    {1, 11, TipoCampo::Fixo, "01REMESSA01"},
    {12, 15, TipoCampo::Texto, "COBRANCA"},
    {27, 4, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).CodigoAgencia; }},
    {31, 2, TipoCampo::Fixo, "00"},
    {33, 5, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).NumeroConta; }},
    {38, 1, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return Conta(o).DigitoConta; }},
    {39, 8, TipoCampo::Texto},
    {47, 30, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return o.titulo.Cedente.Nome; }},
    {77, 3, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).Banco.Codigo(); }},
    {80, 15, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return Conta(o).Banco.Nome(); }},
    {95, 6, TipoCampo::Data6, {}, nullptr, nullptr, [](const OrigemRegistro& o) { return o.cobranca.DataArquivo; }},
    {101, 294, TipoCampo::Texto},
    {395, 6, TipoCampo::Fixo, "000001"},
});

// Covers columns 1 to 274 without a gap; the payer's address and kFimDetalhe complete the record.
// The issuer and account fields come from the slip itself, so they may differ from those in the
// header, which come from the first slip.
const auto kDetalheRemessa = std::to_array<CampoRegistro>({
    {1, 1, TipoCampo::Fixo, "1"},
    {2, 2, TipoCampo::Numero, {},
     [](const OrigemRegistro& o) { return InscricaoRemessa400(o.titulo.Cedente.TipoInscricao); }},
    {4, 14, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return o.titulo.Cedente.NumeroCPFCGC; }},
    {18, 4, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).CodigoAgencia; }},
    {22, 2, TipoCampo::Fixo, "00"},
    {24, 5, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).NumeroConta; }},
    {29, 1, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return Conta(o).DigitoConta; }},
    {30, 8, TipoCampo::Texto},
    {38, 25, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return o.titulo.SeuNumero; }},
    {63, 8, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return o.titulo.NossoNumero; }},
    {71, 13, TipoCampo::Numero},
    {84, 3, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return o.titulo.Carteira; }},
    {87, 21, TipoCampo::Texto},
    {108, 1, TipoCampo::Fixo, "I"},
    {109, 2, TipoCampo::Pronto, {}, &OcorrenciaRemessa},
    {111, 10, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return o.titulo.NumeroDocumento; }},
    {121, 6, TipoCampo::Data6, {}, nullptr, nullptr, [](const OrigemRegistro& o) { return o.titulo.DataVencimento; }},
    {127, 13, TipoCampo::Valor, {}, nullptr, [](const OrigemRegistro& o) { return o.titulo.ValorDocumento; }},
    {140, 3, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return Conta(o).Banco.Codigo(); }},
    {143, 5, TipoCampo::Numero},
    {148, 2, TipoCampo::Pronto, {},
     [](const OrigemRegistro& o) {
       // The lookup answers an optional, and 99 stands in when the kind has no entry, so this
       // field does not stop the file.
       return std::string(CodigoDe<ED>(kEspeciesRemessa, o.titulo.EspecieDocumento).value_or("99"));
     }},
    {150, 1, TipoCampo::Pronto, {},
     [](const OrigemRegistro& o) {
       // Any value other than adSim is written as "N".
       return std::string(o.titulo.AceiteDocumento == TAceiteDocumento::adSim ? "A" : "N");
     }},
    {151, 6, TipoCampo::Data6, {}, nullptr, nullptr, [](const OrigemRegistro& o) { return o.titulo.DataDocumento; }},
    {157, 4, TipoCampo::Texto},
    {161, 13, TipoCampo::Valor, {}, nullptr, [](const OrigemRegistro& o) { return o.titulo.ValorMoraJuros; }},
    {174, 6, TipoCampo::Pronto, {},
     [](const OrigemRegistro& o) {
       // A zero date, the field's default, means that no discount date was set and is written as
       // six zeros. A date of 5 March 2024 gives "050324".
       return o.titulo.DataDesconto == 0 ? std::string("000000") : CampoData(o.titulo.DataDesconto, "ddmmyy");
     }},
    {180, 13, TipoCampo::Valor, {}, nullptr, [](const OrigemRegistro& o) { return o.titulo.ValorDesconto; }},
    {193, 13, TipoCampo::Valor, {}, nullptr, [](const OrigemRegistro& o) { return o.titulo.ValorIOF; }},
    {206, 13, TipoCampo::Valor, {}, nullptr, [](const OrigemRegistro& o) { return o.titulo.ValorAbatimento; }},
    {219, 2, TipoCampo::Numero, {},
     [](const OrigemRegistro& o) { return InscricaoRemessa400(o.titulo.Sacado.TipoInscricao); }},
    {221, 14, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return o.titulo.Sacado.NumeroCPFCGC; }},
    {235, 30, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return o.titulo.Sacado.Nome; }},
    {265, 10, TipoCampo::Texto},
});

// Starts at column 352, so the address table placed before it has to end at 351. The sequence
// number is the slip's index plus 2, because indexes run from 0 and the header is record 1: the
// first slip gets 2, the third gets 4.
const auto kFimDetalhe = std::to_array<CampoRegistro>({
    {352, 43, TipoCampo::Texto},
    {395, 6, TipoCampo::Numero, {}, [](const OrigemRegistro& o) { return std::to_string(o.indice + 2); }},
});

// The return layout has its own positions and cannot reuse the remittance table: the carteira is
// at 83 here but at 84 there, and the document kind at 174 instead of 148. The setters write
// straight into the slip being read.
const auto kDetalheRetorno = std::to_array<CampoRetorno>({
    {2, 2, TipoLeitura::Texto,
     [](TbsTitulo& t, const ValorLido& v) { t.Cedente.TipoInscricao = InscricaoLida(v.texto); }},
    {4, 14, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {18, 4, TipoLeitura::Texto,
     [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {24, 5, TipoLeitura::Texto,
     [](TbsTitulo& t, const ValorLido& v) {
       // The account number also serves as the issuer's code, so one column fills both fields; the
       // check digit below is handled the same way.
       t.Cedente.ContaBancaria.NumeroConta = v.texto;
       t.Cedente.CodigoCedente = v.texto;
     }},
    {29, 1, TipoLeitura::Texto,
     [](TbsTitulo& t, const ValorLido& v) {
       t.Cedente.ContaBancaria.DigitoConta = v.texto;
       t.Cedente.DigitoCodigoCedente = v.texto;
     }},
    {38, 25, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.SeuNumero = v.texto; }},
    {63, 8, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.NossoNumero = v.texto; }},
    {83, 3, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Carteira = v.texto; }},
    {109, 2, TipoLeitura::Inteiro,
     [](TbsTitulo& t, const ValorLido& v) {
       // Code 17 falls in the range 16 to 17 and gives toRetornoComandoRecusado; 10 is in no range
       // and gives toRetornoOutrasOcorrencias.
       t.TipoOcorrencia = ValorDe<TO>(kOcorrenciasRetorno, v.inteiro, TO::toRetornoOutrasOcorrencias);
     }},
    {174, 2, TipoLeitura::InteiroOuBranco,
     [](TbsTitulo& t, const ValorLido& v) {
       // The text is tested before the number, so a blank field is settled without consulting the
       // table. Blank and unknown codes both end as edOutros.
       t.EspecieDocumento = v.texto.empty() ? ED::edOutros : ValorDe<ED>(kEspeciesRetorno, v.inteiro, ED::edOutros);
     }},
    {296, 6, TipoLeitura::Data6, [](TbsTitulo& t, const ValorLido& v) { t.DataCredito = v.data; }},
});

// The file does not tell the payer's registration type.
void SacadoSemInscricao(TbsTitulo& titulo) { titulo.Sacado.TipoInscricao = TTipoInscricao::tiOutro; }

}  // namespace

// Needs at least one slip: the header reads slip 0, and an empty list makes GetItem throw
// std::out_of_range. When an exception leaves this method, `remessa` holds the records built so
// far, so its content counts only after a normal return. Three slips give five lines.
bool GerarRemessa341(const ClasseBanco& banco, TbsCobranca& cobranca, LinhasTexto& remessa) {
  remessa.clear();
  // The first slip supplies the issuer, account and bank for the whole file's header, before its
  // bank has been compared with `banco`.
  remessa.push_back(MontarRegistro({kCabecalhoRemessa}, 400,
                                   {cobranca, cobranca.Titulos.GetItem(0), 0}));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbsTitulo& titulo = cobranca.Titulos.GetItem(i);
    // Both codes are brought to three positions first, so "0341" and "341" compare as equal.
    if (Ajustado(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3) != Ajustado(banco.Codigo, 3)) {
      throw ErroBoleto(Formatar("Titulo não pertence ao banco %s - %s", {banco.Codigo, banco.Nome}));
    }
    // The tables are given in column order and together make up one record; `i` feeds the sequence
    // number.
    remessa.push_back(MontarRegistro({kDetalheRemessa, kEnderecoSacado400, kFimDetalhe}, 400, {cobranca, titulo, i}));
  }
  remessa.push_back(Trailer400(cobranca));
  return true;
}

bool LerRetorno341(const ClasseBanco& banco, TbsCobranca& cobranca, const LinhasTexto& retorno) {
  // Emptied before the file is looked at, so the former slips are gone even when the return is
  // then refused.
  cobranca.Titulos.Clear();
  // Must come before front(), which is undefined on an empty container.
  if (retorno.empty()) throw ErroBoleto("O retorno está vazio. Não há dados para processar");
  const CabecalhoRetorno400 cabecalho =
      LerCabecalhoRetorno400(banco.Codigo, banco.Nome, cobranca, retorno.front(), " não é um arquivo de retorno de cobrança", 109);
  // Needs the header's result, so the header is read first. The last argument is the function that
  // sets the payer's registration type to tiOutro.
  LerDetalhes400(cobranca, retorno, kDetalheRetorno, cabecalho, &SacadoSemInscricao);
  return true;
}

}  // namespace duvka::bankslip
