// The report statements of the medium layouts on the demo data: the invoice
// statement's rows (compositions through the outer join, descriptions
// through DECODE with NULL, analytic totals) and the Poskell guide's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "layouts/medium/LayoutQueries.h"
#include "support/LayoutBench.h"

namespace duvka::layouts::medium {
namespace {

// The columns of one statement row that the tests compare. The defaulted ordering goes member by
// member in declaration order, so rows of one invoice sort by description; reordering the members
// would change that sort.
struct Row {
  std::string notas, descricao, consignatario, destino;
  double quantidade, peso;
  bool operator==(const Row&) const = default;
  auto operator<=>(const Row&) const = default;
};

// Lets GoogleTest print readable rows when a comparison fails. It has to stay in the namespace of
// Row, since that is where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.notas << ", " << r.descricao << ", " << r.consignatario << ", " << r.destino << ", "
             << r.quantidade << ", " << r.peso << "}";
}

// Copies the dataset into plain rows, in the order the statement returns them. It rewinds first
// and leaves the query at its end, so a caller that wants field values afterwards has to call
// First again.
std::vector<Row> Rows(dataset::Query& itens) {
  std::vector<Row> rows;
  for (itens.First(); !itens.Eof(); itens.Next())
    rows.push_back({itens.FieldByName("NOTAS").AsString(), itens.FieldByName("DESCRICAO").AsString(),
                    itens.FieldByName("CONSIGNATARIO").AsString(), itens.FieldByName("DESTINO").AsString(),
                    itens.FieldByName("QUANTIDADE").AsFloat(), itens.FieldByName("PESO").AsFloat()});
  return rows;
}

constexpr const char* kModelo = "SUPERMERCADOS MODELO LTDA";
constexpr const char* kAcougue = "ACOUGUE BOA CARNE DEMO ME";
constexpr const char* kRacoes = "INDUSTRIA DE RACOES TESTE S.A.";

// Orders 1001 to 1003: invoices 15001 to 15003 (the cancelled 14999 of 1001
// is left out); product 1003 of invoice 15002 is certified as two compositions.
const std::vector<Row> kDemoRows = {
    {"15001", "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", kModelo, "CAMPO EXEMPLAR - SP", 40, 800},
    {"15001", "CARNE BOVINA CONGELADA SEM OSSO - PICANHA", kModelo, "CAMPO EXEMPLAR - SP", 25, 450},
    {"15002", "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE", kAcougue, "PORTO FICTICIO - PR", 10, 200},
    {"15002", "CORACAO BOVINO CONGELADO", kAcougue, "PORTO FICTICIO - PR", 30, 120},
    {"15002", "FIGADO BOVINO CONGELADO", kAcougue, "PORTO FICTICIO - PR", 30, 180},
    {"15003", "FARINHA DE CARNE E OSSOS - NAO COMESTIVEL", kRacoes, "CAMPO EXEMPLAR - SP", 60, 3000},
};

class ReportStatements : public testing::Test {
 protected:
  void SetUp() override { bench.Fill({1001, 1002, 1003}); }
  // The form's own item query, by reference: each test puts its statement into it and then reads
  // the rows from the same object.
  dataset::Query& Itens() { return bench.Form().QueryItens; }
  test::LayoutBench bench;
};

// Both variants must give the same six rows. Invoice 15002 has two products but three rows,
// because one product splits into two compositions.
TEST_F(ReportStatements, InvoiceStatementGivesOneRowPerInvoiceAndProductGrouping) {
  for (const VarianteNotas variante : {VarianteNotas::Base, VarianteNotas::Mirrowan}) {
    AbreDeclaracaoNotas(Itens(), variante);
    // Rows 3 and 4, the compositions of that product, may arrive in either order. They are sorted
    // by description before comparing, while the other rows must already stand in the statement's
    // order.
    std::vector<Row> rows = Rows(Itens());
    // The two compositions of one product share their sort key.
    std::sort(rows.begin() + 3, rows.begin() + 5);
    EXPECT_EQ(rows, kDemoRows);

    // Needed because Rows has left the query at its end.
    Itens().First();
    // This total is the number of rows in the result, six, and not the sum of the volumes, which
    // would be 195.
    EXPECT_EQ(Itens().FieldByName("QUANTIDADE_TOTAL").AsInteger(), 6);
    // Summed over all three invoices, 800 + 450 + 200 + 120 + 180 + 3000, and readable on the
    // first row already, so a layout need not walk the rows to know it.
    EXPECT_DOUBLE_EQ(Itens().FieldByName("PESO_TOTAL").AsFloat(), 4750);
    EXPECT_EQ(Itens().FieldByName("MEIO_TRANSPORTE").AsString(), "CAMINHAO FRIGORIFICO TRUCK PLACA: AAA0A01");
    EXPECT_EQ(Itens().FieldByName("HORA_LACRE").AsString(), "14:30");
    EXPECT_EQ(Itens().FieldByName("REMETENTE").AsString(), "FRIGORIFICO EXEMPLO LTDA");
    EXPECT_EQ(Itens().FieldByName("PONTO_EMBARQUE").AsString(), "VILA MODELO - MT");
  }
}

// The count is taken after products split into compositions, so invoice 15002 gives 3 on each of
// its rows. An order without an observation reads as an empty string.
TEST_F(ReportStatements, MirrowanRowsCountTheirInvoiceAndCarryTheOrderObservation) {
  AbreDeclaracaoNotas(Itens(), VarianteNotas::Mirrowan);
  std::vector<std::tuple<std::string, std::int64_t, std::string>> rows;
  for (Itens().First(); !Itens().Eof(); Itens().Next())
    rows.emplace_back(Itens().FieldByName("NOTAS").AsString(), Itens().FieldByName("QTDE_ITEM_NOTA").AsInteger(),
                      Itens().FieldByName("OBSERVACAO_CERTIFICADO").AsString());
  const std::string refrigerado = "PRODUTO MANTIDO SOB REFRIGERACAO DURANTE TODO O TRANSPORTE.";
  const std::string naoHumano = "PRODUTO NAO DESTINADO AO CONSUMO HUMANO.";
  // No sorting is needed here, since the rows of one invoice are equal in the three columns
  // compared.
  EXPECT_EQ(rows, (std::vector<std::tuple<std::string, std::int64_t, std::string>>{{"15001", 2, refrigerado},
                                                                                   {"15001", 2, refrigerado},
                                                                                   {"15002", 3, ""},
                                                                                   {"15002", 3, ""},
                                                                                   {"15002", 3, ""},
                                                                                   {"15003", 1, naoHumano}}));
}

// Rows follow the product code across invoices. Code 1001 appears twice because invoices 15001 and
// 15002 both have it and they are not merged; 1003 appears twice for its two compositions.
TEST_F(ReportStatements, PoskellGuideRowsSpanTheInvoicesInProductOrder) {
  MontaConsultaItens(Itens());
  std::vector<std::string> codes;
  for (Itens().First(); !Itens().Eof(); Itens().Next()) {
    codes.push_back(Itens().FieldByName("CODIGO_PRODUTO").AsString());
    // Every row carries the span from the first to the last invoice, not the number of its own.
    EXPECT_EQ(Itens().FieldByName("NOTAS").AsString(), "15001 a 15003");
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"1001", "1001", "1002", "1003", "1003", "9001"}));
}

TEST_F(ReportStatements, OneInvoiceIsNamedAlone) {
  // Replaces the three orders loaded by SetUp. With a single invoice the first and last numbers
  // coincide, and the text is that number without the " a " form.
  bench.Fill({1003});
  MontaConsultaItens(Itens());
  // Read without First: the freshly opened query already stands on its first row.
  EXPECT_EQ(Itens().FieldByName("NOTAS").AsString(), "15003");
  EXPECT_EQ(Itens().FieldByName("SIF").AsString(), "99901");
}

}  // namespace
}  // namespace duvka::layouts::medium
