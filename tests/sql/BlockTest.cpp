// Anonymous blocks as the system sends them, on small data: the rows each
// leaves behind.
#include "ServerFixture.h"

namespace duvka::sql::test {
namespace {

// Runs PL/SQL blocks on the fixture's connection against a handful of rows, then reads the tables
// back to check what each block left, what it committed and which error it raised. Two fixtures on
// top of ServerTest build the schema in their constructors, and googletest makes a new fixture
// object for each test, so the script runs before each test body. Values reach the blocks through
// named binds. A second Connection on the same db shows what other sessions can see, and routines
// registered in db supply the packages that blocks call.
class BlockTest : public ServerTest {
 protected:
  // Lots 1 and 3, in orders 10 and 11, carry their company's SIF, 1234 and 777. Lot 2 is also in
  // order 10 but holds '9999', and lot 4 matches but belongs to order 12. The test of variables
  // and handlers relies on the same rows: it needs exactly four lots, with '9999' on lot 2.
  BlockTest() {
    conn.ExecuteScript(R"(
      CREATE GLOBAL TEMPORARY TABLE DUVKA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(4000), DATA DATE)
        ON COMMIT PRESERVE ROWS;
      CREATE TABLE DUVKA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, SIF NUMBER(6));
      CREATE TABLE DUVKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10) PRIMARY KEY, CODIGO_EMPRESA NUMBER(5));
      CREATE TABLE DUVKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER(10) PRIMARY KEY, SEQUENCIAL_PEDIDO NUMBER(10),
                                          SEQUENCIAL_PRODUTO NUMBER(10));
      CREATE TABLE DUVKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER(10) PRIMARY KEY, SEQUENCIAL_ITEM_PEDIDO NUMBER(10));
      CREATE TABLE DUVKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER(10) PRIMARY KEY, ID_ITEM_PEDIDO_LOTE NUMBER(10),
                                           CODIGO_SIF VARCHAR2(10), TIPO_DOCUMENTO CHAR(1), NUMERO_DOCUMENTO NUMBER(10));
      INSERT INTO DUVKA_FIS.EMPRESA VALUES (1, 1234);
      INSERT INTO DUVKA_FIS.EMPRESA VALUES (2, 777);
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (10, 1);
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (11, 2);
      INSERT INTO DUVKA_VEN.PEDIDO VALUES (12, 1);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO VALUES (100, 10, 5);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO VALUES (110, 11, 5);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO VALUES (120, 12, 5);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO_LOTE VALUES (1000, 100);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO_LOTE VALUES (1001, 100);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO_LOTE VALUES (1100, 110);
      INSERT INTO DUVKA_VEN.ITEM_PEDIDO_LOTE VALUES (1200, 120);
      INSERT INTO DUVKA_PCP.LOTE_ENTRADA VALUES (1, 1000, '1234', NULL, NULL);
      INSERT INTO DUVKA_PCP.LOTE_ENTRADA VALUES (2, 1001, '9999', NULL, NULL);
      INSERT INTO DUVKA_PCP.LOTE_ENTRADA VALUES (3, 1100, '777', NULL, NULL);
      INSERT INTO DUVKA_PCP.LOTE_ENTRADA VALUES (4, 1200, '1234', NULL, NULL);
    )");
  }
};

// The cursor joins from company down to lot and keeps the lots whose order is in the session's
// CLAUSULA_IN list under key 0. SIF is a number and CODIGO_SIF is text, so TO_CHAR turns 1234 into
// '1234' before comparing. The update goes by the lot's primary key, so each pass changes one row,
// and an empty list changes nothing.
constexpr const char* kStampListedLots = R"(BEGIN
FOR REG IN (SELECT LE.ID_LOTE_ENTRADA
              FROM DUVKA_FIS.EMPRESA E,
                   DUVKA_VEN.PEDIDO P,
                   DUVKA_VEN.ITEM_PEDIDO IP,
                   DUVKA_VEN.ITEM_PEDIDO_LOTE IPL,
                   DUVKA_PCP.LOTE_ENTRADA LE
             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
               AND IP.SEQUENCIAL_PEDIDO IN (select numero from duvka.clausula_in where chave = 0))
 LOOP
   UPDATE DUVKA_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
 END LOOP;
END;)";

// Lot 4 is the control: it passes the SIF check, so only the list keeps it out. Its order 12 is
// listed by another session under key 0 and by this session under key 1, so a leak between
// sessions or a lost key filter would stamp it.
TEST_F(BlockTest, StampingMarksOnlyTheListedOrdersLotsWhoseSifMatches) {
  Connection other(db);
  other.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 12)");  // another session's list
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)");
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 11)");
  conn.Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 12)");
  conn.Execute(kStampListedLots, {{"TIPO_DOCUMENTO", Value::Text("C")}, {"NUMERO_DOCUMENTO", Value::Integer(4711)}});
  EXPECT_EQ(Rows(conn, "SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM DUVKA_PCP.LOTE_ENTRADA ORDER BY 1"),
            (std::vector<std::string>{"1|C|4711", "2|<null>|<null>", "3|C|4711", "4|<null>|<null>"}));
}

// Order 7 has a single company, 3, and its products take each branch of kDistribution once.
// Product 1 has items of 10 and 5.5 and a row to update, product 2 adds up to 0 and has a row to
// delete, and product 3 has 8 and no row yet. The sequence starts at 500 so that an inserted row
// is told apart from the ids 1 and 2.
class DistributionTest : public ServerTest {
 protected:
  DistributionTest() {
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60));
      CREATE TABLE DUVKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA NUMBER(10) PRIMARY KEY);
      CREATE TABLE DUVKA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM NUMBER(10), ID_ORDEM_VENDA NUMBER(10),
                                               SEQUENCIAL_PRODUTO NUMBER(10), QUANTIDADE NUMBER(12,3));
      CREATE TABLE DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO (ID_ORDEM_VENDA NUMBER(10), CODIGO_EMPRESA NUMBER(5));
      CREATE TABLE DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO (ID_ITEM_DISTRIBUICAO_PRODUCAO NUMBER(10) PRIMARY KEY,
          ID_ORDEM_VENDA NUMBER(10), SEQUENCIAL_PRODUTO NUMBER(10), QUANTIDADE NUMBER(12,3), CODIGO_EMPRESA NUMBER(5));
      CREATE SEQUENCE DUVKA_VEN.SQ_ITEM_DISTRIBUICAO_PRODUCAO START WITH 500;
      INSERT INTO DUVKA_VEN.PRODUTO VALUES (1, 'Picanha');
      INSERT INTO DUVKA_VEN.PRODUTO VALUES (2, 'Alcatra');
      INSERT INTO DUVKA_VEN.PRODUTO VALUES (3, 'Fraldinha');
      INSERT INTO DUVKA_VEN.ORDEM_VENDA VALUES (7);
      INSERT INTO DUVKA_VEN.ORDEM_VENDA_LINHA_PRODUCAO VALUES (7, 3);
      INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM VALUES (1, 7, 1, 10);
      INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM VALUES (2, 7, 1, 5.5);
      INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM VALUES (3, 7, 2, 0);
      INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM VALUES (4, 7, 3, 8);
      INSERT INTO DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO VALUES (1, 7, 1, 99, 3);
      INSERT INTO DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO VALUES (2, 7, 2, 40, 3);
    )");
  }
};

// Sums the order's items per product, then brings the stored rows in line. The company comes from
// a subquery that rownum = 1 holds to one row, and the loop acts only when the count of companies
// is 1, so an order with two is left as it is. A sum of 0 deletes; otherwise the update runs
// first, and sql%notfound, which refers to that update, decides on the insert. Each product is
// committed on its own, so a failure at a later one does not undo the earlier ones.
constexpr const char* kDistribution = R"(begin
            for reg in ( select t.sequencial_produto ,
                        t.id_ordem_venda,
                        t.codigo_empresa ,
                        t.qtd_empresa ,
                        sum(t.quantidade) quantidade
                        from(
                        select /*PRG #7314*/
                        o.id_ordem_venda,
                        p.sequencial_produto,
                        oi.quantidade ,
                        (select codigo_empresa
                        from duvka_ven.ordem_venda_linha_producao o1
                        where o1.id_ordem_venda = o.id_ordem_venda
                        and rownum = 1) codigo_empresa,
                        (select count(1)
                        from duvka_ven.ordem_venda_linha_producao o1
                        where o1.id_ordem_venda = o.id_ordem_venda) qtd_empresa
                        from duvka_ven.ordem_venda o,
                        duvka_ven.ordem_venda_item oi,
                        duvka_ven.produto p
                        where o.id_ordem_venda = oi.id_ordem_venda
                        and oi.sequencial_produto = p.sequencial_produto
                        and o.id_ordem_venda = :id_ordem_venda
                        order by p.descricao
                        )T
                        group by t.sequencial_produto,
                        t.id_ordem_venda,
                        t.codigo_empresa,
                        t.qtd_empresa
                       )
              loop
                begin
                  if reg.qtd_empresa = 1 then
                    if reg.quantidade = 0 then
                       delete /*PRG #7314*/ duvka_ven.item_distribuicao_producao i
                        where i.codigo_empresa = reg.codigo_empresa
                        and i.id_ordem_venda = reg.id_ordem_venda
                        and i.sequencial_produto = reg.sequencial_produto;
                       commit;
                    else
                       update /*PRG #7314*/ duvka_ven.item_distribuicao_producao i
                        set i.quantidade = reg.quantidade
                        where i.sequencial_produto = reg.sequencial_produto
                        and i.id_ordem_venda = reg.id_ordem_venda
                        and i.codigo_empresa = reg.codigo_empresa;
                       if sql%notfound THEN
                        insert into /*PRG #7314*/ duvka_ven.item_distribuicao_producao(id_item_distribuicao_producao,
                        id_ordem_venda,
                        sequencial_produto,
                        quantidade,
                        codigo_empresa)
                        values(duvka_ven.sq_item_distribuicao_producao.nextval,
                        reg.id_ordem_venda,
                        reg.sequencial_produto,
                        reg.quantidade,
                        reg.codigo_empresa);
                       end if;
                    end if;
                    commit;
                  end if;
                end;
              end loop;
            end;)";

// The stored 99 becomes 10 + 5.5 = 15.5 under its old id 1, and product 2's row goes. The sequence
// is read only in the insert branch, so product 3 gets 500 in whatever order the products come.
TEST_F(DistributionTest, DeletesUpdatesAndInsertsThePerProductTotals) {
  conn.Execute(kDistribution, {{"id_ordem_venda", Value::Integer(7)}});
  EXPECT_EQ(Rows(conn, "SELECT ID_ITEM_DISTRIBUICAO_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, CODIGO_EMPRESA "
                       "FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO ORDER BY SEQUENCIAL_PRODUTO"),
            (std::vector<std::string>{"1|1|15.5|3", "500|3|8|3"}));
}

// Order 8 is inserted by the client before a block that commits, order 9 inside a block that
// fails. Without the block's own commits the rollback would leave order 7 alone and the
// distribution rows as the fixture wrote them.
TEST_F(DistributionTest, ItsCommitsStayWhenTheClientRollsBackOrALaterStepFails) {
  conn.StartTransaction();
  conn.Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA VALUES (8)");
  conn.Execute(kDistribution, {{"id_ordem_venda", Value::Integer(7)}});
  // The insert of order 9 succeeds before the raise, so this checks that an unhandled error undoes
  // the whole block and not just the statement that failed.
  EXPECT_THROW(conn.Execute("BEGIN INSERT INTO DUVKA_VEN.ORDEM_VENDA VALUES (9); "
                            "RAISE_APPLICATION_ERROR(-20001, 'falhou depois'); END;"),
               OracleError);
  conn.Rollback();
  // A separate session reads the result because it sees committed rows only, while conn would also
  // see its own pending work.
  Connection other(db);
  EXPECT_EQ(One(other, "SELECT COUNT(*) FROM DUVKA_VEN.ITEM_DISTRIBUICAO_PRODUCAO"), "2");
  // the block's commit took the client's insert with it; the failed block left nothing
  EXPECT_EQ(Rows(other, "SELECT ID_ORDEM_VENDA FROM DUVKA_VEN.ORDEM_VENDA ORDER BY 1"), (std::vector<std::string>{"7", "8"}));
}

// NEXTVAL in the cursor's select list gives each returned row its own number, and both updates
// reuse it through REG.NOVO_ID, so the two tables stay joined on the new key. The loop fills the
// very column its cursor filters on, so the updates must not disturb which rows the cursor
// returns.
TEST_F(BlockTest, KeyRepairGivesEachLineANewKeyFromTheCursorsSequence) {
  // Products 5 and 6 have no key and take 70 and 71, while product 7 must keep its 3. The
  // criterion row belongs to product 6, so a block that used the first number for every line would
  // be caught.
  conn.ExecuteScript(R"(
    CREATE TABLE DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO NUMBER(10), CODIGO_EMPRESA NUMBER(5),
        SEQUENCIAL_PRODUTO NUMBER(10), ID_CONTAINER NUMBER(10), LOCAL_EXPEDICAO NUMBER(5));
    CREATE TABLE DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER (ID_CONTAINER_PRODUTO NUMBER(10), ID_CONTAINER NUMBER(10),
        SEQUENCIAL_PRODUTO NUMBER(10), CODIGO_EMPRESA NUMBER(5));
    CREATE SEQUENCE DUVKA_VEN.SQ_CONTAINER_PRODUTO START WITH 70;
    INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (NULL, 1, 5, 9, 1);
    INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (NULL, 1, 6, 9, 1);
    INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO VALUES (3, 1, 7, 9, 1);
    INSERT INTO DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER VALUES (NULL, 9, 6, 1);
  )");
  conn.Execute(R"(BEGIN
      FOR REG IN (SELECT DUVKA_VEN.SQ_CONTAINER_PRODUTO.NEXTVAL NOVO_ID,
                         CP.CODIGO_EMPRESA,
                         CP.SEQUENCIAL_PRODUTO,
                         CP.ID_CONTAINER,
                         CP.LOCAL_EXPEDICAO
                    FROM DUVKA_VEN.CONTAINER_PRODUTO CP
                   WHERE CP.ID_CONTAINER = :ID_CONTAINER
                     AND CP.ID_CONTAINER_PRODUTO IS NULL) LOOP
        UPDATE DUVKA_VEN.CONTAINER_PRODUTO
           SET ID_CONTAINER_PRODUTO = REG.NOVO_ID
         WHERE SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO
           AND ID_CONTAINER = REG.ID_CONTAINER
           AND CODIGO_EMPRESA = REG.CODIGO_EMPRESA
           AND LOCAL_EXPEDICAO = REG.LOCAL_EXPEDICAO;
        UPDATE DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER
           SET ID_CONTAINER_PRODUTO = REG.NOVO_ID
           WHERE ID_CONTAINER = REG.ID_CONTAINER
             AND SEQUENCIAL_PRODUTO = REG.SEQUENCIAL_PRODUTO
             AND CODIGO_EMPRESA = REG.CODIGO_EMPRESA;
      END LOOP;
      COMMIT;
    END;)",
               {{"ID_CONTAINER", Value::Integer(9)}});
  EXPECT_EQ(Rows(conn, "SELECT SEQUENCIAL_PRODUTO, ID_CONTAINER_PRODUTO FROM DUVKA_VEN.CONTAINER_PRODUTO ORDER BY 1"),
            (std::vector<std::string>{"5|70", "6|71", "7|3"}));
  EXPECT_EQ(One(conn, "SELECT ID_CONTAINER_PRODUTO FROM DUVKA_VEN.CRITERIO_EXPEDICAO_CONTAINER"), "71");
}

TEST_F(BlockTest, RoutinesWithAndWithoutParenthesesAndDeleteWithoutFrom) {
  // The lambdas hold a reference to this local vector, so the routines may be called only while
  // the test body runs.
  std::vector<std::string> calls;
  db.Routines().Register("DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", [&](CallContext&, std::span<const Value>) {
    calls.push_back("grava");
    return Value();
  });
  db.Routines().Register("DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", [&](CallContext&, std::span<const Value>) {
    calls.push_back("zera");
    return Value();
  });
  // The row goes through ctx.Conn() into the session-private CLAUSULA_IN, so the last read of the
  // test finds it on conn only if the routine ran in the caller's session. The value stored is the
  // third argument, 3.
  db.Routines().Register("DUVKA_VEN.PKG_CONTAINER.COPIAR", [&](CallContext& ctx, std::span<const Value> args) {
    calls.push_back("copiar " + args[0].AsText() + " " + args[1].AsText() + " " + args[2].AsText());
    ctx.Conn().Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :N)", {{"N", args[2]}});
    return Value();
  });
  conn.Execute("CREATE TABLE DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID NUMBER(10))");
  conn.Execute("INSERT INTO DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1)");
  // The routine is registered in upper case and called partly in lower case, with no parentheses
  // and no space before END, so lookup must ignore case and a bare name must count as a call.
  conn.Execute("BEGIN  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  conn.Execute("BEGIN  DUVKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  conn.Execute("BEGIN\n  duvka_ven.pkg_container.copiar(:id_container, :id_invoice_destino, :quantidade); \nEND;",
               {{"id_container", Value::Integer(1)}, {"id_invoice_destino", Value::Integer(2)}, {"quantidade", Value::Integer(3)}});
  EXPECT_EQ(calls, (std::vector<std::string>{"grava", "zera", "copiar 1 2 3"}));
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
  EXPECT_EQ(One(conn, "SELECT NUMERO FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 5"), "3");
}

TEST_F(BlockTest, VariablesConditionsHandlersAndApplicationErrors) {
  // Lot 1 adds 1 to V_TOTAL, lot 2 appends 'x' to V_TEXTO, lot 3 is not above 3 and adds 3, and
  // lot 4 leaves the loop, so V_TOTAL is 4. Company 99 does not exist; the inner handler sets
  // V_SIF to -1 and the outer block goes on, which gives 4 - 1 = 3 in NUMERO. V_TEXTO starts NULL,
  // which Oracle's || treats as empty, so the append gives 'x'.
  conn.Execute(R"(
    DECLARE
      V_TOTAL NUMBER := 0;
      V_SIF DUVKA_FIS.EMPRESA.SIF%TYPE;
      V_TEXTO VARCHAR2(100);
    BEGIN
      FOR R IN (SELECT ID_LOTE_ENTRADA, CODIGO_SIF FROM DUVKA_PCP.LOTE_ENTRADA ORDER BY 1) LOOP
        IF R.CODIGO_SIF = '9999' THEN
          V_TEXTO := V_TEXTO || 'x';
        ELSIF R.ID_LOTE_ENTRADA > 3 THEN
          EXIT;
        ELSE
          V_TOTAL := V_TOTAL + R.ID_LOTE_ENTRADA;
        END IF;
      END LOOP;
      BEGIN
        SELECT SIF INTO V_SIF FROM DUVKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 99;
      EXCEPTION
        WHEN NO_DATA_FOUND THEN
          V_SIF := -1;
      END;
      INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (3, V_TOTAL + V_SIF, V_TEXTO || SQLCODE);
    END;)");
  EXPECT_EQ(One(conn, "SELECT NUMERO, CARACTER FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 3"), "3|x100");

  try {
    // With no WHERE the update touches all four lots, so the condition holds. SQL%ROWCOUNT must
    // still be 4 when the message is built, after the IF has read it.
    conn.Execute("BEGIN UPDATE DUVKA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'X'; "
                 "IF SQL%ROWCOUNT = 4 THEN RAISE_APPLICATION_ERROR(-20042, 'Lotes ' || SQL%ROWCOUNT); END IF; END;");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-20042: Lotes 4");
  }
  // The update had run before the raise, so a count of 0 means the failed block took its own
  // change back.
  EXPECT_EQ(One(conn, "SELECT COUNT(*) FROM DUVKA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'X'"), "0");

  EXPECT_THROW(conn.Execute("BEGIN SELECT 1 INTO X FROM DUAL; END;"), OracleError);  // X is not declared
}

TEST_F(BlockTest, InvoiceCounterCommitsItsIncrementApartFromTheClientsTransaction) {
  conn.ExecuteScript(R"(
    CREATE TABLE DUVKA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA NUMBER(5), ULTIMO_NUMERO_INVOICE NUMBER(10));
    INSERT INTO DUVKA_VEN.PARAMETRO_EXPORTACAO VALUES (1, NULL);
  )");
  const std::string counter = "Begin\n   UPDATE DUVKA_VEN.PARAMETRO_EXPORTACAO \n"
                              "      SET ULTIMO_NUMERO_INVOICE = NVL(ULTIMO_NUMERO_INVOICE, 0) + 1\n"
                              "    WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;\nCommit;\nend;";
  // NVL turns the initial NULL into 0, so the two calls give 1 and then 2; NULL + 1 would stay
  // NULL. Each COMMIT inside the block makes its increment final at once, so the client's rollback
  // can take neither back.
  conn.StartTransaction();
  conn.Execute(counter, {{"CODIGO_EMPRESA", Value::Float(1)}});
  conn.Execute(counter, {{"CODIGO_EMPRESA", Value::Float(1)}});
  conn.Rollback();
  EXPECT_EQ(One(conn, "SELECT ULTIMO_NUMERO_INVOICE FROM DUVKA_VEN.PARAMETRO_EXPORTACAO"), "2");
}

// Instalments as a server block computes them: a running sum, the last row
// taking the rest, due dates through a server routine.
TEST_F(BlockTest, InstalmentsAddUpToTheTotal) {
  // Three shares of 33.3333 percent of 1000, each rounded to 333.33, come to 999.99, so the last
  // row has to make up the missing 0.01.
  conn.ExecuteScript(R"(
    CREATE TABLE DUVKA_MAT.CONDICAO_ITEM (ID_CONDICAO NUMBER(10), DIAS NUMBER(5), PERCENTUAL_PAGAMENTO NUMBER(7,4));
    CREATE TABLE DUVKA_MAT.PAGAMENTO_ORDEM (ID_PAGAMENTO_ORDEM NUMBER(10), NUMERO NUMBER(5), VENCIMENTO DATE, VALOR NUMBER(14,2));
    CREATE SEQUENCE DUVKA_MAT.SQ_PAGAMENTO_ORDEM;
    INSERT INTO DUVKA_MAT.CONDICAO_ITEM VALUES (4, 30, 33.3333);
    INSERT INTO DUVKA_MAT.CONDICAO_ITEM VALUES (4, 60, 33.3333);
    INSERT INTO DUVKA_MAT.CONDICAO_ITEM VALUES (4, 90, 33.3333);
  )");
  db.Routines().Register("DUVKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", [](CallContext&, std::span<const Value> args) {
    double date = args[1].AsDate();
    return Value::Date(date + (SplitDate(date).day == 31 ? 1 : 0));  // a made-up rule: the 31st moves to the next day
  });
  // The rows are counted before the loop because that is how the block recognises the last one,
  // which gets 1000 - 666.66 = 333.34. In the due date TRUNC(SYSDATE) is added and subtracted, so
  // a given PREVISAO_ENTREGA counts from that date whatever the clock says, and a NULL one counts
  // from today.
  conn.Execute(R"(
    DECLARE
      V_SOMA NUMBER := 0;
      V_TOTAL_LINHAS NUMBER;
      V_LINHA NUMBER := 0;
      V_VALOR NUMBER;
    BEGIN
      DELETE FROM DUVKA_MAT.PAGAMENTO_ORDEM;
      SELECT COUNT(*) INTO V_TOTAL_LINHAS FROM DUVKA_MAT.CONDICAO_ITEM WHERE ID_CONDICAO = :ID_CONDICAO;
      FOR R IN (SELECT DIAS, PERCENTUAL_PAGAMENTO FROM DUVKA_MAT.CONDICAO_ITEM WHERE ID_CONDICAO = :ID_CONDICAO ORDER BY DIAS) LOOP
        V_LINHA := V_LINHA + 1;
        IF V_LINHA = V_TOTAL_LINHAS THEN
          V_VALOR := :VALOR_TOTAL - V_SOMA;
        ELSE
          V_VALOR := ROUND(:VALOR_TOTAL * R.PERCENTUAL_PAGAMENTO / 100, 2);
        END IF;
        V_SOMA := V_SOMA + V_VALOR;
        INSERT INTO DUVKA_MAT.PAGAMENTO_ORDEM VALUES (DUVKA_MAT.SQ_PAGAMENTO_ORDEM.NEXTVAL, V_LINHA,
          DUVKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:CODIGO_EMPRESA,
            TRUNC(SYSDATE) + R.DIAS + (NVL(:PREVISAO_ENTREGA, TRUNC(SYSDATE)) - TRUNC(SYSDATE))),
          V_VALOR);
      END LOOP;
    END;)",
               {{"ID_CONDICAO", Value::Integer(4)},
                {"VALOR_TOTAL", Value::Float(1000)},
                {"CODIGO_EMPRESA", Value::Integer(1)},
                {"PREVISAO_ENTREGA", Value::Date(DateFromParts(2024, 6, 1))}});
  // From 1 June 2024, 30 days lead to 1 July, 60 to 31 July, which the routine moves to 1 August,
  // and 90 to 30 August.
  EXPECT_EQ(Rows(conn, "SELECT NUMERO, TO_CHAR(VENCIMENTO, 'DD/MM/YYYY'), VALOR FROM DUVKA_MAT.PAGAMENTO_ORDEM ORDER BY NUMERO"),
            (std::vector<std::string>{"1|01/07/2024|333.33", "2|01/08/2024|333.33", "3|30/08/2024|333.34"}));
}

TEST_F(BlockTest, LoopsAndRaisedExceptions) {
  // T collects 123 and then 321, since REVERSE keeps the bounds written low to high and turns only
  // the direction. N goes 2, 4, 6 in the WHILE loop and 7, 8, 9 in the plain one, which tests
  // after adding. The raised NO_DATA_FOUND must pass over the TOO_MANY_ROWS handler, which would
  // overwrite T, and reach its own, which appends '!'.
  conn.Execute(R"(
    DECLARE
      N NUMBER := 0;
      T VARCHAR2(100);
    BEGIN
      FOR I IN 1..3 LOOP
        T := T || I;
      END LOOP;
      FOR I IN REVERSE 1..3 LOOP
        T := T || I;
      END LOOP;
      WHILE N < 5 LOOP
        N := N + 2;
      END LOOP;
      LOOP
        N := N + 1;
        EXIT WHEN N >= 9;
      END LOOP;
      BEGIN
        RAISE NO_DATA_FOUND;
      EXCEPTION
        WHEN TOO_MANY_ROWS THEN T := 'errado';
        WHEN NO_DATA_FOUND THEN T := T || '!';
      END;
      INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (7, N, T);
    END;)");
  EXPECT_EQ(One(conn, "SELECT NUMERO, CARACTER FROM DUVKA.CLAUSULA_IN WHERE CHAVE = 7"), "9|123321!");
  try {
    // With no handler, a predefined exception raised by name reaches the client with the number
    // and text of the error it stands for.
    conn.Execute("BEGIN RAISE ZERO_DIVIDE; END;");
    FAIL();
  } catch (const OracleError& e) {
    EXPECT_STREQ(e.what(), "ORA-01476: divisor is equal to zero");
  }
}

TEST_F(BlockTest, UnsupportedConstructsFailNamingThem) {
  // Each block is paired with words its error message must contain. Where there is a DECLARE the
  // body is just NULL, so the refusal can come only from the declaration.
  const std::pair<const char*, const char*> cases[] = {
      {"BEGIN GOTO FIM; END;", "GOTO in a block"},
      {"DECLARE CURSOR C IS SELECT 1 FROM DUAL; BEGIN NULL; END;", "CURSOR declaration"},
      {"BEGIN FOR R IN C LOOP NULL; END LOOP; END;", "FOR loop over a named cursor"},
      {"BEGIN RAISE MINHA_EXCECAO; END;", "exception MINHA_EXCECAO"},
      {"DECLARE X DUVKA_FIS.EMPRESA%ROWTYPE; BEGIN NULL; END;", "%ROWTYPE"},
  };
  for (const auto& [block, construct] : cases) {
    SCOPED_TRACE(block);
    try {
      conn.Execute(block);
      // ADD_FAILURE records the miss and lets the loop go on, where FAIL would return and leave
      // the later blocks untried.
      ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
      EXPECT_EQ(e.Code(), 3001);
      EXPECT_NE(std::string(e.what()).find(construct), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace duvka::sql::test
