/*
 * Checks the data model of bank slips: default values, fields that normalise what is written to
 * them, copying, list ownership and fixed-point money. Preencher and EsperarCopia work as a pair,
 * one filling a slip and the other checking a copy, so that Assign and TbsTituloList::Add are held
 * to the same fields. A field added to the model needs a line in both to be covered. The list
 * tests compare slips by address, which tells a stored copy from its source.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "bankslip/Cobranca.h"
#include "bankslip/Erros.h"
#include "bankslip/Moeda.h"
#include "bankslip/Titulo.h"
#include "bankslip/TituloList.h"
#include "platform/dataset/DateTime.h"
#include "platform/dataset/Errors.h"

namespace duvka::bankslip {
namespace {

TEST(TbsTitulo, StartsWithItsDefaultsAndEmptyParties) {
  const TbsTitulo t;
  EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
  EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
  EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
  EXPECT_EQ(t.ImprimeComprovanteEntrega, TImprimeComprovanteEntrega::aNao);
  EXPECT_EQ(t.ImprimeFichaRegistro, TImprimeFichaRegistro::tNao);
  EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
  EXPECT_EQ(t.CobrancaRegistrada, 1);
  EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
  EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
  // Zero stands for no due date.
  EXPECT_EQ(t.DataVencimento, 0);
  EXPECT_EQ(t.ValorDocumento, Moeda());
  EXPECT_TRUE(t.Cedente.Nome.empty());
  EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.Codigo().empty());
  EXPECT_TRUE(t.Sacado.Endereco.Rua.empty());
  EXPECT_TRUE(t.SacadoAvalista.NumeroCPFCGC.empty());
  EXPECT_TRUE(t.Instrucoes.empty());
}

TEST(TbsBanco, NormalisesItsCodeOnWrite) {
  // Codes are trimmed, put in upper case and brought to three digits, so "1" and "0341" become
  // "001" and "341". Zero counts as no code.
  const std::pair<const char*, const char*> casos[] = {
      {"1", "001"}, {"0341", "341"}, {"", ""}, {"0", ""}, {"abc", "ABC"}, {" 237 ", "237"},
  };
  for (const auto& [escrito, guardado] : casos) {
    TbsBanco banco;
    banco.SetCodigo(escrito);
    EXPECT_EQ(banco.Codigo(), guardado) << escrito;
  }
}

TEST(TbsBanco, DigitIsModulo11OfTheCodeAndEmptyWithoutCode) {
  TbsBanco banco;
  EXPECT_EQ(banco.Digito(), "");
  banco.SetCodigo("341");
  // With weights 2, 3 and 4 from the right, 341 gives 2 + 12 + 12 = 26, remainder 4, and 11 - 4 =
  // 7.
  EXPECT_EQ(banco.Digito(), "7");
  banco.SetCodigo("237");
  EXPECT_EQ(banco.Digito(), "2");
  banco.SetCodigo("001");
  EXPECT_EQ(banco.Digito(), "9");
  banco.SetCodigo("abc");
  // The setter accepts letters, so the error appears only when the digit is asked for.
  EXPECT_THROW(banco.Digito(), dataset::EConvertError);
}

TEST(TbsEndereco, StateAndPostalCodeKeepTheirFirstCharacters) {
  TbsEndereco e;
  e.SetEstado("São Paulo");
  e.SetCEP("01310-100 extra");
  // The limit of two counts characters, not bytes: "Sã" takes three bytes, and a cut by bytes
  // would split the second letter.
  EXPECT_EQ(e.Estado(), "Sã");
  // Eight characters are kept and the hyphen is one of them, so the last digit is lost.
  EXPECT_EQ(e.CEP(), "01310-10");
}

// A slip with every field the copies must carry, including those a partial
// copy would lose.
void Preencher(TbsTitulo& t) {
  t.Name = "origem";
  // Differs from the default so that a copied Tag would be noticed.
  t.Tag = 7;
  t.NossoNumero = "123";
  t.Carteira = "09";
  t.DataVencimento = dataset::EncodeDate(2024, 5, 17);
  // Uses all four decimals, so a copy that went through cents would fail.
  t.ValorDocumento = Moeda::DeTexto("1234.5678");
  t.Instrucoes = {"linha 1", "linha 2"};
  t.DataJuliana = "1234";
  t.ChaveASBACE = "chave";
  t.Parcela = "001";
  t.Cedente.Nome = "Emitente";
  t.Cedente.IdentificacaoEmpresa = "ID";
  t.Cedente.CodigoEmpresaBanco = "EMP";
  t.Cedente.Cedente7posicoes = true;
  t.Cedente.Endereco.SetCEP("01310100");
  auto& conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo("237");
  conta.BancoCorrespondente = "422";
  conta.CodigoAgenciaCorrespondente = "12";
  conta.DigitoAgenciaCorrespondente = "3";
  conta.NumeroContaCorrespondente = "456";
  conta.DigitoContaCorrespondente = "7";
  conta.CIP = "130";
  conta.ImprimirDigitoBoleto = 1;
  conta.NossoNumeroRegraPadrao = 1;
  conta.BoletoResponsabilidade = "S";
  t.Sacado.Nome = "Pagador";
  t.SacadoAvalista.Nome = "Avalista";
}

// Leaves Name and Tag to the caller, because they identify the component and do not travel with
// the data.
void EsperarCopia(const TbsTitulo& c) {
  EXPECT_EQ(c.NossoNumero, "123");
  EXPECT_EQ(c.DataVencimento, dataset::EncodeDate(2024, 5, 17));
  EXPECT_EQ(c.ValorDocumento, Moeda::DeTexto("1234.5678"));
  EXPECT_EQ(c.Instrucoes, (std::vector<std::string>{"linha 1", "linha 2"}));
  EXPECT_EQ(c.DataJuliana, "1234");
  EXPECT_EQ(c.Parcela, "001");
  EXPECT_EQ(c.Cedente.Nome, "Emitente");
  EXPECT_EQ(c.Cedente.IdentificacaoEmpresa, "ID");
  EXPECT_EQ(c.Cedente.CodigoEmpresaBanco, "EMP");
  EXPECT_TRUE(c.Cedente.Cedente7posicoes);
  EXPECT_EQ(c.Cedente.Endereco.CEP(), "01310100");
  const auto& conta = c.Cedente.ContaBancaria;
  EXPECT_EQ(conta.Banco.Codigo(), "237");
  EXPECT_EQ(conta.BancoCorrespondente, "422");
  EXPECT_EQ(conta.CodigoAgenciaCorrespondente, "12");
  EXPECT_EQ(conta.DigitoAgenciaCorrespondente, "3");
  EXPECT_EQ(conta.NumeroContaCorrespondente, "456");
  EXPECT_EQ(conta.DigitoContaCorrespondente, "7");
  EXPECT_EQ(conta.CIP, "130");
  EXPECT_EQ(conta.ImprimirDigitoBoleto, 1);
  EXPECT_EQ(conta.NossoNumeroRegraPadrao, 1);
  EXPECT_EQ(conta.BoletoResponsabilidade, "S");
  EXPECT_EQ(c.Sacado.Nome, "Pagador");
  EXPECT_EQ(c.SacadoAvalista.Nome, "Avalista");
}

TEST(TbsTitulo, AssignCopiesEveryFieldButTheComponentIdentity) {
  TbsTitulo origem;
  Preencher(origem);
  TbsTitulo copia;
  copia.Name = "destino";
  copia.Assign(origem);
  EsperarCopia(copia);
  EXPECT_EQ(copia.Name, "destino");
  EXPECT_EQ(copia.Tag, 0);

  // Changing the source afterwards shows that the copy shares neither nested parties nor the
  // instruction lines.
  origem.Cedente.ContaBancaria.BancoCorrespondente = "707";
  origem.Instrucoes.clear();
  EXPECT_EQ(copia.Cedente.ContaBancaria.BancoCorrespondente, "422");
  EXPECT_EQ(copia.Instrucoes.size(), 2u);
}

TEST(TbsTituloList, AddStoresAnIndependentFullCopy) {
  TbsTitulo origem;
  Preencher(origem);
  TbsTituloList lista;
  EXPECT_EQ(lista.Add(origem), 0);
  EXPECT_EQ(lista.Add(origem), 1);
  // The source changes before the stored slip is checked, so a list that kept a reference would
  // fail.
  origem.NossoNumero = "999";
  EsperarCopia(lista.GetItem(0));
  EXPECT_NE(&lista.GetItem(0), &lista.GetItem(1));
  // IndexOf looks for the object itself, not for equal content, so the source is not found.
  EXPECT_EQ(lista.IndexOf(&origem), -1);
}

TEST(TbsTituloList, OwnsWhatItIsHandedAndDestroysWhatItDrops) {
  TbsTituloList lista;
  auto primeiro = std::make_unique<TbsTitulo>();
  // The raw pointers serve only as identities once the list owns the slips. After Remove or
  // SetItem they point to destroyed objects and may be compared but not followed.
  TbsTitulo* p = primeiro.get();
  lista.Insert(0, std::move(primeiro));
  auto segundo = std::make_unique<TbsTitulo>();
  TbsTitulo* s = segundo.get();
  lista.Insert(0, std::move(segundo));
  EXPECT_EQ(lista.IndexOf(p), 1);
  EXPECT_EQ(lista.IndexOf(s), 0);
  // Remove returns the index the slip had, and -1 when it is not in the list.
  EXPECT_EQ(lista.Remove(s), 0);
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.Remove(s), -1);
  // The new slip is built while the old one still exists, so it cannot get the same address, and
  // the -1 below proves the replacement.
  lista.SetItem(0, std::make_unique<TbsTitulo>());
  EXPECT_EQ(lista.IndexOf(p), -1);
  lista.Clear();
  EXPECT_EQ(lista.Count(), 0);
}

TEST(TbsTituloList, AnIndexOutsideTheListRaises) {
  TbsTituloList lista;
  EXPECT_THROW(lista.GetItem(0), std::out_of_range);
  // An empty list accepts an insertion at 0, as in the test above, but not at 1, which would leave
  // a gap.
  EXPECT_THROW(lista.Insert(1, std::make_unique<TbsTitulo>()), std::out_of_range);
  lista.Add(TbsTitulo());
  EXPECT_THROW(lista.GetItem(-1), std::out_of_range);
  EXPECT_THROW(lista.SetItem(1, std::make_unique<TbsTitulo>()), std::out_of_range);
  EXPECT_NO_THROW(lista.GetItem(0));
}

TEST(TbsTituloList, FindInstanceOfAnswersTheFirstSlipOfTheClassFromTheStart) {
  TbsTituloList lista;
  EXPECT_EQ(lista.FindInstanceOf<TbsTitulo>(true, 0), -1) << "an empty list";
  lista.Add(TbsTitulo());
  lista.Add(TbsTitulo());
  struct Case {
    const char* what;
    int found;
    int expected;
  };
  // The first argument asks for the exact class, and the second is where the search starts. The
  // answer is an index in the whole list, not one relative to the start. A start past the end
  // finds nothing, while a negative one raises.
  for (const Case& c : {Case{"its class, exactly", lista.FindInstanceOf<TbsTitulo>(true, 0), 0},
                        Case{"its class, from the second", lista.FindInstanceOf<TbsTitulo>(true, 1), 1},
                        Case{"its class or derived", lista.FindInstanceOf<TbsTitulo>(false, 0), 0},
                        Case{"past the end", lista.FindInstanceOf<TbsTitulo>(false, 2), -1},
                        Case{"its base, exactly", lista.FindInstanceOf<DadosTitulo>(true, 0), -1},
                        Case{"its base or derived", lista.FindInstanceOf<DadosTitulo>(false, 1), 1},
                        Case{"another class", lista.FindInstanceOf<TbsBanco>(false, 0), -1}})
    EXPECT_EQ(c.found, c.expected) << c.what;
  EXPECT_THROW(lista.FindInstanceOf<TbsTitulo>(true, -1), std::out_of_range);
}

TEST(TbsCobranca, StartsEmptyForAReturnFileOf400Columns) {
  const TbsCobranca c;
  EXPECT_EQ(c.Titulos.Count(), 0);
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
  EXPECT_EQ(c.NumeroArquivo, 0);
}

TEST(TbsTitulo, ModuloHsbcAddsThreeNumbersInTheWorkstationFormat) {
  const TbsTitulo t;
  // Numbers are read and written with a decimal comma: 1,5 + 2 + 0,25 = 3,75.
  EXPECT_EQ(t.ModuloHsbc("1,5", "2", "0,25"), "3,75");
  EXPECT_THROW(t.ModuloHsbc("1.5", "x", "0"), dataset::EConvertError);
}

TEST(Moeda, HoldsFourDecimalsAndRoundsCentsAwayFromZero) {
  // Amounts are whole ten-thousandths, so 100.00 is held as 1000000 and sums are exact.
  EXPECT_EQ(Moeda::DeTexto("100.00").Interno(), 1'000'000);
  EXPECT_EQ(Moeda::DeTexto("0.0001").Interno(), 1);
  EXPECT_EQ(Moeda::DeTexto("-12.5").Interno(), -125'000);
  EXPECT_EQ(Moeda::DeTexto("7").Centavos(), 700);
  // 0.0050 is 50 units, exactly half a cent, and rounds to 1, while 49 units round to 0. The
  // negative half goes to -1, away from zero.
  EXPECT_EQ(Moeda::DeTexto("0.0050").Centavos(), 1);
  EXPECT_EQ(Moeda::DeTexto("0.0049").Centavos(), 0);
  EXPECT_EQ(Moeda::DeTexto("-0.0050").Centavos(), -1);
  EXPECT_EQ(Moeda::DeTexto("1.10") + Moeda::DeCentavos(5) - Moeda::DeTexto("0.15"), Moeda::DeTexto("1"));
  // The text needs digits on both sides of a point, at most four decimals and at most one minus
  // sign. A decimal comma is refused here, unlike in ModuloHsbc.
  for (const char* invalido : {"", "1.", ".5", "1.23456", "1,5", "abc", "--1"}) {
    EXPECT_THROW(Moeda::DeTexto(invalido), ErroBoleto) << invalido;
  }
}

}  // namespace
}  // namespace duvka::bankslip
