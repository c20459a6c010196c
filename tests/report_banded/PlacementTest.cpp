/*
 * Checks where printables end up when their neighbours grow, shrink or disappear, how tall bands
 * are split over pages, and how pictures from fields are read. A printable's shiftBelow names the
 * one it follows; Prepare resolves these names, moves the followers and lets the band grow to hold
 * them. The tests change visibility, rows or settings, prepare again and compare the tops found by
 * TopOf, which are in millimetres from the page's top edge. The expected sums therefore start with
 * the 10 mm top margin.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "SampleReports.h"
#include "platform/report/banded/GraphicPrintables.h"
#include "platform/report/banded/Region.h"
#include "platform/report/banded/SubReport.h"
#include "platform/report/banded/TextPrintables.h"

namespace duvka::report::banded {
namespace {

using test::PageTexts;
using test::TopOf;

// One band of sections, each placed below the one before it, 2 mm apart
// (a section taking the place of a hidden one keeps its own gap):
// a region with a caption, a list over its own pipeline, a memo and a
// closing label.
struct Sections {
  Sections() {
    report.page.margins = {10, 10, 10, 10};
    // Taking the address here is sound although itens is declared after report: members are
    // constructed before the constructor's body runs.
    report.SetPipeline("Itens", &itens);
    Band& band = report.AddBand(BandKind::Detail, "Ficha", 10);
    region = &band.Add<Region>("Produto");
    region->box = QRectF(0, 0, 100, 10);
    region->Add<Label>("lblProduto", "produto").box = QRectF(2, 2, 40, 5);
    lista = &band.Add<SubReport>("Lista");
    // The list has no designed height; it takes 5 mm for each row it prints. The memo at 14 mm is
    // thus designed 2 mm below the list's bottom at 12 mm.
    lista->box = QRectF(0, 12, 100, 0);
    lista->pipeline = "Itens";
    lista->shiftBelow = "Produto";
    lista->AddBand(BandKind::Detail, "Item", 5).Add<DataText>("txtItem", "Itens", "ITEM").box = QRectF(0, 0, 40, 5);
    memo = &band.Add<Memo>("Texto");
    memo->box = QRectF(0, 14, 100, 5);
    memo->lines = {"texto"};
    memo->shiftBelow = "Lista";
    auto& fim = band.Add<Label>("lblFim", "fim");
    fim.box = QRectF(0, 21, 40, 5);
    fim.shiftBelow = "Texto";
  }
  Report report;
  RowCursor itens{{"ITEM"}, {{"a"}, {"b"}, {"c"}}};
  Region* region = nullptr;
  SubReport* lista = nullptr;
  Memo* memo = nullptr;
};

TEST(BandedPlacement, ASectionPlacedBelowAnotherFollowsItAndTakesTheRoomOfOneHiddenOrEmpty) {
  const double top = 10;
  struct Case {
    const char* what;
    bool region;
    int itens;
    bool memo;
    double lista;  // tops from the band's top; -1 where nothing prints
    double texto;
    double fim;
  };
  // The gap is the follower's designed top less its predecessor's designed bottom, 2 mm
  // throughout. With all shown, the list ends at 12 + 3 * 5 = 27, the memo starts at 29 and ends
  // at 34, and the label starts at 36. A hidden or empty section passes on the bottom of the one
  // before it, or its own top if it follows none, so with everything hidden the label lands at 0 +
  // 2 = 2.
  const Case cases[] = {
      {"all shown", true, 3, true, 12, 29, 36},
      {"region hidden", false, 3, true, 2, 19, 26},
      {"list without rows", true, 0, true, -1, 12, 19},
      {"region hidden, list empty", false, 0, true, -1, 2, 9},
      {"memo hidden", true, 3, false, 12, -1, 29},
      {"all hidden", false, 0, false, -1, -1, 2},
  };
  for (const Case& c : cases) {
    Sections sections;
    sections.region->visible = c.region;
    sections.memo->visible = c.memo;
    // Assigning to the member replaces the rows in place, so the address registered with the
    // report stays valid.
    sections.itens = RowCursor({"ITEM"}, {});
    for (int i = 0; i < c.itens; ++i) sections.itens.Append({QString(QChar('a' + i))});
    const Document document = sections.report.Prepare();
    ASSERT_EQ(document.PageCount(), 1) << c.what;
    const Page& page = document.pages[0];
    // TopOf gives -1 for a text that is not on the page, which lets one comparison cover shown and
    // hidden sections.
    EXPECT_EQ(TopOf(page, "produto"), c.region ? top + 2 : -1) << c.what;
    EXPECT_EQ(TopOf(page, "a"), c.lista < 0 ? -1 : top + c.lista) << c.what;
    EXPECT_EQ(TopOf(page, "texto"), c.texto < 0 ? -1 : top + c.texto) << c.what;
    EXPECT_EQ(TopOf(page, "fim"), top + c.fim) << c.what;
  }
}

TEST(BandedPlacement, ABandGrowsWithTheSectionsBelowOneAnotherAndTheNextBandFollows) {
  Sections sections;
  sections.report.AddBand(BandKind::Summary, "Depois", 5).Add<Label>("lblDepois", "depois").box = QRectF(0, 0, 20, 5);
  const Document document = sections.report.Prepare();
  // The closing label starts at 36 mm and is 5 mm high, so the band designed at 10 mm grows to 41
  // mm and the summary follows at 51 mm.
  EXPECT_EQ(TopOf(document.pages[0], "depois"), 10 + 36 + 5);
}

TEST(BandedPlacement, AnUnknownPredecessorOrALoopIsAnError) {
  Sections unknown;
  // Names are resolved in Prepare, not on assignment, so the error appears there.
  unknown.memo->shiftBelow = "Nenhum";
  EXPECT_THROW(unknown.report.Prepare(), ReportError);
  Sections loop;
  // This closes the chain Produto, lblFim, Texto, Lista and back to Produto, leaving no section
  // that could be placed first.
  loop.region->shiftBelow = "lblFim";
  EXPECT_THROW(loop.report.Prepare(), ReportError);
}

TEST(BandedRegion, ItsPrintablesPrintFromItsCornerItStretchesWithThemAndCodeFindsThem) {
  Report report;
  report.page.margins = {10, 10, 10, 10};
  Band& band = report.AddBand(BandKind::Detail, "Banda", 5);
  auto& region = band.Add<Region>("Regiao");
  region.box = QRectF(20, 3, 60, 6);
  region.frame = FrameEdges::All();
  auto& texto = region.Add<Memo>("Texto");
  texto.box = QRectF(1, 1, 58, 4);
  texto.stretch = true;
  texto.lines = {"um", "dois", "tres", "quatro", "cinco"};
  band.Add<Label>("lblAbaixo", "abaixo").box = QRectF(0, 12, 20, 4);
  // The label is designed at 12 mm and the region ends at 3 + 6 = 9 mm, so the gap to keep is 3
  // mm.
  report.Find<Label>("lblAbaixo")->shiftBelow = "Regiao";
  // The lookup by name descends into regions, so names have to be distinct across a band and the
  // regions in it for code to reach the right printable.
  ASSERT_EQ(report.Find<Memo>("Texto"), &texto) << "found inside the region";

  Document document = report.Prepare();
  const Page& page = document.pages[0];
  EXPECT_EQ(TopOf(page, "um\ndois\ntres\nquatro\ncinco"), 10 + 3 + 1);
  // The stretched region ends right at the memo's bottom. The 1 mm designed between the memo's end
  // and the region's (6 - 1 - 4) is not added after the growth.
  const double regionBottom = 10 + 3 + 1 + texto.PrintHeight(PrintContext{report, {}});
  EXPECT_GT(regionBottom, 10 + 3 + 6) << "the memo stretches the region";
  EXPECT_NEAR(TopOf(page, "abaixo"), regionBottom + 3, 1e-9) << "the designed gap of 3 mm under the region";

  region.visible = false;
  document = report.Prepare();
  EXPECT_EQ(PageTexts(document.pages[0]), QStringList{"abaixo"});
  // Hidden, the region follows nothing, so its own top at 3 mm stands in for its bottom and the
  // label keeps its 3 mm gap below that.
  EXPECT_EQ(TopOf(document.pages[0], "abaixo"), 10 + 3 + 3);
}

// The six blocks need 5 * 80 + 78 = 478 mm, more than any page offers, so the band is split even
// though breakable is not set. Breaks fall between printables and the page footer prints on both
// pages.
TEST(BandedPlacement, ABandTallerThanAPageGoesOnOnTheNextPagesBetweenItsPrintables) {
  Report report;
  report.page.margins = {10, 10, 10, 10};
  report.AddBand(BandKind::PageFooter, "Rodape", 10).Add<Label>("lblRodape", "rodape").box = QRectF(0, 0, 20, 5);
  Band& band = report.AddBand(BandKind::Detail, "Ficha", 10);
  for (int i = 0; i < 6; ++i) {
    auto& bloco = band.Add<Region>(QString("Bloco%1").arg(i));
    bloco.box = QRectF(0, i * 80.0, 100, 78);
    bloco.Add<Label>(QString("lbl%1").arg(i), QString("bloco %1").arg(i)).box = QRectF(0, 0, 40, 5);
  }
  const Document document = report.Prepare();
  // 297 mm less the margins and the footer leave 267 mm: three blocks a page.
  ASSERT_EQ(document.PageCount(), 2);
  // The third block ends at 160 + 78 = 238 mm within the 267 mm, while the fourth would end at 318
  // mm.
  EXPECT_EQ(PageTexts(document.pages[0]), QStringList({"bloco 0", "bloco 1", "bloco 2", "rodape"}));
  EXPECT_EQ(PageTexts(document.pages[1]), QStringList({"bloco 3", "bloco 4", "bloco 5", "rodape"}));
  EXPECT_EQ(TopOf(document.pages[1], "bloco 3"), 10) << "the first block of a page at the page's top";
  // The designed distance of 80 mm between blocks holds on the new page as well: 10 + 80.
  EXPECT_EQ(TopOf(document.pages[1], "bloco 4"), 90);
}

TEST(BandedPlacement, ABreakableBandStartsOnThePageItsHeaderIsOn) {
  RowCursor rows({"NOME"}, {{"a"}, {"b"}});
  Report report;
  report.page.margins = {10, 10, 10, 10};
  report.pipeline = "Rows";
  report.SetPipeline("Rows", &rows);
  Group& group = report.AddGroup("Grupo", "NOME", 40);
  group.newPage = true;
  group.header->Add<DataText>("txtGrupo", "Rows", "NOME").box = QRectF(0, 0, 20, 5);
  Band& band = report.AddBand(BandKind::Detail, "Ficha", 10);
  for (int i = 0; i < 3; ++i) {
    auto& bloco = band.Add<Label>(QString("lbl%1").arg(i), QString("bloco %1").arg(i));
    bloco.box = QRectF(0, i * 85.0, 40, 80);
  }
  for (const bool breakable : {false, true}) {
    // The band needs 170 + 80 = 250 mm, but the header leaves 277 - 40 = 237 mm. Unbreakable, it
    // moves whole to the next page and leaves the header alone; breakable, it starts under the
    // header and sends on just the third block.
    band.breakable = breakable;
    // Both rounds share one cursor, so it is put back on the first row before each.
    rows.First();
    const Document document = report.Prepare();
    // 277 mm of body take the header's 40 mm and two blocks, not the band's 250 mm.
    ASSERT_EQ(document.PageCount(), 4) << breakable;
    const QStringList whole{"bloco 0", "bloco 1", "bloco 2"};
    EXPECT_EQ(PageTexts(document.pages[0]), breakable ? QStringList({"a", "bloco 0", "bloco 1"}) : QStringList{"a"});
    EXPECT_EQ(PageTexts(document.pages[1]), breakable ? QStringList{"bloco 2"} : whole);
  }
}

// Makes a small red picture in the given format, entirely in memory. A failed save is reported
// with EXPECT because ASSERT cannot be used in a function that returns a value.
QByteArray Encoded(const char* format) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// A picture of 1 x 1 in GIF (Qt reads GIF but does not write it).
QByteArray Gif() {
  static const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0,
                                      0,   '!', 0xf9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D',
                                      1,   0,   ';'};
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end.
  return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

TEST(BandedImage, APictureFromABlobFieldIsReadAsItsTypeAndAnyOtherTypeAsWhatTheBytesHold) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString type;
    bool shows;
  };
  // A type that names a format is binding, so JPEG bytes under PNG show nothing. MetaFile and the
  // empty type leave the choice to the bytes, which is why the XPM shows there and plain text does
  // not.
  const Case cases[] = {
      {"PNG", Encoded("PNG"), "PNG", true},
      {"JPEG", Encoded("JPEG"), "JPEG", true},
      {"BMP named Bitmap", Encoded("BMP"), "Bitmap", true},
      {"ICO named Icon", Encoded("ICO"), "Icon", true},
      {"GIF", Gif(), "GIF", true},
      {"XPM as another type", Encoded("XPM"), "MetaFile", true},
      {"PNG without a type", Encoded("PNG"), "", true},
      {"JPEG said to be PNG", Encoded("JPEG"), "PNG", false},
      {"no picture", QByteArray("texto"), "MetaFile", false},
      {"no bytes", QByteArray(), "PNG", false},
  };
  for (const Case& c : cases) {
    RowCursor fotos({"ARQUIVO"}, {{c.bytes}});
    Report report;
    report.pipeline = "Fotos";
    report.SetPipeline("Fotos", &fotos);
    auto& foto = report.AddBand(BandKind::Detail, "Foto", 20).Add<Image>("Imagem");
    foto.box = QRectF(0, 0, 20, 20);
    foto.pipeline = "Fotos";
    foto.field = "ARQUIVO";
    foto.pictureType = c.type;
    const Document document = report.Prepare();
    const auto& items = document.pages[0].items;
    // Unreadable or empty bytes leave the picture out without an error. The page is still there,
    // possibly with no items, so emptiness is checked before front().
    const bool shown = !items.empty() && std::holds_alternative<ImageItem>(items.front());
    EXPECT_EQ(shown, c.shows) << c.what;
  }
}

}  // namespace
}  // namespace duvka::report::banded
