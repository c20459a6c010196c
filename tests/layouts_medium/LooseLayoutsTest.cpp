// The loose certificate and guide, printed from the host's loose form alone.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "layouts/medium/MediumLayouts.h"
#include "support/LayoutBench.h"
#include "support/Placements.h"

namespace duvka::layouts::medium {
namespace {

using test::PagePlacements;
using test::Placements;

// A full row of filler, 126 characters wide, as printed below the observation.
const std::string kXs(126, 'X');

// The loose form as the demo host fills it (two items: 800 kg in 40
// volumes, 450 kg in 25), with its report begun on a device wide enough.
class LooseForm : public testing::Test {
 protected:
  // The demo values go in first and the setters then replace some of them, so the order matters.
  // The 4321 passed here is the number expected in the block of both layouts.
  void SetUp() override {
    host::FillLooseCertificateForm(form, bench.Db(), host::PrintChoices{1, 4321, false, ""});
    form.EditAvulsoSerie.SetText("2");
    form.EditAvulsoGrau.SetText("-18");
    form.EditAvulsoRemetente.SetText("FRIGORIFICO EXEMPLO LTDA");
    form.EditAvulsoEmbarcador.SetText("EXPORTADORA EXEMPLO");
    form.EditAvulsoOrigem.SetText("SIF 99901");
    form.EditAvulsoPontoEmbarque.SetText("VILA MODELO - MT");
  }
  // The loose routines take only the form and print into a report that is already open, so this
  // helper opens and closes it around the call. The column count is set before Abrir, and the
  // placements are read once the report is closed.
  std::vector<PagePlacements> Print(void (*routine)(TF_CertificadoInspecaoAvulsa&)) {
    form.RDprintAvulso.TamanhoQteColunas = 160;
    form.RDprintAvulso.Abrir();
    routine(form);
    form.RDprintAvulso.Fechar();
    return Placements(form.RDprintAvulso);
  }

  test::LayoutBench bench;
  // Declared before the form, which is built with its address; members are destroyed in reverse
  // order, so the window outlives the form.
  QWidget hostWindow;
  hostform::TF_CertificadoInspecaoAvulsa form{&hostWindow};
};

TEST_F(LooseForm, CertificateFillsTheBandWithTheObservationAndRowsOfX) {
  form.MemoAvulsoObservacao.SetText("  CARGA LACRADA NA ORIGEM  ");

  const std::vector<PagePlacements> pages = Print(impressao_certificado_sanitario_avulso_mirrowan);

  ASSERT_EQ(pages.size(), 1u);
  PagePlacements expected = {
      {11, 9, "CARNE BOVINA DESOSSADA CONGELADA", 64},
      {11, 76, "        800,000", 64},
      {11, 97, "     40,00", 64},
      {11, 110, "CAIXAS", 64},
      {12, 9, "MIUDOS BOVINOS CONGELADOS", 64},
      {12, 76, "        450,000", 64},
      {12, 97, "     25,00", 64},
      {12, 110, "CAIXAS", 64},
      {13, 9, std::string(73, '*'), 16},
      {14, 9, "CARGA LACRADA NA ORIGEM" + std::string(103, 'X'), 64},
      {24, 22, "4321", 64},
      {24, 52, "2", 64},
      {24, 76, "      1.250,000", 64},
      {24, 97, "     65,00", 64},
      {24, 116, "-18 GRAUS", 64},
      {26, 86, "FRIGORIFICO EXEMPLO LTDA", 64},
      {27, 86, "SUPERMERCADOS MODELO LTDA", 64},
      {28, 36, "SIF 99901", 64},
      {28, 86, "EXPORTADORA EXEMPLO", 64},
      {29, 29, "PLACA: AAA0A01", 64},
      {29, 86, "CAMPO EXEMPLAR/SP", 64},
      {30, 30, "14:30", 64},
      {30, 86, "LC-000123 / SIF 99901", 64},
      {31, 61, "1", 64},
      {34, 76, "16", 16},
      {34, 86, "Dezembro", 16},
      {34, 126, "26", 16},
  };
  for (int line = 15; line <= 22; ++line) expected.push_back({line, 9, kXs, 64});
  EXPECT_TRUE(test::SamePlacements(pages[0], expected));
}

TEST_F(LooseForm, CertificateWithAFullBandContinuesTheObservationOnANewPage) {
  form.QueryAvulsoItens.First();
  // Ten more records of 10 kg and one volume each join the two demo items and bring the band to
  // exactly twelve.
  for (int item = 3; item <= 12; ++item)
    form.QueryAvulsoItens.AppendRecord(
        {sql::Value::Text("ITEM " + std::to_string(item)), sql::Value::Float(10), sql::Value::Float(1),
         sql::Value::Text("CAIXAS")});
  // Four characters more than one row, so the second row reads "oooo" followed by 122 X.
  form.MemoAvulsoObservacao.SetText(std::string(130, 'o'));

  const std::vector<PagePlacements> pages = Print(impressao_certificado_sanitario_avulso_mirrowan);

  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(test::HasPlacements(pages[0], {{22, 124, "CONTINUA...", 64}, {24, 76, "      1.350,000", 64}}));
  EXPECT_EQ(test::LinesAt(pages[1], 9), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  EXPECT_TRUE(test::HasPlacements(pages[1], {
      {11, 9, std::string(126, 'o'), 64},
      {12, 9, "oooo" + std::string(122, 'X'), 64},
      {13, 9, kXs, 64},
      {24, 76, "          0,000", 64},
  }));
}

TEST_F(LooseForm, GuideEndsItsObservationRowsAboveTheLastBandLine) {
  form.MemoAvulsoObservacao.SetText("LACRE CONFERIDO");

  const std::vector<PagePlacements> pages = Print(impressao_guia_transito_avulso_mirrowan);

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(test::LinesAt(pages[0], 5), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
  EXPECT_TRUE(test::HasPlacements(pages[0], {
      {14, 5, std::string(74, '*'), 16},
      {15, 5, "OBS:LACRE CONFERIDO" + std::string(107, 'X'), 64},
      {25, 5, kXs, 64},
      {27, 18, "4321", 64},
      {29, 28, "VILA MODELO - MT", 64},
      {31, 28, "CARIMBO OFICIAL", 64},
      {32, 35, "SIF 99901", 64},
      {34, 84, "CAMPO EXEMPLAR/SP", 64},
      {39, 72, "VILA MODELO", 64},
      {39, 98, "16", 16},
      {39, 110, "Dezembro", 16},
      {39, 128, "2026", 16},
  }));
}

}  // namespace
}  // namespace duvka::layouts::medium
