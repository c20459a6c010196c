// The demo plant gives the certificate and guide layouts something to print:
// their edible check, lot stamping and invoice statements answer with the
// demo's orders, lots, invoices and load lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QueryList.h"
#include "ServerFixture.h"

namespace duvka {
namespace {

using sql::Value;

// The lot-stamping block of the layouts: the lots of the orders that
// `orders` selects, whose SIF is the SIF of the order's company, get the
// document type and number.
std::string StampingBlock(const std::string& tag, const std::string& orders) {
  // The tag lands right after SELECT, and the orders text closes the WHERE clause just before the
  // cursor's closing parenthesis, so it must start with AND and carry no semicolon. Everything
  // else is the same for both templates.
  return "BEGIN\n"
         "FOR REG IN (SELECT " + tag + "LE.ID_LOTE_ENTRADA\n"
         "              FROM DUVKA_FIS.EMPRESA E,\n"
         "                   DUVKA_VEN.PEDIDO P,\n"
         "                   DUVKA_VEN.ITEM_PEDIDO IP,\n"
         "                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,\n"
         "                   DUVKA_PCP.LOTE_ENTRADA LE\n"
         "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
         "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
         "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
         "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
         "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n" + orders + ")\n"
         " LOOP\n"
         "   UPDATE DUVKA_PCP.LOTE_ENTRADA\n"
         "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,\n"
         "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
         "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;\n"
         " END LOOP;\n"
         "END;";
}

// The long template stamps the lots of one item's order and product.
const std::string kStampItemLots = StampingBlock("/*PRG# 6111*/ ",
                                                 "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                                                 "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");
// The short template stamps the lots of every order under key 0.
const std::string kStampListedLots = StampingBlock(
    "", "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from duvka.clausula_in where chave = 0)");

// Replaces the whole list under key 0. Without the delete, a second call in one test would add to
// the first call's orders; with no orders given, the key is left empty.
void ListOrders(sql::Connection& conn, std::initializer_list<int> orders) {
  conn.Execute("DELETE DUVKA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::Integer(0)}});
  for (int order : orders) {
    conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
                 {{"CHAVE", Value::Integer(0)}, {"DADOS", Value::Text(std::to_string(order))}});
  }
}

// "id:type:number" of every stamped lot, by lot.
std::string StampedLots(sql::Connection& conn) {
  // The string is empty when no lot is stamped, and each entry ends in a space, which the expected
  // strings must repeat. Since callers compare all of it, a lot stamped by mistake fails the test
  // as surely as a missing one.
  std::string stamped;
  for (sql::Cursor rows = conn.Query("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO "
                                     "FROM DUVKA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL "
                                     "ORDER BY ID_LOTE_ENTRADA");
       rows.Next();) {
    stamped += rows[0].AsText() + ":" + rows[1].AsText() + ":" + rows[2].AsText() + " ";
  }
  return stamped;
}

TEST(LayoutQueries, EdibleCheckTellsEdibleFromInedibleOrders) {
  auto conn = test::DemoServer::Instance().Connect();
  // Prepared once and opened again for each order, with only the bind changed in between.
  sql::Statement edible = conn->Prepare(test::LibraryQuery({"SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL"}));
  auto firstRow = [&](int order) {
    edible.Bind("SEQUENCIAL_PEDIDO", Value::Integer(order));
    sql::Cursor rows = edible.Open();
    // No row gives a null Value, which keeps "no such order" apart from 0. The query's NVL already
    // turns an empty flag into 0, so a null here can only mean that no row came back.
    return rows.Next() ? rows["COMESTIVEL"] : Value();
  };
  EXPECT_EQ(firstRow(1001).AsInteger(), 1);
  EXPECT_EQ(firstRow(1003).AsInteger(), 0);
  EXPECT_TRUE(firstRow(9999).IsNull());
}

TEST(LayoutQueries, ItemStampingLeavesLotsOfAnotherPlantAlone) {
  auto conn = test::DemoServer::Instance().Connect();
  // Every bind but the document type varies, and each call gets its own document number, so the
  // result shows which call stamped a lot.
  auto stamp = [&](int order, int product, int document) {
    conn->Execute(kStampItemLots, {{"SEQUENCIAL_PEDIDO", Value::Integer(order)},
                                   {"SEQUENCIAL_PRODUTO", Value::Integer(product)},
                                   {"TIPO_DOCUMENTO", Value::Text("C")},
                                   {"NUMERO_DOCUMENTO", Value::Integer(document)}});
  };
  stamp(1001, 1, 777);
  // This call must match no lot. Had it stamped one, the text below would hold an entry with 778;
  // had it reached lot 3001, that lot would read 778 instead of 777.
  stamp(1002, 1, 778);
  EXPECT_EQ(StampedLots(*conn), "3001:C:777 ");
}

TEST(LayoutQueries, ListedOrdersStampTheLotsOfTheirCompanysSif) {
  auto conn = test::DemoServer::Instance().Connect();
  ListOrders(*conn, {1001, 1002, 1004});
  conn->Execute(kStampListedLots, {{"TIPO_DOCUMENTO", Value::Text("G")}, {"NUMERO_DOCUMENTO", Value::Integer(42)}});
  // All lots get the same document, since a single block run covers the whole list. An id absent
  // from this text must have been left without a document type.
  EXPECT_EQ(StampedLots(*conn), "3001:G:42 3002:G:42 3004:G:42 3006:G:42 ");
}

TEST(LayoutQueries, ShortTemplateEdibleCheckReadsTheListedOrders) {
  auto conn = test::DemoServer::Instance().Connect();
  const std::string check = test::LibraryQuery({"/*PRG#8641*/"});
  // With nothing under key 0 the check returns no row at all, rather than a row with 0.
  ListOrders(*conn, {});
  EXPECT_FALSE(conn->Query(check).Next());
  // Order 1003 is the inedible one of the first test, so both edible checks must agree on it.
  ListOrders(*conn, {1003});
  sql::Cursor rows = conn->Query(check);
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows["COMESTIVEL"].AsInteger(), 0);
}

TEST(LayoutQueries, InvoiceStatementPrintsTheIssuedInvoicesOfTheListedOrders) {
  auto conn = test::DemoServer::Instance().Connect();
  ListOrders(*conn, {1001, 1002});
  struct Row {
    std::string notas, descricao, consignatario, destino;
    double peso;
  };
  std::vector<Row> rows;
  std::string meioTransporte, horaLacre;
  // The ORDER BY mark also matters to the checks below, which address rows by position: invoice
  // first, then product code.
  for (sql::Cursor c = conn->Query(test::LibraryQuery({"NOTA.NOTA_SAIDA NOTAS", "ORDER BY NOTAS, CODIGO_PRODUTO"}));
       c.Next();) {
    rows.push_back({c["NOTAS"].AsText(), c["DESCRICAO"].AsText(), c["CONSIGNATARIO"].AsText(), c["DESTINO"].AsText(),
                    c["PESO"].AsFloat()});
    // Each row overwrites these two, so the checks see the values of the last row only.
    meioTransporte = c["MEIO_TRANSPORTE"].AsText();
    horaLacre = c["HORA_LACRE"].AsText();
  }
  // Must stop the test on a mismatch, because the lines below index up to rows[4].
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].notas, "15001");
  EXPECT_EQ(rows[0].descricao, "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE");
  EXPECT_EQ(rows[0].consignatario, "SUPERMERCADOS MODELO LTDA");
  EXPECT_EQ(rows[0].destino, "CAMPO EXEMPLAR - SP");
  EXPECT_EQ(rows[2].notas, "15002");
  EXPECT_EQ(rows[2].consignatario, "ACOUGUE BOA CARNE DEMO ME");
  // The offal product prints as its certificate composition: 60 % liver, 40 % heart.
  std::set<std::pair<std::string, double>> offal{{rows[3].descricao, rows[3].peso}, {rows[4].descricao, rows[4].peso}};
  // Compared as a set, so the two parts may come in either order. The weights add up to 300: 60 %
  // gives 180 of liver and 40 % gives 120 of heart.
  EXPECT_EQ(offal, (std::set<std::pair<std::string, double>>{{"CORACAO BOVINO CONGELADO", 120},
                                                              {"FIGADO BOVINO CONGELADO", 180}}));
  EXPECT_EQ(meioTransporte, "CAMINHAO FRIGORIFICO TRUCK PLACA: AAA0A01");
  EXPECT_EQ(horaLacre, "14:30");
}

}  // namespace
}  // namespace duvka
