// The cargo-manifest port's module: its operations, parameter entries and
// result elements, its types, and the messages it writes and reads back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "ServicePortChecks.h"
#include "services/partners/WSMDFe.h"
#include "soap/XPathDocument.h"

namespace duvka::services::partners::test {
namespace {

namespace mdfe = duvka::services::WSMDFe;
using soap::DataContractNamespace;
using soap::InvRegistry;
using soap::RemClassRegistry;
using soap::test::XPathDocument;

// Marks a parameter entry with no flags, in contrast to soap::kNillable in the same tables.
constexpr std::uint8_t kNone = 0;

// Records which part of the process-wide type log this port produced, so that the counts below are
// not affected by other modules registered in the same run.
class ManifestPortTest : public ::testing::Test {
 protected:
  // The order matters: the log length is read, the module registers its types, and the length is
  // read again. Reading the first length after InitializeModule would leave TypeCalls empty.
  static void SetUpTestSuite() {
    settings::Settings::UseInstallation("/nonexistent/duvka-partners-tests.conf");
    firstTypeCall = RemClassRegistry().Calls().size();
    mdfe::InitializeModule();
    lastTypeCall = RemClassRegistry().Calls().size();
  }

  // The type registrations this module made.
  static std::vector<soap::RegistryCall> TypeCalls() {
    // The log is held by reference so that both iterators come from the same container. The result
    // is a copy of the range, so later registrations cannot disturb it.
    const auto& calls = RemClassRegistry().Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(firstTypeCall),
            calls.begin() + static_cast<std::ptrdiff_t>(lastTypeCall)};
  }

  static inline std::size_t firstTypeCall = 0;
  static inline std::size_t lastTypeCall = 0;

  static const soap::InterfaceInfo& Port() { return mdfe::IMDFe::StaticInterfaceInfo(); }

  // Prefixes o and p stand for two namespaces that each define an Empresa. Paths in the tests rely
  // on them to tell which of the two was written.
  static XPathDocument Written(const soap::TRemotable& message) {
    XPathDocument doc(soap::WriteMessage(message));
    doc.Prefix("r", DataContractNamespace("DAZ.WebService"));
    doc.Prefix("m", DataContractNamespace("Dominio.ObjetosDeValor.WebService.MDFe"));
    doc.Prefix("v", DataContractNamespace("Dominio.ObjetosDeValor.MDFe"));
    doc.Prefix("o", DataContractNamespace("Dominio.ObjetosDeValor"));
    doc.Prefix("p", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    doc.Prefix("a", soap::SerializationArraysNamespace());
    return doc;
  }
};

// The complete list is compared in order, so a missing, additional or swapped operation fails. Its
// eleven names match the 11 in the sum passed to ExpectServicePort. SOAPAction is then checked for
// two operations, to show that only the last part changes.
TEST_F(ManifestPortTest, OperationsInSlotOrderUnderOneActionTemplate) {
  ExpectServicePort(Port(), "5C66A51F-2581-396D-29FE-2EF0CA825275", 11u + 17u);
  const std::vector<std::string> expected = {
      "BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFePorProtocolo",
      "SolicitarEncerramentoMDFePorChaveCTe", "EnviarArquivoXMLMDFe", "ConsultaStatusMDFePorChaveCTe",
      "SolicitarEmissaoMDFe", "BuscarMDFesPorMDFeManual", "EnviarMDFeAquaviario", "AtualizarSituacaoMDFeAquaviario"};
  std::vector<std::string> operations;
  for (const soap::OperationInfo& operation : Port().operations) operations.emplace_back(operation.name);
  EXPECT_EQ(operations, expected);
  EXPECT_EQ(InvRegistry().SOAPAction(Port(), "ConsultaStatusMDFePorChaveCTe"),
            soap::PortNamespace() + "IMDFe/ConsultaStatusMDFePorChaveCTe");
  EXPECT_EQ(InvRegistry().SOAPAction(Port(), "BuscarMDFesPorCarga"), soap::PortNamespace() + "IMDFe/BuscarMDFesPorCarga");
}

// In these cases the dates, the text and the manifest objects are nillable. The two enumerations
// and the stream carry no mark. The enumerations also live in different namespaces, one under
// Embarcador.Enumeradores and the other under Dominio.Enumeradores, so one cannot be looked up in
// place of the other.
TEST_F(ManifestPortTest, ParameterEntriesCarryTheirTypesNamespaceAndMarks) {
  const std::string enums = DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Enumeradores");
  const std::string manifests = DataContractNamespace("Dominio.ObjetosDeValor.WebService.MDFe");
  const std::vector<ParamCase> cases = {
      {"BuscarMDFes", "tipoDocumentoRetorno", enums, "", kNone},
      {"BuscarMDFesPorPeriodo", "dataInicial", "", "", soap::kNillable},
      {"BuscarMDFesPorPeriodo", "dataFinal", "", "", soap::kNillable},
      {"EnviarArquivoXMLMDFe", "arquivo", soap::MessageNamespace(), "", kNone},
      {"SolicitarEmissaoMDFe", "mdfeManual", manifests, "", soap::kNillable},
      {"EnviarMDFeAquaviario", "mdfeAquaviario", manifests, "", soap::kNillable},
      {"AtualizarSituacaoMDFeAquaviario", "statusMDFe", DataContractNamespace("Dominio.Enumeradores"), "", kNone},
      {"AtualizarSituacaoMDFeAquaviario", "motivo", "", "", soap::kNillable},
  };
  ExpectParamEntries(Port(), cases);
}

// Goes through the parameters of all methods instead of asking for particular pairs, so a listed
// name fails wherever it turns up. The message names the method and parameter concerned.
TEST_F(ManifestPortTest, PlainParametersHaveNoEntry) {
  const soap::InterfaceEntry* entry = InvRegistry().Interface(Port());
  const std::set<std::string> unregistered = {"protocoloIntegracaoCarga", "protocoloMDFe",
                                              "protocoloIntegracaoMDFeManual", "inicio", "limite", "dataEvento"};
  for (const soap::MethodEntry& method : entry->methods)
    for (const soap::ParamEntry& param : method.params)
      EXPECT_EQ(unregistered.count(param.name), 0u) << method.name << "." << param.name;
}

// Empresa is registered twice under one XML name, and the namespace decides:
// Dominio.ObjetosDeValor leads to Empresa4 and the Pessoas namespace to Empresa3. The item names
// checked afterwards are what the elements inside a list are called, int for protocol numbers and
// TerminalPorto for ports.
TEST_F(ManifestPortTest, TypesAreRegisteredOnceUnderTheirXmlNames) {
  const std::string manifests = DataContractNamespace("Dominio.ObjetosDeValor.WebService.MDFe");
  EXPECT_EQ(RemClassRegistry().FindClass("MDFe", manifests), &mdfe::MDFe2::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("Empresa", DataContractNamespace("Dominio.ObjetosDeValor")),
            &mdfe::Empresa4::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindClass("Empresa",
                                         DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Pessoas")),
            &mdfe::Empresa3::StaticClassInfo());
  EXPECT_EQ(RemClassRegistry().FindType("StreamBody", soap::MessageNamespace()), &mdfe::StreamBodyInfo());
  EXPECT_EQ(RemClassRegistry().ArrayItemName(mdfe::MDFeManual2::StaticClassInfo(), "ProtocolosDasCargas"),
            "int");
  EXPECT_EQ(RemClassRegistry().ArrayItemName(mdfe::MDFeAquaviario2::StaticClassInfo(), "TerminaisOrigem"),
            "TerminalPorto");
  // The set holds the two name arguments of a registration, so one repeated with the same names
  // would count once. The infos are a plain count, 29 + 12 + 3 + 5 = 49, where a repetition would
  // show.
  std::set<std::pair<std::string, std::string>> classes;
  std::size_t infos = 0;
  for (const soap::RegistryCall& call : TypeCalls()) {
    // The filter keeps classes of this port's own namespace. A type in Dominio.ObjetosDeValor.MDFe
    // does not match, because its namespace has no WebService part before MDFe.
    if (call.operation == "RegisterXSClass" && call.arguments[0].find("WebService.MDFe") != std::string::npos)
      classes.insert({call.arguments[1], call.arguments[2]});
    if (call.operation == "RegisterXSInfo") ++infos;
  }
  EXPECT_EQ(classes.size(), 8u);  // MDFe, MDFeManual, MDFeAquaviario, ProtocoloMDFeManual: class and element
  EXPECT_EQ(infos, 29u + 12u + 3u + 5u);
}

// The waterway manifest and the manifest inside it both have a member called
// TransportadoraEmitente, but with different classes. The member element is in the m namespace in
// both places, while the fields below it follow the class: ANTT in o and CNPJ in p.
TEST_F(ManifestPortTest, WaterwayManifestWritesTheCarrierOfItsOwnNamespace) {
  mdfe::MDFeAquaviario2 aquaviario;
  auto* carrier = new mdfe::Empresa4;
  carrier->SetANTT("123");
  aquaviario.SetTransportadoraEmitente(carrier);
  auto* manifest = new mdfe::MDFe2;
  auto* issuer = new mdfe::Empresa3;
  issuer->SetCNPJ("12345678000199");
  manifest->SetTransportadoraEmitente(issuer);
  manifest->SetChavesDeCTe({"3519", "3520"});
  manifest->SetProtocolosDeCTe({7, 8, 9});
  aquaviario.SetMDFe(manifest);
  aquaviario.SetTipoModalMDFe(mdfe::TipoModalMDFe::Aquaviario);
  const XPathDocument doc = Written(aquaviario);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Text("/m:MDFeAquaviario/m:TransportadoraEmitente/o:ANTT"), "123");
  EXPECT_EQ(doc.Text("/m:MDFeAquaviario/m:MDFe/m:TransportadoraEmitente/p:CNPJ"), "12345678000199");
  // Lists of plain values have a wrapper in the m namespace and items named after their type in
  // the a namespace. Two keys therefore give two string elements and three protocols give three
  // int elements.
  EXPECT_EQ(doc.Count("/m:MDFeAquaviario/m:MDFe/m:ChavesDeCTe/a:string"), 2);
  EXPECT_EQ(doc.Count("/m:MDFeAquaviario/m:MDFe/m:ProtocolosDeCTe/a:int"), 3);
  EXPECT_EQ(doc.Text("/m:MDFeAquaviario/m:TipoModalMDFe"), "Aquaviario");
  // Destino was not assigned, so no element may appear for it, not even an empty or nil one.
  EXPECT_EQ(doc.Count("/m:MDFeAquaviario/m:Destino"), 0);

  // Reading back checks the other direction with the same data: the nested object, the order of
  // the integers, and the enumeration, which travels as its name and must become the same value
  // again.
  std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(aquaviario));
  const auto* typed = dynamic_cast<const mdfe::MDFeAquaviario2*>(read.get());
  ASSERT_NE(typed, nullptr);
  ASSERT_NE(typed->MDFe(), nullptr);
  EXPECT_EQ(typed->MDFe()->ProtocolosDeCTe(), (std::vector<std::int32_t>{7, 8, 9}));
  ASSERT_NE(typed->TransportadoraEmitente(), nullptr);
  EXPECT_EQ(typed->TransportadoraEmitente()->ANTT(), "123");
  EXPECT_EQ(typed->TipoModalMDFe(), mdfe::TipoModalMDFe::Aquaviario);
}

// The lists here hold objects, so the wrapper is in m while the item and its fields are in v. The
// CIOT number is text: its leading zeros would be lost if it were treated as a number.
TEST_F(ManifestPortTest, ManualManifestRoundTripsItsCodesAndTollVouchers) {
  mdfe::MDFeManual2 manual;
  auto* ciot = new mdfe::CIOT2;
  ciot->SetNumero("000123456789");
  auto* voucher = new mdfe::ValePedagio2;
  voucher->SetTipoCompra(mdfe::TipoCompraValePedagio::Tag);
  manual.SetListaCIOT({ciot});
  manual.SetListaValePedagio({voucher});
  manual.SetProtocolosDasCargas({41});
  const XPathDocument doc = Written(manual);
  EXPECT_EQ(doc.Text("/m:MDFeManual/m:ListaCIOT/v:CIOT/v:Numero"), "000123456789");
  EXPECT_EQ(doc.Text("/m:MDFeManual/m:ListaValePedagio/v:ValePedagio/v:TipoCompra"), "Tag");
  EXPECT_EQ(doc.Text("/m:MDFeManual/m:ProtocolosDasCargas/a:int"), "41");

  std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(manual));
  const auto* typed = dynamic_cast<const mdfe::MDFeManual2*>(read.get());
  ASSERT_NE(typed, nullptr);
  ASSERT_EQ(typed->ListaValePedagio().size(), 1u);
  // The typed value is compared, not its text, so the name Tag must have been mapped back to the
  // enumerator.
  EXPECT_EQ(typed->ListaValePedagio()[0]->TipoCompra(), mdfe::TipoCompraValePedagio::Tag);
  // Members left unset on a list item and on the message itself must still count as unset after
  // the round trip, not as zero or empty.
  EXPECT_FALSE(typed->ListaValePedagio()[0]->QuantidadeEixos_Specified());
  EXPECT_FALSE(typed->Veiculo_Specified());
}

// An enumeration that was never assigned is left out, so the envelope has no content at all. An
// object member assigned a null pointer is different: its element is written and marked nil, which
// tells the receiver that the value is deliberately absent.
TEST_F(ManifestPortTest, StatusEnvelopeOmitsAnUnsetObjetoAndOthersSendNil) {
  const mdfe::RetornoOfStatusMDFeCgwIm_SdB2 status;
  EXPECT_EQ(Written(status).Count("/r:RetornoOfStatusMDFeCgwIm_SdB/node()"), 0);
  mdfe::RetornoOfStatusMDFeCgwIm_SdB2 encerrado;
  encerrado.SetObjeto(mdfe::StatusMDFe::Encerrado);
  EXPECT_EQ(Written(encerrado).Text("/r:RetornoOfStatusMDFeCgwIm_SdB/r:Objeto"), "Encerrado");
  mdfe::RetornoOfMDFeUBGeyIFJ2 retorno;
  retorno.SetObjeto(nullptr);
  EXPECT_EQ(Written(retorno).Count("/r:RetornoOfMDFeUBGeyIFJ/r:Objeto/@xsi:nil"), 1);
}

}  // namespace
}  // namespace duvka::services::partners::test
