// The bank classes, one row each, in registration order.
#include <array>

#include "bankslip/RegistroBancos.h"
#include "bankslip/banks/Arquivos104.h"
#include "bankslip/banks/Arquivos341.h"
#include "bankslip/banks/ArquivosBanco.h"
#include "bankslip/banks/Bancos.h"
#include "bankslip/banks/CamposLivres.h"
#include "bankslip/banks/DigitosNossoNumero.h"
#include "bankslip/banks/TextosBoleto.h"

namespace duvka::bankslip {
namespace {

using GerarRemessaFn = decltype(ClasseBanco::GerarRemessa);
using LerRetornoFn = decltype(ClasseBanco::LerRetorno);

// A bank with its slip rules (check digit, free field, display texts) and the
// given remittance and return operations.
ClasseBanco Banco(std::string_view codigo, std::string_view nome, GerarRemessaFn remessa, LerRetornoFn retorno) {
  return {codigo,  nome, RegraDigitoDoBanco(codigo), RegraCampoLivreDoBanco(codigo), &FormatarBoletoPelaTabela,
          remessa, retorno};
}

// A bank that refuses remittance and return files with an error naming it.
ClasseBanco Recusado(std::string_view codigo, std::string_view nome) {
  return Banco(codigo, nome, &RecusarRemessa, &RecusarRetorno);
}

// The same, with the remittance wording in the return refusal.
ClasseBanco RecusadoRetornoComoRemessa(std::string_view codigo, std::string_view nome) {
  return Banco(codigo, nome, &RecusarRemessa, &RecusarRetornoComoRemessa);
}

// A bank without files: both operations answer false.
ClasseBanco SemArquivos(std::string_view codigo, std::string_view nome) {
  return Banco(codigo, nome, &SemRemessa, &SemRetorno);
}

const std::array<ClasseBanco, 28>& Classes() {
  static const std::array<ClasseBanco, 28> classes{
      SemArquivos("707", "DAYCOVAL"),
      SemArquivos("237", "BRADESCO S.A."),
      Recusado("001", "Banco do Brasil SA"),
      Recusado("004", "BANCO DO NORDESTE"),
      Recusado("275", "Banco Real S.A."),
      Recusado("356", "Banco Real ABN AMRO"),
      Recusado("033", "Santander"),
      Banco("341", "Banco Itaú S.A.", &GerarRemessa341, &LerRetorno341),
      Recusado("453", "BANCO RURAL"),
      Recusado("422", "Banco Safra"),
      Recusado("399", "HSBC"),
      Recusado("479", "Bank Boston"),
      Recusado("409", "UNIBANCO"),
      RecusadoRetornoComoRemessa("347", "SUDAMERIS"),
      Banco("653", "Banco Indusval S. A. - Voiter", &GerarRemessa341, &LerRetorno341),
      Recusado("745", "CITIBANK"),
      SemArquivos("748", "SICREDI"),
      SemArquivos("756", "SICOOB"),
      Banco("104", "Caixa Econ. Federal", &GerarRemessa104, &LerRetorno104),
      Recusado("246", "ABC do Brasil"),
      Recusado("212", " Banco Original S/A"),
      Recusado("643", "Banco Pine S/A"),
      SemArquivos("224", "BANCO FIBRA"),
      Recusado("021", "BANESTES"),
      RecusadoRetornoComoRemessa("604", "BANCO INDUSTRIAL DO BRASIL"),
      SemArquivos("329", "QI SCD"),
      SemArquivos("457", "UY3"),
      SemArquivos("094", "Banco FINAXIS"),
  };
  return classes;
}

}  // namespace

void RegistrarBancos() {
  for (const ClasseBanco& classe : Classes()) RegistrarClasseBanco(classe);
}

}  // namespace duvka::bankslip
