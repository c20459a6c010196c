// One slip of each of the 28 banks: its bar code is 44 digits with a valid
// general check digit, its typed line parses back to it with valid group
// digits, and its bar picture decodes back to it with an independent reader.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "SlipFixture.h"
#include "bankslip/RegistroBancos.h"
#include "support/TempDir.h"

namespace duvka::bankslip {
namespace {

// Check digits computed here, apart from the module's routines.
int Modulo10(const std::string& v) {
  int soma = 0;
  int peso = 2;
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    const int p = (*it - '0') * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  return (10 - soma % 10) % 10;
}

int DigitoGeral(const std::string& semDigito) {
  int soma = 0;
  int peso = 2;
  for (auto it = semDigito.rbegin(); it != semDigito.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int d = 11 - soma % 11;
  return d == 0 || d > 9 ? 1 : d;
}

// The bar code read back from a typed line, each group digit checked.
std::string CodigoDaLinha(const std::string& linha) {
  std::string g[5];
  std::size_t i = 0;
  for (char c : linha) {
    if (c == ' ') {
      ++i;
    } else if (c != '.') {
      g[i] += c;
    }
  }
  EXPECT_EQ(i, 4u) << linha;
  EXPECT_EQ(g[0].size(), 10u);
  EXPECT_EQ(g[1].size(), 11u);
  EXPECT_EQ(g[2].size(), 11u);
  for (int k = 0; k < 3; ++k) {
    const std::string& grupo = g[k];
    EXPECT_EQ(Modulo10(grupo.substr(0, grupo.size() - 1)), grupo.back() - '0') << "grupo " << k + 1 << " " << linha;
  }
  return g[0].substr(0, 4) + g[3] + g[4] + g[0].substr(4, 5) + g[1].substr(0, 10) + g[2].substr(0, 10);
}

// Writes the picture as a PGM file with a quiet zone of white around it, each
// column drawn twice as wide, and answers what zbarimg reads from it.
std::string LerComZbar(const ImagemBarras& imagem, const std::filesystem::path& arquivo) {
  constexpr int kMargem = 40;
  constexpr int kEscala = 2;
  const int largura = imagem.Largura * kEscala + 2 * kMargem;
  const int altura = imagem.Altura + 2 * kMargem;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(largura * altura), 255);
  for (int y = 0; y < imagem.Altura; ++y) {
    for (int x = 0; x < imagem.Largura * kEscala; ++x) {
      pixels[static_cast<std::size_t>((y + kMargem) * largura + x + kMargem)] =
          imagem.Pixels[static_cast<std::size_t>(y * imagem.Largura + x / kEscala)];
    }
  }
  {
    std::ofstream f(arquivo, std::ios::binary);
    f << "P5\n" << largura << " " << altura << "\n255\n";
    f.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  }
  const std::string comando =
      "zbarimg --quiet --raw --set '*.enable=0' --set 'i25.enable=1' '" + arquivo.string() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> saida(popen(comando.c_str(), "r"), pclose);
  std::string lido;
  std::array<char, 256> buffer{};
  while (saida && fgets(buffer.data(), buffer.size(), saida.get()) != nullptr) lido += buffer.data();
  while (!lido.empty() && (lido.back() == '\n' || lido.back() == '\r')) lido.pop_back();
  return lido;
}

class TodosBancos : public SlipTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void PrepararCompleto(TbsTitulo& t) { PrepararComTodosOsCampos(t, GetParam()); }
};

TEST_P(TodosBancos, BarCodeTypedLineAndPictureAgree) {
  TbsTitulo t;
  PrepararCompleto(t);
  const TbsCobCodBar codigoBarra = t.CodigoBarra();
  const std::string& codigo = codigoBarra.Codigo;
  ASSERT_EQ(codigo.size(), 44u) << codigo;
  ASSERT_EQ(codigo.find_first_not_of("0123456789"), std::string::npos) << codigo;
  EXPECT_EQ(codigo.substr(0, 3), GetParam());
  EXPECT_EQ(codigo[3], '9');
  EXPECT_EQ(codigo.substr(5, 4), "1016");
  EXPECT_EQ(codigo.substr(9, 10), "0000123456");
  EXPECT_EQ(DigitoGeral(codigo.substr(0, 4) + codigo.substr(5)), codigo[4] - '0');
  const ClasseBanco& banco = *ProcurarClasseBanco(NomeClasseBanco(GetParam()));
  EXPECT_EQ(codigo.substr(19), banco.GetCampoLivreCodigoBarra(t));

  const std::string linha = codigoBarra.LinhaDigitavel();
  EXPECT_EQ(linha.size(), 54u);
  EXPECT_EQ(CodigoDaLinha(linha), codigo);

  const test::TempDir pasta;
  EXPECT_EQ(LerComZbar(codigoBarra.Imagem(), pasta / "barras.pgm"), codigo);
}

TEST_P(TodosBancos, FormatsItsTextsAndAnswersItsName) {
  TbsTitulo t;
  PrepararCompleto(t);
  EXPECT_FALSE(t.CalcularDigitoNossoNumero().empty());
  TextosBoleto textos{"a", "b", "c", "d", "e"};
  FormatarTextosBoleto(t, textos);
  EXPECT_NE(textos.AgenciaCodigoCedente, "a");
  EXPECT_FALSE(t.Cedente.ContaBancaria.Banco.Nome().empty());
}

INSTANTIATE_TEST_SUITE_P(Bancos, TodosBancos,
                         ::testing::Values("707", "237", "001", "004", "275", "356", "033", "341", "453", "422", "399",
                                           "479", "409", "347", "653", "745", "748", "756", "104", "246", "212", "643",
                                           "224", "021", "604", "329", "457", "094"));

}  // namespace
}  // namespace duvka::bankslip
