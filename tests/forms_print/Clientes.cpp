/*
 * Creates the customer table, fills it with numbered rows and leaves the query open on them in
 * order of code.
 */
#include "Clientes.h"

namespace duvka::forms::test {

using sql::Value;

Clientes::Clientes(int count) {
  conn.Execute(
      "CREATE TABLE DUVKA.CLIENTE (CODIGO VARCHAR2(10), NOME VARCHAR2(60), LIMITE NUMBER(12,2), CADASTRO DATE)");
  // Row 7 gets the code 0007 and the limit 703.5; a count of 0 leaves the table empty.
  for (int n = 1; n <= count; ++n)
    conn.Execute("INSERT INTO DUVKA.CLIENTE VALUES (:1, :2, :3, TO_DATE(:4, 'DD/MM/YYYY'))",
                 {{"1", Value::Text(QString("%1").arg(n, 4, 10, QChar('0')).toStdString())},
                  {"2", Value::Text(Nome(n).toStdString())},
                  {"3", Value::Float(n * 100.5)},
                  {"4", Value::Text("14/12/2026")}});
  MainTable.SQL.Add("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM DUVKA.CLIENTE ORDER BY CODIGO");
  MainTable.Open();
}

}  // namespace duvka::forms::test
