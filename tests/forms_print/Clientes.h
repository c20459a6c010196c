#pragma once
// Customers on the embedded server, read by a real query: CODIGO (a text
// code with leading zeros), NOME, LIMITE (a number), CADASTRO (a date).
#include <QString>

#include "platform/dataset/Query.h"
#include "platform/sql/Database.h"

namespace duvka::forms::test {

class Clientes {
 public:
  explicit Clientes(int count);

  QString Nome(int n) const { return QString("Cliente %1").arg(n); }

  sql::Database db;
  sql::Connection conn{db};
  dataset::Query MainTable{&conn, "MainTable"};
};

}  // namespace duvka::forms::test
