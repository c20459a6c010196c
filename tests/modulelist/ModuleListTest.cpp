/*
 * Loads and unloads the application's module list and judges the result by the registries it
 * fills. One test compares the interface registrations in the SOAP registry's call log before and
 * after a doubled load. The other follows the bank classes, title fields, SOAP types and a private
 * document through load, unload and reload. The registries are shared by the whole process, so
 * both tests end with FinalizeModules to leave the list unloaded for whatever runs next.
 */
#include "entry/ModuleList.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>
#include <string>

#include "bankslip/DeDadosParaJSON.h"
#include "bankslip/RegistroBancos.h"
#include "platform/files/PrivateFolder.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::entry {
namespace {

// The number of times each port has been registered so far.
std::map<std::string, int> PortRegistrations() {
  std::map<std::string, int> ports;
  for (const soap::RegistryCall& call : soap::InvRegistry().Calls())
    if (call.operation == "RegisterInterface") ++ports[call.subject];
  return ports;
}

TEST(ModuleList, LoadRegistersEveryServicePortOnce) {
  const std::map<std::string, int> before = PortRegistrations();
  InitializeModules();
  InitializeModules();
  std::map<std::string, int> added = PortRegistrations();
  // Earlier loads in the same process may already be in the log, so only the difference counts: a
  // port at 1 before and 2 now leaves 1. A port not seen before subtracts 0, and at() is reached
  // only when the key exists.
  for (auto& [port, count] : added) count -= before.count(port) ? before.at(port) : 0;
  std::map<std::string, int> expected;
  for (const char* port : {"ICargas", "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap", "ISDM",
                           "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                           "LeitorCarnesWS", "ISDMCep", "WSTransacional", "VisiLog_Rotas_PRO_WSSoap",
                           "ATMWebSvrPortType"})
    expected[port] = 1;
  EXPECT_EQ(added, expected);
  FinalizeModules();
}

TEST(ModuleList, LoadRegistersEveryModuleAndUnloadReleasesWhatItBuilt) {
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  ASSERT_NE(bankslip::CamposTitulo(), nullptr);
  // Kept for the comparison after the reload, where a doubled load has to end at this same count.
  const std::size_t soapTypes = soap::RemClassRegistry().EntryCount();
  EXPECT_GT(soapTypes, 600u);
  const QString documento = files::NewDocumentFolder(files::PrivateTempFolder()) + "relatorio.pdf";
  files::CreatePrivateFile(documento);

  FinalizeModules();
  EXPECT_EQ(bankslip::CamposTitulo(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(documento)) << "what the library wrote for the user goes with it";
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(documento).path()));

  InitializeModules();
  InitializeModules();
  EXPECT_EQ(bankslip::NomesClassesBanco().size(), 28u);
  EXPECT_EQ(soap::RemClassRegistry().EntryCount(), soapTypes);
  FinalizeModules();
}

}  // namespace
}  // namespace duvka::entry
