// Values written into the text of a search statement reach the server as
// the values they are: a text with quotes finds its own row and no other, a
// number is its nearest whole number, whether read from a field or given,
// and an empty field is the empty text or 0.
#include <gtest/gtest.h>

#include <string>

#include "ExportOrderServer.h"
#include "exportorder/ValoresSql.h"
#include "platform/FalseWarnings.h"
#include "platform/dataset/Query.h"

namespace duvka::exportorder::test {
namespace {

class ValoresSqlTest : public ExportOrderServer {
 protected:
  ValoresSqlTest() {
    session->Execute(
        "INSERT INTO DUVKA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO) "
        "SELECT 9901, 'PORTO D''AGUA' FROM DUAL UNION ALL "
        "SELECT 9902, ''' OR ''1''=''1' FROM DUAL UNION ALL "
        "SELECT 9903, 'DOIS '''' APOSTROFOS' FROM DUAL UNION ALL "
        "SELECT 9904, 'OUTRO' FROM DUAL");
    portos.SQL.SetText(
        "SELECT SEQUENCIAL_PORTO, DESCRICAO, 12.9 DOZE, -3.7 MENOS_TRES, NULL VAZIO FROM DUVKA_VEN.PORTO "
        "WHERE SEQUENCIAL_PORTO >= 9900 ORDER BY SEQUENCIAL_PORTO");
    portos.Open();
  }
  // The test's ports whose column `coluna` is `valor`, written into the statement.
  std::string Achados(const char* coluna, const std::string& valor) {
    dataset::Query busca{session.get(), "Q_Busca"};
    busca.SQL.SetText("SELECT SEQUENCIAL_PORTO FROM DUVKA_VEN.PORTO WHERE SEQUENCIAL_PORTO >= 9900 AND " +
                      std::string(coluna) + " = " + valor + " ORDER BY SEQUENCIAL_PORTO");
    busca.Open();
    std::string achados;
    for (; !busca.Eof(); busca.Next()) {
      DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")  // GCC bug 105651
      achados += (achados.empty() ? "" : " ") + busca.Fields(0).AsString();
      DUVKA_FALSE_WARNING_END
    }
    return achados;
  }

  dataset::Query portos{session.get(), "Q_Portos"};
};

TEST_F(ValoresSqlTest, EachTextFindsItsOwnRowOnly) {
  for (const char* esperado : {"9901", "9902", "9903", "9904"}) {
    SCOPED_TRACE(portos.FieldByName("DESCRICAO").AsString());
    EXPECT_EQ(Achados("DESCRICAO", LiteralSql(portos.FieldByName("DESCRICAO"))), esperado);
    EXPECT_EQ(Achados("SEQUENCIAL_PORTO", NumeroSql(portos.FieldByName("SEQUENCIAL_PORTO"))), esperado);
    portos.Next();
  }
}

TEST_F(ValoresSqlTest, NumbersAreTheirNearestWholeNumberAndAnEmptyFieldIsZeroOrTheEmptyText) {
  struct Caso {
    std::string escrito, esperado;
  } const casos[] = {
      {NumeroSql(portos.FieldByName("VAZIO")), "0"},
      {LiteralSql(portos.FieldByName("VAZIO")), "''"},
      {NumeroSql(portos.FieldByName("DOZE")), "13"},
      {NumeroSql(portos.FieldByName("DOZE").AsFloat()), "13"},
      {NumeroSql(portos.FieldByName("MENOS_TRES")), "-4"},
      {NumeroSql(portos.FieldByName("MENOS_TRES").AsFloat()), "-4"},
      {NumeroSql(9904.0), "9904"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(caso.escrito, caso.esperado);
}

}  // namespace
}  // namespace duvka::exportorder::test
