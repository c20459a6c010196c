// The invoice port's module: its operations, parameter entries and result
// elements, the count of its type registrations, and the messages it writes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/settings/Settings.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/TInvokableClassRegistry.h"
#include "platform/soap/TRemotableTypeRegistry.h"
#include "ServicePortChecks.h"
#include "services/partners/WSNFe.h"
#include "soap/XPathDocument.h"

namespace duvka::services::partners::test {
namespace {

namespace nfe = duvka::services::WSNFe;
using soap::DataContractNamespace;
using soap::InvRegistry;
using soap::RemClassRegistry;
using soap::test::XPathDocument;

// The registries are shared by the whole process, so the fixture notes which stretch of the type
// log comes from this port. The two indexes form a half-open range, from firstTypeCall up to but
// not including lastTypeCall.
class InvoicePortTest : public ::testing::Test {
 protected:
  // The log is measured immediately before and after InitializeModule. A registration made between
  // the two readings by anything else would be counted as this module's and upset the totals
  // below.
  static void SetUpTestSuite() {
    settings::Settings::UseInstallation("/nonexistent/duvka-partners-tests.conf");
    firstTypeCall = RemClassRegistry().Calls().size();
    nfe::InitializeModule();
    lastTypeCall = RemClassRegistry().Calls().size();
  }

  static const soap::InterfaceInfo& Port() { return nfe::INFe::StaticInterfaceInfo(); }

  // Serializes the message and parses it again as XML. XPath matches an unprefixed name only to an
  // element in no namespace, so a prefix is bound here for the namespaces the tests look in.
  static XPathDocument Written(const soap::TRemotable& message) {
    XPathDocument doc(soap::WriteMessage(message));
    doc.Prefix("r", DataContractNamespace("DAZ.WebService"));
    doc.Prefix("n", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.NFe"));
    doc.Prefix("w", DataContractNamespace("Dominio.ObjetosDeValor.WebService.NFe"));
    return doc;
  }

  static inline std::size_t firstTypeCall = 0;
  static inline std::size_t lastTypeCall = 0;
};

// The first, sixteenth and last names are sampled together with the count, so an operation added,
// removed or moved across these points is noticed. The action is the port namespace, then the
// interface name, a slash and the operation name.
TEST_F(InvoicePortTest, PortHasThirtyFourOperationsUnderOneActionTemplate) {
  ExpectServicePort(Port(), "962A44B6-80C1-3A54-84D7-09A893F36BCC", 48u + 34u);
  ASSERT_EQ(Port().operations.size(), 34u);
  EXPECT_EQ(Port().operations.front().name, "BuscarNotasFiscaisVinculadas");
  EXPECT_EQ(Port().operations[15].name, "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario");
  EXPECT_EQ(Port().operations.back().name, "VincularNotaFiscal");
  EXPECT_EQ(InvRegistry().SOAPAction(Port(), "VincularNotaFiscal"), soap::PortNamespace() + "INFe/VincularNotaFiscal");
}

TEST_F(InvoicePortTest, ParameterEntriesFollowTheirTypes) {
  const std::string carga = DataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga");
  // This string shares its name with the namespace alias above. Within this test a plain nfe is
  // the string, while nfe followed by a double colon would still mean the alias.
  const std::string nfe = DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.NFe");
  const std::vector<ParamCase> cases = {
      {"EnvioNFeColeta", "listaLacres", soap::SerializationArraysNamespace(), "string", soap::kNillable},
      {"EnvioNFeColeta", "listaChaves", soap::SerializationArraysNamespace(), "string", soap::kNillable},
      {"EnvioNFeColeta", "numeroOS", "", "", soap::kNillable},
      {"EnviarImagemCanhoto", "dataEntregaNotaCliente", "", "", soap::kNillable},
      {"EnviarStreamImagemCanhoto", "imagem", soap::MessageNamespace(), "", 0},
      {"EnviarArquivoXMLNFe", "arquivo", soap::MessageNamespace(), "", 0},
      {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo", carga, "", soap::kNillable},
      {"RemoverNotaFiscal", "notaFiscal", carga, "", soap::kNillable},
      {"InformarNotasFiscaisPorNumeroControle", "notasFiscais", nfe, "NotaFiscal", soap::kNillable},
      {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", nfe, "TokenNF", soap::kNillable},
      {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio",
       DataContractNamespace("Dominio.ObjetosDeValor.MDFe"), "", soap::kNillable},
      {"VincularNotaFiscal", "listaNotasFiscaisChaves", nfe, "NotaFiscalChave", soap::kNillable},
  };
  ExpectParamEntries(Port(), cases);
  // These parameters belong to operations that do have entries for others. A null result shows
  // that a parameter needing no special treatment is left out of the registry, not entered with
  // blank values.
  EXPECT_EQ(ParamOf(Port(), "EnvioNFeColeta", "taraContainer"), nullptr);
  EXPECT_EQ(ParamOf(Port(), "EnviarImagemCanhoto", "numeroNota"), nullptr);
}

// The three totals add up to the figure in the test's name: 80 + 174 + 32 = 286. An operation that
// never occurs is created by the map with 0, so a missing kind fails as a wrong count.
TEST_F(InvoicePortTest, TypesMakeTheirTwoHundredEightySixRegistrations) {
  std::map<std::string, int> calls;
  const auto& all = RemClassRegistry().Calls();
  for (std::size_t index = firstTypeCall; index < lastTypeCall; ++index) ++calls[all[index].operation];
  EXPECT_EQ(calls["RegisterXSInfo"], 80);
  EXPECT_EQ(calls["RegisterXSClass"], 174);
  EXPECT_EQ(calls["RegisterExternalPropName"], 32);
}

// Both types have the same XML name, so a lookup by name alone could not choose between them.
// Addresses are compared, which means the registry must return the module's own description and
// not an equal copy.
TEST_F(InvoicePortTest, TwoArraysOfNotaFiscalAreToldApartByNamespace) {
  const soap::TypeInfo* invoices =
      RemClassRegistry().FindType("ArrayOfNotaFiscal", DataContractNamespace("Dominio.ObjetosDeValor.Embarcador.NFe"));
  const soap::TypeInfo* records =
      RemClassRegistry().FindType("ArrayOfNotaFiscal", DataContractNamespace("Dominio.ObjetosDeValor.WebService.Carga"));
  EXPECT_EQ(invoices, &nfe::ArrayOfNotaFiscalInfo());
  EXPECT_EQ(records, &nfe::ArrayOfNotaFiscal2Info());
}

// Being assigned and being non-empty are different states. An untouched token produces no element,
// whereas an empty string produces an empty element without a nil mark. Counting node() for the
// new key covers text as well as child elements.
TEST_F(InvoicePortTest, TokenWrittenOnlyOnceAssignedAndNewKeyWritesNothing) {
  nfe::TokenNF2 token;
  EXPECT_EQ(Written(token).Count("/n:TokenNF/n:Token"), 0);
  token.SetToken("");
  EXPECT_EQ(Written(token).Count("/n:TokenNF/n:Token"), 1);
  EXPECT_EQ(Written(token).Count("/n:TokenNF/n:Token/@xsi:nil"), 0);
  const nfe::NotaFiscalChave2 key;
  EXPECT_EQ(Written(key).Count("/n:NotaFiscalChave/node()"), 0);
}

TEST_F(InvoicePortTest, InvoiceSummaryPageQualifiesItsItemsByTheirNamespace) {
  nfe::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2 retorno;
  auto* page = new nfe::PaginacaoOfDadosNotaFiscalgj5B5PAD2;
  auto* summary = new nfe::DadosNotaFiscal2;
  summary->SetChave("35200114200166000187550010000000046550000046");
  summary->SetNumero(46);
  page->SetItens({summary});
  page->SetNumeroTotalDeRegistro(1);
  retorno.SetObjeto(page);
  retorno.SetStatus(true);
  // The XML name ends in vPsU, while the C++ class has a 2 added at the end. The written message
  // must carry the XML name.
  const std::string root = "/r:RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU";
  const XPathDocument doc = Written(retorno);
  ASSERT_TRUE(doc.Parsed());
  EXPECT_EQ(doc.Text(root + "/r:Objeto/r:NumeroTotalDeRegistro"), "1");
  // Objeto and Itens are members of the envelope types and stay in the r namespace. The item and
  // its fields take the w namespace of the item's own type, so the prefix changes in the middle of
  // the path.
  EXPECT_EQ(doc.Text(root + "/r:Objeto/r:Itens/w:DadosNotaFiscal/w:Numero"), "46");

  // The reader is given only the text and returns the base type. The cast succeeds only if it
  // found the right class from the root element. typed points into the object held by read, which
  // must outlive it.
  std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(retorno));
  const auto* typed =
      dynamic_cast<const nfe::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2*>(read.get());
  ASSERT_NE(typed, nullptr);
  ASSERT_NE(typed->Objeto(), nullptr);
  ASSERT_EQ(typed->Objeto()->Itens().size(), 1u);
  EXPECT_EQ(typed->Objeto()->Itens()[0]->Chave(), "35200114200166000187550010000000046550000046");
  // Serie was never set above, so it must come back as unspecified and not as an empty value that
  // was received.
  EXPECT_FALSE(typed->Objeto()->Itens()[0]->Serie_Specified());
  EXPECT_TRUE(typed->Status());
}

}  // namespace
}  // namespace duvka::services::partners::test
