/*
 * Saves reports as template text, loads them back and compares the two sides in three ways: the
 * text of a second save, chosen properties, and the printed pages. A last test feeds broken
 * templates to LoadTemplate and checks the message of each refusal. BuildRichReport supplies the
 * content for the first test, so a property added to the format is covered once it is given a
 * value there that differs from its default.
 */
#include <gtest/gtest.h>

#include "SampleReports.h"
#include "platform/report/banded/BarCode.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/TemplateFormat.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

// A report holding every kind of band content the template format keeps.
void BuildRichReport(Report& report) {
  test::BuildListing(report, "Pedidos", {{"CODIGO", 20}, {"NOME", 60}, {"VALOR", 30, Qt::AlignRight}});
  report.name = "rpPedidos";
  report.page.orientation = Orientation::Landscape;
  report.page.margins = {6.35, 6.35, 6.35, 6.35};
  Group& group = report.AddGroup("Grupo", "GRUPO", 12, 9);
  group.newPage = true;
  group.resetPageNumber = true;
  group.keepTogether = true;
  SystemData& date = group.header->Add<SystemData>("Emissao", SystemVariable::DateTime);
  date.caption = "Emissão: ";
  date.format = "dd/mm/yyyy hh:nn";
  date.box = QRectF(100, 1, 60, 5);
  Memo& memo = group.footer->Add<Memo>("Notas");
  memo.lines = QStringList{"** Valores Diários", "** Não estabelecidos"};
  memo.box = QRectF(0, 0, 120, 8);
  memo.stretch = true;
  memo.font = {"Liberation Mono", 7.5, false, true, true};
  memo.background = Qt::white;
  memo.frame = FrameEdges{true, false, true, false, 0.3, Qt::blue};
  Band& items = report.AddBand(BandKind::SubDetail, "Itens", 5);
  items.pipeline = "Items";
  items.masterLink = {{"CODIGO", "CODIGO"}};
  DataText& value = items.Add<DataText>("Valor", "Items", "VALOR");
  value.displayFormat = "#,0.00;-#,0.00";
  value.box = QRectF(10, 0, 30, 5);
  value.alignment = Qt::AlignRight | Qt::AlignVCenter;
  CalcText& sum = group.footer->Add<CalcText>("Soma", CalcFunction::Average, "VALOR");
  // Refers to the group by the name given to AddGroup above; the two must match.
  sum.resetGroup = "Grupo";
  sum.displayFormat = "#,0.000";
  Rule& rule = items.Add<Rule>("Corte", Qt::Vertical);
  rule.box = QRectF(0, 0, 0, 5);
  rule.style = Qt::DotLine;
  rule.thicknessMm = 0.4;
  Frame& frame = items.Add<Frame>("Caixa");
  frame.box = QRectF(50, 0, 20, 5);
  // Qt reads eight digits as alpha, red, green, blue: an opaque light grey.
  frame.fill = QColor("#ffeeeeee");
  Image& image = items.Add<Image>("Logo");
  image.box = QRectF(80, 0, 20, 5);
  image.picture = QImage(4, 2, QImage::Format_RGB32);
  // QImage leaves the pixels of a new image uninitialised, so without the fill the saved picture
  // would differ from run to run.
  image.picture.fill(Qt::red);
  image.fit = ImageFit::KeepAspect;
  Image& photo = items.Add<Image>("Foto");
  // Unlike "Logo", this image holds no picture of its own and names the field to take it from, so
  // both forms go through the template.
  photo.pipeline = "Items";
  photo.field = "ARQUIVO";
  photo.pictureType = "JPEG";
  photo.visible = false;
  BarCode& bars = report.AddBand(BandKind::Summary, "Resumo", 15).Add<BarCode>("Barras");
  bars.box = QRectF(0, 1, 100, 13);
  // Interleaved 2 of 5 codes digits in pairs, which calls for an even number of them; here ten.
  bars.modules = Interleaved2of5("0123456789");
}

TEST(BandedTemplate, SavedTemplateLoadsBackToTheSameReport) {
  Report original;
  BuildRichReport(original);
  const QByteArray saved = SaveTemplate(original);
  const std::unique_ptr<Report> loaded = LoadTemplate(saved);
  // Equal texts show that loading loses nothing the text holds. A property that saving left out
  // would be absent from both and go unnoticed, hence the checks on the loaded objects below.
  EXPECT_EQ(SaveTemplate(*loaded), saved);

  EXPECT_EQ(loaded->page.orientation, Orientation::Landscape);
  ASSERT_EQ(loaded->Groups().size(), 1u);
  EXPECT_TRUE(loaded->Groups()[0].resetPageNumber);
  EXPECT_TRUE(loaded->Groups()[0].keepTogether);
  const auto* memo = loaded->Find<Memo>("Notas");
  // Ends the test here if the memo is missing, before the pointer is used.
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->lines, QStringList({"** Valores Diários", "** Não estabelecidos"}));
  EXPECT_EQ(memo->font, (FontSpec{"Liberation Mono", 7.5, false, true, true}));
  EXPECT_EQ(loaded->Find<DataText>("Valor")->displayFormat, "#,0.00;-#,0.00");
  EXPECT_EQ(loaded->Find<CalcText>("Soma")->function, CalcFunction::Average);
  EXPECT_EQ(loaded->Find<CalcText>("Soma")->resetGroup, "Grupo");
  // The last pixel of the 4 x 2 picture, so both its size and its colour came through.
  EXPECT_EQ(loaded->Find<Image>("Logo")->picture.pixelColor(3, 1), QColor(Qt::red));
  EXPECT_EQ(loaded->Find<BarCode>("Barras")->modules, Interleaved2of5("0123456789"));
  EXPECT_EQ(loaded->FindBand("Itens")->masterLink, original.FindBand("Itens")->masterLink);
}

TEST(BandedTemplate, LoadedTemplatePrintsLikeTheReportItCameFrom) {
  Report original;
  test::BuildListing(original, "Clientes", {{"CODIGO", 20}, {"NOME", 60}});
  const std::unique_ptr<Report> loaded = LoadTemplate(SaveTemplate(original));
  RowCursor rows = test::SampleRows(70);
  original.SetPipeline("Rows", &rows);
  // Both reports read the same cursor, which works because they are prepared one after the other;
  // the second run has to start from the first row again to give equal pages.
  loaded->SetPipeline("Rows", &rows);
  const Document expected = original.Prepare();
  const Document actual = loaded->Prepare();
  // Must stop the test on a difference, since the loop uses the count of one document to index the
  // pages of both.
  ASSERT_EQ(actual.PageCount(), expected.PageCount());
  for (int index = 0; index < actual.PageCount(); ++index)
    EXPECT_EQ(test::PageTexts(actual.pages[index]), test::PageTexts(expected.pages[index]));
}

TEST(BandedTemplate, MalformedTemplatesAreRefusedWithTheirFault) {
  // Each template is paired with a part of the message it must cause. A height given as "5" in
  // quotes is refused, not converted, and the modules "10" fail on the 0, which lies outside 1 to
  // 9.
  const std::vector<std::pair<QByteArray, std::string>> cases{
      {"{\"bands\": [", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"bands": [{"kind": "margin", "height": 5}]})", "unknown band kind \"margin\""},
      {R"({"bands": [{"kind": "detail", "printables": [{"type": "chart", "box": [0,0,1,1]}]}]})",
       "unknown printable type \"chart\""},
      {R"({"bands": [{"kind": "detail", "printables": [{"type": "label", "name": "L"}]}]})", "L needs a box"},
      {R"({"bands": [{"kind": "detail", "height": "5"}]})", "\"height\" must be a number"},
      {R"({"bands": [{"kind": "groupHeader"}]})", "group bands belong to their group"},
      {R"({"bands": [{"kind": "detail", "printables": [{"type": "barcode", "box": [0,0,1,1], "modules": "10"}]}]})",
       "widths from 1 to 9"},
  };
  for (const auto& [text, fault] : cases) {
    try {
      LoadTemplate(text);
      // Unlike FAIL, this notes the failure and goes on, so one accepted template does not hide
      // the cases after it.
      ADD_FAILURE() << "accepted: " << text.toStdString();
    } catch (const ReportError& error) {
      EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace duvka::report::banded
