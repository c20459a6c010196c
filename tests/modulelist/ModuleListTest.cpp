#include "entry/ModuleList.h"

#include <gtest/gtest.h>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/RegistroBancos.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::entry {
namespace {

TEST(ModuleList, LoadRegistersEveryModuleAndUnloadReleasesWhatItBuilt) {
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  ASSERT_NE(bankslip::CamposTitulo(), nullptr);
  const std::size_t soapTypes = soap::RemClassRegistry().EntryCount();
  EXPECT_GT(soapTypes, 600u);

  FinalizeModules();
  EXPECT_EQ(bankslip::CamposTitulo(), nullptr);

  InitializeModules();
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  EXPECT_EQ(soap::RemClassRegistry().EntryCount(), soapTypes);
  FinalizeModules();
}

}  // namespace
}  // namespace duvka::entry
