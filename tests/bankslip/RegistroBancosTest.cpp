/*
 * Checks how a bank code leads to a registered class, a name or an error message. Registration
 * fills a table shared by the whole program, and the fixture runs it before each test because
 * lookups by class name depend on it. A code without a class must end in a message that quotes the
 * code. For registered banks, the remittance and return operations are called through the class
 * record, and must either raise ErroBoleto or answer false while leaving their arguments as they
 * were.
 */
#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Titulo.h"
#include "bankslip/banks/Bancos.h"

namespace duvka::bankslip {
namespace {

class RegistroBancos : public ::testing::Test {
 protected:
  void SetUp() override { RegistrarBancos(); }
};

// The code passed to ClasseComOperacao takes the place of %s. Bank 999, which has no class, is
// refused with the first text.
const MensagensBanco kMensagensRemessa{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "A geração de arquivo remessa para o banco %s não está disponível"};

TEST_F(RegistroBancos, RegistersThe28ClassesOnceInTheirOrder) {
  // SetUp has already registered the banks, so this second call shows that repeating it neither
  // duplicates nor reorders the classes.
  RegistrarBancos();
  const std::vector<std::string> esperado{
      "TbsBanco707", "TbsBanco237", "TbsBanco001", "TbsBanco004", "TbsBanco275", "TbsBanco356", "TbsBanco033",
      "TbsBanco341", "TbsBanco453", "TbsBanco422", "TbsBanco399", "TbsBanco479", "TbsBanco409", "TbsBanco347",
      "TbsBanco653", "TbsBanco745", "TbsBanco748", "TbsBanco756", "TbsBanco104", "TbsBanco246", "TbsBanco212",
      "TbsBanco643", "TbsBanco224", "TbsBanco021", "TbsBanco604", "TbsBanco329", "TbsBanco457", "TbsBanco094"};
  EXPECT_EQ(NomesClassesBanco(), esperado);
  EXPECT_EQ(ProcurarClasseBanco("TbsBanco229"), nullptr);
}

TEST_F(RegistroBancos, AnswersEachBanksName) {
  // Codes are brought to three digits before the lookup: "1" is found as 001, "94" as 094 and
  // "0341" as 341. The leading blank in the name of 212 is part of the expected text.
  const std::pair<const char*, const char*> casos[] = {
      {"1", "Banco do Brasil SA"},
      {"0341", "Banco Itaú S.A."},
      {"212", " Banco Original S/A"},
      {"653", "Banco Indusval S. A. - Voiter"},
      {"104", "Caixa Econ. Federal"},
      {"94", "Banco FINAXIS"},
  };
  for (const auto& [codigo, nome] : casos) {
    TbsBanco banco;
    banco.SetCodigo(codigo);
    EXPECT_EQ(banco.Nome(), nome) << codigo;
  }
}

TEST_F(RegistroBancos, AnUnknownBankNamesItsCode) {
  TbsBanco banco;
  banco.SetCodigo("999");
  EXPECT_EQ(MensagemDeErro([&] { banco.Nome(); }), "O banco 999 não está disponível");
  // An empty code is padded like a short one and so is reported as 000.
  banco.SetCodigo("");
  EXPECT_EQ(MensagemDeErro([&] { banco.Nome(); }), "O banco 000 não está disponível");

  TbsTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo("999");
  EXPECT_EQ(MensagemDeErro([&] { t.CalcularDigitoNossoNumero(); }), "Os boletos para o banco 999 não estão disponíveis");
  t.Cedente.ContaBancaria.Banco.SetCodigo("");
  EXPECT_EQ(MensagemDeErro([&] { t.CalcularDigitoNossoNumero(); }), "Os boletos para o banco 000 não estão disponíveis");
}

// Bank 237 has a class, so a lookup under 237 would have succeeded. The error shows that the
// search used 229, for which there is no class, while the message shows the code as 237.
TEST_F(RegistroBancos, ASlipOfBank229IsShownAs237ButLookedUpAs229) {
  TbsTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo("229");
  EXPECT_EQ(MensagemDeErro([&] { t.CalcularDigitoNossoNumero(); }), "Os boletos para o banco 237 não estão disponíveis");
}

TEST_F(RegistroBancos, RefusingBanksNameThemselvesInTheirMessages) {
  TbsCobranca cobranca;
  LinhasTexto linhas;
  // The class lookup stays inside the guarded lambda because it is the step that raises for an
  // unknown bank; for the others the error comes from the operation itself.
  const auto remessa = [&](const char* codigo) {
    return MensagemDeErro([&] {
      const ClasseBanco& banco = ClasseComOperacao<&ClasseBanco::GerarRemessa>(codigo, codigo, kMensagensRemessa);
      banco.GerarRemessa(banco, cobranca, linhas);
    });
  };
  // The lookup result is dereferenced at once, so this helper may be called only with codes that
  // have a class; 999 would be a null pointer here.
  const auto retorno = [&](const char* codigo) {
    const ClasseBanco& banco = *ProcurarClasseBanco(NomeClasseBanco(codigo));
    return MensagemDeErro([&] { banco.LerRetorno(banco, cobranca, linhas); });
  };
  EXPECT_EQ(remessa("275"), "Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A.");
  EXPECT_EQ(remessa("001"), "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
  EXPECT_EQ(retorno("001"),
            "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA");
  EXPECT_EQ(retorno("347"), "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS");
  EXPECT_EQ(retorno("604"),
            "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL");
  EXPECT_EQ(remessa("999"),
            "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
  EXPECT_TRUE(linhas.empty());
}

// The 28 classes split into 3 skipped, 17 that raise and 8 that answer false. A bank that gains
// file support changes these counts.
TEST_F(RegistroBancos, SeventeenBanksRefuseAndEightAnswerFalseWithoutTouchingAnything) {
  int recusam = 0;
  std::vector<std::string> semArquivos;
  for (const std::string& nome : NomesClassesBanco()) {
    const ClasseBanco& banco = *ProcurarClasseBanco(nome);
    // Banks 341, 653 and 104 write and read files of their own.
    if (banco.Codigo == "341" || banco.Codigo == "653" || banco.Codigo == "104") continue;
    TbsCobranca cobranca;
    // One slip is put in so that an operation that adds or removes slips shows up in the count
    // below.
    cobranca.Titulos.Add(TbsTitulo());
    LinhasTexto linhas;
    try {
      // For a refusing bank this call raises first, so LerRetorno is not reached in the try block;
      // the handler calls it separately to prove that it refuses too.
      const bool remessa = banco.GerarRemessa(banco, cobranca, linhas);
      const bool retorno = banco.LerRetorno(banco, cobranca, linhas);
      EXPECT_FALSE(remessa || retorno) << nome;
      semArquivos.push_back(std::string(banco.Codigo));
    } catch (const ErroBoleto&) {
      ++recusam;
      EXPECT_THROW(banco.LerRetorno(banco, cobranca, linhas), ErroBoleto) << nome;
    }
    EXPECT_TRUE(linhas.empty());
    EXPECT_EQ(cobranca.Titulos.Count(), 1);
    // The loop never sets TipoMovimento, so this is the value a new TbsCobranca starts with.
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRetorno);
  }
  EXPECT_EQ(recusam, 17);
  // The codes come in registration order, because the loop walks NomesClassesBanco.
  EXPECT_EQ(semArquivos, (std::vector<std::string>{"707", "237", "748", "756", "224", "329", "457", "094"}));
}

}  // namespace
}  // namespace duvka::bankslip
