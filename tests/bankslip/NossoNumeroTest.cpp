// The nosso número in each bank's bar-code field: every digit counts, and a
// number that does not fit the field or is not a number is refused by name.
#include <gtest/gtest.h>

#include "SlipFixture.h"

namespace duvka::bankslip {
namespace {

// One row of the suite: a bank, or a variant of it, with the width its bar-code field must have.
// The same banco may fill several rows, so nome must tell them apart: it becomes the test's name,
// which has to be unique.
struct CampoNossoNumero {
  const char* nome;
  const char* banco;
  int posicoes;
  // The default does nothing, so a row that gives only three values can still be called through
  // the pointer without a null check.
  void (*ajustar)(TbsTitulo&) = [](TbsTitulo&) {};
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const CampoNossoNumero& campo, std::ostream* saida) { *saida << campo.nome; }

class NossoNumeroTest : public SlipTest, public ::testing::WithParamInterface<CampoNossoNumero> {
 protected:
  // ajustar must run after the common fields are filled, or the fixture's seven-digit convênio
  // would overwrite the six-digit one from Convenio6. NumeroDocumento is set because the error
  // messages quote it.
  void SetUp() override {
    SlipTest::SetUp();
    PrepararComTodosOsCampos(t_, GetParam().banco);
    GetParam().ajustar(t_);
    t_.NumeroDocumento = "NF1";
  }

  TbsTitulo t_;
};

TEST_P(NossoNumeroTest, FillsItsFieldWithEveryDigitAndRefusesWhatDoesNotFit) {
  const CampoNossoNumero& campo = GetParam();
  // Takes as many digits as the field holds: 8 positions give "12345678". The source has 17
  // digits, the widest field here; a wider row would need a longer source, because substr stops at
  // its end.
  const std::string cheio = std::string("12345678901234567").substr(0, static_cast<std::size_t>(campo.posicoes));
  t_.NossoNumero = cheio;
  const std::string codigo = t_.CodigoBarra().Codigo;
  EXPECT_EQ(codigo.size(), 44u);
  // The length stays the same and the leading 1 becomes 9, so a field that dropped its first digit
  // would give the same bar code twice.
  t_.NossoNumero = "9" + cheio.substr(1);
  EXPECT_NE(t_.CodigoBarra().Codigo, codigo) << "the first digit is lost";

  t_.NossoNumero = "9" + cheio;
  EXPECT_EQ(MensagemDeErro([&] { t_.CodigoBarra(); }),
            "O nosso número \"9" + cheio + "\" do título de documento \"NF1\" não cabe nas " +
                std::to_string(campo.posicoes) + " posições do nosso número no código de barras do banco " +
                std::string(campo.banco));

  // Four characters fit every field of the suite, the narrowest having 7 positions, so the letter
  // causes the refusal and not the length.
  t_.NossoNumero = "12A4";
  const std::string naoNumerico = "O nosso número \"12A4\" do título de documento \"NF1\" deve ter só dígitos";
  EXPECT_EQ(MensagemDeErro([&] { t_.CodigoBarra(); }), naoNumerico);
  EXPECT_EQ(MensagemDeErro([&] { t_.CalcularDigitoNossoNumero(); }), naoNumerico);
}

// With six digits the field of bank 001 holds 11 positions instead of 17.
void Convenio6(TbsTitulo& t) { t.Cedente.CodigoConvenio = "123456"; }
void Correspondente(TbsTitulo& t, const char* banco) { t.Cedente.ContaBancaria.BancoCorrespondente = banco; }
void Correspondente229(TbsTitulo& t) { Correspondente(t, "229"); }
void Correspondente422(TbsTitulo& t) { Correspondente(t, "422"); }
void NaoRegistrada(TbsTitulo& t) { t.CobrancaRegistrada = 0; }

INSTANTIATE_TEST_SUITE_P(
    Bancos, NossoNumeroTest,
    ::testing::Values(
        CampoNossoNumero{"b707", "707", 10}, CampoNossoNumero{"b224", "224", 10}, CampoNossoNumero{"b246", "246", 10},
        CampoNossoNumero{"b212", "212", 10}, CampoNossoNumero{"b643", "643", 10}, CampoNossoNumero{"b604", "604", 10},
        CampoNossoNumero{"b237", "237", 11}, CampoNossoNumero{"b237_229", "237", 11, &Correspondente229},
        CampoNossoNumero{"b237_422", "237", 8, &Correspondente422}, CampoNossoNumero{"b329", "329", 11},
        CampoNossoNumero{"b457", "457", 11}, CampoNossoNumero{"b094", "094", 10},
        CampoNossoNumero{"b001_convenio7", "001", 17}, CampoNossoNumero{"b001_convenio6", "001", 11, &Convenio6},
        CampoNossoNumero{"b004", "004", 7}, CampoNossoNumero{"b275", "275", 13}, CampoNossoNumero{"b356", "356", 13},
        CampoNossoNumero{"b033", "033", 12}, CampoNossoNumero{"b341", "341", 8}, CampoNossoNumero{"b453", "453", 7},
        CampoNossoNumero{"b422", "422", 8}, CampoNossoNumero{"b399", "399", 10},
        CampoNossoNumero{"b399_nao_registrada", "399", 16, &NaoRegistrada}, CampoNossoNumero{"b479", "479", 14},
        CampoNossoNumero{"b409", "409", 10}, CampoNossoNumero{"b347", "347", 13}, CampoNossoNumero{"b653", "653", 8},
        CampoNossoNumero{"b745", "745", 11}, CampoNossoNumero{"b748", "748", 8}, CampoNossoNumero{"b756", "756", 7},
        CampoNossoNumero{"b104", "104", 17}, CampoNossoNumero{"b021", "021", 8}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace duvka::bankslip
