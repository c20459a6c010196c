// The loads port ICargas as the invocation registry holds it: binding,
// operations in declaration order, SOAPActions, results and the parameters
// that carry a namespace, an item name or marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "CargasModule.h"
#include "platform/soap/TInvokableClassRegistry.h"

namespace duvka::services::transport::test {
namespace {

using soap::InvRegistry;

// Checks how the loads port is described in the invocation registry, without calling an operation.
// The fixture registers the module, finds the port by its interface information and looks up
// parameter entries by operation and name. Tests then compare the binding, the SOAP actions, the
// order and number of operations, and the parameter entries with fixed tables. The assertions at
// the end compare operation signatures at compile time, so a mismatch there stops the build
// instead of failing a test.
class CargasPortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCargas(); }

  static const soap::InterfaceEntry& Port() {
    const soap::InterfaceEntry* port = InvRegistry().Interface(ws::ICargas::StaticInterfaceInfo());
    EXPECT_NE(port, nullptr);
    return *port;
  }

  // Returns null both for an unknown operation and for a parameter without a registry entry. A
  // non-null result points into the registry's own list, so it is not to be deleted.
  static const soap::ParamEntry* Param(const std::string& operation, const std::string& name) {
    const soap::MethodEntry* method = Port().Method(operation);
    if (!method) return nullptr;
    const auto found = std::find_if(method->params.begin(), method->params.end(),
                                    [&](const soap::ParamEntry& param) { return param.name == name; });
    return found == method->params.end() ? nullptr : &*found;
  }
};

TEST_F(CargasPortTest, PortIsBoundAsDocumentLiteralUtf8UnderThePortNamespace) {
  const soap::InterfaceEntry& port = Port();
  EXPECT_EQ(port.info->name, "ICargas");
  EXPECT_EQ(port.info->guid, "84AE44A1-D31A-3469-0250-07F89224BC94");
  EXPECT_EQ(port.ns, soap::PortNamespace());
  EXPECT_EQ(port.wsdlEncoding, "utf-8");
  EXPECT_TRUE(port.documentation.empty());
  EXPECT_TRUE(port.externalName.empty());
  EXPECT_EQ(port.invokeOptions, soap::ioDocument);
  // The action is stored as a pattern with a placeholder for the operation name. The next test
  // checks the result, for example the port namespace followed by ICargas/AdicionarCarga.
  EXPECT_EQ(port.defaultSOAPAction, soap::PortNamespace() + "ICargas/%operationName%");
  EXPECT_EQ(port.info->operations.size(), 101u);
}

TEST_F(CargasPortTest, SoapActionIsThePortNamespaceFollowedByThePortAndOperation) {
  const auto& intf = ws::ICargas::StaticInterfaceInfo();
  // The operation name goes into the action letter for letter, so unusual spellings such as
  // Sinitro and Obejto are part of the wire contract. Correcting one in the interface would change
  // its action.
  for (const char* operation : {"AdicionarCarga", "BuscarCargasPorTransportadorV2", "BuscaTiposDeOperacao",
                                "InformarSinitroAvariaCarga", "AtualizarPLPeObejtoPostalCorreios"}) {
    EXPECT_EQ(InvRegistry().SOAPAction(intf, operation), soap::PortNamespace() + "ICargas/" + operation);
  }
}

TEST_F(CargasPortTest, OperationsAreRegisteredInDeclarationOrderWithTheirResults) {
  const soap::InterfaceEntry& port = Port();
  ASSERT_EQ(port.methods.size(), 101u);
  // Positions count from zero, so 100 is the last of the 101 operations. The samples are spread
  // over the list to show where an insertion or removal shifted it; the loop below compares every
  // position with the interface information.
  const struct {
    std::size_t position;
    const char* name;
  } positions[] = {{0, "GerarEncaixeRetira"},   {12, "AdicionarCargaCompleta"},
                   {19, "BuscarCargasPorTransportador"}, {20, "BuscarCargasPorTransportadorV2"},
                   {28, "AdicionarCarga"},       {48, "AverbarCarga"},
                   {87, "CriarFaixaTemperatura"}, {100, "AtualizarPrevisaoEntrega"}};
  for (const auto& expected : positions) EXPECT_EQ(port.methods[expected.position].name, expected.name);

  std::size_t params = 0;
  std::size_t arrayParams = 0;
  for (std::size_t index = 0; index < port.methods.size(); ++index) {
    const soap::MethodEntry& method = port.methods[index];
    EXPECT_EQ(method.name, port.info->operations[index].name);
    EXPECT_TRUE(method.externalName.empty());
    EXPECT_EQ(method.attributes.returnName, method.name + "Result");
    EXPECT_EQ(method.returnMarks, 5);
    // An empty list must stop the test here: back() would have no element to return, and size() -
    // 1 would wrap around to a huge unsigned number.
    ASSERT_FALSE(method.params.empty()) << method.name;
    // The result is registered as the last parameter entry of its operation, named after the
    // operation with Result added. An operation with one registered input therefore has two
    // entries.
    const soap::ParamEntry& result = method.params.back();
    EXPECT_EQ(result.name, method.name + "Result");
    EXPECT_EQ(result.attributes.ns, Ns("DAZ.WebService"));
    EXPECT_EQ(result.marks, 4);
    // The result entry is subtracted, so this sum counts registered inputs only.
    params += method.params.size() - 1;
    arrayParams += std::count_if(method.params.begin(), method.params.end(),
                                 [](const soap::ParamEntry& param) { return !param.attributes.arrayItemName.empty(); });
  }
  EXPECT_EQ(params, 86u);
  EXPECT_EQ(arrayParams, 7u);
  // One registration per input entry and one per result gives 86 + 101 = 187. The count runs over
  // the calls of the whole registry, so registering another port in this process, or this one
  // twice, could change it.
  EXPECT_EQ(std::count_if(InvRegistry().Calls().begin(), InvRegistry().Calls().end(),
                          [](const soap::RegistryCall& call) { return call.operation == "RegisterParamInfo"; }),
            187);
}

TEST_F(CargasPortTest, ParametersCarryTheNamespaceOfTheirTypeAndTheirMarks) {
  // A parameter has an entry as soon as one property differs from the default. The enumeration
  // forma has marks 0 but needs a namespace, while numeroOrgemServico has no namespace but carries
  // marks. Array parameters also name their items, such as int for ProtocoloCargas.
  const struct {
    const char* operation;
    const char* param;
    const char* clr;  // "" for none
    const char* item;
    int marks;
  } cases[] = {
      {"AdicionarCarga", "cargaIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "", 4},
      {"AverbarCarga", "forma", "Dominio.Enumeradores", "", 0},
      {"AverbarCarga", "numeroOrgemServico", "", "", 4},
      {"AgruparCargas", "ProtocoloCargas", "arrays", "int", 4},
      {"VincularCargas", "protocolos", "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", 4},
      {"AtualizarStatusPreCarga", "etapas", "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa", 4},
      {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos", "Dominio.ObjetosDeValor.WebService.Carga",
       "Pedido", 4},
      {"BuscarDocumentacao", "protocolo", "Dominio.ObjetosDeValor.Embarcador.Documentos", "", 4},
      {"GerarEncaixeRetira", "carregamentoIntegracao", "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira",
       "", 4},
      {"GerarCarregamento", "carregamento", "Dominio.ObjetosDeValor.Embarcador.Carga", "", 4},
      {"AtualizarValorFrete", "valorFrete", "Dominio.ObjetosDeValor.Embarcador.Frete", "", 4},
      {"AtualizarFaixaTemperatura", "faixaInicial", "", "", 4},
      {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", "", 4},
      {"EncerrarCarga", "ObservacaoEncerramento", "", "", 4},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(std::string(expected.operation) + "." + expected.param);
    const soap::ParamEntry* param = Param(expected.operation, expected.param);
    ASSERT_NE(param, nullptr);
    // The first character tells whether a namespace is expected. An empty one is compared
    // directly, because Ns would otherwise build a namespace from an empty name.
    EXPECT_EQ(param->attributes.ns, *expected.clr ? Ns(expected.clr) : "");
    EXPECT_EQ(param->attributes.arrayItemName, expected.item);
    EXPECT_EQ(param->marks, expected.marks);
    EXPECT_TRUE(param->externalName.empty());
  }
}

TEST_F(CargasPortTest, PlainParametersWithoutMarksAreNotRegistered) {
  // Registration depends on the operation, not on the parameter name alone: faixaInicial has no
  // entry under CriarFaixaTemperatura but has one with marks 4 under AtualizarFaixaTemperatura.
  const struct {
    const char* operation;
    const char* param;
  } cases[] = {
      {"AverbarCarga", "novoValorMercadoria"},     {"AverbarCarga", "codigoBooking"},
      {"CriarFaixaTemperatura", "faixaInicial"},   {"CriarFaixaTemperatura", "faixaFinal"},
      {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"},
      {"FecharCarga", "protocoloIntegracaoCarga"}, {"BuscarCargasPendentesIntegracao", "inicio"},
  };
  for (const auto& expected : cases)
    EXPECT_EQ(Param(expected.operation, expected.param), nullptr) << expected.operation << "." << expected.param;
  // A marked parameter of an operation from the table shows that the lookup does find that
  // operation, so the nulls for its two range parameters mean missing entries.
  EXPECT_EQ(Param("CriarFaixaTemperatura", "descricao")->marks, 4);
}

// The operations take their values and answer their envelopes as the service
// defines them: an enumeration and a plain decimal, an array of protocols, the
// envelope of an enumeration, and a load of the other namespace of that name.
static_assert(std::is_same_v<decltype(&ws::ICargas::AverbarCarga),
                             ws::RetornoOfboolean2* (ws::ICargas::*)(std::int32_t, std::int32_t, const std::string&,
                                                                     std::int32_t, const std::string&,
                                                                     ws::FormaAverbacaoCTE, soap::TXSDecimal*)>);
// The comparison is exact, so passing the array by value instead of by const reference would not
// compile. Adding an overload would also break it, as the address of the operation would become
// ambiguous.
static_assert(std::is_same_v<decltype(&ws::ICargas::VincularCargas),
                             ws::RetornoOfboolean2* (ws::ICargas::*)(const ws::ArrayOfProtocolos2&)>);
static_assert(std::is_same_v<decltype(&ws::ICargas::SolicitarCancelamentoDoPedido),
                             ws::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2* (ws::ICargas::*)(std::int32_t,
                                                                                                   const std::string&)>);
// The load is passed as a pointer to an object, and the answer is the same envelope type that the
// message tests write and read back.
static_assert(std::is_same_v<decltype(&ws::ICargas::GerarEncaixeRetira),
                             ws::RetornoOfArrayOfProtocolosVQbIXuKl2* (ws::ICargas::*)(ws::Carregamento4*)>);
// The empty parameter list is part of the type, so adding even a defaulted parameter to this
// operation breaks the build here.
static_assert(std::is_same_v<decltype(&ws::ICargas::BuscarCargasPorTransportador),
                             ws::RetornoOfArrayOfCargaVQbIXuKl2* (ws::ICargas::*)()>);

}  // namespace
}  // namespace duvka::services::transport::test
