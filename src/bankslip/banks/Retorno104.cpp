// The return files of bank 104.
#include <array>

#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/banks/Arquivos104.h"
#include "bankslip/banks/Cnab400.h"
#include "bankslip/banks/TabelaCodigos.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;

// Each row gives a first code, a last code and the type they stand for. Codes that share a type
// without being neighbours, such as 6 and 17, need a row each. kSegmentoT passes
// toRetornoOutrasOcorrencias as the value for codes that have no row.
constexpr auto kOcorrencias240 = std::to_array<FaixaRetorno<TO>>({
    {2, 2, TO::toRetornoRegistroConfirmado},
    {3, 3, TO::toRetornoRegistroRecusado},
    {30, 30, TO::toRetornoRegistroRecusado},
    {6, 6, TO::toRetornoLiquidado},
    {17, 17, TO::toRetornoLiquidado},
    {9, 9, TO::toRetornoBaixado},
    {12, 12, TO::toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, 13, TO::toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, 14, TO::toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, 19, TO::toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, TO::toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, TO::toRetornoEncaminhadoACartorio},
    {24, 24, TO::toRetornoRetiradoDeCartorio},
    {25, 25, TO::toRetornoProtestado},
    {26, 26, TO::toRetornoComandoRecusado},
    {27, 27, TO::toRetornoRecebimentoInstrucaoAlterarDados},
    {28, 28, TO::toRetornoDebitoTarifas},
    {36, 36, TO::toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, 37, TO::toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, 43, TO::toRetornoProtestoOuSustacaoEstornado},
    {44, 44, TO::toRetornoBaixaOuLiquidacaoEstornada},
    {45, 45, TO::toRetornoDadosAlterados},
});

// The 400-column files number their occurrences differently, so the two tables cannot be merged:
// code 9 is toRetornoBaixado in the 240-column table, but here it falls in the row 6 to 12,
// toRetornoDadosAlterados. No code is covered by two rows, so their order does not matter.
constexpr auto kOcorrencias400 = std::to_array<FaixaRetorno<TO>>({
    {1, 1, TO::toRetornoRegistroConfirmado},
    {2, 2, TO::toRetornoBaixado},
    {23, 24, TO::toRetornoBaixado},
    {3, 3, TO::toRetornoAbatimentoConcedido},
    {4, 4, TO::toRetornoAbatimentoCancelado},
    {5, 5, TO::toRetornoVencimentoAlterado},
    {6, 12, TO::toRetornoDadosAlterados},
    {30, 30, TO::toRetornoDadosAlterados},
    {20, 20, TO::toRetornoTituloEmSer},
    {21, 22, TO::toRetornoLiquidado},
    {25, 25, TO::toRetornoProtestado},
    {26, 26, TO::toRetornoEncaminhadoACartorio},
    {27, 27, TO::toRetornoProtestoSustado},
    {28, 29, TO::toRetornoProtestoOuSustacaoEstornado},
    {31, 32, TO::toRetornoDebitoTarifas},
    {33, 33, TO::toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, TO::toRetornoRegistroRecusado},
});

constexpr std::string_view kRetornoVazio = "O retorno está vazio. Não há dados para processar";


// The issuer fields of the 240-column file header.
const auto kEmissor240 = std::to_array<CampoRetorno>({
    {18, 1, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.TipoInscricao = InscricaoLida(v.texto); }},
    {19, 14, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {33, 16, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.CodigoCedente = v.texto; }},
    {53, 5, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {58, 1, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.DigitoAgencia = v.texto; }},
    {59, 12, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto; }},
    {71, 1, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto; }},
    {73, 30, TipoLeitura::Aparado, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.Nome = v.texto; }},
});

// These columns are not those of segment P in the remittance: the due date is at 74 here and at 78
// there. Unlike the remittance tables, this one may have gaps, because it picks values out of a
// line and does not build one.
const auto kSegmentoT = std::to_array<CampoRetorno>({
    {16, 2, TipoLeitura::Inteiro,
     [](TbsTitulo& t, const ValorLido& v) {
       t.TipoOcorrencia = ValorDe<TO>(kOcorrencias240, v.inteiro, TO::toRetornoOutrasOcorrencias);
     }},
    {47, 10, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.NossoNumero = v.texto; }},
    {59, 11, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.SeuNumero = v.texto; }},
    {74, 8, TipoLeitura::Data8, [](TbsTitulo& t, const ValorLido& v) { t.DataVencimento = v.data; }},
    {82, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDocumento = v.valor; }},
    {133, 1, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Sacado.TipoInscricao = InscricaoLida(v.texto); }},
    {134, 15, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Sacado.NumeroCPFCGC = v.texto; }},
    {149, 40, TipoLeitura::Aparado, [](TbsTitulo& t, const ValorLido& v) { t.Sacado.Nome = v.texto; }},
    {199, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDespesaCobranca = v.valor; }},
    {214, 10, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.MotivoRejeicaoComando = v.texto; }},
});

// Segment U sets only fields that segment T leaves alone, so both can be read into the same slip
// without one overwriting the other.
const auto kSegmentoU = std::to_array<CampoRetorno>({
    {18, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorMoraJuros = v.valor; }},
    {33, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDesconto = v.valor; }},
    {48, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorAbatimento = v.valor; }},
    {63, 15, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorIOF = v.valor; }},
    {108, 15, TipoLeitura::ValorAparado, [](TbsTitulo& t, const ValorLido& v) { t.ValorOutrasDespesas = v.valor; }},
    {123, 15, TipoLeitura::ValorAparado, [](TbsTitulo& t, const ValorLido& v) { t.ValorOutrosCreditos = v.valor; }},
    {146, 8, TipoLeitura::Data8, [](TbsTitulo& t, const ValorLido& v) { t.DataCredito = v.data; }},
});

// Each detail line carries the issuer's data itself, which in the 240-column files comes from the
// file header. The issuer, `SeuNumero`, `NossoNumero` and `Carteira` columns are the same ones
// kDetalhe400 writes.
const auto kDetalheRetorno400 = std::to_array<CampoRetorno>({
    {2, 2, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.TipoInscricao = InscricaoLida(v.texto); }},
    {4, 14, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.NumeroCPFCGC = v.texto; }},
    {18, 4, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto; }},
    {22, 11, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto; }},
    {33, 1, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto; }},
    {38, 25, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.SeuNumero = v.texto; }},
    {63, 10, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.NossoNumero = v.texto; }},
    {80, 3, TipoLeitura::Inteiro,
     [](TbsTitulo& t, const ValorLido& v) {
       // One field serves two purposes: its number selects the occurrence type and its text is
       // stored as the rejection reason.
       t.TipoOcorrencia = ValorDe<TO>(kOcorrencias400, v.inteiro, TO::toRetornoOutrasOcorrencias);
       t.MotivoRejeicaoComando = v.texto;
     }},
    {107, 2, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Carteira = v.texto; }},
    {294, 6, TipoLeitura::Data6, [](TbsTitulo& t, const ValorLido& v) { t.DataCredito = v.data; }},
});

std::string Segmento(const LinhasTexto& retorno, std::size_t i) {
  return LinhaRetorno(retorno[i], static_cast<int>(i) + 1).Trecho(14, 1);
}

bool LerRetornoCNAB240(TbsCobranca& cobranca, const LinhasTexto& retorno) {
  TbsTitulo titulo;
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw ErroBoleto(std::string(kRetornoVazio));
  const LinhaRetorno cabecalho(retorno[0], 1);
  if (cabecalho.Tamanho() != 240) {
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw ErroBoleto(Formatar("Tamanho de registro diferente de 240 bytes. Tamanho = %s bytes",
                              {std::to_string(cabecalho.Tamanho())}));
  }
  cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
  // The remittance header has "1" in this column, so a remittance file opened by mistake as a
  // return stops here.
  if (cabecalho.Trecho(143, 1) != "2") {
    throw ErroBoleto(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  }
  if (cabecalho.Trecho(1, 3) != "104") RetornoDeOutroBanco("104", "Caixa Econ. Federal");
  if (cabecalho.Trecho(8, 1) != "0") {
    throw ErroBoleto("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  }
  TbsTitulo emissor;
  // The issuer appears once, in the file header, so it is kept in a slip of its own and later
  // given to the slips. kEmissor240 has no bank field, which is why the code is set separately,
  // after the header has been compared with "104".
  LerCampos(kEmissor240, cabecalho, emissor);
  emissor.Cedente.ContaBancaria.Banco.SetCodigo("104");

  // The second line is read only if it exists; a file with one line is checked with an empty text
  // instead of reading past the end. The remittance has "R01" in columns 9 to 11, where a return
  // must have "T01".
  const LinhaRetorno lote(retorno.size() > 1 ? retorno[1] : std::string(), 2);
  if (lote.Trecho(9, 3) != "T01") throw ErroBoleto("Este não é um lote de retorno de cobrança");
  // The file number and date sit in the batch header at the same columns, 184 and 192, where
  // kFimCabecalhoLote writes them.
  cobranca.NumeroArquivo = static_cast<int>(lote.Inteiro(184, 8));
  cobranca.DataArquivo = lote.Data8(192);

  std::size_t i = 2;
  // The bound leaves out the last two lines, where the batch and file trailers stand. It is
  // written as i + 2 because `size() - 2` would wrap around on an unsigned size below 2. With one
  // slip there are six lines: T and U are read at indexes 2 and 3, then `i` is 4 and the loop
  // ends.
  while (i + 2 < retorno.size()) {
    bool lido = false;
    if (Segmento(retorno, i) == "T") {
      LerCampos(kSegmentoT, LinhaRetorno(retorno[i], static_cast<int>(i) + 1), titulo);
      // kSegmentoT sets no issuer field, so the slip gets the issuer read from the file header.
      titulo.Cedente = emissor.Cedente;
      ++i;
      lido = true;
    }
    if (i < retorno.size() && Segmento(retorno, i) == "U") {
      LerCampos(kSegmentoU, LinhaRetorno(retorno[i], static_cast<int>(i) + 1), titulo);
      ++i;
      lido = true;
    }
    // A T followed by a U is added as one slip, after both have been read. A line that is neither
    // is skipped, and that increment is what keeps the loop from staying on it forever.
    if (lido) {
      cobranca.Titulos.Add(titulo);
    } else {
      ++i;
    }
  }
  return true;
}

bool LerRetornoCNAB400(TbsCobranca& cobranca, const LinhasTexto& retorno) {
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw ErroBoleto(std::string(kRetornoVazio));
  const int tamanho = LinhaRetorno(retorno[0], 1).Tamanho();
  if (tamanho != 400) {
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw ErroBoleto(Formatar("Tamanho de registro diferente de 400 bytes. Tamanho = %s bytes",
                              {std::to_string(tamanho)}));
  }
  cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
  // The header has to be read before the details, because its result is handed to LerDetalhes400.
  const CabecalhoRetorno400 cabecalho = LerCabecalhoRetorno400(
      "104", "Caixa Econ. Federal", cobranca, retorno[0], " não é um arquivo de retorno de cobrança com layout CNAB400", 390);
  LerDetalhes400(cobranca, retorno, kDetalheRetorno400, cabecalho);
  return true;
}

}  // namespace

// The length of the first line alone selects the layout: 240 or 400 characters. The slips of an
// earlier read are cleared before anything is checked, so an empty file or an unknown length
// leaves the batch without slips.
bool LerRetorno104(const ClasseBanco&, TbsCobranca& cobranca, const LinhasTexto& retorno) {
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw ErroBoleto(std::string(kRetornoVazio));
  const int tamanho = LinhaRetorno(retorno[0], 1).Tamanho();
  if (tamanho == 240) {
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    return LerRetornoCNAB240(cobranca, retorno);
  }
  if (tamanho == 400) {
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    return LerRetornoCNAB400(cobranca, retorno);
  }
  // The layout is recorded before throwing, so a caller that catches the error finds laOutro and
  // not the value of an earlier read.
  cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
  throw ErroBoleto(Formatar("Tamanho de registro inválido: %s", {std::to_string(tamanho)}));
}

}  // namespace duvka::bankslip
