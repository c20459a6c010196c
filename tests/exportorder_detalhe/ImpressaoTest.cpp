// "Imprimir" of the export order editor on the demo plant: order 801 (buyer
// and consignee Sampleford, notified party Example Cold Storage, agent 50)
// previewed in the layout of the system setting, with a free address, with
// the technical sheets of its products, and printed.
#include <QPrinter>
#include <QRegularExpression>

#include "OrderEditorFixture.h"
#include "exportorder/editor/U_OrdemVendaImpressao.h"
#include "forms/print/U_Preview.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/Printing.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Modal.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder::test {
namespace {

using report::banded::PrinterSetup;

// Runs the print dialog of the editor and reads what comes out, either from the preview's document
// or from PDF files written in place of paper. The constructor swaps the process-wide printer
// hooks and the destructor puts the former ones back. A preview is captured by a callback that
// must be set before the dialog is opened; it stores the title and page texts in a list that the
// tests then search. Printed jobs are numbered from 1 as the printer is prepared, and their files
// are read back by that number.
class ImpressaoTest : public OrderEditorTest {
 protected:
  ImpressaoTest() {
    // Each job gets its own file: the counter is raised before the name is built, so the first is
    // job1.pdf. The hook captures this fixture and so must not outlive it.
    previousPrepare = PrinterSetup::SetPrepare([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf(++jobs));
    });
    // Answers the printer dialog with acceptance, so that printing goes on without a user.
    previousDialog = PrinterSetup::SetDialog([](QPrinter&) { return true; });
  }
  ~ImpressaoTest() override {
    PrinterSetup::SetPrepare(previousPrepare);
    PrinterSetup::SetDialog(previousDialog);
  }

  QString Pdf(int job) const { return QString::fromStdString((dir / ("job" + std::to_string(job) + ".pdf")).string()); }

  // Every text of every page of job `job`.
  QString Impresso(int job) const {
    // The page count is taken from the tool's "Pages:" line. Should that line be absent, the count
    // is 0 and the result an empty text, which fails the callers' searches.
    const QString info = report::banded::test::RunTool("pdfinfo", {Pdf(job)});
    const int count = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    QStringList paginas;
    for (int page = 1; page <= count; ++page) paginas << report::banded::test::PdfPageText(Pdf(job), page);
    return paginas.join("\n");
  }

  // The value is pasted in as an SQL literal, so callers bring their own quotes; this is what lets
  // a test set NULL as well as 'A'.
  void Layout(const char* layout) {
    Execute(std::string("UPDATE DUVKA.CONFIG_DUVKA SET LAYOUT_ORDEM_VENDA = ") + layout);
  }

  // Clicks "Imprimir" in the editor and runs `steps` in the print dialog,
  // which is closed after them.
  void NoDialogo(const std::function<void(TF_OrdemVendaImpressao&)>& steps) {
    // The dialog is reached through its global pointer, which is read anew at each look and is
    // expected to be null until the dialog exists.
    ui::test::WhenFound([] { return F_OrdemVendaImpressao; },
                        [steps] {
                          steps(*F_OrdemVendaImpressao);
                          F_OrdemVendaImpressao->B_Sair->Click();
                        });
    editor->B_Imprimir->Click();
  }

  // Each preview shown from now on: its title, then the texts of its pages,
  // one page a line; the first page of the first one is kept as a picture.
  void GuardaPrevias(int previas = 1) {
    // One callback serves one preview. With 2, the first capture sets up another with 1, and that
    // one sets up no more.
    ui::test::WhenFound([] { return forms::F_Preview; },
                        [this, previas] {
                          const report::banded::Document& documento = forms::F_Preview->ppViewer1->CurrentDocument();
                          QStringList paginas;
                          for (const auto& pagina : documento.pages) {
                            QStringList textos;
                            for (const auto& item : pagina.items)
                              if (const auto* texto = std::get_if<report::banded::TextItem>(&item)) textos << texto->text;
                            paginas << textos.join(" ");
                          }
                          // The list is still empty only at the first preview, so the picture must
                          // be taken before the text is appended below.
                          if (vistas.isEmpty()) primeiraPagina = report::banded::PageImage(documento, 0);
                          vistas << documento.title + "\n" + paginas.join("\n");
                          // The next capture is set up before this preview is closed, because
                          // closing it lets the dialog go on to its next document.
                          if (previas > 1) GuardaPrevias(previas - 1);
                          forms::F_Preview->B_Sair->Click();
                        });
  }

  // Previews the order in hand and gives the preview's text.
  QString Visualiza() {
    // Emptying the list makes entry 0 the new preview and also lets its first page replace the
    // kept picture.
    vistas.clear();
    GuardaPrevias();
    NoDialogo([](TF_OrdemVendaImpressao& dialogo) { dialogo.B_Visualiza->Click(); });
    // If no preview was captured this gives an empty string instead of reading past the list.
    return vistas.value(0);
  }
  // The texts of the first page of a preview's text.
  static QString PrimeiraPagina(const QString& texto) { return texto.section('\n', 1, 1); }

  duvka::test::TempDir dir;
  int jobs = 0;
  PrinterSetup::Prepare previousPrepare;
  PrinterSetup::Dialog previousDialog;
  QStringList vistas;
  QImage primeiraPagina;
};

TEST_F(ImpressaoTest, TheSettingChoosesTheLayoutWithTheTraderOrWithout) {
  struct Caso {
    const char* configuracao;
    bool layoutA;
  };
  // Only a capital 'A' selects the layout with the trader; NULL and a small 'a' give the same
  // layout as 'B'.
  for (const Caso& caso : {Caso{"'A'", true}, Caso{"'B'", false}, Caso{"NULL", false}, Caso{"'a'", false}}) {
    // The setting is changed before the order is opened again, so each round starts under its own
    // layout.
    Layout(caso.configuracao);
    OpenOrders(1, 801);
    QString texto;
    Alter([&] { texto = Visualiza(); });
    SCOPED_TRACE(caso.configuracao);
    EXPECT_TRUE(texto.startsWith("Sales Confirmation\n")) << texto.toStdString();
    EXPECT_EQ(texto.contains("Trader"), caso.layoutA);
    EXPECT_EQ(texto.contains("AGENTE EXPORTACAO DEMO LTDA"), caso.layoutA);
    EXPECT_EQ(texto.contains("UNIT PRICE US$"), caso.layoutA);
    EXPECT_TRUE(texto.contains("US$ TOTAL US$")) << texto.toStdString();
    // These texts are expected in both layouts, whatever the setting.
    for (const char* impresso :
         {"REFERENCE: SMT-2020-07", "Contract Nº: FE-20/014", "Destination Country : REINO EXEMPLAR",
          "FRIGORIFICO EXEMPLO", "SAMPLEFORD MEAT TRADERS LTD", "EXAMPLE COLD STORAGE CO", "DOCK STREET,12",
          "FROZEN BONELESS BEEF - RUMP CAP", "Sales Person ADMINISTRADOR DEMO", "BUYER", "SELLER",
          "PAYMENT CONDITIONS TELEGRAPHIC TRANSFER 30% IN ADVANCE", "VALIDITY 24 MONTHS",
          "SHIPMENTS DATE 2020 / Week 4 - 2020 / Week 6", "EXIGENCES: NO"})
      EXPECT_TRUE(texto.contains(impresso)) << impresso << "\n" << texto.toStdString();
    if (caso.layoutA) {
      ui::test::SaveScreenshot(primeiraPagina, "exportorder_detalhe", "RB_Relatorio_801");
    }
  }
}

TEST_F(ImpressaoTest, AFreeBuyerAddressReplacesItsRegisteredLinesAndIsWrittenBeforeItPrints) {
  Layout("'A'");
  OpenOrders(1, 801);
  Alter([&] {
    const QString registrado = PrimeiraPagina(Visualiza());
    // Buyer and consignee are the same company, so its registered lines stand twice on the page;
    // the counts below drop to one when only the buyer's are replaced.
    EXPECT_EQ(registrado.count("DOCK STREET,12 HARBOUR DISTRICT"), 2) << "the buyer's and the consignee's";
    EXPECT_EQ(registrado.count("orders@sampleford.example"), 2);

    Order("ENDERECO_CLIENTE").SetAsString("PO BOX 77, FREE ZONE");
    const QString livre = PrimeiraPagina(Visualiza());
    // Nothing in the test saves the order after the field is set, so finding the address in the
    // table shows that previewing wrote it.
    EXPECT_EQ(Read("SELECT ENDERECO_CLIENTE FROM DUVKA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = 801").AsText(),
              "PO BOX 77, FREE ZONE");
    EXPECT_TRUE(livre.contains("PO BOX 77, FREE ZONE"));
    EXPECT_EQ(livre.count("DOCK STREET,12 HARBOUR DISTRICT"), 1) << "the consignee's only";
    EXPECT_EQ(livre.count("orders@sampleford.example"), 1);
    EXPECT_EQ(livre.count("+99 555 0101"), 1);

    // With the field null again, the buyer's registered lines return and the count is back at two.
    Order("ENDERECO_CLIENTE").Clear();
    const QString devolvido = PrimeiraPagina(Visualiza());
    EXPECT_FALSE(devolvido.contains("PO BOX 77"));
    EXPECT_EQ(devolvido.count("DOCK STREET,12 HARBOUR DISTRICT"), 2);
  });
}

// Order 802 with three items of 1000 kg at 2.50, a payment of 30 % in
// advance and "Brasil" as its destination.
class ImpressaoTotaisTest : public ImpressaoTest {
 protected:
  // Runs after the base constructor. The order's own items are deleted first so that the totals
  // come from the three inserted here, with ids 8991 to 8993.
  ImpressaoTotaisTest() {
    Execute("INSERT INTO DUVKA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (8990, '8990', 'Brasil')");
    Execute("UPDATE DUVKA_VEN.ORDEM_VENDA SET PAIS_DESTINO = 8990, ID_FORMA_PAGAMENTO_EXPORTACAO = 2 "
            "WHERE ID_ORDEM_VENDA = 802");
    Execute("DELETE FROM DUVKA_VEN.ORDEM_VENDA_ITEM WHERE ID_ORDEM_VENDA = 802");
    for (int produto = 1; produto <= 3; ++produto)
      Execute("INSERT INTO DUVKA_VEN.ORDEM_VENDA_ITEM (ID_ORDEM_VENDA_ITEM, ID_ORDEM_VENDA, SEQUENCIAL_PRODUTO, "
              "TIPO_UNIDADE, QUANTIDADE, VALOR_UNITARIO, NOME) VALUES (" +
              std::to_string(8990 + produto) + ", 802, " + std::to_string(produto) + ", 'P', 1000, 2.5, 'ITEM')");
    Layout("'B'");
  }
};

TEST_F(ImpressaoTotaisTest, ThreeItemsAddUpWithTheAdvanceAndBrasilPrintsInEnglish) {
  OpenOrders(1, 802);
  QString texto;
  Alter([&] { texto = Visualiza(); });
  // The workstation's separators: the tests run with Brazilian ones.
  EXPECT_EQ(texto.count(QRegularExpression(" 1\\.000,000 ")), 3) << texto.toStdString();
  // Each line is 1,000 x 2.50 = 2,500.00, and the three make the 7,500.00 of the total.
  EXPECT_EQ(texto.count(" 2,50 2.500,00"), 3);
  EXPECT_TRUE(texto.contains("Total 3.000,000 7.500,00"));
  // 30 % of 7,500.00 is 2,250.00.
  EXPECT_TRUE(texto.contains(QRegularExpression("Total of Advanced :\\s+2\\.250,00 ")));
  EXPECT_TRUE(texto.contains("Destination Country : BRAZIL"));
  EXPECT_FALSE(texto.contains("Brasil"));
}

TEST_F(ImpressaoTotaisTest, TheTechnicalSheetsOfEveryProductFollowInTheSameMode) {
  QStringList produtos;
  for (int produto = 1; produto <= 3; ++produto)
    produtos << QString::fromStdString(
        Read("SELECT CODIGO_PRODUTO FROM DUVKA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = " + std::to_string(produto))
            .AsText());
  // The codes are sorted as text, the order in which the sheets are expected to follow each other.
  produtos.sort();
  const QString codigos = produtos.join(" ");
  // Collects the product code of each sheet in reading order, so one comparison covers missing,
  // repeated and misplaced sheets.
  const auto fichas = [&](const QString& texto) {
    QStringList lidos;
    for (const auto& achado : QRegularExpression("Código Produto:\\s+(\\d+)").globalMatch(texto))
      lidos << achado.captured(1);
    return lidos.join(" ");
  };
  OpenOrders(1, 802);
  Alter([&] {
    vistas.clear();
    // Two captures are needed, since with the box ticked the order's preview is followed by that
    // of the sheets.
    GuardaPrevias(2);
    NoDialogo([](TF_OrdemVendaImpressao& dialogo) {
      EXPECT_FALSE(dialogo.chkImpressaoFichaTecnica->isChecked());
      dialogo.chkImpressaoFichaTecnica->setChecked(true);
      ui::test::SaveScreenshot(dialogo, "exportorder_detalhe", "F_OrdemVendaImpressao");
      dialogo.B_Visualiza->Click();
    });
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_TRUE(vistas[0].startsWith("Sales Confirmation"));
    EXPECT_TRUE(vistas[1].startsWith("Ficha Técnica"));
    EXPECT_EQ(fichas(vistas[1]), codigos);

    NoDialogo([](TF_OrdemVendaImpressao& dialogo) {
      dialogo.chkImpressaoFichaTecnica->setChecked(true);
      dialogo.B_Imprime->Click();
    });
  });
  // Previewing has not prepared a printer: after two previews and one print the counter stands at
  // 2. Stopping here also avoids reading files that were not written.
  ASSERT_EQ(jobs, 2) << "the order, then the sheets";
  EXPECT_TRUE(Impresso(1).contains("Total of Advanced"));
  EXPECT_EQ(fichas(Impresso(2)), codigos);
}

}  // namespace
}  // namespace duvka::exportorder::test
