#pragma once
// The small server both fuzz targets translate against: a few tables, a
// sequence, a temporary table and a routine, built once.
#include "platform/sql/Connection.h"
#include "platform/sql/Database.h"

namespace duvka::sql::fuzz {

struct FuzzServer {
  Database db;
  Connection conn{db};
  FuzzServer() {
    db.Routines().Register("DUVKA.PKG_DUVKA.GET_EMPRESA", [](CallContext&, std::span<const Value>) { return Value::Integer(1); });
    conn.ExecuteScript(R"(
      CREATE TABLE DUVKA_VEN.PEDIDO (ID_PEDIDO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), ID_CLIENTE NUMBER(10), DATA DATE);
      CREATE TABLE DUVKA_VEN.CLIENTE (ID_CLIENTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), PAI NUMBER(10));
      CREATE SEQUENCE DUVKA_VEN.SQ_PEDIDO;
      CREATE GLOBAL TEMPORARY TABLE DUVKA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER) ON COMMIT PRESERVE ROWS;
    )");
  }
};

inline Connection& FuzzConnection() {
  static FuzzServer server;
  return server.conn;
}

}  // namespace duvka::sql::fuzz
