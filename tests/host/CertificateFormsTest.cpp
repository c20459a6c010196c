/*
 * Fills the certificate form as the demo host does before a print and checks the datasets and
 * controls that the layouts read from it. A DemoSession supplies the connection,
 * PutOrdersUnderKeyZero chooses the orders, and FillCertificateForm then loads the form, so the
 * orders must be in place before the form is filled. The last test checks the session rows through
 * which the host hands its parameters to the library.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CertificateForms.h"
#include "DemoSession.h"
#include "support/DemoDatabase.h"
#include "support/TempDir.h"

namespace duvka::host {
namespace {

class CertificateForms : public testing::Test {
 protected:
  test::TempDir dir;
  QWidget hostWindow;
};

TEST_F(CertificateForms, TheItemsOfTheOrdersUnderKeyZeroCarryEveryColumnTheLayoutsRead) {
  DemoSession session(test::CopyDemoFolder(dir / "demo"), 1);
  session.PutOrdersUnderKeyZero({1001, 1002});
  hostform::TF_CertificadoInspecao form(&hostWindow);
  FillCertificateForm(form, session.Connection(), PrintChoices{1, 77, false, "OBS"});

  // FindField gives null for an unknown name, so the loop reports each absent column by name
  // instead of stopping at the first.
  const std::vector<std::string> columns = {
      "CONSIGNATARIO", "DESTINO", "DESCRICAO", "NATUREZA_VOLUME", "NOTAS", "NUMERO_LACRE", "EMBARCADOR",
      "REMETENTE", "ESTABELECIMENTO_ORIGEM", "PONTO_EMBARQUE", "SIF", "OBSERVACAO_CERTIFICADO", "PLACA_VEICULO",
      "PESO", "QUANTIDADE", "DATA_EMISSAO", "MARCA", "PLACAS", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO",
      "CODIGO_EMPRESA", "CIDADE", "MEIO_TRANSPORTE", "HORA_LACRE", "producao_validade_produto", "EMBALAGEM",
      "NOME_FANTASIA", "NUMERO_VOLUMES", "QTDE_ITEM_NOTA", "SIF_EMPRESA"};
  for (const std::string& column : columns) EXPECT_NE(form.QueryItens.FindField(column), nullptr) << column;

  std::vector<std::int64_t> orders;
  for (form.QueryItens.First(); !form.QueryItens.Eof(); form.QueryItens.Next()) {
    orders.push_back(form.QueryItens.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
    // With two orders on one certificate the consignee becomes DIVERSOS; the next test shows that
    // a single order keeps its own.
    EXPECT_EQ(form.QueryItens.FieldByName("CONSIGNATARIO").AsString(), "DIVERSOS");
    EXPECT_GT(form.QueryItens.FieldByName("PESO").AsFloat(), 0);
  }
  // Two items for each order, with the items of one order kept together.
  EXPECT_EQ(orders, (std::vector<std::int64_t>{1001, 1001, 1002, 1002}));
  // The loop above ended past the last row, so the dataset is put back on a record.
  form.QueryItens.First();

  EXPECT_EQ(form.GridPedidos.SelectedRows.size(), 2u);
  EXPECT_EQ(form.ContadorDiversos, 2);
  EXPECT_EQ(form.NumeroDocumento, 77);
  // The third print choice sets this button: false gives index 1 here, true gives index 0 in the
  // next test.
  EXPECT_EQ(form.RadioTipoDocumento.ItemIndex, 1);
  EXPECT_FALSE(form.EditSIF.Text().empty());
  EXPECT_FALSE(form.QueryEmpresa.FieldByName("CIDADE").AsString().empty());
  EXPECT_EQ(form.QuerySIF.RecordCount(), 1);
}

TEST_F(CertificateForms, OneOrderKeepsItsOwnConsigneeAndDestination) {
  DemoSession session(test::CopyDemoFolder(dir / "demo"), 1);
  session.PutOrdersUnderKeyZero({1001});
  hostform::TF_CertificadoInspecao form(&hostWindow);
  FillCertificateForm(form, session.Connection(), PrintChoices{1, 1, true, ""});
  EXPECT_EQ(form.QueryItens.FieldByName("CONSIGNATARIO").AsString(), "SUPERMERCADOS MODELO LTDA");
  EXPECT_NE(form.QueryItens.FieldByName("DESTINO").AsString(), "DIVERSOS");
  EXPECT_EQ(form.RadioTipoDocumento.ItemIndex, 0);
}

TEST_F(CertificateForms, PublishedSessionRowsHoldTheFiveParameters) {
  DemoSession session(dir / "demo", 2);
  session.PublishSessionRows(3);
  std::vector<std::string> names;
  // N_VALUE holds the position of each parameter, and the indexed checks below rely on that order.
  sql::Cursor rows = session.Connection().Query(
      "SELECT NAME, C_VALUE FROM DUVKA.DUVKA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE");
  while (rows.Next()) names.push_back(rows["NAME"].AsText() + "=" + (rows["NAME"].AsText() == "*BDE*PASSWORD" ? "" : rows["C_VALUE"].AsText()));
  // Stops the test here if a row is absent, since the checks below index up to 4.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "*BDE*LANGUAGE=3");
  EXPECT_EQ(names[1], "*BDE*DEFAULT COMPANY=2");
  EXPECT_EQ(names[2], "*BDE*SERVER NAME=" + (dir / "demo" / "demo.db").string());
  EXPECT_EQ(names[3], "*BDE*USER NAME=DUVKA");
  // The value was blanked while the rows were collected, so this shows that the password row
  // exists, not what it holds.
  EXPECT_EQ(names[4], "*BDE*PASSWORD=");
}

}  // namespace
}  // namespace duvka::host
