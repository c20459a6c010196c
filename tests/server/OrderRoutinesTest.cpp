// The copies the export order screens ask of the server: order items listed
// under key 1 of the caller's keyed IN-list table, and containers with their
// lines, certificates and marks; the release of a container and its undo, and
// what was paid of a payable title. Each test works inside a transaction it
// rolls back.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "platform/sql/OracleError.h"

namespace duvka {
namespace {

using sql::Value;

// Rolling back in the destructor covers a test that an ASSERT ends early too. Tests can therefore
// leave their inserted list rows and copies behind, as long as they write through conn.
class OrderRoutines : public ::testing::Test {
 protected:
  OrderRoutines() : conn(test::DemoServer::Instance().Connect()) { conn->StartTransaction(); }
  ~OrderRoutines() override { conn->Rollback(); }

  std::int64_t Count(const std::string& select) { return conn->QueryValue(select).AsInteger(); }
  // Gives the error number as a positive value, such as 20311, or 0 when the block runs through.
  // Exceptions of other types are not caught and fail the test.
  int RaisedCode(const std::string& block, const sql::Binds& binds) {
    try {
      conn->Execute(block, binds);
    } catch (const sql::OracleError& error) {
      return error.Code();
    }
    return 0;
  }

  // Still alive while the destructor's body rolls back, since members are destroyed after it.
  std::unique_ptr<sql::Connection> conn;
};

// The destination is the only bind. The items to copy come from the list table, so they must be
// inserted on the same connection before the call.
constexpr const char* kCopyItems =
    "begin\nduvka_ven.pkg_ordem_venda.copiar_itens_ordem_venda(:p_id_ordem_venda_destino);\nend;";
constexpr const char* kCopyContainer =
    "BEGIN duvka_ven.pkg_container.copiar(:id_container, :id_invoice_destino, :quantidade); END;";

TEST_F(OrderRoutines, ItemsUnderKeyOneOfThisConnectionGoIntoTheDestinationOrder) {
  auto other = test::DemoServer::Instance().Connect();
  // A decoy: the same key on another connection. If the routine saw this row, item 8021 would be
  // copied as well and the counts below would be too high.
  other->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 8021)");
  conn->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 8511)");
  conn->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 8512)");
  // A second decoy, on the right connection but under key 0, which the copy must ignore.
  conn->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 8531)");
  conn->Execute(kCopyItems, {{"p_id_ordem_venda_destino", Value::Integer(853)}});

  // Item 8531 is left out because it belongs to the destination order already. Ordering by id
  // expects the copies to be numbered in the order of their sources, product 2 before product 3.
  sql::Cursor items = conn->Query(
      "SELECT ID_ORDEM_VENDA_ITEM, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO_FOB, NOME "
      "  FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 853 AND ID_ORDEM_VENDA_ITEM <> 8531 "
      " ORDER BY ID_ORDEM_VENDA_ITEM");
  for (const auto& [product, quantity, name] : {std::tuple{2, 21600.0, "PICANHA CONGELADA"},
                                                std::tuple{3, 4000.0, "MIUDOS CONGELADOS"}}) {
    ASSERT_TRUE(items.Next());
    // A copy gets an id of its own instead of taking over that of its source.
    EXPECT_NE(items["ID_ORDEM_VENDA_ITEM"].AsInteger(), 8511);
    EXPECT_EQ(items["SEQUENCIAL_PRODUTO"].AsInteger(), product);
    EXPECT_DOUBLE_EQ(items["QUANTIDADE"].AsFloat(), quantity);
    EXPECT_EQ(items["NOME"].AsText(), name);
  }
  EXPECT_FALSE(items.Next());
  // One item that was there before plus two copies. The count for order 851 stays at two, so its
  // items are copied and not moved.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 853"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 851"), 2);
}

TEST_F(OrderRoutines, ContainerCopiesCarryLinesCertificatesAndMarksButNoBillingOrRelease) {
  conn->Execute(kCopyContainer, {{"id_container", Value::Integer(821)},
                                 {"id_invoice_destino", Value::Integer(861)},
                                 {"quantidade", Value::Integer(3)}});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 861 AND NUMERO_CONTAINER = 'SMPL2020001'"),
            3);
  // The copies are told apart by ids from 1000 up, while the source is 821. Seal, exchange and
  // freight values carry over; the release, sales order and title columns must come out null.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 861 AND ID_CONTAINER >= 1000 "
                  "   AND LACRE = 'LC-200101' AND CAMBIO = 'N' AND VALOR_FRETE = 4100 "
                  "   AND DATA_LIBERACAO_EXPEDICAO IS NULL AND USUARIO_LIBERACAO_EXPEDICAO IS NULL "
                  "   AND SEQUENCIAL_PEDIDO IS NULL AND NUMERO_TITULO IS NULL"),
            3);
  const std::string copies = "(SELECT ID_CONTAINER FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER >= 1000)";
  // Two lines in the source times three copies makes 6; the last check of this test confirms the
  // source's two.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER IN " + copies), 6);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER IN " + copies +
                  "   AND SEQUENCIAL_PRODUTO = 2 AND QUANTIDADE = 21600 AND VALOR = 8.4 AND SEQUENCIA_EMBARQUE = 1 "
                  "   AND NOTA_SAIDA IS NULL AND SEQUENCIAL_PEDIDO IS NULL AND PESO_EXPEDIDO IS NULL"),
            3);
  // Counts containers and not certificates: 3 means that every copy has at least one certificate
  // of this type and number.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT ID_CONTAINER) FROM DUVKA_VEN.CONTAINER_CERTIFICADO "
                  " WHERE TIPO = 'SA' AND NUMERO = 1234 AND ID_CONTAINER IN " + copies),
            3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_SHIPING WHERE ID_CONTAINER IN " + copies), 6);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER WHERE ID_CONTAINER IN " + copies), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 821"), 2);
}

TEST_F(OrderRoutines, BadArgumentsRaiseAndCopyNothing) {
  struct Case {
    Value container, invoice, quantity;
    int code;
  };
  // Each case has one bad argument beside two good ones, so the code points to it: 20311 for an
  // unknown or null container, 20312 for an unknown invoice, 20313 for a zero or null quantity.
  for (const Case& c : {Case{Value::Integer(99999), Value::Integer(861), Value::Integer(1), 20311},
                        Case{Value(), Value::Integer(861), Value::Integer(1), 20311},
                        Case{Value::Integer(821), Value::Integer(99999), Value::Integer(1), 20312},
                        Case{Value::Integer(821), Value::Integer(861), Value::Integer(0), 20313},
                        Case{Value::Integer(821), Value::Integer(861), Value(), 20313}}) {
    EXPECT_EQ(RaisedCode(kCopyContainer,
                         {{"id_container", c.container}, {"id_invoice_destino", c.invoice}, {"quantidade", c.quantity}}),
              c.code);
  }
  const std::int64_t items = Count("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM");
  // Gives the routine a valid item to copy, so that the unknown destination order is the only
  // reason to refuse.
  conn->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 8511)");
  EXPECT_EQ(RaisedCode(kCopyItems, {{"p_id_ordem_venda_destino", Value::Integer(99999)}}), 20301);
  // The one container the invoice had before the refused calls; a partial copy would raise the
  // count.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_INVOICE = 861"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.ORDEM_VENDA_ITEM"), items);
}

// The block passes its arguments by position, but the binds are matched by name, so tests may add
// them in another order.
constexpr const char* kRelease =
    "BEGIN\n  duvka_ven.pkg_container.liberar_expedicao_faturamento(:id_invoice,:id_container,:flag); \nEND;";
constexpr const char* kUndo = "BEGIN\n  duvka_ven.pkg_container.desfazer_liberar_exped_fat(:id_container); \nEND;";

TEST_F(OrderRoutines, AReleaseMakesTheContainersSalesOrderAndItsUndoRemovesIt) {
  conn->Execute(kRelease, {{"id_invoice", Value::Integer(3311)}, {"id_container", Value::Integer(931)},
                           {"flag", Value::Integer(1)}});
  // The release assigns the order's key, so the test reads it back from the container. It is kept
  // in chave because the undo clears this column, and the checks after it still need the key.
  const Value pedido = conn->QueryValue("SELECT SEQUENCIAL_PEDIDO FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931");
  ASSERT_FALSE(pedido.IsNull());
  const std::string chave = pedido.AsText();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931 "
                  "   AND USUARIO_LIBERACAO_EXPEDICAO = 'DUVKA' AND DATA_LIBERACAO_EXPEDICAO IS NOT NULL"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave +
                  "   AND CODIGO_EMPRESA = 4 AND CODIGO_CLIENTE = 104 AND SITUACAO = 'A'"),
            1);
  // Joins through the item key written on the container's line, so this proves both that the item
  // exists and that the line points to it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_PEDIDO IP, DUVKA_VEN.CONTAINER_PRODUTO CP "
                  " WHERE IP.SEQUENCIAL_PEDIDO = " + chave +
                  "   AND CP.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND CP.ID_CONTAINER = 931 "
                  "   AND IP.SEQUENCIAL_PRODUTO = 2 AND IP.QUANTIDADE = 7700"),
            1);

  conn->Execute(kUndo, {{"id_container", Value::Integer(931)}});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER = 931 AND SEQUENCIAL_PEDIDO IS NULL "
                  "   AND DATA_LIBERACAO_EXPEDICAO IS NULL AND USUARIO_LIBERACAO_EXPEDICAO IS NULL"),
            1);
  // The undo deletes the order and its items outright, rather than leaving them with another
  // status.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + chave), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER_PRODUTO WHERE ID_CONTAINER = 931 "
                  "   AND SEQUENCIAL_PEDIDO IS NULL AND SEQUENCIAL_ITEM_PEDIDO IS NULL"),
            1);
  // Run without RaisedCode, so an error from the repeated undo would escape and fail the test.
  conn->Execute(kUndo, {{"id_container", Value::Integer(931)}});  // nothing left to undo
}

TEST_F(OrderRoutines, ReleasesAndUndosTheContainerCannotTakeAreRefusedAndChangeNothing) {
  struct Case {
    const char* block;
    int container, invoice, flag, code;
  };
  // Flag 1 is expedition and 0 is billing. Container 931 with flag 1 is the very release that
  // succeeds in the test above, so here only the wrong invoice can refuse it.
  for (const Case& c : {Case{kRelease, 933, 3311, 0, 20322},  // released already
                        Case{kRelease, 931, 3312, 1, 20321},  // not of that invoice
                        Case{kRelease, 931, 3311, 0, 20323},  // local container for billing
                        Case{kRelease, 932, 3311, 1, 20323},  // warehouse container for expedition
                        Case{kUndo, 933, 0, 0, 20324},        // lots loaded
                        Case{kUndo, 934, 0, 0, 20325}}) {     // billed
    sql::Binds binds{{"id_container", Value::Integer(c.container)}};
    // Compares pointers, which works because the cases hold the constants themselves. The undo
    // block has no invoice or flag placeholder, so those two are bound for releases only; the
    // zeros in the undo cases are never used.
    if (c.block == kRelease) {
      binds.emplace_back("id_invoice", Value::Integer(c.invoice));
      binds.emplace_back("flag", Value::Integer(c.flag));
    }
    EXPECT_EQ(RaisedCode(c.block, binds), c.code) << c.container;
  }
  // A refused release must not leave a sales order on its container, and the refused undos must
  // not delete orders 3341 and 3344.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.CONTAINER WHERE ID_CONTAINER IN (931, 932) "
                  "   AND SEQUENCIAL_PEDIDO IS NULL"),
            2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DUVKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (3341, 3344)"), 2);
}

TEST_F(OrderRoutines, WhatWasPaidOfAPayableTitle) {
  EXPECT_DOUBLE_EQ(conn->QueryValue("SELECT duvka_fin.pkg_titulo_pagar.valor_pago(3391) FROM DUAL").AsFloat(), 15000);
  // An existing title with nothing paid gives 0, whereas a null or unknown title gives null.
  EXPECT_DOUBLE_EQ(conn->QueryValue("SELECT duvka_fin.pkg_titulo_pagar.valor_pago(3392) FROM DUAL").AsFloat(), 0);
  EXPECT_TRUE(conn->QueryValue("SELECT duvka_fin.pkg_titulo_pagar.valor_pago(NULL) FROM DUAL").IsNull());
  EXPECT_TRUE(conn->QueryValue("SELECT duvka_fin.pkg_titulo_pagar.valor_pago(99999) FROM DUAL").IsNull());
}

}  // namespace
}  // namespace duvka
