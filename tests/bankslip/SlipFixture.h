#pragma once
// Slips of a given bank for the tests, with the bank classes registered and
// the workstation clock fixed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bankslip/Erros.h"
#include "bankslip/Titulo.h"
#include "bankslip/banks/Bancos.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

// The message of the ErroBoleto that `acao` raises, or "(nenhum erro)".
inline std::string MensagemDeErro(const std::function<void()>& acao) {
  try {
    acao();
  } catch (const ErroBoleto& e) {
    return e.what();
  }
  return "(nenhum erro)";
}

class SlipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistrarBancos();
    FixarRelogio(2024);
  }
  void TearDown() override { dataset::SetWorkstationClock({}); }

  static void FixarRelogio(int ano) {
    dataset::SetWorkstationClock([ano] { return dataset::EncodeDateTime(ano, 6, 15, 10, 30, 0); });
  }

  // A slip of bank `banco`, due on 1 January 2010, worth 100.00.
  static void Preparar(TbsTitulo& t, const std::string& banco) {
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t.DataVencimento = dataset::EncodeDate(2010, 1, 1);
    t.ValorDocumento = Moeda::DeTexto("100.00");
  }

  // A slip of bank `banco` due on 10 March 2025, worth 1,234.56, with every
  // field that some bank reads filled with digits; its nosso número fits the
  // field of every bank.
  static void PrepararComTodosOsCampos(TbsTitulo& t, const std::string& banco) {
    Preparar(t, banco);
    t.DataVencimento = dataset::EncodeDate(2025, 3, 10);
    t.ValorDocumento = Moeda::DeTexto("1234.56");
    t.NossoNumero = "1234567";
    t.Carteira = "109";
    t.Parcela = "1";
    t.DataJuliana = "0695";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "87654321";
    TbsContaBancaria& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.PostoAgencia = "02";
    c.NumeroConta = "54321";
    c.DigitoConta = "6";
    c.TipoContrato = "01";
    c.NumeroContrato = "7654321";
    c.DigitoContrato = "3";
  }
};

}  // namespace duvka::bankslip
