// The medium layouts that print the host's item rows (and the Poskell guide's
// own statement): where each puts its first item and its invoice, the Vandrel
// para observation, the Drovell guide's memo on both its paths.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "layouts/medium/MediumLayouts.h"
#include "support/LayoutBench.h"
#include "platform/settings/Settings.h"
#include "support/Placements.h"
#include "support/TempDir.h"

namespace duvka::layouts::medium {
namespace {

using test::PagePlacements;
using test::Placements;

// Description expected for the first item in every case of the table below and for both item rows
// of the Vandrel para page; a change to the bench's default product text shows up here first.
constexpr const char* kContrafile = "CARNE BOVINA RESFRIADA SEM OSSO - CONTRAFILE";

struct Case {
  const char* name;
  test::LayoutBench::Routine routine;
  // True when the layout is printed on RDprintPrincipal, false for RDprintSecundario; the
  // placements are then read from that same device.
  bool mainDevice;
  test::Placement item;     // the first item's description
  test::Placement invoice;  // the block's invoice number on the last page
};

// Runs each layout over one order of two items and checks two anchors: the first description on
// the first page and the invoice number on the last. HasPlacements tolerates whatever else is
// printed there, so a shifted band or block fails without the whole page being spelled out.
TEST(HostRowLayouts, EachPlacesItsItemsAndItsBlockWhereItsFormHasThem) {
  // The number AddOrder gives the first order of a fresh bench. Invoices of added orders carry the
  // order's own number, so it is also the text expected in the block.
  const std::string order = "9001";
  const std::vector<Case> cases = {
      {"vandrel", impressao_certificado_sanitario_vandrel, true, {15, 6, kContrafile, 64}, {25, 22, order, 64}},
      {"vandrel para", impressao_certificado_sanitario_vandrel_para, false, {15, 4, kContrafile, 64},
       {30, 23, order, 64}},
      {"guia vandrel", impressao_guia_transito_vandrel, false, {15, 6, kContrafile, 64}, {25, 22, order, 64}},
      {"guia vandrel para", impressao_guia_transito_vandrel_para, false, {15, 4, kContrafile, 64},
       {30, 23, order, 64}},
      {"guia poskellnorte", impressao_guia_transito_poskellnorte, false, {11, 9, kContrafile, 64},
       {24, 22, order, 64}},
      {"poskell", impressao_certificado_sanitario_poskell, false, {11, 9, kContrafile, 64}, {24, 22, order, 64}},
      {"guia poskell", impressao_guia_transito_poskell, false, {12, 5, kContrafile, 64}, {27, 18, order, 64}},
      {"arvinth", impressao_certificado_sanitario_arvinth, true, {12, 4, kContrafile, 64}, {24, 12, order, 64}},
      {"guia drovell", impressao_guia_transito_drovell, false, {19, 4, kContrafile, 64}, {39, 19, order, 64}},
      {"guia lanthorp", impressao_guia_transito_lanthorp, false, {14, 6, kContrafile, 64}, {24, 25, order, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop so that each case starts from a clean form and numbering begins again
    // at 9001; a bench shared by the cases would give the second one another order number.
    test::LayoutBench bench;
    bench.Fill({bench.AddOrder({.items = 2})});
    hostform::TF_CertificadoInspecao& form = bench.Form();
    form.MemoObservacao.SetText("PRODUTO INSPECIONADO");
    report::TRDprint& device = c.mainDevice ? form.RDprintPrincipal : form.RDprintSecundario;
    bench.Print(c.routine, device);
    const std::vector<PagePlacements> pages = Placements(device);
    // An ASSERT and not an EXPECT, because front() and back() on an empty vector are undefined. It
    // leaves the whole test, so the cases after a failing one do not run.
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(test::HasPlacements(pages.front(), {c.item}));
    EXPECT_TRUE(test::HasPlacements(pages.back(), {c.invoice}));
    EXPECT_TRUE(bench.DeviceErrors().empty());
    // Not printed text but state: after the run the form holds the consignee of the printed order.
    EXPECT_EQ(form.ConsignatarioAtual, "SUPERMERCADOS MODELO LTDA");
  }
}

TEST(VandrelParaCertificate, PrintsThreeSlicesOfALongObservationAndTheTemperatureTwice) {
  test::LayoutBench bench;
  bench.Fill({bench.AddOrder({.items = 2})});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  // A different letter for each slice shows both where the text is cut and that the slices come
  // out in order.
  const std::string a(126, 'a'), b(126, 'b'), c(126, 'c');
  form.MemoObservacao.SetText(a + b + c + std::string(22, 'd'));
  form.EditGrau.SetText("-12");
  // Single-digit hour and minute, so that the expected 06:05:00 also proves the zero padding.
  form.TimeHoraLacre.Time = dataset::EncodeTime(6, 5, 0, 0);

  bench.Print(impressao_certificado_sanitario_vandrel_para, form.RDprintSecundario);

  EXPECT_EQ(form.RDprintSecundario.ModoDispositivo, 3);
  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 1u);
  // SamePlacements compares the whole page, which is what proves that no row of d was printed. The
  // block sums the two items: 2 * 100 gives 200,000 and 2 * 5 gives 10,00.
  EXPECT_TRUE(test::SamePlacements(pages[0], {
      {15, 4, kContrafile, 64},
      {15, 66, "        100,000", 64},
      {15, 85, "      5,00", 64},
      {15, 108, "CAIXAS", 64},
      {16, 4, kContrafile, 64},
      {16, 66, "        100,000", 64},
      {16, 85, "      5,00", 64},
      {16, 108, "CAIXAS", 64},
      {17, 4, std::string(73, '*'), 16},
      {18, 4, a, 64},
      {19, 4, b, 64},
      {20, 4, c, 64},
      {21, 4, "-12 GRAUS", 64},
      {22, 4, "Temp.: -12 GRAUS", 64},
      {30, 23, "9001", 64},
      {30, 53, "0", 64},
      {30, 66, "        200,000", 64},
      {30, 85, "     10,00", 64},
      {32, 88, "99901 - FRIGORIFICO EXEMPLO LTDA", 64},
      {33, 88, "SUPERMERCADOS MODELO LTDA", 64},
      {34, 36, "FRIGORIFICO EXEMPLO - UNIDADE VILA MODELO", 64},
      {34, 88, "99901 - FRIGORIFICO EXEMPLO LTDA", 64},
      {35, 50, "AAA0A01", 64},
      {35, 88, "CAMPO EXEMPLAR/SP", 64},
      {36, 35, "06:05:00", 64},
      {36, 88, "LC-000123", 64},
      {40, 75, "03", 16},
      {40, 98, "Março", 16},
      {40, 125, "2026", 16},
  }));
}

// An item dataset without the column of the volumes.
void ItemsWithoutVolumes(hostform::TF_CertificadoInspecao& form) {
  // Call this after Fill, as the test below does, so that this statement is the one the layout
  // reads. The query is closed before its text changes, and the Open at the end runs the new
  // statement.
  form.QueryItens.Close();
  // One constant row from DUAL with parties, description and weight, so the print has an item to
  // work on and fails for want of the volumes, not for want of rows.
  form.QueryItens.SQL.SetText(
      "SELECT 'CLIENTE' CONSIGNATARIO, 'CIDADE/UF' DESTINO, 'REMETENTE' REMETENTE, 'EMBARCADOR' EMBARCADOR, "
      "'DO PEDIDO' OBSERVACAO_CERTIFICADO, 1 CODIGO_EMPRESA, 'CARNE' DESCRICAO, 10 PESO FROM DUAL");
  form.QueryItens.Open();
}

// Covers the path where the print breaks off in the middle. The memo is given back, the exception
// still reaches the caller, and the two consignee flags keep their values, unlike after a
// completed print, which clears them.
TEST(DrovellGuide, AnErrorPutsTheTypedMemoBackTrimmedAndTravelsOn) {
  test::LayoutBench bench;
  bench.Fill({1001});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  ItemsWithoutVolumes(form);
  // Blanks on both sides tell a trimmed memo from one that is merely put back as it was typed.
  form.MemoObservacao.SetText("  OBSERVACAO DIGITADA  ");
  // Both flags start as true because false is what a completed print leaves; only this way does
  // the check at the end show that the error path did not touch them.
  form.ConsignatarioDestinoVerificado = true;
  form.ConsignatarioDestinoDiversos = true;

  EXPECT_ANY_THROW(bench.Print(impressao_guia_transito_drovell, form.RDprintSecundario));

  EXPECT_EQ(form.MemoObservacao.Text(), "OBSERVACAO DIGITADA");
  EXPECT_TRUE(form.ConsignatarioDestinoVerificado);
  EXPECT_TRUE(form.ConsignatarioDestinoDiversos);
}

// Points the settings at a file saved without entries, so the registration lookup has nothing to
// find. The error must name the key, which tells the operator what to configure, and the memo must
// come back here too.
TEST(DrovellGuide, WithoutItsRegistrationSettingNamesTheSettingAndGivesTheMemoBack) {
  test::LayoutBench bench;
  bench.Fill({1001});
  test::TempDir installation;
  settings::Settings::Save(installation / "duvka.conf", {});
  // Done after the bench is built and filled and before the print, so that the empty file is the
  // installation in force when the layout asks for the registration.
  settings::Settings::UseInstallation(installation / "duvka.conf");
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.MemoObservacao.SetText("MEMO ");

  // Written as try and catch because the message is examined, not just the type. Reaching the line
  // after Print is reported as a failure, and an exception of another type escapes the catch and
  // fails the test.
  try {
    bench.Print(impressao_guia_transito_drovell, form.RDprintSecundario);
    ADD_FAILURE() << "printed without the plant's registration";
  } catch (const settings::SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("layouts.sif_drovell"), std::string::npos) << error.what();
  }
  EXPECT_EQ(form.MemoObservacao.Text(), "MEMO");
}

// The completed path: the order's observation is joined to the memo for the print only, and
// afterwards the form shows the typed memo trimmed, with both flags false.
TEST(DrovellGuide, PrintsTheJoinedObservationThenGivesTheMemoBackAndClearsTheDecision) {
  test::LayoutBench bench;
  // Long enough to be cut. The memo's 14 characters and the joining blank use 15 of the 74, which
  // leaves 59 for this text, so its last 11 are dropped; the label "OBS: " comes on top of the 74.
  const std::string pedido(70, 'P');
  bench.Fill({bench.AddOrder({.items = 1, .observation = pedido, .company = 2})});
  hostform::TF_CertificadoInspecao& form = bench.Form();
  form.MemoObservacao.SetText("CARGA LACRADA ");
  // Set so that the reset after printing is visible; a flag that started as false would prove
  // nothing.
  form.ConsignatarioDestinoDiversos = true;

  bench.Print(impressao_guia_transito_drovell, form.RDprintSecundario);

  const std::vector<PagePlacements> pages = Placements(form.RDprintSecundario);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(form.RDprintSecundario.TamanhoQteLinhas, 68);
  // The memo joins as typed (its trailing blank stays inside); the line is
  // cut to 74 characters; the billing date of company 2 is printed.
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {20, 2, std::string(78, '*'), 16},
      {21, 4, "OBS: CARGA LACRADA  " + pedido.substr(0, 59), 64},
      {46, 33, "S.I.F.: 99971", 128},
      {54, 97, "04", 64},
      {54, 107, "Março", 64},
      {54, 127, "2026", 64},
  }));
  // Neither the order's text nor the trailing blank may stay in the memo, or a second print would
  // join the observation twice.
  EXPECT_EQ(form.MemoObservacao.Text(), "CARGA LACRADA");
  EXPECT_FALSE(form.ConsignatarioDestinoVerificado);
  EXPECT_FALSE(form.ConsignatarioDestinoDiversos);
}

// Shows which date wins. With company 3, whose billing date is null, the layouts fall back to the
// workstation's 16 Dezembro. A typed date beats the billing date on the Drovell guide (company 2
// prints 01 Fevereiro), while the Lanthorp guide keeps the billing date (company 1 prints 03
// Março).
TEST(BillingDateLayouts, DateFromTheCompanysBillingDateElseFromTheWorkstation) {
  // Hides the outer Case inside this test. The date is a list because day, month and year are
  // separate placements, and the year has two or four digits depending on the layout.
  struct Case {
    const char* name;
    test::LayoutBench::Routine routine;
    bool mainDevice;
    std::int64_t company;
    bool dateTyped;
    test::PagePlacements date;
  };
  // Company 2 bills on 04/03/2026; company 1 on the server's day; company 3
  // has no billing date (the server answers null). The item rows are of
  // 03/03/2026; the workstation's day is 16/12/2026; the typed date 01/02/2026.
  const std::vector<Case> cases = {
      {"arvinth billed", impressao_certificado_sanitario_arvinth, true, 2, false,
       {{34, 66, "04", 64}, {34, 71, "Março", 64}, {34, 89, "26", 64}}},
      {"arvinth unbilled", impressao_certificado_sanitario_arvinth, true, 3, false,
       {{34, 66, "16", 64}, {34, 71, "Dezembro", 64}, {34, 89, "26", 64}}},
      {"drovell unbilled", impressao_guia_transito_drovell, false, 3, false,
       {{54, 97, "16", 64}, {54, 107, "Dezembro", 64}, {54, 127, "2026", 64}}},
      {"drovell typed", impressao_guia_transito_drovell, false, 2, true,
       {{54, 97, "01", 64}, {54, 107, "Fevereiro", 64}, {54, 127, "2026", 64}}},
      {"lanthorp billed, typed date ignored", impressao_guia_transito_lanthorp, false, 1, true,
       {{35, 88, "03", 16}, {35, 99, "Março", 16}, {35, 126, "26", 16}}},
      {"lanthorp unbilled", impressao_guia_transito_lanthorp, false, 3, false,
       {{35, 88, "16", 16}, {35, 99, "Dezembro", 16}, {35, 126, "26", 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LayoutBench bench;
    bench.Fill({bench.AddOrder({.company = c.company})});
    hostform::TF_CertificadoInspecao& form = bench.Form();
    // In the other cases the field stays as the bench left it, which is what lets the billing or
    // workstation date through.
    if (c.dateTyped) form.DateEmissao.Date = dataset::EncodeDate(2026, 2, 1);
    report::TRDprint& device = c.mainDevice ? form.RDprintPrincipal : form.RDprintSecundario;
    bench.Print(c.routine, device);
    EXPECT_TRUE(test::HasPlacements(Placements(device).back(), c.date));
  }
}

// Print is called without a device here and the result is read from RDprintPrincipal, the device
// it uses by default. The page size and mode are found on the device after the run.
TEST(ArvinthCertificate, SetsItsPageOnTheMainDevice) {
  test::LayoutBench bench;
  bench.Fill({1001});
  bench.Print(impressao_certificado_sanitario_arvinth);
  const report::TRDprint& device = bench.Form().RDprintPrincipal;
  EXPECT_EQ(device.TamanhoQteLinhas, 44);
  EXPECT_EQ(device.TamanhoQteColunas, 94);
  EXPECT_EQ(device.ModoDispositivo, 1);
}

// The number comes from the bench's settings and not from the order. It differs from the 99971
// expected on the Drovell guide, so reading the wrong plant's key would be noticed.
TEST(LanthorpGuide, PrintsThePlantsRegistrationFromTheInstallation) {
  test::LayoutBench bench;
  bench.Fill({1001});
  bench.Print(impressao_guia_transito_lanthorp, bench.Form().RDprintSecundario);
  EXPECT_TRUE(
      test::HasPlacements(Placements(bench.Form().RDprintSecundario).back(), {{28, 25, "Lanthorp - S.I.F.: 99972", 64}}));
}

}  // namespace
}  // namespace duvka::layouts::medium
