// Remittance and return files of banks 341 and 653.
#include <fstream>

#include "ArquivosFixture.h"
#include "bankslip/ArquivoTexto.h"
#include "bankslip/Erros.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;

class Arquivos341Test : public ArquivosTest {
 protected:
  // No layout is set, so the batch's default, CNAB400, applies.
  LinhasTexto Remessa(TbsCobranca& c) {
    EXPECT_TRUE(c.GerarRemessa());
    return LerLinhas(c.NomeArquivo);
  }

  // A return file of bank `banco` with the header and the given details.
  std::string Retorno(const std::string& banco, const std::vector<std::string>& detalhes,
                      const std::string& data = "030210") {
    // Header columns that matter to the reader: the bank at 77, which selects its class, the date
    // at 95 and the file number at 109. Calling this twice for one bank replaces the earlier file.
    std::vector<std::string> linhas{Registro(
        400, {{1, "02RETORNO01COBRANCA"}, {47, "EXPORTADORA DUVKA"}, {77, banco}, {95, data}, {109, "00042"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Registro(400, {{1, "9"}}));
    return Arquivo("retorno" + banco + ".ret", ComCrLf(linhas));
  }

  // A return detail of nosso número `nosso` with occurrence `ocorrencia`.
  static std::string Detalhe(const std::string& nosso, const std::string& ocorrencia,
                             std::vector<std::pair<int, std::string>> extra = {}) {
    // Amounts are 13 digits with two implied decimals, so 150 at column 153 is 1.50 and 250 at
    // column 176 is 2.50. Dates have six digits, day first.
    std::vector<std::pair<int, std::string>> campos{
        {1, "1"},          {2, "02"},           {4, "12345678000195"}, {18, "1234"},
        {24, "56789"},     {29, "0"},           {38, "SEU NUMERO"},    {63, nosso},
        {83, "109"},       {109, ocorrencia},   {153, "0000000000150"}, {174, "01"},
        {176, "0000000000250"}, {215, "0000000000000"}, {228, "0000000000000"}, {241, "0000000000000"},
        {267, "0000000000000"}, {280, "0000000000000"}, {296, "050210"}, {325, "JOSE DA CONCEICAO"}};
    // Registro writes the fields in order, so those in `extra` must come last to overwrite a
    // default, as {174, "  "} does with the "01" above.
    campos.insert(campos.end(), extra.begin(), extra.end());
    return Registro(400, campos);
  }
};

TEST_F(Arquivos341Test, RemessaDeTresTitulosNumeraAsLinhasEFormataOsCampos) {
  TbsCobranca c;
  PrepararLote(c, "341", 3, Caminho("remessa.txt"));
  // The first slip gets values that do not fit their fields exactly, to show how each is padded,
  // cut or shortened.
  c.Titulos.GetItem(0).ValorDocumento = Moeda::DeTexto("1.50");
  c.Titulos.GetItem(0).Sacado.Endereco.SetCEP("80010");
  c.Titulos.GetItem(0).Sacado.Endereco.SetEstado("P");
  c.Titulos.GetItem(0).EspecieDocumento = TEspecieDocumento::edFatura;
  c.Titulos.GetItem(0).Cedente.Nome = std::string(40, 'N');
  c.Titulos.GetItem(0).NossoNumero = "1234567890";
  const LinhasTexto linhas = Remessa(c);

  // Header, three details and trailer.
  ASSERT_EQ(linhas.size(), 5u);
  for (const std::string& linha : linhas) EXPECT_EQ(linha.size(), 400u);
  const std::string& h = linhas[0];
  EXPECT_EQ(Colunas(h, 1, 26), "01REMESSA01COBRANCA       ");
  // Agency 1234, two zeros, account 56789 and its digit 0.
  EXPECT_EQ(Colunas(h, 27, 12), "123400567890");
  // The forty letters of the issuer name are cut to the field's thirty.
  EXPECT_EQ(Colunas(h, 47, 30), std::string(30, 'N'));
  EXPECT_EQ(Colunas(h, 77, 18), "341BANCO ITAU S.A.");
  EXPECT_EQ(Colunas(h, 95, 6), "030210");
  EXPECT_EQ(Colunas(h, 395, 6), "000001");
  const std::string& d = linhas[1];
  EXPECT_EQ(Colunas(d, 1, 17), "10212345678000195");
  // The field has eight columns and keeps the last digits: 1234567890 loses its leading 12.
  EXPECT_EQ(Colunas(d, 63, 8), "34567890");
  EXPECT_EQ(Colunas(d, 108, 3), "I01");
  EXPECT_EQ(Colunas(d, 121, 6), "010110");
  // 1.50 becomes 150 cents, filled with zeros to 13 digits.
  EXPECT_EQ(Colunas(d, 127, 13), "0000000000150");
  EXPECT_EQ(Colunas(d, 148, 3), "99N");
  EXPECT_EQ(Colunas(d, 174, 6), "000000");
  // Text goes out in capitals without accents, so "José da Conceição" keeps one byte per column.
  EXPECT_EQ(Colunas(d, 235, 30), "JOSE DA CONCEICAO             ");
  EXPECT_EQ(Colunas(d, 275, 20), "RUA DAS FLORES 10   ");
  // A short postal code is filled with zeros on the right, 80010 to 80010000, while the one-letter
  // state below is filled with a blank on the left.
  EXPECT_EQ(Colunas(d, 327, 8), "80010000");
  EXPECT_EQ(Colunas(d, 350, 2), " P");
  EXPECT_EQ(Colunas(d, 395, 6), "000002");
  EXPECT_EQ(Colunas(linhas[3], 395, 6), "000004");
  EXPECT_EQ(Colunas(linhas[4], 1, 2), "9 ");
  EXPECT_EQ(Colunas(linhas[4], 395, 6), "000005");
}

TEST_F(Arquivos341Test, ArquivoGravadoEmCodePageComCrLf) {
  TbsCobranca c;
  PrepararLote(c, "653", 1, Caminho("remessa653.txt"));
  ASSERT_TRUE(c.GerarRemessa());
  // Binary mode keeps the line ends as they were written, so the CR and LF can be counted.
  std::ifstream arquivo(c.NomeArquivo, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(arquivo), {}};
  // Three lines of 400 single-byte characters plus CR and LF make 1206 bytes. A byte order mark or
  // a missing last line end would change the total.
  EXPECT_EQ(bytes.size(), 3u * 402u);
  EXPECT_EQ(bytes.substr(400, 2), "\r\n");
  EXPECT_EQ(bytes.substr(76, 18), "653BANCO INDUSVAL ");
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessa);
  // The remittance should be alone in the folder; a temporary file left behind could appear here
  // as the first entry instead.
  EXPECT_EQ(std::filesystem::directory_iterator(pasta_.Path())->path().string(), c.NomeArquivo);
}

TEST_F(Arquivos341Test, RemessaRecusaOcorrenciaETituloDeOutroBanco) {
  TbsCobranca c;
  PrepararLote(c, "341", 2, Caminho("recusada.txt"));
  c.Titulos.GetItem(1).TipoOcorrencia = TO::toRemessaDebitarEmConta;
  EXPECT_THROW(
      {
        try {
          c.GerarRemessa();
        } catch (const ErroBoleto& e) {
          EXPECT_STREQ(e.what(), "Ocorrência inválida em remessa - Nosso número: 1001 / Seu número: SN1");
          // Throwing again after checking the message lets EXPECT_THROW see the exception; without
          // it the outer check would fail.
          throw;
        }
      },
      ErroBoleto);
  EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
  // The occurrence is made valid first, so that the bank of the second slip is the only thing left
  // to refuse.
  c.Titulos.GetItem(1).TipoOcorrencia = TO::toRemessaBaixar;
  c.Titulos.GetItem(1).Cedente.ContaBancaria.Banco.SetCodigo("104");
  try {
    c.GerarRemessa();
    FAIL();
  } catch (const ErroBoleto& e) {
    EXPECT_STREQ(e.what(), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
  }
}

TEST_F(Arquivos341Test, ValorQueNaoCabeNoCampoRecusaORegistro) {
  TbsCobranca c;
  PrepararLote(c, "341", 1, Caminho("grande.txt"));
  // The field has no place for a sign, so a negative amount must be refused rather than written
  // without it.
  c.Titulos.GetItem(0).ValorDocumento = Moeda::DeTexto("-1.00");
  EXPECT_THROW(c.GerarRemessa(), ErroBoleto);
  // In cents this amount has 14 digits and the field holds 13; it must be refused, not cut to a
  // smaller amount.
  c.Titulos.GetItem(0).ValorDocumento = Moeda::DeTexto("100000000000.00");
  EXPECT_THROW(c.GerarRemessa(), ErroBoleto);
  EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
}

TEST_F(Arquivos341Test, RetornoLeOsTitulosEOCabecalho) {
  TbsCobranca c;
  // The record of type 2 between the two details is skipped, so only two slips are read.
  c.NomeArquivo = Retorno("341", {Detalhe("00001001", "06"), Registro(400, {{1, "2"}}), Detalhe("00001002", "31")});
  ASSERT_TRUE(c.LerRetorno());
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
  EXPECT_EQ(c.NumeroArquivo, 42);
  EXPECT_EQ(c.DataArquivo, dataset::EncodeDate(2010, 2, 3));
  ASSERT_EQ(c.Titulos.Count(), 2);
  const TbsTitulo& t = c.Titulos.GetItem(0);
  EXPECT_EQ(t.TipoOcorrencia, TO::toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero, "00001001");
  // Text comes back with its padding: ten characters and fifteen blanks fill the 25 columns from
  // 38 to 62.
  EXPECT_EQ(t.SeuNumero, "SEU NUMERO               ");
  EXPECT_EQ(t.Carteira, "109");
  EXPECT_EQ(t.ValorDocumento, Moeda::DeTexto("1.50"));
  EXPECT_EQ(t.ValorDespesaCobranca, Moeda::DeTexto("2.50"));
  EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
  EXPECT_EQ(t.DataCredito, dataset::EncodeDate(2010, 2, 5));
  EXPECT_EQ(t.Cedente.Nome, "EXPORTADORA DUVKA");
  EXPECT_EQ(t.Cedente.CodigoCedente, "56789");
  EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
  // The detail gives no registration type for the payer, which is read as tiOutro.
  EXPECT_EQ(t.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
  EXPECT_EQ(c.Titulos.GetItem(1).TipoOcorrencia, TO::toRetornoOutrasOcorrencias);
}

TEST_F(Arquivos341Test, TabelasDeOcorrenciaEEspecieDoRetorno) {
  // A sample of the table, with codes outside it: 31 lies between known codes and 57 follows 56,
  // and both must fall to the general occurrence instead of failing.
  const std::vector<std::pair<std::string, TO>> ocorrencias{
      {"02", TO::toRetornoRegistroConfirmado}, {"08", TO::toRetornoLiquidado},
      {"17", TO::toRetornoComandoRecusado},    {"29", TO::toRetornoDebitoTarifas},
      {"35", TO::toRetornoDespesasSustacaoProtesto}, {"45", TO::toRetornoDespesasProtesto},
      {"56", TO::toRetornoDebitoTarifas},      {"31", TO::toRetornoOutrasOcorrencias},
      {"57", TO::toRetornoOutrasOcorrencias}};
  for (const auto& [codigo, esperado] : ocorrencias) {
    TbsCobranca c;
    // Blanks over the species at column 174 must read as edOutros; with the default "01" it would
    // be edDuplicataMercantil.
    c.NomeArquivo = Retorno("341", {Detalhe("1", codigo, {{174, "  "}})});
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, esperado) << codigo;
    EXPECT_EQ(c.Titulos.GetItem(0).EspecieDocumento, TEspecieDocumento::edOutros);
  }
}

TEST_F(Arquivos341Test, AnoDeDoisDigitosEDataZerada) {
  // The century turns between 69 and 70: 69 is read as 2069 and 70 as 1970. Zeros and blanks both
  // mean no date and give 0.
  const std::vector<std::pair<std::string, dataset::TDateTime>> casos{
      {"010170", dataset::EncodeDate(1970, 1, 1)},
      {"311269", dataset::EncodeDate(2069, 12, 31)},
      {"000000", 0},
      {"      ", 0}};
  for (const auto& [data, esperada] : casos) {
    TbsCobranca c;
    // The same text goes into the file date and the credit date, so both fields are held to the
    // same rule.
    c.NomeArquivo = Retorno("653", {Detalhe("1", "02", {{296, data}})}, data);
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.DataArquivo, esperada) << data;
    EXPECT_EQ(c.Titulos.GetItem(0).DataCredito, esperada) << data;
  }
}

TEST_F(Arquivos341Test, RetornoDeOutroBancoERetornoSemDetalhes) {
  TbsCobranca c;
  c.NomeArquivo = Retorno("341", {Detalhe("1", "02")});
  const ClasseBanco* banco653 = ProcurarClasseBanco("TbsBanco653");
  ASSERT_NE(banco653, nullptr);
  try {
    // LerRetorno of the batch would select bank 341 from the file, so the reader of bank 653 is
    // called directly to reach its own check of the bank.
    banco653->LerRetorno(*banco653, c, LerLinhas(c.NomeArquivo));
    FAIL();
  } catch (const ErroBoleto& e) {
    EXPECT_STREQ(e.what(), "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter");
  }
  // A valid file without details is a success with zero slips, not an error.
  c.NomeArquivo = Retorno("341", {Registro(400, {{1, "2"}})});
  EXPECT_TRUE(c.LerRetorno());
  EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_F(Arquivos341Test, LinhaMalformadaParaNaLinhaEColunaEMantemOLoteAnterior) {
  TbsCobranca c;
  PrepararLote(c, "341", 2, "");
  c.NomeArquivo = Retorno("341", {Detalhe("1", "02"), Detalhe("2", "02", {{153, "00000000001X0"}}), Detalhe("3", "02")});
  try {
    c.LerRetorno();
    FAIL();
  } catch (const ErroBoleto& e) {
    EXPECT_STREQ(e.what(), "Arquivo retorno inválido na linha 3, coluna 153: \"00000000001X0\" não é um valor");
  }
  // The first detail had been read before the failure, yet the batch still holds its two former
  // slips, number and date. A reader must replace them only after the whole file is accepted.
  ASSERT_EQ(c.Titulos.Count(), 2);
  EXPECT_EQ(c.Titulos.GetItem(0).NossoNumero, "1000");
  EXPECT_EQ(c.Titulos.GetItem(1).NossoNumero, "1001");
  EXPECT_EQ(c.Titulos.GetItem(1).Sacado.Nome, "José da Conceição");
  EXPECT_EQ(c.NumeroArquivo, 7);
  EXPECT_EQ(c.DataArquivo, dataset::EncodeDateTime(2010, 2, 3, 14, 5, 9));

  c.NomeArquivo = Retorno("341", {Detalhe("1", "02")});
  ASSERT_TRUE(c.LerRetorno());
  // A good file replaces the former slips instead of adding to them, leaving one and not three.
  ASSERT_EQ(c.Titulos.Count(), 1);
  EXPECT_EQ(c.Titulos.GetItem(0).NossoNumero, "1       ");
  EXPECT_EQ(c.NumeroArquivo, 42);

  // A detail cut to 200 columns lacks its later fields and is refused.
  c.NomeArquivo = Retorno("341", {Detalhe("1", "02").substr(0, 200)});
  EXPECT_THROW(c.LerRetorno(), ErroBoleto);
  // Day 32 has six digits but is not a date, so it must raise an error and not be read as 0. The
  // slip from the last good file stays.
  c.NomeArquivo = Retorno("341", {Detalhe("1", "02", {{296, "320110"}})});
  try {
    c.LerRetorno();
    FAIL();
  } catch (const ErroBoleto& e) {
    EXPECT_STREQ(e.what(), "Arquivo retorno inválido na linha 2, coluna 296: \"320110\" não é uma data");
  }
  EXPECT_EQ(c.Titulos.Count(), 1);
}

}  // namespace
}  // namespace duvka::bankslip
