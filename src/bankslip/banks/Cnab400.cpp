/*
 * Holds the record tables and reading steps that several 400-column layouts share. For the
 * remittance it supplies field tables and the finished trailer. For the return,
 * LerCabecalhoRetorno400 comes first and its result is passed to LerDetalhes400, which fills the
 * slips of the collection.
 */
#include "bankslip/banks/Cnab400.h"

#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/Texto.h"
#include "bankslip/banks/TabelaCodigos.h"

namespace duvka::bankslip {
namespace {

const TbsEndereco& EnderecoSacado(const OrigemRegistro& o) { return o.titulo.Sacado.Endereco; }

// The fields cover columns 1, 2 to 394 and 395 to 400 without a gap. The + 2 counts header and
// trailer: 3 slips give 5, on the basis of one line per slip.
const auto kTrailer = std::to_array<CampoRegistro>({
    {1, 1, TipoCampo::Fixo, "9"},
    {2, 393, TipoCampo::Texto},
    {395, 6, TipoCampo::Numero, {},
     [](const OrigemRegistro& o) { return std::to_string(o.cobranca.Titulos.Count() + 2); }},
});

}  // namespace

// The fields adjoin, each starting where the last one ends. Pronto values are fitted by their own
// function, the postal code with zeros and the state with blanks.
const std::array<CampoRegistro, 5> kEnderecoSacado400 = std::to_array<CampoRegistro>({
    {275, 40, TipoCampo::Texto, {},
     [](const OrigemRegistro& o) {
       const TbsEndereco& e = EnderecoSacado(o);
       return e.Rua + " " + e.Numero + " " + e.Complemento;
     }},
    {315, 12, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return EnderecoSacado(o).Bairro; }},
    {327, 8, TipoCampo::Pronto, {},
     [](const OrigemRegistro& o) { return AjustarTexto(EnderecoSacado(o).CEP(), 8, true, '0'); }},
    {335, 15, TipoCampo::Texto, {}, [](const OrigemRegistro& o) { return EnderecoSacado(o).Cidade; }},
    {350, 2, TipoCampo::Pronto, {},
     [](const OrigemRegistro& o) { return AjustarTexto(EnderecoSacado(o).Estado(), 2, false, ' '); }},
});

// The amount at 280 is read trimmed, so blanks around its digits are accepted; in the other
// amounts a blank raises the error. A wholly blank field fails in both.
const std::array<CampoRetorno, 8> kValoresRetorno400 = std::to_array<CampoRetorno>({
    {153, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDocumento = v.valor; }},
    {176, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDespesaCobranca = v.valor; }},
    {215, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorIOF = v.valor; }},
    {228, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorAbatimento = v.valor; }},
    {241, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorDesconto = v.valor; }},
    {267, 13, TipoLeitura::Valor, [](TbsTitulo& t, const ValorLido& v) { t.ValorMoraJuros = v.valor; }},
    {280, 13, TipoLeitura::ValorAparado,
     [](TbsTitulo& t, const ValorLido& v) { t.ValorOutrosCreditos = v.valor; }},
    {325, 30, TipoLeitura::Texto, [](TbsTitulo& t, const ValorLido& v) { t.Sacado.Nome = v.texto; }},
});

std::string InscricaoRemessa400(TTipoInscricao tipo) { return CodigoInscricao(tipo, {"01", "02", "03"}); }

std::string Trailer400(const TbsCobranca& cobranca) {
  // The record's origin takes a slip, so the first is passed, although the trailer's fields read
  // only the collection.
  return MontarRegistro({kTrailer}, 400, {cobranca, cobranca.Titulos.GetItem(0), 0});
}

void RetornoDeOutroBanco(std::string_view codigo, std::string_view nome) {
  throw ErroBoleto(Formatar("Este não é um retorno de cobrança do banco %s - %s", {codigo, nome}));
}

CabecalhoRetorno400 LerCabecalhoRetorno400(std::string_view codigo, std::string_view nome, TbsCobranca& cobranca,
                                           const std::string& linha, std::string_view naoERetorno,
                                           int colunaNumero) {
  // The checks use Trecho, which tolerates a short line, so a foreign file gets the message about
  // its kind and not one about a column. The collection is changed only after both checks pass.
  const LinhaRetorno cabecalho(linha, 1);
  if (cabecalho.Trecho(1, 19) != "02RETORNO01COBRANCA") throw ErroBoleto(cobranca.NomeArquivo + std::string(naoERetorno));
  if (cabecalho.Trecho(77, 3) != codigo) RetornoDeOutroBanco(codigo, nome);
  CabecalhoRetorno400 lido{cabecalho.Aparado(47, 30), cabecalho.Texto(77, 3)};
  cobranca.DataArquivo = cabecalho.Data6(95);
  cobranca.NumeroArquivo = static_cast<int>(cabecalho.Inteiro(colunaNumero, 5));
  return lido;
}

void LerDetalhes400(TbsCobranca& cobranca, const LinhasTexto& retorno, std::span<const CampoRetorno> campos,
                    const CabecalhoRetorno400& cabecalho, void (*completar)(TbsTitulo&)) {
  // The loop doesn't clear this slip between lines, so `completar` should set its fields each
  // time, not just in some cases.
  TbsTitulo titulo;
  // Leaves out the first and last lines: with 5 lines, indexes 1 to 3 are visited. Writing i + 1 <
  // size avoids the unsigned wrap of size - 1 on an empty file.
  for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
    if (!retorno[i].starts_with('1')) continue;
    const LinhaRetorno linha(retorno[i], static_cast<int>(i) + 1);
    // The caller's fields come first, then the shared amounts, the header's data and `completar`,
    // so a later step wins where two write the same field.
    LerCampos(campos, linha, titulo);
    LerCampos(kValoresRetorno400, linha, titulo);
    titulo.Cedente.Nome = cabecalho.nomeCedente;
    titulo.Cedente.ContaBancaria.Banco.SetCodigo(cabecalho.codigoBanco);
    if (completar != nullptr) completar(titulo);
    cobranca.Titulos.Add(titulo);
  }
}

}  // namespace duvka::bankslip
