// The demo plant's export order answers the export order list and the
// balances the exchange-contract screens read from the server.
#include <gtest/gtest.h>

#include "QueryList.h"
#include "ServerFixture.h"

namespace duvka {
namespace {

using sql::Value;

TEST(ExportOrderData, ListShowsTheDemoOrderWithItsNames) {
  auto conn = test::DemoServer::Instance().Connect();
  sql::Statement list = conn->Prepare(test::LibraryQuery({"SELECT /*PROG# 7314*/ *"}));
  list.Bind("codigo_empresa", Value::Integer(1))
      .Bind("CHAVE", Value::Integer(0))
      .Bind("CATEGORIA", Value::Text("C"))
      .Bind("Situacao", Value::Text("A"));
  sql::Cursor rows = list.Open();
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows["ID_ORDEM_VENDA"].AsInteger(), 700);
  EXPECT_EQ(rows["RAZAO_SOCIAL_CLIENTE"].AsText(), "DISTRIBUIDORA EXEMPLO IMPORTS LTD");
  EXPECT_EQ(rows["DESCRICAO_INCOTERMS"].AsText(), "COST AND FREIGHT");
  EXPECT_EQ(rows["CIFRA_MOEDA"].AsText(), "US$");
  EXPECT_EQ(rows["CIFRA_MOEDA_NACIONAL"].AsText(), "R$");
  EXPECT_EQ(rows["TIPO_EXPORTACAO_OSGT"].AsText(), "08");
  EXPECT_EQ(rows["QTD_INVOICE"].AsInteger(), 1);
  EXPECT_EQ(rows["CONTAINER"].AsInteger(), 1);
  EXPECT_FALSE(rows.Next());
}

TEST(ExportOrderData, BalancesLeaveOutTheMovementBeingEdited) {
  auto conn = test::DemoServer::Instance().Connect();
  auto balance = [&](const std::string& call) {
    return conn->QueryValue("SELECT DUVKA_FIN.PKG_MOVIMENTO_CONTRATO_CAMBIO." + call + " FROM DUAL").AsFloat();
  };
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_CONTRATO(NULL, 730)"), 60000);
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_CONTRATO(731, 730)"), 100000);
  // 24,000 kg at 7.85 and 2,000 kg at 2.10, less the advance of 40,000.
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_INVOICE(NULL, 710, SYSDATE, 'A')"), 152600);
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_INVOICE_FINANC(NULL, 710, TO_DATE('28/02/2026', 'DD/MM/YYYY'))"), 192600);
  // What is open to movements: the invoice's value less all of them, whatever their date.
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_APLICACAO(710, NULL)"), 152600);
  EXPECT_DOUBLE_EQ(balance("RETORNA_SALDO_APLICACAO(710, 731)"), 192600);
}

}  // namespace
}  // namespace duvka
