#pragma once
// Batches of slips and fixed-width lines for the remittance and return tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SlipFixture.h"
#include "support/TempDir.h"
#include "bankslip/Cobranca.h"
#include "bankslip/RegistroBancos.h"
#include "bankslip/Texto.h"
#include "bankslip/Utf8.h"

namespace duvka::bankslip {

class ArquivosTest : public SlipTest {
 protected:
  // A slip of bank `banco` with issuer, payer and account filled.
  static void PrepararCompleto(TbsTitulo& t, const std::string& banco, int numero) {
    Preparar(t, banco);
    t.Cedente.Nome = "Exportadora Duvka Ltda";
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "56789";
    t.Cedente.ContaBancaria.DigitoConta = "0";
    t.Sacado.Nome = "José da Conceição";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "10";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Curitiba";
    t.Sacado.Endereco.SetEstado("PR");
    t.Sacado.Endereco.SetCEP("80010000");
    t.NossoNumero = std::to_string(1000 + numero);
    t.SeuNumero = "SN" + std::to_string(numero);
    t.NumeroDocumento = "DOC" + std::to_string(numero);
    t.Carteira = "109";
    t.DataDocumento = dataset::EncodeDate(2009, 12, 1);
  }

  // A batch of `quantidade` slips of bank `banco`, written to `arquivo`.
  static void PrepararLote(TbsCobranca& c, const std::string& banco, int quantidade, const std::string& arquivo) {
    for (int i = 0; i < quantidade; ++i) {
      TbsTitulo t;
      PrepararCompleto(t, banco, i);
      c.Titulos.Add(t);
    }
    c.NomeArquivo = arquivo;
    c.NumeroArquivo = 7;
    c.DataArquivo = dataset::EncodeDateTime(2010, 2, 3, 14, 5, 9);
  }

  // `largura` blanks with `campos` (first column, text) put in place.
  static std::string Registro(int largura, const std::vector<std::pair<int, std::string>>& campos) {
    std::u32string linha(static_cast<std::size_t>(largura), U' ');
    for (const auto& [de, texto] : campos) {
      const std::u32string caracteres = DecodificarUtf8(texto);
      linha.replace(static_cast<std::size_t>(de - 1), caracteres.size(), caracteres);
    }
    return CodificarUtf8(linha);
  }

  // The text at columns `de` to `de` + `largura` - 1 of `linha`.
  static std::string Colunas(const std::string& linha, int de, int largura) {
    return linha.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(largura));
  }

  // Writes `bytes` to a file of the temporary folder and answers its path.
  std::string Arquivo(const std::string& nome, const std::string& bytes) {
    const std::string caminho = (pasta_.Path() / nome).string();
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
  }

  static std::string ComCrLf(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& linha : linhas) texto += linha + "\r\n";
    return texto;
  }

  std::string Caminho(const std::string& nome) const { return (pasta_.Path() / nome).string(); }

  test::TempDir pasta_;
};

}  // namespace duvka::bankslip
