// What the partner modules leave in the invocation registry: per port its
// namespace, encoding, SOAPAction, style and operations in slot order, and the
// method information of the freight-payment operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PartnerModules.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"

namespace duvka::services::partners::test {
namespace {

using soap::InterfaceEntry;
using soap::InterfaceInfo;
using soap::InvRegistry;

// Compares what the partner modules registered with a table of expected values. Suite set-up runs
// RegisterPartners, Ports() then builds one PortCase per port, and the tests fetch each port's
// metadata, look up its registry entry and compare the two field by field. Further tests probe
// action lookup by operation name, parameter lists by slot, and the method information of the
// freight-payment port. The last test runs several modules' start and stop routines again and
// expects both call logs to keep their length, since the registries are shared by the whole
// process.
struct PortCase {
  const char* port;
  const InterfaceInfo& (*info)();
  const char* guid;
  std::string ns;
  const char* encoding;
  // Kept apart from the action text because a default action can be registered and still be empty,
  // as in the two HTTP rows: true here with "" below.
  bool hasAction;
  std::string actionOfFirst;  // the SOAPAction of the first operation
  unsigned options;
  // Compared as a whole, so a missing, extra or moved operation fails the case; position in the
  // list is the slot.
  std::vector<std::string> operations;
};

// Built anew on each call, from test bodies, so PortNamespace() is read after suite set-up has
// chosen the installation.
std::vector<PortCase> Ports() {
  const std::string wcf = soap::PortNamespace();
  // Has no closing slash, because the same text is the port's namespace; the expected action adds
  // "/" and the operation name itself.
  const std::string ravex = "http://ravex.invalid/sivirafull/Service.asmx";
  // Shared by the HTTP GET and POST rows: 11 of the SOAP port's 27 operations, in the same
  // relative order.
  const std::vector<std::string> httpOperations{
      "sgrCancelaProgramacao", "sgrRetornaReservasCliente", "Autenticar",         "GravarLog",
      "RetornarViagemDevolucao", "CancelarViagem",          "RetornarAnomalias",  "RetornarNFsEntregues",
      "RetornarStatusVeiculo",  "ConsultarPlacaDisponivel", "CancelarViagemPlanejada"};
  // Encodings are compared letter by letter, so "UTF-8" in one row and "utf-8" in the others are
  // different expectations, and the empty one means that none was registered. Actions join
  // namespace and operation in three ways: directly after the port namespace, after "#" for the
  // urn names, and after "/" for the trip-monitoring service.
  return {
      {"InvoiceCareServicesSoap", &InvoiceCareServices1::InvoiceCareServicesSoap::StaticInterfaceInfo,
       "FD8528D2-28B5-6B58-DB7B-2B480F856475", wcf, "utf-8", true, wcf + "ObterDadosNFe", soap::ioDocument,
       {"ObterDadosNFe", "ObterListagemNFe"}},
      {"ISDM", &WS_MDE::ISDM::StaticInterfaceInfo, "6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181", "urn:U_SDM-ISDM", "utf-8",
       true, "urn:U_SDM-ISDM#AS_ApplyUpdates", 0,
       {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
        "AS_Execute", "XmlArmazenado", "ConsultaNotasDestinadas"}},
      {"SiviraFullWebServiceSoap", &WSIntegracaoRavex::SiviraFullWebServiceSoap::StaticInterfaceInfo,
       "E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99", ravex, "utf-8", true, ravex + "/sgrImportarProgramacao",
       soap::ioDocument,
       {"sgrImportarProgramacao", "sgrAdicionarProgramacao", "sgrCancelaProgramacao", "sgrEditarProgramacao",
        "sgrRetornaReservasCliente", "Autenticar", "ImportarViagem", "ImportarVendedor", "ImportarGerente",
        "ImportarSupervisor", "ImportarPromotor", "ImportarMotorista", "GravarLog", "ImportarCliente",
        "ImportarTransportadora", "ImportarProduto", "RetornarViagemDevolucao", "CancelarViagem",
        "ConsultaIndicadores", "ImportarRoteiroViagem", "RetornarAnomalias", "RetornarNFsEntregues",
        "RetornarStatusVeiculo", "ConsultarPlacaDisponivel", "ImportarViagemFaturada", "ImportarViagemPlanejada",
        "CancelarViagemPlanejada"}},
      {"SiviraFullWebServiceHttpGet", &WSIntegracaoRavex::SiviraFullWebServiceHttpGet::StaticInterfaceInfo,
       "B967EE7D-5068-8102-A688-E873E4CF59D9", ravex, "utf-8", true, "", 0, httpOperations},
      {"SiviraFullWebServiceHttpPost", &WSIntegracaoRavex::SiviraFullWebServiceHttpPost::StaticInterfaceInfo,
       "6C49A10C-1583-6431-6EDC-3E776CC236E0", ravex, "utf-8", true, "", 0, httpOperations},
      {"LeitorCarnesWS", &WSIntegracaoSafeTrace::LeitorCarnesWS::StaticInterfaceInfo,
       "A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD", "http://safetrace.invalid/", "UTF-8", true, "", soap::ioDocument,
       {"xml"}},
      {"ISDMCep", &WS_CEP::ISDMCep::StaticInterfaceInfo, "FBC15975-7967-BAC4-3087-4AD43087F34B",
       "urn:U_SDM-ISDMCep", "utf-8", true, "urn:U_SDM-ISDMCep#AS_ApplyUpdates", 0,
       {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames", "AS_GetParams",
        "AS_RowRequest", "AS_Execute", "ConsultaCep", "ConsultaEndereco"}},
      {"VisiLog_Rotas_PRO_WSSoap", &U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::StaticInterfaceInfo,
       "9077118E-58D1-808B-0617-66BCB229FBDB", wcf, "utf-8", true, wcf + "getRotas", soap::ioDocument,
       {"getRotas", "deletePedidosLote", "getRotasPer"}},
      {"WSTransacional", &WS_PamCard::WSTransacional::StaticInterfaceInfo, "A6A849BF-5D18-B19D-674A-39B261FB9539",
       "http://pamcard.invalid", "", true, "", soap::ioDocument, {"execute"}},
      {"ATMWebSvrPortType", &U_AverbacaoSeguroATM::ATMWebSvrPortType::StaticInterfaceInfo,
       "7B838219-78E4-EEC2-9CDB-E58C0CBE8435", "urn:ATMWebSvr", "ISO-8859-1", true, "urn:ATMWebSvr#averbaCTe", 0,
       {"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20", "averbaATM", "listaErros", "AddBackMail"}},
  };
}

class PartnerPortsTest : public ::testing::Test {
 protected:
  // The returned ranges are not needed here. Registration sits behind a function-local static, so
  // it makes no difference which suite of the process calls it first.
  static void SetUpTestSuite() { RegisterPartners(); }
};

TEST_F(PartnerPortsTest, EachPortIsRegisteredWithItsNamespaceEncodingActionAndStyle) {
  for (const PortCase& expected : Ports()) {
    SCOPED_TRACE(expected.port);
    const InterfaceInfo& info = expected.info();
    EXPECT_EQ(info.name, expected.port);
    EXPECT_EQ(info.guid, expected.guid);
    // The lookup goes from the port's static metadata to its registry entry; a null result means
    // that the module never registered the port.
    const InterfaceEntry* entry = InvRegistry().Interface(info);
    // The pointer is dereferenced below, so a null ends the test at once and the remaining ports
    // go unchecked; the trace names the port at fault.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ns, expected.ns);
    EXPECT_EQ(entry->wsdlEncoding, expected.encoding);
    EXPECT_EQ(entry->hasDefaultSOAPAction, expected.hasAction);
    // Calling front() requires at least one operation, which holds for each row of the table. The
    // registry gives the finished action, with the operation name already filled in.
    EXPECT_EQ(InvRegistry().SOAPAction(info, info.operations.front().name), expected.actionOfFirst);
    EXPECT_EQ(entry->invokeOptions, expected.options);
    EXPECT_TRUE(entry->documentation.empty());
    EXPECT_TRUE(entry->externalName.empty());
    std::vector<std::string> operations;
    // Names are copied into strings so that both sides have the same type and a failure prints the
    // two complete lists.
    for (const soap::OperationInfo& operation : info.operations) operations.emplace_back(operation.name);
    EXPECT_EQ(operations, expected.operations);
  }
}

// Operations with the same parameters can be told apart by name alone. Looking up averbaCTe20 must
// therefore give the action ending in "#averbaCTe20" and not that of averbaCTe in slot 0.
TEST_F(PartnerPortsTest, OperationsOfIdenticalSignatureKeepTheirOwnActions) {
  const InterfaceInfo& atm = U_AverbacaoSeguroATM::ATMWebSvrPortType::StaticInterfaceInfo();
  EXPECT_EQ(InvRegistry().SOAPAction(atm, "averbaCTe20"), "urn:ATMWebSvr#averbaCTe20");
  EXPECT_EQ(InvRegistry().SOAPAction(atm, "averbaNFe"), "urn:ATMWebSvr#averbaNFe");
  EXPECT_EQ(InvRegistry().SOAPAction(WS_CEP::ISDMCep::StaticInterfaceInfo(), "ConsultaEndereco"),
            "urn:U_SDM-ISDMCep#ConsultaEndereco");
  EXPECT_EQ(InvRegistry().SOAPAction(U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap::StaticInterfaceInfo(),
                                     "deletePedidosLote"),
            soap::PortNamespace() + "deletePedidosLote");
  EXPECT_EQ(InvRegistry().SOAPAction(InvoiceCareServices1::InvoiceCareServicesSoap::StaticInterfaceInfo(),
                                     "ObterListagemNFe"),
            soap::PortNamespace() + "ObterListagemNFe");
  // Unlike the constant in Ports(), this one ends in a slash, so the operation name can be
  // appended directly.
  const std::string ravex = "http://ravex.invalid/sivirafull/Service.asmx/";
  const InterfaceInfo& sivira = WSIntegracaoRavex::SiviraFullWebServiceSoap::StaticInterfaceInfo();
  EXPECT_EQ(InvRegistry().SOAPAction(sivira, "ImportarViagemPlanejada"), ravex + "ImportarViagemPlanejada");
  EXPECT_EQ(InvRegistry().SOAPAction(sivira, "sgrAdicionarProgramacao"), ravex + "sgrAdicionarProgramacao");
  // An HTTP port's empty default stays empty for a later operation too; the name is not appended
  // to it.
  EXPECT_EQ(InvRegistry().SOAPAction(WSIntegracaoRavex::SiviraFullWebServiceHttpPost::StaticInterfaceInfo(),
                                     "ConsultarPlacaDisponivel"),
            "");
}

TEST_F(PartnerPortsTest, ParametersAreListedInOrder) {
  const InterfaceInfo& atm = U_AverbacaoSeguroATM::ATMWebSvrPortType::StaticInterfaceInfo();
  const soap::OperationInfo& averbaATM = atm.operations[4];
  // Guards the fixed indexes below: with 49 parameters the last valid one is 48.
  ASSERT_EQ(averbaATM.parameters.size(), 49u);
  EXPECT_EQ(averbaATM.parameters[0], "usuario");
  EXPECT_EQ(averbaATM.parameters[3], "Serie");
  EXPECT_EQ(averbaATM.parameters[48], "TipoDeViagem");
  EXPECT_TRUE(atm.operations[5].parameters.size() == 3u);
  const InterfaceInfo& cep = WS_CEP::ISDMCep::StaticInterfaceInfo();
  // Slot 3 is AS_GetProviderNames, which shows that an operation without parameters has an empty
  // list.
  EXPECT_TRUE(cep.operations[3].parameters.empty());
  // The extra parentheses around the expected vector keep the preprocessor from taking the commas
  // inside the braces as separators of macro arguments.
  EXPECT_EQ(std::vector<std::string_view>(cep.operations[1].parameters.begin(), cep.operations[1].parameters.end()),
            (std::vector<std::string_view>{"ProviderName", "Count", "Options", "CommandText", "Params",
                                           "OwnerData", "RecsOut"}));
}

TEST_F(PartnerPortsTest, OnlyTheFreightPaymentOperationHasMethodInformation) {
  for (const PortCase& port : Ports()) {
    SCOPED_TRACE(port.port);
    const InterfaceEntry* entry = InvRegistry().Interface(port.info());
    ASSERT_NE(entry, nullptr);
    // The port name is turned into a string so that the comparison is by text and not by pointer.
    // WSTransacional expects one entry for its single operation, the others none.
    EXPECT_EQ(entry->methods.size(), std::string(port.port) == "WSTransacional" ? 1u : 0u);
  }
}

TEST_F(PartnerPortsTest, ExecuteReturnsUnqualifiedReturnElementWithFieldsItems) {
  const InterfaceEntry* entry = InvRegistry().Interface(WS_PamCard::WSTransacional::StaticInterfaceInfo());
  ASSERT_NE(entry, nullptr);
  const soap::MethodEntry* execute = entry->Method("execute");
  ASSERT_NE(execute, nullptr);
  EXPECT_TRUE(execute->externalName.empty());
  EXPECT_EQ(execute->attributes.returnName, "return");
  // The result is described twice: here as the method's return, with the optional mark, and again
  // as the last parameter entry, which carries the unqualified mark alone.
  EXPECT_EQ(execute->returnMarks, soap::kOptional | soap::kUnqualified);
  // One entry for the argument and one for the result, in that order; the indexes below depend on
  // it.
  ASSERT_EQ(execute->params.size(), 2u);
  EXPECT_EQ(execute->params[0].name, "arg0");
  EXPECT_TRUE(execute->params[0].attributes.ns.empty());
  EXPECT_TRUE(execute->params[0].attributes.arrayItemName.empty());
  EXPECT_EQ(execute->params[0].marks, soap::kUnqualified);
  EXPECT_EQ(execute->params[1].name, "return");
  EXPECT_TRUE(execute->params[1].attributes.ns.empty());
  // The result is a list whose items are elements called "fields", whereas arg0 has no item name.
  EXPECT_EQ(execute->params[1].attributes.arrayItemName, "fields");
  EXPECT_EQ(execute->params[1].marks, soap::kUnqualified);
}

TEST_F(PartnerPortsTest, InitializingAgainRegistersNothingMore) {
  // Taken after suite set-up, so the modules have already registered and any growth comes from the
  // calls below.
  const std::size_t invocations = InvRegistry().Calls().size();
  const std::size_t types = soap::RemClassRegistry().Calls().size();
  WS_PamCard::InitializeModule();
  WS_CEP::Initialize();
  U_AverbacaoSeguroATM::InitializeModule();
  // Finalizing must not write to the logs either, so both kinds of call are covered by the two
  // comparisons at the end.
  WS_PamCard::FinalizeModule();
  WS_CEP::Finalize();
  U_AverbacaoSeguroATM::FinalizeModule();
  WS_MDE::Initialize();
  WS_MDE::Finalize();
  InvoiceCareServices1::InitializeModule();
  InvoiceCareServices1::FinalizeModule();
  WSIntegracaoRavex::InitializeModule();
  WSIntegracaoRavex::FinalizeModule();
  EXPECT_EQ(InvRegistry().Calls().size(), invocations);
  EXPECT_EQ(soap::RemClassRegistry().Calls().size(), types);
}

}  // namespace
}  // namespace duvka::services::partners::test
