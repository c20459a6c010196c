/*
 * Supplies ready answers with the same signatures as the functions that write and read real files.
 * The refusals throw ErroBoleto through Recusar; the others return false and leave the batch and
 * the lines untouched.
 */
#include "bankslip/banks/ArquivosBanco.h"

#include "bankslip/Erros.h"

namespace duvka::bankslip {
namespace {

// `mensagem` needs two %s, for the code and then the name. The attribute tells the compiler that
// the bool functions calling this need no return statement.
[[noreturn]] void Recusar(std::string_view mensagem, const ClasseBanco& banco) {
  throw ErroBoleto(Formatar(mensagem, {banco.Codigo, banco.Nome}));
}

}  // namespace

bool RecusarRemessa(const ClasseBanco& banco, TbsCobranca&, LinhasTexto&) {
  Recusar("Geração de arquivo remessa não está disponível para o banco %s - %s", banco);
}

bool RecusarRetorno(const ClasseBanco& banco, TbsCobranca&, const LinhasTexto&) {
  Recusar("Processamento de arquivo retorno não está disponível para o banco %s - %s", banco);
}

bool RecusarRetornoComoRemessa(const ClasseBanco& banco, TbsCobranca&, const LinhasTexto&) {
  Recusar("Processamento de arquivo remessa não está disponível para o banco %s - %s", banco);
}

bool SemRemessa(const ClasseBanco&, TbsCobranca&, LinhasTexto&) { return false; }

bool SemRetorno(const ClasseBanco&, TbsCobranca&, const LinhasTexto&) { return false; }

}  // namespace duvka::bankslip
