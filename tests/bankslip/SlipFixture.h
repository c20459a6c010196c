#pragma once
// Slips of a given bank for the tests, with the bank classes registered and
// the workstation clock fixed.
#include <gtest/gtest.h>

#include <string>

#include "bankslip/Titulo.h"
#include "bankslip/banks/Bancos.h"
#include "platform/dataset/Clock.h"
#include "platform/dataset/DateTime.h"

namespace duvka::bankslip {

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
};

}  // namespace duvka::bankslip
