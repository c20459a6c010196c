// The trip-monitoring module: what it registers and in which order, its twin
// types and element classes, and the trips, schedules and answers it writes
// and reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PartnerModules.h"
#include "ReadBack.h"
#include "RegistryLog.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"
#include "platform/soap/XMLDocument.h"
#include "soap/XPathDocument.h"

namespace duvka::services::partners::test {
namespace {

namespace ravex = duvka::services::WSIntegracaoRavex;
using soap::InvRegistry;
using soap::RegistryCall;
using soap::RemClassRegistry;
using soap::test::XPathDocument;

// Follows the trip-monitoring module from its registration calls to its messages. RegisterPartners
// supplies the index ranges of the module's calls, Described turns them into text, and two tests
// compare that text line by line with the expected order. Compile-time checks fix the method
// signatures, and further tests cover twin types that share an XML name. The rest build object
// trees, query them through Written, and read documents back directly or through ReadBack.
const std::string kNs = "http://ravex.invalid/sivirafull/Service.asmx";
const std::string kXsd = "http://www.w3.org/2001/XMLSchema";

class TripMonitoringTest : public ::testing::Test {
 protected:
  // Called for its effect; the tests that need the ranges call it again and get the same stored
  // object.
  static void SetUpTestSuite() { RegisterPartners(); }

  // The prefixes must be bound before querying, because the elements are namespaced: "r" for the
  // service's own elements, "xs" for an embedded schema.
  static XPathDocument Written(const soap::TRemotable& message) {
    XPathDocument doc(soap::WriteMessage(message));
    doc.Prefix("r", kNs);
    doc.Prefix("xs", kXsd);
    return doc;
  }
};

TEST_F(TripMonitoringTest, PortsAreRegisteredFirstWithoutOperationInformation) {
  const CallRanges& range = RegisterPartners();
  // Described puts "|" between arguments, so "|utf-8||" after the namespace stands for four
  // arguments with the last two empty. An empty single argument leaves a trailing space, as in the
  // HTTP action lines. The SOAP port alone has an options line.
  const std::vector<std::string> expected = {
      "RegisterInterface SiviraFullWebServiceSoap " + kNs + "|utf-8||",
      "RegisterDefaultSOAPAction SiviraFullWebServiceSoap " + kNs + "/%operationName%",
      "RegisterInvokeOptions SiviraFullWebServiceSoap 1",
      "RegisterInterface SiviraFullWebServiceHttpGet " + kNs + "|utf-8||",
      "RegisterDefaultSOAPAction SiviraFullWebServiceHttpGet ",
      "RegisterInterface SiviraFullWebServiceHttpPost " + kNs + "|utf-8||",
      "RegisterDefaultSOAPAction SiviraFullWebServiceHttpPost ",
  };
  // The whole range is compared, so an extra call, such as one registering method information,
  // would fail the test as well as a missing one.
  EXPECT_EQ(Described(InvRegistry().Calls(), range.firstInvocation, range.endInvocation), expected);
}

TEST_F(TripMonitoringTest, TypesAreRegisteredInTheirOrderWithExternalNamesAndItemNames) {
  const CallRanges& range = RegisterPartners();
  const std::string c = "RegisterXSClass ", i = "RegisterXSInfo ", p = "RegisterExternalPropName ";
  const std::string ns = " " + kNs + "|";
  // The class name appears twice, as subject and as argument, and the XML name follows. For
  // example, cls("Retorno2", "Retorno") ends in "|Retorno2|Retorno|false|ocDefault", while
  // cls("Retorno") leaves the XML name empty and ends in "|Retorno||false|ocDefault".
  const auto cls = [&](const std::string& name, const std::string& xml = "") {
    return c + name + ns + name + "|" + xml + "|false|ocDefault";
  };
  const auto list = [&](const std::string& name, const std::string& xml = "") { return i + name + ns + name + "|" + xml; };
  // For programacao this gives the subject "programacao" and the arguments "destinatarios" and
  // arrayItemName="DestinatarioProgramacao", quotes included.
  const auto items = [&](const std::string& owner, const std::string& member, const std::string& item) {
    return p + owner + " " + member + "|arrayItemName=\"" + item + "\"";
  };
  // The order has an effect: of two types with the same XML name, the one registered first is
  // found by that name. The types ending in 2 come before their plain twins, except
  // ReturnDataset2, which follows ReturnDataset. An item-name line directly follows the class that
  // owns the member.
  const std::vector<std::string> expected = {
      cls("sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"),
      cls("ReturnDataset"),
      cls("ReturnDataset2", "ReturnDataset"),
      list("ArrayOfEntrega"),
      list("ArrayOfTable1"),
      cls("sgrRetornaReservasCliente"),
      items("sgrRetornaReservasCliente", "Table", "Table1"),
      cls("sgrRetornaReservasClienteResult"),
      list("ArrayOfDestinatarioProgramacao"),
      cls("sgrAdicionarProgramacaoResult"),
      cls("Retorno2", "Retorno"),
      cls("Retorno"),
      cls("Table1"),
      cls("sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"),
      cls("sgrCancelaProgramacaoResult"),
      cls("sgrEditarProgramacaoResult"),
      cls("programacao"),
      items("programacao", "destinatarios", "DestinatarioProgramacao"),
      cls("DestinatarioProgramacao"),
      cls("Viagem"),
      list("ArrayOfAnomalia2", "ArrayOfAnomalia"),
      list("ArrayOfAnomalia"),
      list("ArrayOfItemAnomalia"),
      cls("Anomalia"),
      items("Anomalia", "ItensDevolvidos", "ItemAnomalia"),
      cls("CoordenadaRoteiro"),
      cls("Indicadores"),
      list("ArrayOfCoordenadaRoteiro"),
      cls("RoteiroViagem"),
      items("RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"),
      list("ArrayOfEntregaPlanejada"),
      cls("ViagemPlanejada"),
      items("ViagemPlanejada", "Entregas", "EntregaPlanejada"),
      cls("EntregaPlanejada"),
      cls("StatusVeiculo2", "StatusVeiculo"),
      cls("StatusVeiculo"),
      cls("ItemAnomalia"),
      list("ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"),
      list("ArrayOfNotaEntregue"),
      cls("NotaEntregue"),
      list("ArrayOfIndicadores"),
      cls("Pessoa"),
      cls("Motorista"),
      cls("Item"),
      list("ArrayOfNotaFiscal"),
      cls("Entrega"),
      list("ArrayOfItem"),
      cls("NotaFiscal"),
      list("ArrayOfItemDevolucao"),
      cls("RetornoDevolucao"),
      items("RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"),
      cls("ItemDevolucao"),
      list("ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"),
      list("ArrayOfRetornoDevolucao"),
      cls("Cliente"),
      cls("Transportadora"),
      cls("Produto"),
  };
  EXPECT_EQ(Described(RemClassRegistry().Calls(), range.firstType, range.endType), expected);
}

TEST_F(TripMonitoringTest, HttpOperationsTakeTheSoapOperationsParametersAsText) {
  const soap::InterfaceInfo& soapPort = ravex::SiviraFullWebServiceSoap::StaticInterfaceInfo();
  for (const soap::InterfaceInfo* http : {&ravex::SiviraFullWebServiceHttpGet::StaticInterfaceInfo(),
                                          &ravex::SiviraFullWebServiceHttpPost::StaticInterfaceInfo()}) {
    ASSERT_EQ(http->operations.size(), 11u);
    for (const soap::OperationInfo& operation : http->operations) {
      SCOPED_TRACE(std::string(http->name) + "." + std::string(operation.name));
      const soap::OperationInfo* same = nullptr;
      // Matched by name, because the slots differ: CancelarViagem is slot 5 on the HTTP ports and
      // slot 17 on the SOAP port.
      for (const soap::OperationInfo& candidate : soapPort.operations)
        if (candidate.name == operation.name) same = &candidate;
      ASSERT_NE(same, nullptr);
      // The form of std::equal with four iterators also compares the lengths, so a shorter or
      // longer list fails without reading past the end of either.
      EXPECT_TRUE(std::equal(operation.parameters.begin(), operation.parameters.end(), same->parameters.begin(),
                             same->parameters.end()));
    }
  }
  // Takes a slot of the SOAP port and copies its parameter names, so that they can be compared
  // with a literal list.
  const auto parameters = [&](std::size_t slot) {
    const soap::OperationInfo& operation = soapPort.operations[slot];
    return std::vector<std::string_view>(operation.parameters.begin(), operation.parameters.end());
  };
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(parameters(0), (Names{"Login", "Senha", "CNPJUnidade", "IdUnidade", "programacao"}));
  // Slot 21 is RetornarNFsEntregues; its last two parameters are the ones that the signature
  // checks below expect as bool and 32-bit integer.
  EXPECT_EQ(parameters(21), (Names{"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}));
  EXPECT_EQ(parameters(26), (Names{"Login", "Senha", "IdViagem", "Identificador", "Anomalia"}));
}

// The SOAP port takes numbers and truth values and answers the classes ending
// in 2; the HTTP ports take text and answer the element classes.
using Text = const std::string&;
// Comparing the exact member-pointer type makes a change of result or parameter type stop the
// build. Here the third parameter is a 32-bit integer and the answer is Retorno2.
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceSoap::CancelarViagem),
                             ravex::Retorno2* (ravex::SiviraFullWebServiceSoap::*)(Text, Text, std::int32_t, Text,
                                                                                    Text, Text)>);
// The same operation over HTTP: the third parameter is text and the answer is the plain Retorno.
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceHttpGet::CancelarViagem),
                             ravex::Retorno* (ravex::SiviraFullWebServiceHttpGet::*)(Text, Text, Text, Text, Text,
                                                                                      Text)>);
// List answers are returned by value, class answers by pointer.
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceSoap::RetornarNFsEntregues),
                             ravex::ArrayOfNotaEntregue2 (ravex::SiviraFullWebServiceSoap::*)(Text, Text, Text, bool,
                                                                                              std::int32_t)>);
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceHttpPost::RetornarNFsEntregues),
                             ravex::ArrayOfNotaEntregue (ravex::SiviraFullWebServiceHttpPost::*)(Text, Text, Text, Text,
                                                                                                 Text)>);
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceHttpPost::sgrRetornaReservasCliente),
                             ravex::sgrRetornaReservasClienteResult* (ravex::SiviraFullWebServiceHttpPost::*)(
                                 Text, Text, Text, Text, Text, Text)>);
// The one operation checked here that returns nothing.
static_assert(std::is_same_v<decltype(&ravex::SiviraFullWebServiceSoap::GravarLog),
                             void (ravex::SiviraFullWebServiceSoap::*)(Text, Text, Text, Text)>);

TEST_F(TripMonitoringTest, TwinsShareTheirXmlNameAndTheFirstRegisteredIsFoundByIt) {
  // Holds references, not copies, because the lookups below are compared by address.
  struct Twin {
    const soap::TypeInfo& first;
    const soap::TypeInfo& second;
    const char* xml;
  };
  // In each row the first member is the type registered earlier. That is usually the one ending in
  // 2, but for ReturnDataset it is the plain one, so the pairs cannot be sorted by name.
  const Twin twins[] = {
      {ravex::ReturnDataset::StaticClassInfo(), ravex::ReturnDataset2::StaticClassInfo(), "ReturnDataset"},
      {ravex::ArrayOfAnomalia2Info(), ravex::ArrayOfAnomaliaInfo(), "ArrayOfAnomalia"},
      {ravex::ArrayOfNotaEntregue2Info(), ravex::ArrayOfNotaEntregueInfo(), "ArrayOfNotaEntregue"},
      {ravex::ArrayOfRetornoDevolucao2Info(), ravex::ArrayOfRetornoDevolucaoInfo(), "ArrayOfRetornoDevolucao"},
      {ravex::Retorno2::StaticClassInfo(), ravex::Retorno::StaticClassInfo(), "Retorno"},
      {ravex::StatusVeiculo2::StaticClassInfo(), ravex::StatusVeiculo::StaticClassInfo(), "StatusVeiculo"},
  };
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.xml);
    // Going from XML name to type is ambiguous for twins, and the earlier registration wins.
    EXPECT_EQ(RemClassRegistry().FindType(twin.xml, kNs), &twin.first);
    // The opposite direction is unambiguous: each twin, the later one too, leads to the shared XML
    // name and namespace.
    for (const soap::TypeInfo* type : {&twin.first, &twin.second}) {
      const auto name = RemClassRegistry().XmlNameOf(*type);
      ASSERT_TRUE(name);
      EXPECT_EQ(name->name, twin.xml);
      EXPECT_EQ(name->ns, kNs);
    }
  }
}

TEST_F(TripMonitoringTest, WireNamesAndItemNamesAreKeptAsTheyStand) {
  const auto names = [](const soap::ClassInfo& cls) {
    std::vector<std::string> out;
    for (const soap::MemberInfo& member : cls.members) out.emplace_back(member.name);
    return out;
  };
  // "Orderm" is the member's name as it goes into the XML; correcting it would rename the element.
  EXPECT_EQ(names(ravex::CoordenadaRoteiro::StaticClassInfo()),
            (std::vector<std::string>{"Latitude", "Longitude", "Orderm"}));
  EXPECT_EQ(names(ravex::ItemDevolucao::StaticClassInfo())[5], "CubagemDevolida");
  const std::vector<std::string> table = names(ravex::Table1::StaticClassInfo());
  // Guards the indexes below. Slots 15 and 16 go from the name ending in 4 straight to the one
  // ending in 6, so the numbering is not continuous.
  ASSERT_EQ(table.size(), 24u);
  EXPECT_EQ(table[15], "NRCONTROLEPROGRAMACAO4");
  EXPECT_EQ(table[16], "NRCONTROLEPROGRAMACAO6");
  // No item name is registered for this member, so the result is empty, and the round-trip test
  // below finds the items under Entrega. The member of the same name in ViagemPlanejada does have
  // one.
  EXPECT_EQ(RemClassRegistry().ArrayItemName(ravex::Viagem::StaticClassInfo(), "Entregas"), "");
  EXPECT_EQ(RemClassRegistry().ArrayItemName(ravex::ViagemPlanejada::StaticClassInfo(), "Entregas"),
            "EntregaPlanejada");
}

TEST_F(TripMonitoringTest, NewTripWritesItsPlainValuesAndNilsButNoText) {
  const ravex::Viagem viagem;
  const XPathDocument doc = Written(viagem);
  ASSERT_TRUE(doc.Parsed());
  // Unset text and an empty list leave no element at all, in contrast to the numbers and truth
  // values below, which are written with their initial values.
  EXPECT_EQ(doc.Count("/r:Viagem/r:Identificador | /r:Viagem/r:Placa | /r:Viagem/r:Entregas"), 0);
  EXPECT_EQ(doc.Text("/r:Viagem/r:ViagemPrioritaria"), "0");
  EXPECT_EQ(doc.Text("/r:Viagem/r:QtdCaixas"), "0");
  EXPECT_EQ(doc.Text("/r:Viagem/r:PossuiOrdemEspecial"), "false");
  EXPECT_EQ(doc.Text("/r:Viagem/r:IdCliente"), "0");
  // The attribute is matched by its local name, so the schema-instance prefix need not be bound.
  // An unset decimal or date is present but marked nil, unlike unset text.
  EXPECT_EQ(doc.Count("/r:Viagem/r:Peso[@*[local-name()='nil']='true']"), 1);
  EXPECT_EQ(doc.Count("/r:Viagem/r:InicioPreFrio[@*[local-name()='nil']='true']"), 1);
  // The total catches any further element that the single checks above would not notice.
  EXPECT_EQ(doc.Count("/r:Viagem/*"), 16);
}

TEST_F(TripMonitoringTest, TripWithDeliveriesInvoicesAndItemsRoundTrips) {
  // The tree is built from the innermost object outwards, each one being handed to its parent, and
  // the test deletes none of them.
  auto* item = new ravex::Item;
  // The numbers in this test sit at the ends of their ranges: 255 for the item, -32768 for the
  // invoice and 32767 for the delivery.
  item->SetSequencia(255);
  item->SetCodigo("7891000100103");
  item->SetQuantidade(new soap::TXSDecimal("12.500"));
  item->SetValidoAte(new soap::TXSDateTime("2026-12-31T00:00:00"));
  auto* nota = new ravex::NotaFiscal;
  nota->SetSequencia(-32768);
  nota->SetNumero("000123");
  nota->SetItens({item});
  auto* entrega = new ravex::Entrega;
  entrega->SetSequencia(32767);
  entrega->SetCidade("Chapecó");
  entrega->SetNotasFiscais({nota});
  ravex::Viagem viagem;
  viagem.SetIdentificador("V-2026-0042");
  viagem.SetEstimativaInicio(new soap::TXSDateTime("2026-12-16T08:00:00"));
  // The second delivery is left empty to show that it still takes its place in the list and is not
  // dropped.
  viagem.SetEntregas({entrega, new ravex::Entrega});

  const XPathDocument doc = Written(viagem);
  EXPECT_EQ(doc.Count("/r:Viagem/r:Entregas/r:Entrega"), 2);
  // XPath counts from 1, so Entrega[1] is the same delivery as Entregas()[0] after reading back.
  EXPECT_EQ(doc.Text("/r:Viagem/r:Entregas/r:Entrega[1]/r:NotasFiscais/r:NotaFiscal/r:Itens/r:Item/r:Sequencia"),
            "255");

  const auto read = ReadBack(viagem);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Identificador(), "V-2026-0042");
  ASSERT_EQ(read->Entregas().size(), 2u);
  const ravex::Entrega& first = *read->Entregas()[0];
  EXPECT_EQ(first.Sequencia(), 32767);
  EXPECT_EQ(first.Cidade(), "Chapecó");
  ASSERT_EQ(first.NotasFiscais().size(), 1u);
  EXPECT_EQ(first.NotasFiscais()[0]->Sequencia(), -32768);
  ASSERT_EQ(first.NotasFiscais()[0]->Itens().size(), 1u);
  const ravex::Item& readItem = *first.NotasFiscais()[0]->Itens()[0];
  EXPECT_EQ(readItem.Sequencia(), 255);
  // The decimal keeps its text form: 12.500 comes back with both trailing zeros, which a
  // conversion through a binary number would lose.
  EXPECT_EQ(readItem.Quantidade()->NativeToXS(), "12.500");
  // The empty delivery must come back with its code still unspecified, not as a code that was set
  // to empty text.
  EXPECT_FALSE(read->Entregas()[1]->Codigo_Specified());
}

TEST_F(TripMonitoringTest, NumbersOutOfTheirRangeAreRefused) {
  // Each value lies one step outside its range: 256 and -1 around 0 to 255, and 32768 just above
  // 32767. If they were cut down to the member's size, they would quietly become 0, 255 and
  // -32768.
  const std::string cases[] = {
      "<Item xmlns='" + kNs + "'><Sequencia>256</Sequencia></Item>",
      "<Item xmlns='" + kNs + "'><Sequencia>-1</Sequencia></Item>",
      "<Entrega xmlns='" + kNs + "'><Sequencia>32768</Sequencia></Entrega>",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml);
    EXPECT_THROW(soap::ReadMessage(xml), soap::SoapError);
  }
}

TEST_F(TripMonitoringTest, EditAnswerCarriesItsSchemaDocumentAsTheSchemaElement) {
  // The test keeps its own reference to the schema, so that the use count can show who else holds
  // it.
  const soap::XMLDocumentRef schema =
      soap::LoadXMLData("<xs:schema xmlns:xs='" + kXsd + "' id='NewDataSet'><xs:element name='Table'/></xs:schema>");
  auto* dataset = new ravex::ReturnDataset2;
  dataset->Setschema(schema);
  auto answer = std::make_unique<ravex::sgrEditarProgramacaoResult>();
  answer->SetReturnID(7);
  answer->SetReturnDataset(dataset);
  // One reference is the local one and the other belongs to the dataset, so the setter shares the
  // document and does not copy it.
  EXPECT_EQ(schema.use_count(), 2);

  const XPathDocument doc = Written(*answer);
  // The schema's root element stands directly under ReturnDataset, in the XML Schema namespace,
  // with no wrapping element of the service around it.
  EXPECT_EQ(doc.Text("/r:sgrEditarProgramacaoResult/r:ReturnDataset/xs:schema/@id"), "NewDataSet");
  EXPECT_EQ(doc.Count("/r:sgrEditarProgramacaoResult/r:ReturnDataset/xs:schema/xs:element[@name='Table']"), 1);

  const auto read = ReadBack(*answer);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ReturnID(), 7);
  ASSERT_NE(read->ReturnDataset(), nullptr);
  // Looking up the XML name ReturnDataset alone would give the plain twin, which was registered
  // first. Getting ReturnDataset2 shows that the reader goes by the member's type.
  EXPECT_EQ(&read->ReturnDataset()->GetClassInfo(), &ravex::ReturnDataset2::StaticClassInfo());
  ASSERT_NE(read->ReturnDataset()->schema(), nullptr);
  // The schema that was read is written out and parsed again on its own, so here it is the
  // document root and the path starts at xs:schema.
  XPathDocument readSchema(read->ReturnDataset()->schema()->XML());
  readSchema.Prefix("xs", kXsd);
  EXPECT_EQ(readSchema.Count("/xs:schema[@id='NewDataSet']/xs:element"), 1);

  // Destroying the answer must destroy the dataset and with it the second reference, which brings
  // the count back to 1. The object read back holds its own document and does not count.
  answer.reset();
  EXPECT_EQ(schema.use_count(), 1);
}

TEST_F(TripMonitoringTest, AnswersAreReadThroughTheirElementClasses) {
  const std::string xml = "<Retorno xmlns='" + kNs + "'><Id>3</Id><Mensagem>Viagem importada</Mensagem></Retorno>";
  // The class has to be passed: the name Retorno alone leads to Retorno2, the twin registered
  // first, and the cast below would give null.
  const std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(xml, ravex::Retorno::StaticClassInfo());
  const auto* retorno = dynamic_cast<const ravex::Retorno*>(read.get());
  ASSERT_NE(retorno, nullptr);
  EXPECT_EQ(retorno->Id(), 3);
  EXPECT_EQ(retorno->Mensagem(), "Viagem importada");
  // The document has no Identificador element, and the member reports that instead of passing for
  // empty text.
  EXPECT_FALSE(retorno->Identificador_Specified());

  ravex::sgrRetornaReservasClienteResult answer;
  auto* reservas = new ravex::sgrRetornaReservasCliente;
  auto* row = new ravex::Table1;
  row->SetNRPLACA("MLK4E21");
  // The rows go under Table as elements called Table1, the item name registered for this member.
  reservas->SetTable({row});
  answer.SetsgrRetornaReservasCliente(reservas);
  const XPathDocument doc = Written(answer);
  EXPECT_EQ(doc.Text("/r:sgrRetornaReservasClienteResult/r:sgrRetornaReservasCliente/r:Table/r:Table1/r:NRPLACA"),
            "MLK4E21");
}

}  // namespace
}  // namespace duvka::services::partners::test
