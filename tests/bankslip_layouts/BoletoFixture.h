#pragma once
// A complete slip of a given bank for the form tests: issuer, payer, values
// and dates filled, the bank classes registered and the clock fixed.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "bankslip/SlipFixture.h"

// Texts read in failure messages.
inline void PrintTo(const QString& texto, std::ostream* saida) {
  *saida << '"' << texto.toStdString() << '"';
}

namespace duvka::bankslip {

// A slip's text as the forms show it.
inline QString Q(const std::string& texto) { return QString::fromStdString(texto); }

class BoletoTest : public SlipTest {
 protected:
  // A slip of bank `banco` worth 1,234.56 due on 10 July 2024.
  static void Completar(TbsTitulo& t, const std::string& banco) {
    Preparar(t, banco);
    t.DataVencimento = dataset::EncodeDate(2024, 7, 10);
    t.DataDocumento = dataset::EncodeDate(2024, 6, 1);
    t.ValorDocumento = Moeda::DeTexto("1234.56");
    t.NossoNumero = "1234567";
    t.NumeroDocumento = "NF4711";
    t.Carteira = "09";
    auto& conta = t.Cedente.ContaBancaria;
    conta.CodigoAgencia = "1234";
    conta.NumeroConta = "56789";
    conta.DigitoConta = "0";
    t.Cedente.Nome = "Frigorífico Duvka Ltda";
    t.Cedente.CodigoCedente = "7654321";
    t.Cedente.CodigoConvenio = "1234567";
    t.Sacado.Nome = "Açougue São João";
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "12345678000190";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "100";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "Cuiabá";
    t.Sacado.Endereco.SetEstado("MT");
    t.Sacado.Endereco.SetCEP("78005000");
    t.Instrucoes = {"Não receber após o vencimento"};
  }
};

}  // namespace duvka::bankslip
