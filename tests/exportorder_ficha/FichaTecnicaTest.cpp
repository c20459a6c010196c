/*
 * Prints and previews the product data sheet and checks the result as text, pictures and page
 * images. The printer hooks turn each job into a numbered PDF, which command-line tools then read
 * back. A test chooses a product by its code, ticks the layouts and presses a button; the job
 * counter tells which file is the latest. Ticks and product stay on the form between runs in one
 * test, so a later run changes only what it sets.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

#include "data/U_DUVKA.h"
#include "exportorder/ExportOrderServer.h"
#include "exportorder/items/U_RFichaTecnica.h"
#include "forms/print/U_Preview.h"
#include "platform/dataset/Errors.h"
#include "platform/report/banded/Outputs.h"
#include "platform/report/banded/Printing.h"
#include "platform/ui/application/Dialogs.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"
#include "ui/Previews.h"
#include "ui/Screenshot.h"

namespace duvka::exportorder {
namespace {

using dataset::Variant;
using report::banded::PrinterSetup;
using report::banded::test::PdfPageText;
using report::banded::test::RunTool;

constexpr const char* kSemProduto = "Atenção! É necessário informar um produto. Por favor verifique!";
constexpr const char* kSemLayout =
    "Atenção! É necessário selecionar ao menos uma opção de Relatório. Por favor verifique!";

// The sheet over the demo plant's head office; print jobs go to numbered
// PDF files in a temporary folder.
class FichaTecnicaTest : public test::ExportOrderServer {
 protected:
  // Both hooks are global, so the earlier ones are kept for the destructor to put back. The
  // prepare hook counts and names the file, ficha1.pdf for the first job, and the dialog hook
  // accepts at once so that no printer dialog waits for a user.
  FichaTecnicaTest() {
    previousPrepare = PrinterSetup::SetPrepare([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Pdf(++jobs));
    });
    previousDialog = PrinterSetup::SetDialog([](QPrinter&) { return true; });
    ficha = std::make_unique<TF_RFichaTecnica>();
  }
  // The form is destroyed while the hooks are still in place, and they are then restored because
  // the prepare hook holds a pointer to this fixture.
  ~FichaTecnicaTest() override {
    ficha.reset();
    PrinterSetup::SetPrepare(previousPrepare);
    PrinterSetup::SetDialog(previousDialog);
  }

  QString Pdf(int job) const {
    return QString::fromStdString((dir / ("ficha" + std::to_string(job) + ".pdf")).string());
  }

  // Chooses the product by its code, as the user types it and leaves the edit.
  void Produto(const QString& codigo) {
    ficha->edtProduto->setText(codigo);
    // Setting the text from code does not leave the field, so the exit handler that looks up the
    // product is called directly.
    ficha->edtProdutoExit();
  }
  // Ticks exactly the layouts named.
  void Layouts(std::initializer_list<QCheckBox*> marcados) {
    // Boxes that are not named are unticked as well, which matters because the commercial layout
    // is ticked when the form opens.
    for (QCheckBox* box : {ficha->ckbLayoutComercial, ficha->ckbLayoutExportacao, ficha->ckbLayoutFabrica,
                           ficha->ckbLayoutPD, ficha->ckbLayoutFiscal})
      box->setChecked(std::find(marcados.begin(), marcados.end(), box) != marcados.end());
  }
  // Prints and gives the text of every page of the last print job.
  QStringList Imprime() {
    ficha->B_Imprime->Click();
    QStringList paginas;
    const QString info = RunTool("pdfinfo", {Pdf(jobs)});
    // When the tool's output has no page count, the capture is empty, the number is 0 and the
    // result is an empty list. After a run with several jobs, only the last one is read.
    const int count = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    for (int page = 1; page <= count; ++page) paginas << PdfPageText(Pdf(jobs), page);
    return paginas;
  }
  // How many pictures page `page` of the last job holds.
  int Imagens(int page) const {
    const QStringList linhas = RunTool("pdfimages", {"-list", "-f", QString::number(page), "-l",
                                                     QString::number(page), Pdf(jobs)})
                                   .split('\n', Qt::SkipEmptyParts);
    // The tool prints two heading lines before its rows, so a listing of five lines means three
    // pictures.
    return static_cast<int>(linhas.size()) - 2;
  }

  duvka::test::TempDir dir;
  int jobs = 0;
  PrinterSetup::Prepare previousPrepare;
  PrinterSetup::Dialog previousDialog;
  std::unique_ptr<TF_RFichaTecnica> ficha;
};

// The product code printed on a page ("Código Produto:" and its value).
QString CodigoNaPagina(const QString& pagina) {
  // A page without the label gives an empty text, which the caller takes as a page that continues
  // a product.
  return QRegularExpression("Código Produto:\\s+(\\d+)").match(pagina).captured(1);
}

TEST_F(FichaTecnicaTest, OneRunPrintsTheChosenProductAndThoseOfKeyOneOncePerProductOrderedByCodeEachFromPageOne) {
  // The list under key 1 is emptied first so that rows left there cannot add products to the run.
  data::U_DUVKA::LimpaClausulaIn(1);
  // The keys go in out of order, so the sorted result has to come from the report. Key 2 is
  // product 1002, also chosen in the edit: five requests give four sheets.
  for (const int produto : {3, 4, 1, 2}) data::U_DUVKA::InsereClausulaIn(1, Variant::Integer(produto));
  // Another session's key 1 is not this run's.
  auto outra = server.HostSession(1);
  outra->Execute("INSERT INTO DUVKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 5)", {});
  Produto("1002");
  Layouts({ficha->ckbLayoutComercial});
  const QStringList paginas = Imprime();

  QStringList codigos;
  for (const QString& pagina : paginas) {
    const QString codigo = CodigoNaPagina(pagina);
    if (!codigo.isEmpty()) {
      codigos << codigo;
      // Page numbers start again for each product. The word boundary keeps "11 de 12" from passing
      // as page 1.
      EXPECT_TRUE(pagina.contains(QRegularExpression("\\b1 de \\d"))) << "each product from page 1";
    }
  }
  EXPECT_EQ(codigos, QStringList({"1001", "1002", "1003", "9001"})) << "the chosen 1002, also listed, prints once";
  EXPECT_TRUE(paginas.front().contains("FICHA TÉCNICA DE CORTES \"IN NATURA\""));
  EXPECT_TRUE(paginas.front().contains("Usuário: DUVKA"));
  EXPECT_TRUE(paginas.join("\n").contains(QRegularExpression("Aprovado por:\\s+USUARIO DE CONSULTA")))
      << "the latest approval of the striploin's material";
}

TEST_F(FichaTecnicaTest, EachLayoutShowsItsSections) {
  struct Caso {
    // A pointer to a member lets the table name a checkbox without the form; it is joined to the
    // form when the layouts are ticked.
    QCheckBox* TF_RFichaTecnica::*layout;
    const char* codigo;
    bool regiao, idiomas, nutricao, materiais, revisoes;
  };
  const Caso casos[] = {
      {&TF_RFichaTecnica::ckbLayoutComercial, "C", true, false, true, false, false},
      {&TF_RFichaTecnica::ckbLayoutExportacao, "E", false, true, false, false, false},
      {&TF_RFichaTecnica::ckbLayoutFabrica, "F", true, false, true, true, false},
      {&TF_RFichaTecnica::ckbLayoutPD, "P", true, false, true, true, true},
  };
  Produto("1001");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    Layouts({(*ficha).*caso.layout});
    const QString texto = Imprime().join("\n");
    // Comparing with the flag checks both ways: a section has to appear where it is true and be
    // absent where it is false. The last three texts are common to the four layouts.
    EXPECT_EQ(texto.contains("Descrição de Tipo:"), caso.regiao);
    EXPECT_EQ(texto.contains("Descrição Ingles"), caso.idiomas);
    EXPECT_EQ(texto.contains("CARNE BOVINA ENFRIADA SIN HUESO"), caso.idiomas);
    EXPECT_EQ(texto.contains("INFORMAÇÃO NUTRICIONAL"), caso.nutricao);
    EXPECT_EQ(texto.contains("CAIXA PAPEL"), caso.materiais) << "the carton, a material of the box sheet";
    EXPECT_EQ(texto.contains("INCLUSÃO"), caso.revisoes);
    EXPECT_TRUE(texto.contains("CARACTERÍSTICAS DA QUALIDADE"));
    EXPECT_TRUE(texto.contains("CARACTERÍSTICAS PRODUTO"));
    EXPECT_TRUE(texto.contains("Salmonella spp em 25 g"));
    EXPECT_EQ(ficha->tipoRelatorio, caso.codigo);
  }
}

TEST_F(FichaTecnicaTest, TheRevisionsOfTheRAndDLayoutStartWithTheInclusion) {
  Produto("1001");
  Layouts({ficha->ckbLayoutPD});
  const QString texto = Imprime().join("\n");
  const auto inclusao = texto.indexOf(QRegularExpression("000\\s+INCLUSÃO"));
  const auto primeira = texto.indexOf(QRegularExpression("001\\s+FOTOS DO PRODUTO INCLUIDAS"));
  // The two texts of revision 002 may come in either order, so both beginnings are accepted here
  // and both joined forms below.
  const auto segunda = texto.indexOf(QRegularExpression("002\\s+(CAPA|PH)"));
  // A text that is not found has position -1. With this first position at 0 or more, the two
  // comparisons below prove that the others were found as well as their order.
  ASSERT_GE(inclusao, 0);
  EXPECT_GT(primeira, inclusao);
  EXPECT_GT(segunda, primeira);
  EXPECT_TRUE(texto.contains("CAPA DE GORDURA REDUZIDA PARA 5 MM;PH FINAL INCLUIDO") ||
              texto.contains("PH FINAL INCLUIDO;CAPA DE GORDURA REDUZIDA PARA 5 MM"))
      << "the texts of one revision joined by ';'";

  Produto("1003");
  const QString semRevisoes = Imprime().join("\n");
  EXPECT_TRUE(semRevisoes.contains(QRegularExpression("000\\s+INCLUSÃO"))) << "also without revisions";
  Produto("1002");
  EXPECT_TRUE(Imprime().join("\n").contains(QRegularExpression("003\\s+TEMPERATURA DE ESTOCAGEM REVISTA")))
      << "a revision stored as \"03\"";
}

TEST_F(FichaTecnicaTest, NutritionRowsAreLaidOutInTwoGroupsTheLeftOneTakingTheOddRow) {
  Produto("1001");
  Layouts({ficha->ckbLayoutComercial});
  // The run is made for its side effect: it prepares the nutrition query, whose rows are then read
  // directly instead of from the PDF.
  Imprime();
  dataset::Query& nutricao = ficha->Q_InformacaoNutricional;
  ASSERT_TRUE(nutricao.Active()) << "left open on the last product prepared";
  QStringList linhas;
  for (nutricao.First(); !nutricao.Eof(); nutricao.Next())
    linhas << QString::fromStdString(nutricao.FieldByName("LINHA").AsString() + " " +
                                     nutricao.FieldByName("DESCRICAO_1").AsString() + " | " +
                                     nutricao.FieldByName("DESCRICAO_2").AsString());
  // Five values make three rows: the left group takes three and the right one two, so the third
  // row ends with an empty right side.
  EXPECT_EQ(linhas, QStringList({"1 Valor energetico (kcal) | Gorduras saturadas (g)", "2 Proteinas (g) | Sodio (mg)",
                                 "3 Gorduras totais (g) | "}));
}

TEST_F(FichaTecnicaTest, PhotosPrintInEveryPictureTypeTheSheetNames) {
  struct Caso {
    const char* arquivo;
    const char* tipo;
  };
  // The type comes from the extension, whatever its case: "foto.JPG" is a JPEG and "bifes.Png" a
  // PNG. An extension that is not matched, or none at all, gives "MetaFile".
  const Caso casos[] = {{"contrafile.jpeg", "JPEG"}, {"foto.JPG", "JPEG"}, {"caixa.bmp", "Bitmap"},
                        {"selo.gif", "GIF"},         {"icone.ico", "Icon"}, {"bifes.Png", "PNG"},
                        {"corte.tif", "MetaFile"},   {"sem-extensao", "MetaFile"}};
  for (const Caso& caso : casos) EXPECT_EQ(TF_RFichaTecnica::TipoImagem(caso.arquivo), caso.tipo) << caso.arquivo;

  // The striploin's photos in JPEG, PNG and BMP, the rump cap's in GIF, ICO
  // and XPM (read by its content), each page with the company's logo.
  Layouts({ficha->ckbLayoutComercial});
  Produto("1001");
  Imprime();
  int fotos = 0;
  // The pictures of the first two pages are added up, so the result does not depend on which of
  // them a photo falls on.
  for (int page = 1; page <= 2; ++page) fotos += Imagens(page);
  EXPECT_EQ(fotos, 1 + 4);
  Produto("1002");
  Imprime();
  // The count starts again, or the first product's pictures would be added to the second's.
  fotos = 0;
  for (int page = 1; page <= 2; ++page) fotos += Imagens(page);
  EXPECT_EQ(fotos, 1 + 3);
}

TEST(FichaTecnicaMemo, ALineCountsThePrintedLinesItFills) {
  struct Caso {
    QString texto;
    int linhas;
  };
  // With 150 characters to a line, 150 fill one line and 151 need two. Line breaks start new
  // lines, but the blank one between "um" and "dois" adds nothing, and an empty text has no
  // height.
  const Caso casos[] = {{QString(150, 'a'), 1},
                        {QString(151, 'a'), 2},
                        {"um\ndois\ntres", 3},
                        {"um\r\n\r\ndois", 2},
                        {"", 0}};
  // The result is a height: the lines filled times 0.1667, so the three short lines give 0.5001.
  for (const Caso& caso : casos)
    EXPECT_DOUBLE_EQ(TF_RFichaTecnica::retornaTamanhoMemo(caso.texto, 150, 0.1667), caso.linhas * 0.1667)
        << caso.texto.toStdString();
}

using ui::test::Previews;

TEST_F(FichaTecnicaTest, CommercialAndFiscalLayoutsOpenTwoPreviewsOneAfterTheOther) {
  Produto("1001");
  Layouts({ficha->ckbLayoutComercial, ficha->ckbLayoutFiscal});
  Previews previews;
  previews.esperados = 2;
  // The watcher has to be waiting before the click, which does not return until both previews have
  // been closed.
  previews.Aguarda();
  ficha->B_Visualiza->Click();
  EXPECT_EQ(previews.titulos, QStringList({"Ficha Técnica", "Produtos - Fiscal"}));
  ASSERT_EQ(previews.textos.size(), 2);
  EXPECT_TRUE(previews.textos[0].contains("CONTRAFILE BOVINO RESFRIADO"));
  EXPECT_TRUE(previews.textos[1].contains("1001 - CONTRAFILE BOVINO RESFRIADO"));
  EXPECT_EQ(forms::F_Preview, nullptr) << "each preview released";
  // The counter moves only when a printer is prepared, so 0 shows that previewing made no print
  // job.
  EXPECT_EQ(jobs, 0) << "nothing printed";
}

TEST_F(FichaTecnicaTest, TheFiscalLayoutTicksItsMarksAndListsThePendingChanges) {
  Produto("1001");
  Layouts({ficha->ckbLayoutFiscal});
  const QStringList paginas = Imprime();
  // The single page is required before front() is used, and the texts below are then all sought on
  // that page.
  ASSERT_EQ(paginas.size(), 1);
  const QString& texto = paginas.front();
  for (const char* esperado : {"Produtos - Fiscal", "1001 - CONTRAFILE BOVINO RESFRIADO", "21 - CARNES BOVINAS RESFRIADAS",
                               "3 - CARNES - ISENTO NA EXPORTACAO", "4 - PRODUTO ACABADO", "3,50", "12,00 %", "ALTERAÇÕES",
                               "GRUPO ICMS ALTERADO DE 2 PARA 3", "CREDITO PRESUMIDO DE 3,0 PARA 3,5", "05/12/2026 14:20",
                               "Usuário: DUVKA"})
    EXPECT_TRUE(texto.contains(esperado)) << esperado;
  EXPECT_FALSE(texto.contains("NCM REVISTO PARA EXPORTACAO")) << "an approved change is not listed";
  const QStringList marcados = {"Substituição Tributária PIS/CONFINS", "Carne", "Comestível",
                                "Utiliza Pagamento de Imposto à Vista", "Principal"};
  int marcas = 0;
  // Marks are shown by making labels visible, so they are counted on the report itself after the
  // run. Only their number is compared with the five names; which label belongs to which name is
  // not checked.
  for (const auto& printable : ficha->ppReportFiscal.FindBand("ppDetailBand16")->Printables())
    if (printable->name.startsWith("lblMarca") && printable->visible) ++marcas;
  EXPECT_EQ(marcas, marcados.size());
}

TEST_F(FichaTecnicaTest, AProductAndALayoutAreRequiredAndAnUnknownCodeIsRefused) {
  {
    // Each block has a script of its own, so the messages expected in one do not mix with those of
    // the next.
    ui::DialogScript script;
    ficha->B_Imprime->Click();
    EXPECT_EQ(script.Texts(), QStringList{kSemProduto});
  }
  {
    ui::DialogScript script;
    // The warning is shown first and the exception then ends the action. The product stays at 0,
    // which stands for none chosen, and its name stays empty.
    EXPECT_THROW(Produto("7777"), dataset::EAbort) << "a silent stop";
    EXPECT_EQ(script.Texts(), QStringList{"ATENÇÃO! Produto não localizado."});
    EXPECT_EQ(script.Shown().front().type, ui::mtWarning);
    EXPECT_EQ(ficha->vSequencialProduto.AsInteger(), 0);
    EXPECT_TRUE(ficha->txtProduto->text().isEmpty());
  }
  Produto("1002");
  EXPECT_EQ(ficha->txtProduto->text(), "PICANHA BOVINA CONGELADA");
  EXPECT_EQ(ficha->vSequencialProduto.AsInteger(), 2);
  // With a product chosen, the missing layout is the one thing left to complain about.
  Layouts({});
  {
    ui::DialogScript script;
    ficha->B_Visualiza->Click();
    EXPECT_EQ(script.Texts(), QStringList{kSemLayout});
  }
  // Code 0 is not treated as unknown: it clears the chosen product and raises no exception.
  Produto("0");
  EXPECT_EQ(ficha->vSequencialProduto.AsInteger(), 0);
  EXPECT_TRUE(ficha->txtProduto->text().isEmpty());
  EXPECT_EQ(jobs, 0);
}

TEST_F(FichaTecnicaTest, TheScreenAndTheSheetsPagesAsAPersonSeesThem) {
  ficha->show();
  // Visibility and height are read from the shown window, so the test stops here if it never
  // becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(ficha.get()));
  EXPECT_EQ(ficha->height(), 266);
  EXPECT_TRUE(ficha->ckbLayoutComercial->isChecked()) << "ticked when the screen opens";
  Produto("1001");
  EXPECT_FALSE(ui::test::SaveScreenshot(*ficha, "exportorder_ficha", "F_RFichaTecnica").isEmpty());
  // Hiding the product panel also shortens the form by the panel's height, so no gap is left where
  // it stood.
  ficha->habilitaPesquisaProduto(false);
  EXPECT_FALSE(ficha->pnlProduto->isVisible());
  EXPECT_EQ(ficha->height(), 266 - ficha->pnlProduto->height());
  ficha->hide();

  const std::pair<QCheckBox*, const char*> layouts[] = {{ficha->ckbLayoutPD, "pd"},
                                                        {ficha->ckbLayoutExportacao, "exportacao"},
                                                        {ficha->ckbLayoutFiscal, "fiscal"}};
  for (const auto& [layout, nome] : layouts) {
    Layouts({layout});
    ficha->tipoRelatorio.clear();
    // The fiscal layout has a report of its own, while the other two share one and differ by the
    // type code.
    report::banded::Report& relatorio = layout == ficha->ckbLayoutFiscal ? ficha->ppReportFiscal : ficha->ppRelatorio;
    // Printing first fills the data for the ticked layout; the pages are then prepared again from
    // it to be drawn as images.
    Imprime();
    // Prepare is called directly here, not through the button, so the code of the layout is set by
    // hand.
    ficha->tipoRelatorio = layout == ficha->ckbLayoutPD ? "P" : layout == ficha->ckbLayoutFiscal ? "I" : "E";
    const report::banded::Document documento = relatorio.Prepare();
    // Pages are counted from 0 but their pictures are named from 1, so the first R&D page becomes
    // ficha-pd-1.
    for (int page = 0; page < documento.PageCount(); ++page)
      EXPECT_FALSE(ui::test::SaveScreenshot(report::banded::PageImage(documento, page, 110), "exportorder_ficha",
                                            QString("ficha-%1-%2").arg(nome).arg(page + 1))
                       .isEmpty());
  }
}

}  // namespace
}  // namespace duvka::exportorder
