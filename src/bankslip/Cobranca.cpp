/*
 * Runs the file exchange of a batch: it checks what applies to any bank and leaves the record
 * contents to the bank's own operations. For a remittance the bank comes from the first slip and
 * fills lines that are then written out. For a return file the header decides layout and bank, and
 * the bank fills a separate batch that replaces this one only on success.
 */
#include "bankslip/Cobranca.h"

#include <filesystem>

#include "bankslip/ArquivoTexto.h"
#include "bankslip/Erros.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Utf8.h"

namespace duvka::bankslip {
namespace {

constexpr std::string_view kSemClasse = "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

// The layout of a return file by its header, the bank code it names, and why
// the file is refused when it is.
struct LayoutRetorno {
  TLayoutArquivo layout;
  std::string codigoBanco;
  std::string recusa;
};

// Lengths and positions count decoded characters, so an accented letter in the header doesn't
// shift the fields. An empty `recusa` means accepted; a refused file of known length still reports
// its layout.
LayoutRetorno ReconhecerLayout(const std::string& nomeArquivo, const std::string& cabecalho) {
  const std::u32string caracteres = DecodificarUtf8(cabecalho);
  // `de` is 1-based, as in trecho(77, 3) for characters 77 to 79.
  const auto trecho = [&](std::size_t de, std::size_t largura) {
    return CodificarUtf8(std::u32string_view(caracteres).substr(de - 1, largura));
  };
  if (caracteres.size() == 240) {
    const bool retorno = caracteres[142] == U'2';
    return {TLayoutArquivo::laCNAB240, trecho(1, 3),
            retorno ? "" : nomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240"};
  }
  if (caracteres.size() == 400) {
    const bool retorno = trecho(1, 19) == "02RETORNO01COBRANCA";
    return {TLayoutArquivo::laCNAB400, trecho(77, 3),
            retorno ? "" : nomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400"};
  }
  return {TLayoutArquivo::laOutro, {},
          nomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"};
}

}  // namespace

bool TbsCobranca::GerarRemessa() {
  if (Titulos.Count() == 0) {
    throw ErroBoleto("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
  }
  LinhasTexto remessa;
  // A test remittance stays one; any other type, such as the default tmRetorno, becomes tmRemessa
  // and stays so even if a later step throws.
  if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste) {
    TipoMovimento = TTipoMovimento::tmRemessa;
  }
  // The first slip speaks for the batch; the banks of the others are not compared here.
  const std::string& codigo = Titulos.GetItem(0).Cedente.ContaBancaria.Banco.Codigo();
  const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::GerarRemessa>(
      codigo, codigo, {kSemClasse, "A geração de arquivo remessa para o banco %s não está disponível"});
  const bool gerar = banco.GerarRemessa(banco, *this, remessa);
  if (gerar) GravarLinhas(NomeArquivo, remessa);
  return gerar;
}

bool TbsCobranca::LerRetorno() {
  std::error_code erro;
  // With the error code argument, a path that can't be examined counts as not found instead of
  // raising a filesystem error.
  if (!std::filesystem::exists(NomeArquivo, erro)) {
    throw ErroBoleto(Formatar("O arquivo %s não foi localizado", {NomeArquivo}));
  }
  const LinhasTexto retorno = LerLinhas(NomeArquivo);
  // Returns before any property of the batch has changed.
  if (retorno.size() < 3) return false;
  const LayoutRetorno lido = ReconhecerLayout(NomeArquivo, retorno.front());
  // Set ahead of the refusal, so the caller can see the layout even when the next line throws.
  LayoutArquivo = lido.layout;
  if (!lido.recusa.empty()) throw ErroBoleto(lido.recusa);
  TipoMovimento = TTipoMovimento::tmRetorno;
  const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::LerRetorno>(
      lido.codigoBanco, lido.codigoBanco,
      {kSemClasse, "O processamento de arquivo retorno do banco %s não está disponível"});
  // The bank starts with no slips but sees the other properties of this batch. If it throws or
  // answers false, `lida` is discarded with whatever it had read.
  TbsCobranca lida;
  lida.NomeArquivo = NomeArquivo;
  lida.NumeroArquivo = NumeroArquivo;
  lida.DataArquivo = DataArquivo;
  lida.LayoutArquivo = LayoutArquivo;
  lida.TipoMovimento = TipoMovimento;
  if (!banco.LerRetorno(banco, lida, retorno)) return false;
  *this = std::move(lida);
  return true;
}

}  // namespace duvka::bankslip
