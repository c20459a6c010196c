// A report model of "Enviar Documentos" written as the PDF an e-mail
// attaches: its template is the packing list's, its master query lists every
// invoice of the invoice's order and its detail query each one's containers
// from the shipping sequence its parameter gives. It shares its description
// with the packing list and is loaded by its key.
#include <QFileInfo>

#include "DocumentosFixture.h"
#include "report_banded/Tools.h"

namespace duvka::exportorder::test {
namespace {

using dataset::Variant;

// The report's one page, as pdftotext reads it, in one line.
QString TextoDoPdf(const QString& arquivo) {
  // simplified() turns each run of spaces and line breaks into one space, so the cells of a
  // printed row can be searched as one string, such as "TEST2020812 LC-812 750,50", whatever the
  // column gaps in the PDF.
  return report::banded::test::PdfPageText(arquivo, 1).simplified();
}

class RelatorioDocumentoTest : public EnviarDocumentosTest {
 protected:
  // Rows refer to one another by fixed keys: container 9821 belongs to invoice 812, report 9901
  // owns queries 9902 and 9903, and 9904 ties the report to order 801. A changed key has to be
  // changed in the tests too, which look for these numbers.
  RelatorioDocumentoTest() {
    Invoice(812, "FE-0015/20");
    Execute(
        "INSERT INTO DUVKA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, NUMERO_CONTAINER, LACRE) "
        "VALUES (9821, 812, 'TEST2020812', 'LC-812')");
    // Sequence 3 lies above the minimum of 2, so this weight has to print, as 750,50.
    Execute(
        "INSERT INTO DUVKA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, CODIGO_EMPRESA, "
        "SEQUENCIAL_PRODUTO, TIPO_UNIDADE, QUANTIDADE, PESO_EXPEDIDO, SEQUENCIA_EMBARQUE) "
        "VALUES (98211, 9821, 1, 2, 'P', 100, 750.5, 3)");
    // Copying DESCRICAO and MODELO from 873 gives two documents with the same description, so a
    // lookup by description could not tell them apart. If 873 were absent, the SELECT would insert
    // nothing and report no error.
    Execute(
        "INSERT INTO DUVKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, ID_GRUPO_DOCUMENTO_PASTA, DESCRICAO, TIPO, "
        "MODELO) "
        "SELECT 9901, 871, DESCRICAO, 'R', MODELO FROM DUVKA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = "
        "873");
    // The parameter names one invoice, but the subquery goes through its order, so the master
    // returns the sibling invoices as well. Ordering by ID_INVOICE fixes the sequence in which
    // they print.
    Execute(
        "INSERT INTO DUVKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
        "COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) VALUES (9902, 9901, 'INVOICE', 'SELECT I.ID_INVOICE, "
        "I.NUMERO_INVOICE, I.NOME_NAVIO FROM DUVKA_VEN.INVOICE I WHERE I.ID_ORDEM_VENDA = (SELECT "
        "X.ID_ORDEM_VENDA "
        "FROM DUVKA_VEN.INVOICE X WHERE X.ID_INVOICE = :ID_INVOICE) ORDER BY I.ID_INVOICE', NULL, 0)");
    // The SQL is taken unchanged from query 876; only its master differs, 9902, which makes the
    // containers repeat under each invoice of the new master.
    Execute(
        "INSERT INTO DUVKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
        "COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) SELECT 9903, 9901, NOME, COMANDO_SQL, 9902, 0 "
        "FROM DUVKA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO_QUERY = 876");
    // The minimum sequence is 2; a second row for it of another type whose
    // default does not convert, the invoice's internal row and a row that
    // fits no query are passed over.
    for (const char* parametro :
         {"'SEQUENCIA_MINIMA', 'Numérico', '0', 2", "'SEQUENCIA_MINIMA', 'Data', '0', 5",
          "'ID_INVOICE', 'Numérico', '1', NULL", "'INEXISTENTE', 'Caracter', '0', 1"})
      Execute(std::string("INSERT INTO DUVKA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, TIPO, "
                          "PARAMETRO_INTERNO, VALOR_DEFAULT) VALUES (9901, ") +
              parametro + ")");
    // Without this link the report would not be among the order's documents, and the tests could
    // not position on 9901.
    Execute(
        "INSERT INTO DUVKA_VEN.ORDEM_VENDA_DOCUMENTO (ID_ORDEM_VENDA_DOCUMENTO, ID_ORDEM_VENDA, "
        "ID_MODELO_DOCUMENTO) "
        "VALUES (9904, 801, 9901)");
  }
};

TEST_F(RelatorioDocumentoTest, TheMasterAndDetailQueriesWithTheirParametersGiveAPdfInThePrivateFolder) {
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    dialogo.ComboBox1->setCurrentIndex(1);
    // The report is made for the current row, so the position has to be set before the call.
    Posiciona(dialogo.Q_Documentos, "ID_MODELO_DOCUMENTO", Variant::Integer(9901));
    dialogo.GeraRelatorio();
    EXPECT_EQ(dialogo.CurrentReportID, 9901);
    // Component names are built from the query's NOME with a prefix: INVOICE becomes rbq_INVOICE,
    // and the pipeline of CONTAINERS is rbpl_CONTAINERS with the bare name as its UserName.
    for (const char* nome : {"rbq_INVOICE", "rbq_CONTAINERS"})
      EXPECT_NE(dialogo.Componentes.Consulta(nome), nullptr) << nome;
    EXPECT_EQ(dialogo.Componentes.Pipeline("rbpl_CONTAINERS")->UserName, "CONTAINERS");
    EXPECT_EQ(QFileInfo(dialogo.NomeArquivo).fileName(), "relatorio.pdf");
    EXPECT_TRUE(dialogo.NomeArquivo.startsWith(QString::fromStdString(pasta.Path().string())));
    const QString texto = TextoDoPdf(dialogo.NomeArquivo);
    EXPECT_TRUE(texto.contains("PACKING LIST")) << texto.toStdString();
    const qsizetype primeira = texto.indexOf("FE-0014/20");
    const qsizetype segunda = texto.indexOf("FE-0015/20");
    const qsizetype dela = texto.indexOf("SMPL2020001 LC-200101 1.498,20");
    const qsizetype desta = texto.indexOf("TEST2020812 LC-812 750,50");
    // indexOf gives -1 for a missing text. Only the first position is compared with 0, because the
    // rising chain then proves that the other three were found, and that each container stands
    // under its own invoice.
    EXPECT_TRUE(primeira >= 0 && primeira < dela && dela < segunda && segunda < desta) << texto.toStdString();
    EXPECT_FALSE(texto.contains("23.102,55")) << "the sequence 1 is below the minimum";

    // The next run overwrites NomeArquivo, so the first path is kept here to compare the two and
    // read the first file again.
    const QString primeiro = dialogo.NomeArquivo;
    Posiciona(dialogo.Q_Documentos, "ID_MODELO_DOCUMENTO", Variant::Integer(873));
    dialogo.GeraRelatorio();
    EXPECT_EQ(dialogo.CurrentReportID, 873);
    EXPECT_EQ(dialogo.Componentes.Consulta("rbq_PESQUISA INVOICE"), nullptr) << "a search query is not made";
    EXPECT_NE(dialogo.NomeArquivo, primeiro) << "each report has a file of its own";
    EXPECT_EQ(QFileInfo(dialogo.NomeArquivo).fileName(), "relatorio.pdf");
    // The comparison is exact, so a permission for the group or for others would fail it. Qt
    // reports the owner's rights twice, as Owner and as User, when the owner is the one asking.
    for (const QString& pdf : {primeiro, dialogo.NomeArquivo})
      EXPECT_EQ(QFile::permissions(pdf), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
          << pdf.toStdString();
    EXPECT_TRUE(TextoDoPdf(primeiro).contains("PACKING LIST")) << "the first report is still there";
    const QString outro = TextoDoPdf(dialogo.NomeArquivo);
    EXPECT_TRUE(outro.contains("SMPL2020001 LC-200101 23.102,55")) << outro.toStdString();
    EXPECT_FALSE(outro.contains("FE-0015/20")) << "the packing list reads the invoice alone";
  });
}

TEST_F(RelatorioDocumentoTest, AQueryWithoutTheInvoiceParameterEndsTheRunWithTheError) {
  Execute(
      "UPDATE DUVKA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT 1 UM FROM DUAL' WHERE "
      "ID_MODELO_DOCUMENTO_QUERY = 9902");
  QStringList erros;
  NoDialogo([&](TF_OrdemVendaExportacaoDocumentos& dialogo) {
    // An exception inside the button's handler arrives here instead of at the caller of Click, so
    // the test collects its text.
    ui::Application::Instance().SetOnException([&](const std::exception& e) { erros << e.what(); });
    Posiciona(dialogo.Q_Invoices, "ID_INVOICE", Variant::Integer(812));
    // Clearing the marks of 872 and 873 leaves one document ticked, the report whose master query
    // was just replaced, so the error can come from nowhere else.
    for (const int modelo : {872, 873}) {
      Posiciona(dialogo.Q_Documentos, "ID_MODELO_DOCUMENTO", Variant::Integer(modelo));
      Marca(dialogo.Q_Documentos, 0);
    }
    dialogo.B_Enviar->Click();
    // The running flag has to be lowered on the failure path as well.
    EXPECT_FALSE(dialogo.executando);
    EXPECT_EQ(Marcas(dialogo.Q_Documentos).count('1'), 1) << "the lists are not read again";
  });
  EXPECT_EQ(erros, QStringList{"Parameter 'id_invoice' not found"});
  // A run that stops with an error leaves no entry in the invoice's log.
  EXPECT_EQ(Log(812), QStringList());
}

}  // namespace
}  // namespace duvka::exportorder::test
