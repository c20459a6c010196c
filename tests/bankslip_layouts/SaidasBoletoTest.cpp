// The slip's outputs read back with the real tools: the PDF file (pdfinfo,
// pdftotext), its page rendered and its bar code decoded (pdftoppm, zbarimg),
// the printer the user chose, the preview window and the pictures.
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>

#include "BoletoFixture.h"
#include "bankslip/Erros.h"
#include "bankslip/layouts/ArquivoPDF.h"
#include "bankslip/layouts/ImpressoraEscolhida.h"
#include "report_banded/Tools.h"
#include "support/TempDir.h"

namespace duvka::bankslip {
namespace {

using report::banded::test::PdfPageText;
using report::banded::test::RunTool;

QString PdfInfo(const QString& pdf) { return RunTool("pdfinfo", {pdf}); }

// Page `page` of `pdf` rendered at 300 dots per inch and kept, for a person
// to look at, as `nome`.png in the build's folder of slip screenshots.
QString Capturar(const QString& pdf, int page, const QString& nome) {
  // The pictures go to the build's folder when the variable is set and to the system's temporary
  // folder otherwise.
  const QString pasta =
      qEnvironmentVariable("DUVKA_BINARY_DIR", QDir::tempPath()) + "/bankslip_layouts_screens";
  QDir().mkpath(pasta);
  const QString prefixo = pasta + "/" + nome;
  // With -singlefile the tool writes exactly prefix.png. Without it a page number would be added
  // to the name and the path returned below would not exist.
  RunTool("pdftoppm", {"-r", "300", "-png", "-singlefile", "-f", QString::number(page), "-l",
                       QString::number(page), pdf, prefixo});
  return prefixo + ".png";
}

// The interleaved 2 of 5 codes zbarimg reads on a page rendered by Capturar.
QString CodigoLido(const QString& png) {
  // The settings apply in order: every code type is switched off, then interleaved 2 of 5 is
  // switched on. --raw drops the type prefix and trimmed the final line break, leaving the bare
  // digits for comparison.
  return RunTool("zbarimg", {"--quiet", "--raw", "--set", "*.enable=0", "--set", "i25.enable=1", png})
      .trimmed();
}

class SaidasBoletoTest : public BoletoTest {
 protected:
  void TearDown() override {
    // The chosen printer is state shared by the whole process. Without this reset a later test
    // would print to the file of this one.
    ImpressoraDoUsuario() = {};
    for (const QString& caminho : escritos_) QFile::remove(caminho);
    BoletoTest::TearDown();
  }

  QString Gerar(TbsTitulo& t, std::string_view operacao = "", std::vector<std::string>* mensagens = nullptr) {
    // GerarPDF takes the list by reference, so a caller that does not want the messages still
    // needs one to pass.
    std::vector<std::string> descartadas;
    const QString caminho = Q(t.GerarPDF(operacao, "", mensagens ? *mensagens : descartadas));
    // Recorded for removal in TearDown. When GerarPDF throws, this line is not reached and there
    // is no path to record.
    escritos_ << caminho;
    return caminho;
  }

  // Closes the preview window once it shows and keeps its title.
  void FecharVisualizacao() {
    // The preview blocks its caller, so the closing has to be queued beforehand. The timer fires
    // inside the dialog's own event loop, which is why tests call this before they open the
    // preview.
    QTimer::singleShot(0, [this] {
      QWidget* janela = QApplication::activeModalWidget();
      ASSERT_NE(janela, nullptr);
      // Kept in a member because the window is closed by the time the test looks at the title.
      tituloVisualizacao_ = janela->windowTitle();
      janela->close();
    });
  }

  QStringList escritos_;
  QString tituloVisualizacao_;
};

TEST_F(SaidasBoletoTest, BothOptionalSectionsPutTheCompensationSlipOnASecondA4Page) {
  TbsTitulo t;
  Completar(t, "237");
  t.ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
  t.ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
  const QString pdf = Gerar(t);
  // With a page range pdfinfo reports a size for each page; by default it gives one size line.
  // That makes the count of 2 below possible.
  const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "2", pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  EXPECT_EQ(info.count("595 x 842 pts (A4)"), 2) << info.toStdString();
  const QString primeira = PdfPageText(pdf, 1);
  for (const char* secao : {"Comprovante de Entrega", "Recibo do Pagador", "Ficha de Registro"})
    EXPECT_TRUE(primeira.contains(secao)) << secao;
  // The slip must have moved to page 2 entirely, not be split across the break or repeated on both
  // pages.
  EXPECT_FALSE(primeira.contains("Ficha de Compensação"));
  EXPECT_TRUE(PdfPageText(pdf, 2).contains("Ficha de Compensação"));
  Capturar(pdf, 1, "principal_completo_pagina1");
  EXPECT_EQ(CodigoLido(Capturar(pdf, 2, "principal_completo_pagina2")), Q(t.CodigoBarra().Codigo));
}

TEST_F(SaidasBoletoTest, FileNameKeepsTheSafeCharactersOfTheNumbersIsUniqueAndPrivate) {
  TbsTitulo t;
  Completar(t, "237");
  t.NossoNumero = "123";
  // Slashes, dots and blanks are dropped: "NF/10 ../x" becomes "NF10x", so the number cannot add a
  // folder to the path. With the fixed time 15/06/2024 10:30:00 the name is Tit + 123 + NF10x +
  // 15062024103000.
  t.NumeroDocumento = "NF/10 ../x";
  const QString pasta = PastaTemporariaDoUsuario();
  const QString primeiro = Gerar(t);
  // The clock does not move, so both files would get the same name. The second receives "_2"
  // instead of overwriting the first.
  const QString segundo = Gerar(t);
  EXPECT_EQ(primeiro, pasta + "/Tit123NF10x15062024103000.pdf");
  EXPECT_EQ(segundo, pasta + "/Tit123NF10x15062024103000_2.pdf");
  struct stat arquivo {};
  ASSERT_EQ(::stat(primeiro.toLocal8Bit().constData(), &arquivo), 0);
  // The mask keeps the permission bits: 0600 lets just the owner read and write the file.
  EXPECT_EQ(arquivo.st_mode & 0777, 0600u);
  EXPECT_GT(arquivo.st_size, 0);
  struct stat diretorio {};
  // lstat does not follow a symbolic link, so the mode checked is that of the path itself. 0700
  // closes the folder to other users.
  ASSERT_EQ(::lstat(pasta.toLocal8Bit().constData(), &diretorio), 0);
  EXPECT_EQ(diretorio.st_mode & 0777, 0700u);
}

TEST_F(SaidasBoletoTest, InstructionLinesReplaceWhatTheCallersListHeld) {
  TbsTitulo t;
  Completar(t, "237");
  // The old entry must be gone afterwards: the list is replaced, not appended to.
  std::vector<std::string> mensagens{"antiga"};
  Gerar(t, "", &mensagens);
  EXPECT_EQ(mensagens, std::vector<std::string>{"Não receber após o vencimento"});
}

TEST_F(SaidasBoletoTest, AFailedFillWritesNoFileAndLeavesTheListAlone) {
  TbsTitulo t;
  Completar(t, "237");
  // Zero is refused by the fill. The caller's list must still hold "antiga", so it may not be
  // cleared before the fill succeeds.
  t.NossoNumero = "0";
  t.NumeroDocumento = "FALHA";
  std::vector<std::string> mensagens{"antiga"};
  EXPECT_THROW(t.GerarPDF("I", "", mensagens), ErroBoleto);
  EXPECT_EQ(mensagens, std::vector<std::string>{"antiga"});
  // A file would have begun with these two numbers. The unusual document number keeps files of
  // other tests from matching the pattern.
  EXPECT_TRUE(QDir(PastaTemporariaDoUsuario()).entryList({"Tit0FALHA*"}).isEmpty());
}

struct Operacao {
  const char* operacao;
  bool imprime;
  bool visualiza;
};

TEST_F(SaidasBoletoTest, OperationPrintsOnTheUsersPrinterOrPreviewsAfterWriting) {
  // Upper and lower case matter: "Imprimir" prints and "V" previews, while "imprimir" and "v" do
  // neither. An unknown or empty operation still writes the PDF.
  for (const Operacao& caso :
       {Operacao{"Imprimir", true, false}, Operacao{"V", false, true}, Operacao{"imprimir", false, false},
        Operacao{"v", false, false}, Operacao{"X", false, false}, Operacao{"", false, false}}) {
    SCOPED_TRACE(caso.operacao);
    test::TempDir pasta;
    // Printing is directed to a file in a new folder, so the existence of that file tells whether
    // this round printed.
    ImpressoraDoUsuario().arquivo = QString::fromStdString((pasta / "impresso.pdf").string());
    tituloVisualizacao_.clear();
    // Armed just for the round that opens a window. In the others the timer would find no dialog,
    // or close that of a later round.
    if (caso.visualiza) FecharVisualizacao();
    TbsTitulo t;
    Completar(t, "237");
    EXPECT_TRUE(QFileInfo::exists(Gerar(t, caso.operacao)));
    EXPECT_EQ(QFileInfo::exists(ImpressoraDoUsuario().arquivo), caso.imprime);
    EXPECT_EQ(!tituloVisualizacao_.isEmpty(), caso.visualiza);
    if (caso.imprime) {
      EXPECT_TRUE(
          PdfPageText(ImpressoraDoUsuario().arquivo, 1).contains(Q(t.CodigoBarra().LinhaDigitavel())));
    }
  }
}

TEST_F(SaidasBoletoTest, PrintAndPreviewUseTheFormOfTheBank) {
  test::TempDir pasta;
  ImpressoraDoUsuario().arquivo = QString::fromStdString((pasta / "impresso.pdf").string());
  TbsTitulo t;
  Completar(t, "104");
  t.Imprimir();
  EXPECT_TRUE(PdfPageText(ImpressoraDoUsuario().arquivo, 1).contains("SAC CAIXA"));
  FecharVisualizacao();
  t.Visualizar();
  EXPECT_EQ(tituloVisualizacao_, " Cobrança - NF4711  Caixa Econ. Federal - Sacado: Açougue São João");
}

// The first row of `imagem` that is black over nine tenths of its width.
int PrimeiraLinhaPreta(const QImage& imagem) {
  for (int y = 0; y < imagem.height(); ++y) {
    int pretos = 0;
    for (int x = 0; x < imagem.width(); ++x) pretos += qGray(imagem.pixel(x, y)) < 128;
    // Whole-number arithmetic avoids rounding. In a picture 727 pixels wide, 655 black pixels are
    // enough (6550 > 6543) and 654 are not.
    if (pretos * 10 > imagem.width() * 9) return y;
  }
  // No such row gives -1, which is outside the range the caller accepts and so fails there.
  return -1;
}

struct Secoes {
  TImprimeComprovanteEntrega entrega;
  TImprimeFichaRegistro ficha;
};

TEST_F(SaidasBoletoTest, CompensationPictureIsCutWhereTheSlipLiesWhateverSectionsPrint) {
  // The four combinations move the slip down the page, and with both sections on to a second page.
  // The cut has to follow it each time.
  for (const Secoes& caso : {Secoes{TImprimeComprovanteEntrega::aNao, TImprimeFichaRegistro::tNao},
                             Secoes{TImprimeComprovanteEntrega::aSim, TImprimeFichaRegistro::tNao},
                             Secoes{TImprimeComprovanteEntrega::aNao, TImprimeFichaRegistro::tSim},
                             Secoes{TImprimeComprovanteEntrega::aSim, TImprimeFichaRegistro::tSim}}) {
    TbsTitulo t;
    Completar(t, "237");
    t.ImprimeComprovanteEntrega = caso.entrega;
    t.ImprimeFichaRegistro = caso.ficha;
    const QImage pagina = t.ImagemBoleto();
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    // A4 at 96 per inch: 210 mm is 793.7 pixels and 297 mm is 1122.5, both rounded up.
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    const QImage ficha = t.ImagemFichaCompensacao();
    EXPECT_EQ(ficha.width(), 727);
    // The rule under the typed line, 36 pixels into the slip.
    EXPECT_NEAR(PrimeiraLinhaPreta(ficha), 37, 1);
  }
}

// One layout to export. `nome` is also the file name of its screenshot, so two rows must not share
// it.
struct Layout {
  const char* nome;
  const char* banco;
  int cobrancaRegistrada;
  const char* codigoBanco;
};

void PrintTo(const Layout& layout, std::ostream* saida) { *saida << layout.nome; }

class LayoutPdfTest : public SaidasBoletoTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutPdfTest, PdfCarriesTheSlipAndItsBarCode) {
  const Layout& layout = GetParam();
  TbsTitulo t;
  Completar(t, layout.banco);
  t.CobrancaRegistrada = layout.cobrancaRegistrada;
  const QString pdf = Gerar(t);

  const QString info = PdfInfo(pdf);
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains("595 x 842 pts (A4)")) << info.toStdString();
  const QString texto = PdfPageText(pdf, 1);
  const TbsCobCodBar codigo = t.CodigoBarra();
  // The texts are expected as printed, not as stored: 1234.56 becomes "1.234,56", the date is day
  // first and names are in capitals.
  for (const QString& esperado :
       {Q(codigo.LinhaDigitavel()), QString("AÇOUGUE SÃO JOÃO"), QString("FRIGORÍFICO DUVKA LTDA"),
        QString("1.234,56"), QString("10/07/2024"), QString(layout.codigoBanco), QString("NF4711")})
    EXPECT_TRUE(texto.contains(esperado)) << layout.nome << ": " << esperado.toStdString() << "\n"
                                          << texto.toStdString();
  // Reading the code from the rendered page tests the bars as drawn, which the text of the PDF
  // cannot show.
  EXPECT_EQ(CodigoLido(Capturar(pdf, 1, layout.nome)), Q(codigo.Codigo));
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutPdfTest,
                         ::testing::Values(Layout{"principal_237", "237", 1, "237-2"},
                                           Layout{"principal_341", "341", 1, "341-7"},
                                           Layout{"caixa_104", "104", 1, "104-0"},
                                           Layout{"banestes_021", "021", 1, "021-3"},
                                           Layout{"sem_registro_399", "399", 0, "399-9"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace duvka::bankslip
