#include "entry/ModuleList.h"

#include <gtest/gtest.h>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/RegistroBancos.h"

namespace duvka::entry {
namespace {

TEST(ModuleList, LoadRegistersEveryModuleAndUnloadReleasesWhatItBuilt) {
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  ASSERT_NE(bankslip::CamposTitulo(), nullptr);

  FinalizeModules();
  EXPECT_EQ(bankslip::CamposTitulo(), nullptr);

  InitializeModules();
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  FinalizeModules();
}

}  // namespace
}  // namespace duvka::entry
