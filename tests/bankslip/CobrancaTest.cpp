// The batch: remittance and return files through the registry, their
// encodings, and the text report.
#include <fstream>

#include "ArquivosFixture.h"
#include "bankslip/ArquivoTexto.h"
#include "bankslip/Erros.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;

class CobrancaTest : public ArquivosTest {
 protected:
  // Takes the operation as a member pointer, so one helper serves GerarRemessa and LerRetorno. The
  // answer true or false is dropped: an empty string means only that no ErroBoleto was thrown.
  static std::string ErroDe(TbsCobranca& c, bool (TbsCobranca::*operacao)()) {
    try {
      (c.*operacao)();
    } catch (const ErroBoleto& e) {
      return e.what();
    }
    return {};
  }
  // The bank at column 77 is what leads the batch to a bank class, so the tests vary only that.
  static std::string Cabecalho400(const std::string& banco) {
    return Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, banco}, {95, "010110"}, {109, "00001"}});
  }
};

TEST_F(CobrancaTest, GerarRemessaConfereOLoteEOBanco) {
  TbsCobranca c;
  c.NomeArquivo = Caminho("vazia.txt");
  EXPECT_EQ(ErroDe(c, &TbsCobranca::GerarRemessa),
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
  // The empty batch is refused before the movement changes, so the default, tmRetorno, is still
  // there.
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);

  PrepararLote(c, "237", 1, Caminho("bradesco.txt"));
  // Bank 237 is known but writes nothing in this layout: the call answers false without an error.
  // By then the movement has already become tmRemessa.
  EXPECT_FALSE(c.GerarRemessa());
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessa);
  EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));

  TbsCobranca outro;
  // Bank 999 has no class at all, while 001 below has one that does not generate remittances; the
  // two cases carry different messages.
  PrepararLote(outro, "999", 1, Caminho("999.txt"));
  EXPECT_EQ(ErroDe(outro, &TbsCobranca::GerarRemessa),
            "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
  TbsCobranca recusado;
  PrepararLote(recusado, "001", 1, Caminho("001.txt"));
  EXPECT_EQ(ErroDe(recusado, &TbsCobranca::GerarRemessa),
            "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
}

TEST_F(CobrancaTest, RemessaSubstituiArquivoExistenteEFalhaSemDeixarArquivo) {
  // The file already exists with other content; three lines afterwards show that it was replaced
  // and not appended to.
  const std::string caminho = Arquivo("existente.txt", "antigo");
  TbsCobranca c;
  PrepararLote(c, "341", 1, caminho);
  c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
  ASSERT_TRUE(c.GerarRemessa());
  // A test remittance stays one: only other movements are turned into tmRemessa.
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessaTeste);
  EXPECT_EQ(LerLinhas(caminho).size(), 3u);

  c.NomeArquivo = Caminho("sem-pasta/remessa.txt");
  EXPECT_THROW(c.GerarRemessa(), ErroBoleto);
  // Just the first remittance is in the folder, so the failed write into a missing subfolder left
  // nothing behind, not even a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta_.Path()), {}), 1);
}

TEST_F(CobrancaTest, LerRetornoConfereOArquivoAntesDeLimparOsTitulos) {
  TbsCobranca c;
  PrepararLote(c, "341", 2, Caminho("nao-existe.ret"));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno), "O arquivo " + c.NomeArquivo + " não foi localizado");
  EXPECT_EQ(c.Titulos.Count(), 2);

  // Header and trailer alone are too short to hold a detail. The call answers false before it
  // looks at the layout, which keeps the CNAB240 set by hand although the header has 400 columns.
  c.NomeArquivo = Arquivo("curto.ret", ComCrLf({Cabecalho400("341"), Registro(400, {{1, "9"}})}));
  c.LayoutArquivo = TLayoutArquivo::laCNAB240;
  EXPECT_FALSE(c.LerRetorno());
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
  EXPECT_EQ(c.Titulos.Count(), 2);

  // The two empty strings bring the file to three lines, enough to pass the length check and reach
  // the choice of bank. The cases of the next test use the same filling.
  c.NomeArquivo = Arquivo("999.ret", ComCrLf({Cabecalho400("999"), "", ""}));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno),
            "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
  // The unknown bank is found out before the slips are cleared, so both are still in the batch.
  EXPECT_EQ(c.Titulos.Count(), 2);
}

TEST_F(CobrancaTest, LerRetornoReconheceOLayoutPeloCabecalho) {
  TbsCobranca c;
  c.NomeArquivo = Arquivo("399.ret", ComCrLf({std::string(399, '0'), "", ""}));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno),
            c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
  // The width of the first line decides the layout: 399 columns match neither 240 nor 400, and the
  // layout becomes laOutro.
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);

  c.NomeArquivo = Arquivo("remessa240.ret", ComCrLf({Registro(240, {{1, "104"}, {143, "1"}}), "", ""}));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno),
            c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  // The width is recognised before the direction is checked, so the layout is already CNAB240 when
  // the remittance mark at column 143 causes the refusal.
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);

  c.NomeArquivo = Arquivo("remessa400.ret", ComCrLf({Registro(400, {{1, "01REMESSA01"}}), "", ""}));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno),
            c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");

  // The header is in order and the bank has a class, so what remains is that this class cannot
  // read return files.
  c.NomeArquivo = Arquivo("001.ret", ComCrLf({Cabecalho400("001"), "", ""}));
  EXPECT_EQ(ErroDe(c, &TbsCobranca::LerRetorno),
            "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA");
}

TEST_F(CobrancaTest, RetornoEmUtf8Utf16ECodePage) {
  // Registro counts characters, not bytes: the accented letters take two bytes each in UTF-8, yet
  // the line is still 400 columns wide and must be recognised as such once decoded.
  const std::string cabecalho = Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "AÇÚCAR"}, {77, "341"}, {95, "010110"}, {109, "00001"}});
  const std::string trailer = Registro(400, {{1, "9"}});
  // Writes the byte order mark and then one 16-bit unit per character. That is enough for the
  // characters used here; one above U+FFFF would need two units and would be cut.
  const auto utf16 = [](const std::string& texto, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char32_t ch : DecodificarUtf8(texto)) {
      const char alto = static_cast<char>(ch >> 8);
      const char baixo = static_cast<char>(ch & 0xFF);
      bytes += bigEndian ? std::string{alto, baixo} : std::string{baixo, alto};
    }
    return bytes;
  };
  // Three lines ended in three ways: a lone CR, a lone LF and the end of the file. The reader has
  // to split them all correctly in each encoding.
  const std::string texto = cabecalho + "\r" + trailer + "\n" + trailer;
  // The code page bytes have no mark and must be recognised by its absence, while the other three
  // start with one.
  const std::vector<std::string> arquivos{ParaCodePage(texto), "\xEF\xBB\xBF" + texto, utf16(texto, false),
                                          utf16(texto, true)};
  for (std::size_t i = 0; i < arquivos.size(); ++i) {
    TbsCobranca c;
    c.NomeArquivo = Arquivo("cod" + std::to_string(i) + ".ret", arquivos[i]);
    ASSERT_TRUE(c.LerRetorno()) << i;
    // Whatever the encoding of the file, LerLinhas answers UTF-8, so the accented issuer name
    // compares equal.
    EXPECT_EQ(LerLinhas(c.NomeArquivo)[0], cabecalho) << i;
  }
}

// For each bank with files: three slips written, the file read back line by
// line, and a return file made of the written slips read into a batch.
TEST_F(CobrancaTest, RemessaDeTresTitulosDeCadaBancoEIdaEVolta) {
  for (const std::string banco : {"341", "653", "104"}) {
    TbsCobranca c;
    PrepararLote(c, banco, 3, Caminho("remessa" + banco + ".txt"));
    ASSERT_TRUE(c.GerarRemessa()) << banco;
    const LinhasTexto linhas = LerLinhas(c.NomeArquivo);
    ASSERT_EQ(linhas.size(), 5u) << banco;

    // The file number is written at 109 and at 390, because bank 104 reads it from the second
    // place and the others from the first.
    std::vector<std::string> retorno{
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "EXPORTADORA DUVKA"}, {77, banco}, {95, "030210"},
                       {109, "00007"}, {390, "00007"}})};
    for (int i = 1; i <= 3; ++i) {
      const std::string& remessa = linhas[static_cast<std::size_t>(i)];
      std::string detalhe = remessa;
      // Turns the written detail into a return detail in place. Each replacement is as long as
      // what it covers, so the columns after it do not move. These offsets count from zero: 108 is
      // column 109.
      detalhe.replace(108, 2, banco == "104" ? "01" : "02");
      // Bank 104 reads its occurrence here, at column 80, and not at 109; both are filled so that
      // one loop serves all three banks.
      detalhe.replace(79, 3, "001");
      // The amount of the slip sits at column 127 in a remittance but at 153 in a return.
      detalhe.replace(152, 13, Colunas(remessa, 127, 13));
      // A remittance uses these columns for other data, which would be misread as fees, discounts
      // or interest, so each 13-digit amount is zeroed.
      for (const int de : {176, 215, 228, 241, 267, 280}) detalhe.replace(static_cast<std::size_t>(de - 1), 13, std::string(13, '0'));
      // Eight zeros from column 294 to 301 cover the credit date of both layouts, which starts at
      // 294 for bank 104 and at 296 for the others.
      detalhe.replace(293, 8, "00000000");
      detalhe.replace(324, 30, Colunas(remessa, 235, 30));
      retorno.push_back(detalhe);
    }
    retorno.push_back(linhas.back());
    c.NomeArquivo = Arquivo("retorno" + banco + ".ret", ComCrLf(retorno));
    ASSERT_TRUE(c.LerRetorno()) << banco;
    // The batch still held the three slips it had written; three and not six shows that reading
    // replaced them.
    ASSERT_EQ(c.Titulos.Count(), 3) << banco;
    for (int i = 0; i < 3; ++i) {
      const TbsTitulo& t = c.Titulos.GetItem(i);
      // The field is ten digits wide for bank 104 and eight for bank 341, so leading zeros are
      // dropped before comparing.
      EXPECT_EQ(RemoverZerosEsquerda(t.NossoNumero), std::to_string(1000 + i)) << banco;
      EXPECT_EQ(t.ValorDocumento, Moeda::DeTexto("100.00")) << banco;
      EXPECT_EQ(t.TipoOcorrencia, banco == "104" ? TO::toRetornoRegistroConfirmado : TO::toRetornoRegistroConfirmado);
      EXPECT_EQ(Aparar(t.Sacado.Nome), banco == "104" ? "JOSE DA CONCEICAO" : "JOSE DA CONCEICAO") << banco;
      EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
    }
  }
}

TEST_F(CobrancaTest, RelatorioDeLoteVazioTemSoOCabecalho) {
  TbsCobranca c;
  c.NomeArquivo = "remessa.txt";
  c.NumeroArquivo = 12;
  c.DataArquivo = dataset::EncodeDate(2010, 2, 3);
  // These nine lines open the report; the tests below count on that number to find the first slip.
  // The layout and movement shown are the batch's defaults.
  const LinhasTexto esperado{std::string(80, '='),
                             "",
                             "Nome do arquivo  : remessa.txt",
                             "Número do arquivo: 12",
                             "Data do arquivo  : 03/02/2010",
                             "Layout do arquivo: CNAB400",
                             "Tipo de movimento: Retorno",
                             "",
                             std::string(80, '=')};
  EXPECT_EQ(c.Relatorio(), esperado);
}

TEST_F(CobrancaTest, RelatorioDeUmTitulo) {
  TbsCobranca c;
  TbsTitulo t;
  PrepararCompleto(t, "341", 1);
  t.TipoOcorrencia = TO::toRetornoLiquidado;
  t.DataCredito = dataset::EncodeDate(2010, 1, 5);
  t.ValorDespesaCobranca = Moeda::DeTexto("2.00");
  t.ValorMoraJuros = Moeda::DeTexto("1.50");
  t.ValorOutrasDespesas = Moeda::DeTexto("0.50");
  t.ValorDesconto = Moeda::DeTexto("1000.00");
  t.Cedente.DigitoCodigoCedente = "7";
  t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaFisica;
  t.Instrucoes = {"Não receber após o vencimento"};
  c.Titulos.Add(t);
  const LinhasTexto linhas = c.GerarRelatorio();
  // Skips the nine lines of the report header.
  const LinhasTexto titulo(linhas.begin() + 9, linhas.end());
  // The credit is 100.00 + 1.50 - 2.00 - 0.50 - 1000.00 = -901.00, so it may be negative. The 0.50
  // of other expenses enters the sum although it has no line of its own. The instruction ends in a
  // line break inside its own element.
  const LinhasTexto esperado{"",
                             "Tipo ocorrência  : O título foi liquidado",
                             "Seu número       : SN1",
                             "Nosso número     : 1001",
                             "Carteira         : 109",
                             "Número documento : DOC1",
                             "Data documento   : 01/12/2009",
                             "Data vencimento  : 01/01/2010",
                             "Data crédito     : 05/01/2010",
                             "Valor documento  : 100,00",
                             "Despesa cobrança : 2,00",
                             "Valor desconto   : 1.000,00",
                             "Valor mora/juros : 1,50",
                             "Valor do crédito : -901,00",
                             "CEDENTE",
                             " Nome / CNPJ     : Exportadora Duvka Ltda / 12.345.678/0001-95",
                             " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 56789-0",
                             " Código cedente  : 123456-7",
                             "SACADO",
                             " Nome / CPF      : José da Conceição / 123.456.789-09",
                             " Endereço        : Rua das Flores 10  - Centro - Curitiba - PR - 80010-000",
                             "<INSTRUÇÕES>     :",
                             "Não receber após o vencimento\n",
                             "",
                             std::string(80, '-')};
  EXPECT_EQ(titulo, esperado);
}

TEST_F(CobrancaTest, TextosDasOcorrenciasNoRelatorio) {
  // Covers both ends of the remittance and return texts, plus two occurrences without a text of
  // their own, which must fall to the general sentence.
  const std::vector<std::pair<TO, std::string>> casos{
      {TO::toRemessaRegistrar, "Registrar o título no banco"},
      {TO::toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
      {TO::toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
      {TO::toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
      {TO::toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
      {TO::toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"}};
  for (const auto& [ocorrencia, texto] : casos) {
    TbsCobranca c;
    TbsTitulo t;
    t.TipoOcorrencia = ocorrencia;
    c.Titulos.Add(t);
    // Index 10 is the occurrence line: nine header lines and the blank line that opens the slip
    // come before it.
    EXPECT_EQ(c.GerarRelatorio()[10], "Tipo ocorrência  : " + texto);
  }
}

}  // namespace
}  // namespace duvka::bankslip
