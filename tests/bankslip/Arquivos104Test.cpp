// Remittance and return files of bank 104.
#include "ArquivosFixture.h"
#include "bankslip/ArquivoTexto.h"
#include "bankslip/Erros.h"

namespace duvka::bankslip {
namespace {

using TO = TTipoOcorrencia;

// The builders place text by 1-based column in 240 blanks, so a column that is not set reads as
// blank. Arquivo240 wraps segments in the headers and trailers of a whole file.
class Arquivos104Test : public ArquivosTest {
 protected:
  // The layout must be set before GerarRemessa, which writes by it. Success is checked with EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  LinhasTexto Remessa(TbsCobranca& c, TLayoutArquivo layout) {
    c.LayoutArquivo = layout;
    EXPECT_TRUE(c.GerarRemessa());
    return LerLinhas(c.NomeArquivo);
  }

  // Column 8 holds the record type, 0 for the file header, and column 143 the direction, 2 for a
  // return. Passing "1" gives a file that LerRetorno must refuse.
  static std::string CabecalhoArquivo(const std::string& tipo = "2") {
    return Registro(240, {{1, "1040000"},
                          {8, "0"},
                          {18, "2"},
                          {19, "12345678000195"},
                          {33, "0000000000123456"},
                          {53, "012340"},
                          {59, "000000056789"},
                          {71, "0"},
                          {73, "EXPORTADORA DUVKA"},
                          {143, tipo}});
  }
  // The file number and date stand here and not in the file header, so 42 and 3 February 2010 can
  // reach the batch only from columns 184 and 192.
  static std::string CabecalhoLote() {
    return Registro(240, {{1, "10400011"}, {9, "T01"}, {184, "00000042"}, {192, "03022010"}});
  }
  // Amounts are 15 digits with two implied decimals: 12345 at column 82 reads as 123.45 and 250 at
  // column 199 as 2.50. The two digits at column 16 decide TipoOcorrencia.
  static std::string SegmentoT(const std::string& nosso, const std::string& ocorrencia) {
    return Registro(240, {{1, "10400013"},
                          {14, "T"},
                          {16, ocorrencia},
                          {47, nosso},
                          {59, "SEU NUMERO1"},
                          {74, "10032010"},
                          {82, "000000000012345"},
                          {133, "1"},
                          {134, "000012345678909"},
                          {149, "JOSE DA CONCEICAO"},
                          {199, "000000000000250"},
                          {214, "MOTIVO    "}});
  }
  // Second half of a slip, read together with the T before it. Column 123 gives 1.00 of other
  // credits, and the zeroed date at column 146 reads as 0, no credit date.
  static std::string SegmentoU(const std::string& juros) {
    return Registro(240, {{1, "10400013"},
                          {14, "U"},
                          {18, juros},
                          {33, "000000000000000"},
                          {48, "000000000000000"},
                          {63, "000000000000000"},
                          {108, "000000000000000"},
                          {123, "000000000000100"},
                          {146, "00000000"}});
  }
  std::string Arquivo240(const std::vector<std::string>& registros, const std::string& tipo = "2") {
    std::vector<std::string> linhas{CabecalhoArquivo(tipo), CabecalhoLote()};
    linhas.insert(linhas.end(), registros.begin(), registros.end());
    // The batch trailer also has a U at column 14, but its record type at column 8 is 5. A reader
    // going by the segment letter alone would take it for a detail.
    linhas.push_back(Registro(240, {{1, "10400015"}, {14, "U"}}));
    linhas.push_back(Registro(240, {{1, "10499999"}}));
    return Arquivo("retorno104.ret", ComCrLf(linhas));
  }

  // Gives the message of the ErroBoleto, or an empty string when nothing is thrown; another
  // exception type passes through and fails the test.
  static std::string ErroDe(TbsCobranca& c) {
    try {
      c.LerRetorno();
    } catch (const ErroBoleto& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(Arquivos104Test, Remessa240DeUmTitulo) {
  TbsCobranca c;
  PrepararLote(c, "104", 1, Caminho("remessa240.txt"));
  TbsTitulo& t = c.Titulos.GetItem(0);
  t.ValorMoraJuros = Moeda::DeTexto("2.50");
  t.DataVencimento = dataset::EncodeDate(2010, 3, 10);
  t.DataProtesto = dataset::EncodeDate(2010, 3, 15);
  t.DataBaixa = dataset::EncodeDate(2010, 4, 9);
  t.Cedente.ContaBancaria.CodigoAgencia = "1";
  t.Cedente.ContaBancaria.NumeroConta = "2";
  c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
  const LinhasTexto linhas = Remessa(c, TLayoutArquivo::laCNAB240);

  // Two headers, the P and Q segments of the single slip, and two trailers.
  ASSERT_EQ(linhas.size(), 6u);
  for (const std::string& linha : linhas) EXPECT_EQ(linha.size(), 240u);
  const std::string& h = linhas[0];
  EXPECT_EQ(Colunas(h, 1, 8), "10400000");
  // Agency "1" is padded with zeros to five digits and account "2" to twelve.
  EXPECT_EQ(Colunas(h, 53, 20), "00001" "0" "000000000002" "0" "1");
  EXPECT_EQ(Colunas(h, 103, 30), "CAIXA ECONOMICA FEDERAL       ");
  // Splits into direction 1, date 03022010, time 140509 and the file number 7 in six digits.
  EXPECT_EQ(Colunas(h, 143, 21), "103022010140509000007");
  EXPECT_EQ(Colunas(h, 192, 20), "REMESSA-TESTE       ");
  EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessaTeste);
  EXPECT_EQ(Colunas(linhas[1], 184, 16), "0000000703022010");
  const std::string& p = linhas[2];
  // Record type 3, sequence 00001 within the batch, segment P, a blank, then occurrence 01. The Q
  // segment continues the same sequence with 00002.
  EXPECT_EQ(Colunas(p, 8, 10), "300001P 01");
  EXPECT_EQ(Colunas(p, 61, 2), "22");
  // Code 1 opens the interest block, which ends in 250, the 2.50 of ValorMoraJuros in cents.
  EXPECT_EQ(Colunas(p, 118, 24), "100000000000000000000250");
  EXPECT_EQ(Colunas(p, 142, 24), "0" + std::string(23, '0'));
  // Two codes, each followed by a count of days from the due date of 10 March: 1 and 05 for
  // protest on the 15th, then 1 and 030 for write-off on 9 April.
  EXPECT_EQ(Colunas(p, 221, 7), "1051030");
  EXPECT_EQ(Colunas(linhas[3], 8, 11), "300002Q 011");
  // The batch trailer counts its own batch, both ends included: header, P, Q and trailer make 4.
  // The file trailer counts one batch and all 6 lines.
  EXPECT_EQ(Colunas(linhas[4], 18, 6), "000004");
  EXPECT_EQ(Colunas(linhas[5], 18, 12), "000001000006");
}

TEST_F(Arquivos104Test, Remessa240DeDoisTitulosEBlocosPadrao) {
  TbsCobranca c;
  PrepararLote(c, "104", 2, Caminho("remessa240b.txt"));
  // Protest on the due date itself is zero days away, which must be written as no protest: code 3
  // with 00 days, not code 1.
  c.Titulos.GetItem(1).DataProtesto = c.Titulos.GetItem(1).DataVencimento;
  const LinhasTexto linhas = Remessa(c, TLayoutArquivo::laCNAB240);
  ASSERT_EQ(linhas.size(), 8u);
  // The sequence runs on across slips, so the second one starts at 00003 instead of going back to
  // 00001.
  EXPECT_EQ(Colunas(linhas[4], 9, 6), "00003P");
  EXPECT_EQ(Colunas(linhas[5], 9, 6), "00004Q");
  // Without interest the block opens with code 4 and the rest is zeros.
  EXPECT_EQ(Colunas(linhas[4], 118, 24), "4" + std::string(23, '0'));
  EXPECT_EQ(Colunas(linhas[4], 221, 7), "3002000");
  // Four segments plus the batch header and trailer make 6; the file's own header and trailer
  // bring the total to 8.
  EXPECT_EQ(Colunas(linhas[6], 18, 6), "000006");
  EXPECT_EQ(Colunas(linhas[7], 24, 6), "000008");
  // Only a test remittance carries a mark in these columns; an ordinary one leaves them blank.
  EXPECT_EQ(Colunas(linhas[0], 192, 20), std::string(20, ' '));
}

TEST_F(Arquivos104Test, Remessa240RecusaOcorrenciaEBanco) {
  TbsCobranca c;
  PrepararLote(c, "104", 1, Caminho("recusa240.txt"));
  c.LayoutArquivo = TLayoutArquivo::laCNAB240;
  c.Titulos.GetItem(0).TipoOcorrencia = TO::toRemessaDebitarEmConta;
  EXPECT_THROW(c.GerarRemessa(), ErroBoleto);
  // The occurrence is made valid again so that the next refusal can come only from the slip of the
  // other bank.
  c.Titulos.GetItem(0).TipoOcorrencia = TO::toRemessaRegistrar;
  TbsTitulo outro;
  PrepararCompleto(outro, "341", 9);
  c.Titulos.Add(outro);
  try {
    c.GerarRemessa();
    FAIL();
  } catch (const ErroBoleto& e) {
    // Number 9 gives nosso número 1009. The message names bank 104, the bank of the first slip,
    // and identifies the slip that does not belong.
    EXPECT_STREQ(e.what(), "O título (Nosso Número: 1009) não pertence ao banco 104 (Caixa Econ. Federal)");
  }
  EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
}

TEST_F(Arquivos104Test, Remessa400) {
  TbsCobranca c;
  PrepararLote(c, "104", 3, Caminho("remessa400.txt"));
  c.Titulos.GetItem(0).Instrucoes = {"PRIMEIRA", "SEGUNDA"};
  // The 240 layout refuses this occurrence, while the 400 layout accepts it and writes it as 01,
  // seen below in the last two digits of "0901".
  c.Titulos.GetItem(0).TipoOcorrencia = TO::toRemessaDebitarEmConta;
  const LinhasTexto linhas = Remessa(c, TLayoutArquivo::laCNAB400);
  ASSERT_EQ(linhas.size(), 5u);
  for (const std::string& linha : linhas) EXPECT_EQ(linha.size(), 400u);
  EXPECT_EQ(Colunas(linhas[0], 77, 18), "104C ECON FEDERAL ");
  // File number 7 in five digits, then line number 1 in six.
  EXPECT_EQ(Colunas(linhas[0], 390, 11), "00007000001");
  const std::string& d = linhas[1];
  EXPECT_EQ(Colunas(d, 63, 10), "0000001000");
  EXPECT_EQ(Colunas(d, 73, 1), c.Titulos.GetItem(0).CalcularDigitoNossoNumero());
  // The first instruction is padded to ten columns before the second begins.
  EXPECT_EQ(Colunas(d, 77, 30), "PRIMEIRA  SEGUNDA             ");
  // Portfolio "109" keeps its last two digits, 09, ahead of occurrence 01.
  EXPECT_EQ(Colunas(d, 107, 4), "0901");
  EXPECT_EQ(Colunas(d, 148, 3), "09N");
  EXPECT_EQ(Colunas(d, 390, 11), "00001000002");
  EXPECT_EQ(Colunas(linhas[4], 395, 6), "000005");
}

TEST_F(Arquivos104Test, Remessa400RecusaTituloDeOutroBancoELayoutOutroNaoGrava) {
  TbsCobranca c;
  PrepararLote(c, "104", 1, Caminho("outro.txt"));
  c.LayoutArquivo = TLayoutArquivo::laOutro;
  // An unsupported layout is not an error: the call answers false and leaves no file.
  EXPECT_FALSE(c.GerarRemessa());
  EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
  TbsTitulo outro;
  PrepararCompleto(outro, "341", 2);
  c.Titulos.Add(outro);
  c.LayoutArquivo = TLayoutArquivo::laCNAB400;
  try {
    c.GerarRemessa();
    FAIL();
  } catch (const ErroBoleto& e) {
    // This layout has its own wording for a foreign slip, without the nosso número that the 240
    // layout gives.
    EXPECT_STREQ(e.what(), "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
  }
}

TEST_F(Arquivos104Test, Retorno240DeUmTitulo) {
  TbsCobranca c;
  c.NomeArquivo = Arquivo240({SegmentoT("0000001001", "06"), SegmentoU("000000000000300")});
  ASSERT_TRUE(c.LerRetorno());
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
  EXPECT_EQ(c.NumeroArquivo, 42);
  EXPECT_EQ(c.DataArquivo, dataset::EncodeDate(2010, 2, 3));
  // The T and U segments merge into a single slip.
  ASSERT_EQ(c.Titulos.Count(), 1);
  const TbsTitulo& t = c.Titulos.GetItem(0);
  EXPECT_EQ(t.TipoOcorrencia, TO::toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero, "0000001001");
  EXPECT_EQ(t.DataVencimento, dataset::EncodeDate(2010, 3, 10));
  EXPECT_EQ(t.ValorDocumento, Moeda::DeTexto("123.45"));
  EXPECT_EQ(t.ValorDespesaCobranca, Moeda::DeTexto("2.50"));
  EXPECT_EQ(t.ValorMoraJuros, Moeda::DeTexto("3.00"));
  EXPECT_EQ(t.ValorOutrosCreditos, Moeda::DeTexto("1.00"));
  EXPECT_EQ(t.DataCredito, 0);
  EXPECT_EQ(t.Sacado.Nome, "JOSE DA CONCEICAO");
  // The reason keeps its trailing blanks, so all ten columns are returned.
  EXPECT_EQ(t.MotivoRejeicaoComando, "MOTIVO    ");
  EXPECT_EQ(t.Cedente.Nome, "EXPORTADORA DUVKA");
  EXPECT_EQ(t.Cedente.CodigoCedente, "0000000000123456");
  EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
}

TEST_F(Arquivos104Test, Retorno240DeDoisTitulosLinhaIgnoradaETSemU) {
  TbsCobranca c;
  // The Y record must be skipped without breaking the reading. The second T has no U after it, and
  // the last T is followed by a U with zero interest.
  c.NomeArquivo = Arquivo240({SegmentoT("1", "02"), SegmentoU("000000000000300"), Registro(240, {{14, "Y"}}),
                              SegmentoT("2", "30"), SegmentoT("3", "99"), SegmentoU("000000000000000")});
  ASSERT_TRUE(c.LerRetorno());
  ASSERT_EQ(c.Titulos.Count(), 3);
  EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, TO::toRetornoRegistroConfirmado);
  EXPECT_EQ(c.Titulos.GetItem(1).TipoOcorrencia, TO::toRetornoRegistroRecusado);
  // With no U of its own, the second slip is expected to hold the 3.00 of the U read before it.
  EXPECT_EQ(c.Titulos.GetItem(1).ValorMoraJuros, Moeda::DeTexto("3.00"));
  EXPECT_EQ(c.Titulos.GetItem(2).TipoOcorrencia, TO::toRetornoOutrasOcorrencias);
  // A U with zeros does set the interest, so the earlier 3.00 does not reach the third slip.
  EXPECT_EQ(c.Titulos.GetItem(2).ValorMoraJuros, Moeda());
}

TEST_F(Arquivos104Test, Retorno240ConfereOsCabecalhos) {
  TbsCobranca c;
  c.NomeArquivo = Arquivo240({SegmentoT("1", "02")}, "1");
  EXPECT_EQ(ErroDe(c), c.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");

  const ClasseBanco& banco = *ProcurarClasseBanco("TbsBanco104");
  LinhasTexto linhas{CabecalhoArquivo(), CabecalhoLote(), SegmentoT("1", "02")};
  // Calls the bank's reader directly on lines in memory, past the checks of TbsCobranca. It
  // captures by reference, so each call sees the latest edits to `linhas`.
  const auto erro = [&] {
    try {
      banco.LerRetorno(banco, c, linhas);
    } catch (const ErroBoleto& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  linhas[0].replace(0, 3, "341");
  EXPECT_EQ(erro(), "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
  // The header is restored before the next fault is planted; otherwise the wrong bank would be
  // reported again and hide the record type check. Index 7 is column 8.
  linhas[0] = CabecalhoArquivo();
  linhas[0][7] = '1';
  EXPECT_EQ(erro(), "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  linhas[0] = CabecalhoArquivo();
  linhas[1].replace(8, 3, "T02");
  EXPECT_EQ(erro(), "Este não é um lote de retorno de cobrança");
  linhas[0] = std::string(399, ' ');
  // The second line still holds the wrong batch "T02", so this message also shows that the record
  // length is checked before the batch header.
  EXPECT_EQ(erro(), "Tamanho de registro inválido: 399");
  EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laOutro);
  linhas.clear();
  EXPECT_EQ(erro(), "O retorno está vazio. Não há dados para processar");
}

TEST_F(Arquivos104Test, Retorno400EOcorrencias) {
  // In the 400 layout bank 104 takes a three-digit occurrence from column 80. Column 109, where
  // bank 341 keeps its occurrence, is left blank.
  const auto detalhe = [](const std::string& ocorrencia) {
    return Registro(400, {{1, "102"}, {22, "00000056789"}, {63, "0000001001"}, {80, ocorrencia}, {107, "09"},
                          {153, "0000000000150"}, {176, "0000000000000"}, {215, "0000000000000"},
                          {228, "0000000000000"}, {241, "0000000000000"}, {267, "0000000000000"},
                          {280, "0000000000000"}, {294, "000000"}, {325, "JOSE"}});
  };
  const std::vector<std::pair<std::string, TO>> casos{{"099", TO::toRetornoRegistroRecusado},
                                                      {"013", TO::toRetornoOutrasOcorrencias},
                                                      {"024", TO::toRetornoBaixado},
                                                      {"030", TO::toRetornoDadosAlterados},
                                                      {"033", TO::toRetornoBaixaOuLiquidacaoEstornada}};
  for (const auto& [codigo, esperado] : casos) {
    TbsCobranca c;
    // The file number is at column 390 here, and the year 70 at column 95 must read as 1970.
    const std::string cabecalho = Registro(
        400, {{1, "02RETORNO01COBRANCA"}, {47, "EXPORTADORA DUVKA"}, {77, "104"}, {95, "010170"}, {390, "00042"}});
    // Each round overwrites the same file and reads it into a new batch, so no result carries
    // over.
    c.NomeArquivo = Arquivo("retorno400.ret", ComCrLf({cabecalho, detalhe(codigo), Registro(400, {{1, "9"}})}));
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.DataArquivo, dataset::EncodeDate(1970, 1, 1));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TbsTitulo& t = c.Titulos.GetItem(0);
    EXPECT_EQ(t.TipoOcorrencia, esperado) << codigo;
    EXPECT_EQ(t.MotivoRejeicaoComando, codigo);
    EXPECT_EQ(t.Carteira, "09");
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000056789");
    EXPECT_EQ(t.Cedente.CodigoCedente, "");
  }
}

}  // namespace
}  // namespace duvka::bankslip
